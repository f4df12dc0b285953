#include "host/publish/IconStyleSheet.h"

#include "platform/Characters.h"
#include "platform/Unicode.h"

#include <algorithm>
#include <map>

namespace {

std::string Trim(const std::string& text) { return std::string(TrimWhiteSpace(std::string_view(text))); }

std::string WithoutComments(const std::string& sheet)
{
    std::string text;
    size_t from = 0;
    for (size_t open; (open = sheet.find("/*", from)) != std::string::npos;) {
        text.append(sheet, from, open - from);
        const size_t close = sheet.find("*/", open + 2);
        if (close == std::string::npos)
            return text;
        from = close + 2;
    }
    return text + sheet.substr(from);
}

// Top-level rules as selector -> declarations; at-rules (font faces, key frames) are skipped.
std::map<std::string, std::string> RulesBySelector(const std::string& sheet)
{
    std::map<std::string, std::string> rules;
    const std::string text = WithoutComments(sheet);
    size_t from = 0;
    for (size_t open; (open = text.find('{', from)) != std::string::npos;) {
        const std::string selectors = Trim(text.substr(from, open - from));
        size_t close = open + 1;
        for (int depth = 1; close < text.size() && depth > 0; ++close)
            depth += text[close] == '{' ? 1 : text[close] == '}' ? -1 : 0;
        const std::string body = text.substr(open + 1, close - open - 2);
        from = close;
        if (selectors.empty() || selectors[0] == '@')
            continue;
        size_t start = 0;
        for (size_t comma; start <= selectors.size(); start = comma + 1) {
            comma = std::min(selectors.find(',', start), selectors.size());
            rules.emplace(Trim(selectors.substr(start, comma - start)), body);
        }
    }
    return rules;
}

void AppendRule(std::string& out, const std::string& selector, const std::string& body,
    IconGlyphs glyphs = IconGlyphs::Read)
{
    out += selector + " {\r\n";
    size_t start = 0;
    for (size_t semicolon; start < body.size(); start = semicolon + 1) {
        semicolon = std::min(body.find(';', start), body.size());
        const std::string declaration = Trim(body.substr(start, semicolon - start));
        if (!declaration.empty())
            out += "  " + declaration + ";\r\n";
        if (glyphs == IconGlyphs::Unread && declaration.rfind("content:", 0) == 0)
            out += "  " + declaration + " / \"\";\r\n";
    }
    out += "}\r\n";
}

} // namespace

std::string IconStyleSheet(const std::string& fontSheet, const std::vector<IconFontFile>& fontFiles,
    const std::vector<std::string>& icons, IconGlyphs glyphs)
{
    const auto rules = RulesBySelector(fontSheet);
    std::string sources;
    for (const IconFontFile& file : fontFiles) {
        sources += sources.empty() ? "" : ", ";
        sources += "url('" + Utf16ToUtf8(file.name.View()) + "') format('" + file.format + "')";
    }
    std::string out;
    AppendRule(out, "@font-face",
        "font-family: 'FontAwesome'; src: " + sources + "; font-weight: normal; font-style: normal;");
    if (auto base = rules.find(".fa"); base != rules.end())
        AppendRule(out, ".fa", base->second);
    for (const std::string& icon : icons) {
        const std::string selector = ".fa-" + icon + ":before";
        if (auto rule = rules.find(selector); rule != rules.end())
            AppendRule(out, selector, rule->second, glyphs);
    }
    return out;
}
