#include "output/DocumentReadyScript.h"
#include "shared/FoldIcons.h"

CString DocumentReadyScript(const CMenuSettings& settings)
{
    const CString closed = FoldIconName(settings.m_strClosedIcon);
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
    script.AppendFormat(u"            icon.toggleClass('%s');\r\n", FoldIconSwap(settings.m_strOpenedIcon, settings.m_strClosedIcon));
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
