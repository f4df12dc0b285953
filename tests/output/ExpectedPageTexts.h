// The style sheet, a breakpoint fragment and the script as the rules write them, typed out once for every
// test that reads them.
#pragma once

#include "tests/output/PageTextLines.h"

#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace expected_text {

// The 78 possible lines for the example settings; the border's is not written for them.
struct ExampleLine {
    std::u16string text;
    bool written { true };
};
inline const std::vector<ExampleLine> kExampleLines = {
    { u"#kv_$ID$" },
    { u"{" },
    { u"   background-color: #FFFFFF;" },
    { u"   border: none;", false },  // written only for a border width above 0
    { u"   overflow: auto;" },
    { u"}" },
    { u"#$ID$, #$ID$ ul" },
    { u"{" },
    { u"   margin: 0;" },
    { u"   padding: 0;" },
    { u"   list-style: none;" },
    { u"   font-family: Arial;" },
    { u"   font-size: 13px;" },
    { u"   font-weight: normal;" },
    { u"   font-style: normal;" },
    { u"}" },
    { u"#$ID$ ul " },
    { u"{" },
    { u"   margin-left: 10px;" },
    { u"   position: relative;" },
    { u"}" },
    { u"#$ID$ ul ul " },
    { u"{" },
    { u"   margin-left: 10px;" },
    { u"}" },
    { u"#$ID$ ul:before " },
    { u"{" },
    { u"   content: \"\";" },
    { u"   display: block;" },
    { u"   width: 0;" },
    { u"   position: absolute;" },
    { u"   top: 0;" },
    { u"   bottom: 0;" },
    { u"   left: 0;" },
    { u"   border-left: 1px #336699 solid;" },
    { u"}" },
    { u"#$ID$ li " },
    { u"{" },
    { u"   margin: 0;" },
    { u"   padding: 0 10px;" },
    { u"   line-height: 24px;" },
    { u"   color: #336699;" },
    { u"   position: relative;" },
    { u"}" },
    { u"#$ID$ ul li:before " },
    { u"{" },
    { u"   content: \"\";" },
    { u"   display: block;" },
    { u"   width: 10px;" },
    { u"   height: 0;" },
    { u"   border-top: 1px #336699 solid;" },
    { u"   margin-top: -1px;" },
    { u"   position: absolute;" },
    { u"   top: 12px;" },
    { u"   left: 0;" },
    { u"}" },
    { u"#$ID$ ul li:last-child:before " },
    { u"{" },
    { u"   background: #FFFFFF;" },
    { u"   height: auto;" },
    { u"   top: 12px;" },
    { u"   bottom: 0;" },
    { u"}" },
    { u"#$ID$ .tree-button " },
    { u"{" },
    { u"   color: #336699;" },
    { u"   cursor: pointer;" },
    { u"   margin-right: 5px;" },
    { u"}" },
    { u"#$ID$ li a " },
    { u"{" },
    { u"   text-decoration: none;" },
    { u"   color: #336699;" },
    { u"}" },
    { u"#$ID$ li a:hover" },
    { u"{" },
    { u"   color: #000000;" },
    { u"}" },
};

// A declaration of the example sheet: its rule's selector (without the spaces after it) and its property.
using Declaration = std::pair<std::u16string, std::u16string>;

// The example's lines with some declarations given another value (nullopt: not written), joined with CR LF. A
// change that names no declaration of the example throws, so that a misspelt one cannot pass.
inline std::string StyleSheet(const std::map<Declaration, std::optional<std::u16string>>& changes = {})
{
    CString text;
    std::u16string selector;
    size_t used = 0;
    for (const ExampleLine& line : kExampleLines) {
        std::optional<std::u16string> written;
        if (line.written)
            written = line.text;
        if (line.text.starts_with(u"   ")) {
            const std::u16string property = line.text.substr(3, line.text.find(u':') - 3);
            const auto changed = changes.find({ selector, property });
            if (changed != changes.end()) {
                ++used;
                written.reset();
                if (changed->second)
                    written = u"   " + property + u": " + *changed->second + u";";
            }
        } else if (line.text != u"{" && line.text != u"}") {
            selector = line.text.substr(0, line.text.find_last_not_of(u' ') + 1);
        }
        if (written) {
            text += CString(*written);
            text += u"\r\n";
        }
    }
    if (used != changes.size())
        throw std::invalid_argument("a change names no declaration of the example style sheet");
    return Utf8(text);
}

// The fragment of a breakpoint whose font size is written as the given pixels.
inline std::string BreakpointFragment(const char16_t* pixels)
{
    const CString size = CString(u"   font-size: ") + pixels + u"px;";
    return Lines({ u"#$ID$, #$ID$ ul", u"{", size.GetString(), u"}" });
}

// The 31 lines, with the icon names as they are expected to be written.
inline std::string Script(const char16_t* closed, const char16_t* opened)
{
    const CString line4 = CString(u"      treeItem.prepend(\"<i class='fa fa-") + closed + u" tree-button'></i>\");";
    const CString line11 = CString(u"            icon.toggleClass('fa-") + opened + u" fa-" + closed + u"');";
    return Lines({
        u"   $('#$ID$').find('li').has('ul').each(function () ",
        u"   {",
        u"      var treeItem = $(this);",
        line4.GetString(),
        u"      treeItem.addClass('tree-item');",
        u"      treeItem.on('click', function (e) ",
        u"      {",
        u"         if (this == e.target) ",
        u"         {",
        u"            var icon = $(this).children('i:first');",
        line11.GetString(),
        u"            $(this).children().children().toggle();",
        u"         }",
        u"      })",
        u"      treeItem.children().children().toggle();",
        u"   });",
        u"   $('#$ID$').find('.tree-item .tree-button').each(function()",
        u"   {",
        u"      $(this).on('click', function () ",
        u"      {",
        u"        $(this).closest('li').click();",
        u"      });",
        u"   });",
        u"   $('#$ID$').find('.tree-item>a').each(function () ",
        u"   {",
        u"      $(this).on('click', function (e) ",
        u"      {",
        u"         $(this).closest('li').click();",
        u"         e.preventDefault();",
        u"      });",
        u"   });",
    });
}

// The text with the element identifier in place of $ID$, as the host publishes it.
inline std::string WithId(std::string text, const std::string& id)
{
    for (size_t at = text.find("$ID$"); at != std::string::npos; at = text.find("$ID$", at + id.size()))
        text.replace(at, 4, id);
    return text;
}

} // namespace expected_text
