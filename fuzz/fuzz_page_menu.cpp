// Reads any text as a page for import-page, with each way of choosing the list, and checks what every item
// holds: a text as a browser shows it (no white space at either end, none but single spaces), the same text
// in its copy, a link without white space at its ends, and no "_self" target.
#include "inspect/PageMenu.h"

#include "model/MenuTree.h"
#include "platform/Unicode.h"

#include <cstdlib>
#include <string>

namespace {

void Require(bool condition)
{
    if (!condition)
        std::abort();
}

bool IsHtmlSpace(char16_t c) { return c == u' ' || c == u'\t' || c == u'\n' || c == u'\f' || c == u'\r'; }

void CheckText(const CString& text)
{
    for (int i = 0; i < text.GetLength(); ++i)
        Require(text[i] == u' ' || !IsHtmlSpace(text[i]));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const unsigned char* data, size_t size)
{
    // The tool hands the parser the page's text as it decoded it: UTF-8 without ill-formed parts.
    const std::string page = Utf16ToUtf8(Utf8ToUtf16(std::string_view(reinterpret_cast<const char*>(data), size)).View());
    const PageListChoice choices[] = { {}, { 1, {} }, { 2, {} }, { 0, u"a" } };
    for (const PageListChoice& choice : choices) {
        CMenuItemArray items;
        CString error;
        if (!MenuFromPage(page, choice, items, error)) {
            Require(!error.IsEmpty() && items.empty());
            continue;
        }
        Require(!items.empty());
        WalkPreorder(items, [](const CMenuItem& item) {
            CheckText(item.m_strText);
            Require(item.m_strTextCopy == item.m_strText);
            const CString& url = item.m_strURL;
            Require(url.IsEmpty() || (!IsHtmlSpace(url[0]) && !IsHtmlSpace(url[url.GetLength() - 1])));
            Require(item.m_strTarget.CompareNoCase(u"_self") != 0);
            Require(item.m_bExpanded == 0 || item.m_bExpanded == 1);
            return false;
        });
    }
    return 0;
}
