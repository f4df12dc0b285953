#include "output/StyleSheet.h"
#include "output/StyleValues.h"

namespace {

bool NeedsCssEscape(char16_t ch)
{
    switch (ch) {
    case u';':
    case u'{':
    case u'}':
    case u'<':
    case u'>':
    case u'\\':
        return true;
    default:
        return ch < 0x20 || ch == 0x7F;
    }
}

// Both characters of a "/*" or "*/" are escaped, so the pair reads as part of a family name.
bool PartOfCommentMark(char16_t previous, char16_t ch, char16_t next)
{
    const char16_t other = ch == u'/' ? u'*' : ch == u'*' ? u'/' : 0;
    return other && (previous == other || next == other);
}

// The family comes from a project file: it must not end its declaration, its rule or the style element,
// start or end a comment, or leave a string open (which would swallow the declarations after it). Spaces,
// commas and quotes that close again stay, so lists of families and quoted names are written as they stand.
CString CssFontFamily(const CString& family)
{
    CString out;
    char16_t quote = 0;  // the quote of the string being copied, none outside strings
    for (int i = 0; i < family.GetLength(); ++i) {
        const char16_t ch = family[i];
        const char16_t previous = i > 0 ? family[i - 1] : 0;
        const char16_t next = i + 1 < family.GetLength() ? family[i + 1] : 0;
        bool escape = NeedsCssEscape(ch);
        if (!escape && quote) {
            if (ch == quote)
                quote = 0;
        } else if (!escape && (ch == u'"' || ch == u'\'')) {
            if (family.Find(ch, i + 1) >= 0)
                quote = ch;
            else
                escape = true;
        } else if (!escape) {
            escape = PartOfCommentMark(previous, ch, next);
        }
        if (escape)
            out.AppendFormat(u"\\%x ", static_cast<unsigned>(ch));
        else
            out += ch;
    }
    return out;
}

const char16_t* FontWeightLine(int style)
{
    return IsBoldStyle(style) ? u"   font-weight: bold;\r\n" : u"   font-weight: normal;\r\n";
}

const char16_t* FontStyleLine(int style)
{
    return IsItalicStyle(style) ? u"   font-style: italic;\r\n" : u"   font-style: normal;\r\n";
}

const char16_t* OverflowLine(int overflow)
{
    switch (overflow) {
    case kOverflowHidden:
        return u"   overflow: hidden;\r\n";
    case kOverflowScroll:
        return u"   overflow: scroll;\r\n";
    case kOverflowAuto:
        return u"   overflow: auto;\r\n";
    default:
        return u"";
    }
}

} // namespace

CString StyleSheet(const CMenuSettings& settings)
{
    const int halfLine = settings.m_nLineHeight / 2;
    CString css;
    css += u"#kv_$ID$\r\n"
           u"{\r\n";
    if (settings.m_crBackground != kNoColor)
        css.AppendFormat(u"   background-color: %s;\r\n", FormatColor(settings.m_crBackground));
    if (settings.m_nBorderWidth > 0)
        css.AppendFormat(u"   border: %dpx %s solid;\r\n", settings.m_nBorderWidth, FormatColor(settings.m_crBorder));
    css += OverflowLine(settings.m_nOverflow);
    css += u"}\r\n"
           u"#$ID$, #$ID$ ul\r\n"
           u"{\r\n"
           u"   margin: 0;\r\n"
           u"   padding: 0;\r\n"
           u"   list-style: none;\r\n";
    css.AppendFormat(u"   font-family: %s;\r\n", CssFontFamily(settings.m_strFontFamily));
    css.AppendFormat(u"   font-size: %spx;\r\n", FontSizeToPixels(settings.m_nFontSize));
    css += FontWeightLine(settings.m_nFontStyle);
    css += FontStyleLine(settings.m_nFontStyle);
    css += u"}\r\n"
           u"#$ID$ ul \r\n"
           u"{\r\n";
    css.AppendFormat(u"   margin-left: %dpx;\r\n", settings.m_nSublevelIndent);
    css += u"   position: relative;\r\n"
           u"}\r\n"
           u"#$ID$ ul ul \r\n"
           u"{\r\n";
    css.AppendFormat(u"   margin-left: %dpx;\r\n", settings.m_nSublevelIndent);
    css += u"}\r\n"
           u"#$ID$ ul:before \r\n"
           u"{\r\n"
           u"   content: \"\";\r\n"
           u"   display: block;\r\n"
           u"   width: 0;\r\n"
           u"   position: absolute;\r\n"
           u"   top: 0;\r\n"
           u"   bottom: 0;\r\n"
           u"   left: 0;\r\n";
    css.AppendFormat(u"   border-left: 1px %s solid;\r\n", FormatColor(settings.m_crLine));
    css += u"}\r\n"
           u"#$ID$ li \r\n"
           u"{\r\n"
           u"   margin: 0;\r\n";
    css.AppendFormat(u"   padding: 0 %dpx;\r\n", settings.m_nPadding);
    css.AppendFormat(u"   line-height: %dpx;\r\n", settings.m_nLineHeight);
    css.AppendFormat(u"   color: %s;\r\n", FormatColor(settings.m_crText));
    css += u"   position: relative;\r\n"
           u"}\r\n"
           u"#$ID$ ul li:before \r\n"
           u"{\r\n"
           u"   content: \"\";\r\n"
           u"   display: block;\r\n"
           u"   width: 10px;\r\n"
           u"   height: 0;\r\n";
    css.AppendFormat(u"   border-top: 1px %s solid;\r\n", FormatColor(settings.m_crLine));
    css += u"   margin-top: -1px;\r\n"
           u"   position: absolute;\r\n";
    css.AppendFormat(u"   top: %dpx;\r\n", halfLine);
    css += u"   left: 0;\r\n"
           u"}\r\n"
           u"#$ID$ ul li:last-child:before \r\n"
           u"{\r\n";
    // The block that ends the vertical line needs a colour even when the menu has no background.
    css.AppendFormat(u"   background: %s;\r\n", FormatColor(settings.m_crBackground));
    css += u"   height: auto;\r\n";
    css.AppendFormat(u"   top: %dpx;\r\n", halfLine);
    css += u"   bottom: 0;\r\n"
           u"}\r\n"
           u"#$ID$ .tree-button \r\n"
           u"{\r\n";
    css.AppendFormat(u"   color: %s;\r\n", FormatColor(settings.m_crIcon));
    css += u"   cursor: pointer;\r\n";
    css.AppendFormat(u"   margin-right: %dpx;\r\n", settings.m_nTextIndent);
    css += u"}\r\n"
           u"#$ID$ li a \r\n"
           u"{\r\n"
           u"   text-decoration: none;\r\n";
    css.AppendFormat(u"   color: %s;\r\n", FormatColor(settings.m_crText));
    css += u"}\r\n"
           u"#$ID$ li a:hover\r\n"
           u"{\r\n";
    css.AppendFormat(u"   color: %s;\r\n", FormatColor(settings.m_crTextHover));
    css += u"}\r\n";
    return css;
}
