#include "output/DocumentReadyScript.h"
#include "platform/Characters.h"

namespace {

// Icon names come from a project file and stand inside script strings and a class attribute;
// every character that no icon name uses is dropped, so a name cannot end either.
CString ScriptIconName(const CString& name)
{
    CString out;
    for (int i = 0; i < name.GetLength(); ++i) {
        if (IsNameCharacter(name[i]))
            out += name[i];
    }
    return out;
}

} // namespace

CString DocumentReadyScript(const CMenuSettings& settings)
{
    const CString closed = ScriptIconName(settings.m_strClosedIcon);
    const CString opened = ScriptIconName(settings.m_strOpenedIcon);
    CString script;
    script += u"   $('#$ID$').find('li').has('ul').each(function () \r\n"
              u"   {\r\n"
              u"      var treeItem = $(this);\r\n";
    script.AppendFormat(u"      treeItem.prepend(\"<i class='fa fa-%s tree-button'></i>\");\r\n", closed);
    script += u"      treeItem.addClass('tree-item');\r\n"
              u"      treeItem.on('click', function (e) \r\n"
              u"      {\r\n"
              u"         if (this == e.target) \r\n"
              u"         {\r\n"
              u"            var icon = $(this).children('i:first');\r\n";
    script.AppendFormat(u"            icon.toggleClass('fa-%s fa-%s');\r\n", opened, closed);
    script += u"            $(this).children().children().toggle();\r\n"
              u"         }\r\n"
              u"      })\r\n"
              u"      treeItem.children().children().toggle();\r\n"
              u"   });\r\n"
              u"   $('#$ID$').find('.tree-item .tree-button').each(function()\r\n"
              u"   {\r\n"
              u"      $(this).on('click', function () \r\n"
              u"      {\r\n"
              u"        $(this).closest('li').click();\r\n"
              u"      });\r\n"
              u"   });\r\n"
              u"   $('#$ID$').find('.tree-item>a').each(function () \r\n"
              u"   {\r\n"
              u"      $(this).on('click', function (e) \r\n"
              u"      {\r\n"
              u"         $(this).closest('li').click();\r\n"
              u"         e.preventDefault();\r\n"
              u"      });\r\n"
              u"   });\r\n";
    return script;
}
