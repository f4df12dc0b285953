#include "host/tool/RecordTool.h"

#include "host/common/HostError.h"
#include "host/tool/ModuleTool.h"
#include "platform/Unicode.h"

#include <nlohmann/json.hpp>

#include <string>
#include <string_view>

namespace {

using Json = nlohmann::json;

// Reads the items' texts and depths from the tool's JSON of a record as it streams past, so that neither a
// large menu nor a deep one builds a tree of its own here.
class COutlineReader : public nlohmann::json_sax<Json> {
public:
    std::vector<OutlineItem> items;
    std::string error;

    bool null() override { return Value(); }
    bool boolean(bool) override { return Value(); }
    bool number_integer(number_integer_t) override { return Value(); }
    bool number_unsigned(number_unsigned_t) override { return Value(); }
    bool number_float(number_float_t, const string_t&) override { return Value(); }
    bool binary(binary_t&) override { return Value(); }
    bool string(string_t& value) override
    {
        if (!m_frames.empty() && m_frames.back().item >= 0 && m_key == "m_strText")
            items[m_frames.back().item].text = Utf8ToUtf16(value);
        return Value();
    }
    bool key(string_t& value) override
    {
        m_key = value;
        return true;
    }
    bool start_object(std::size_t) override
    {
        // An object straight inside a list of items is an item.
        int item = -1;
        if (!m_frames.empty() && m_frames.back().itemList) {
            item = static_cast<int>(items.size());
            items.push_back({ CString(), m_itemLists - 1 });
        }
        m_frames.push_back({ false, item });
        m_key.clear();
        return true;
    }
    bool start_array(std::size_t) override
    {
        const bool itemList = !m_frames.empty() && !m_frames.back().itemList && (m_key == "m_Items" || m_key == "m_SubItems");
        m_itemLists += itemList;
        m_frames.push_back({ itemList, -1 });
        m_key.clear();
        return true;
    }
    bool end_object() override { return End(); }
    bool end_array() override
    {
        m_itemLists -= m_frames.back().itemList;
        return End();
    }
    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception& e) override
    {
        error = e.what();
        return false;
    }

private:
    struct Frame {
        bool itemList;
        int item;  // the item this object is, or -1
    };
    bool Value()
    {
        m_key.clear();
        return true;
    }
    bool End()
    {
        m_frames.pop_back();
        m_key.clear();
        return true;
    }

    std::vector<Frame> m_frames;
    std::string m_key;
    int m_itemLists { 0 };
};

std::vector<CString> PageArguments(const CString& site, int under, bool count)
{
    std::vector<CString> args { u"add-pages", u"--site", site };
    if (under != kTopOfMenu) {
        CString number;
        number.Format(u"%d", under);
        args.push_back(u"--under");
        args.push_back(number);
    }
    if (count)
        args.push_back(u"--count");
    return args;
}

} // namespace

std::vector<OutlineItem> RecordOutline(const std::vector<BYTE>& record)
{
    const std::vector<BYTE> json = RunModuleTool({ u"record", u"-" }, record);
    COutlineReader reader;
    if (!Json::sax_parse(json.begin(), json.end(), &reader)) {
        CString message;
        message.Format(u"the module's tool printed a record that cannot be read: %s",
            Utf8ToUtf16(reader.error.empty() ? std::string("not JSON") : reader.error));
        throw HostError { message };
    }
    return std::move(reader.items);
}

int UnlinkedSitePageCount(const std::vector<BYTE>& record, const CString& site)
{
    const std::vector<BYTE> out = RunModuleTool(PageArguments(site, kTopOfMenu, true), record);
    const std::string_view text(reinterpret_cast<const char*>(out.data()), out.size());
    long long count = 0;
    size_t digits = 0;
    for (; digits < text.size() && text[digits] >= '0' && text[digits] <= '9' && count < (1 << 30); ++digits)
        count = count * 10 + (text[digits] - '0');
    if (digits == 0 || text.substr(digits) != "\n" || count >= (1 << 30)) {
        CString message;
        message.Format(u"the module's tool gave no count of pages: \"%s\"", Utf8ToUtf16(text.substr(0, 80)));
        throw HostError { message };
    }
    return static_cast<int>(count);
}

std::vector<BYTE> WithUnlinkedSitePages(const std::vector<BYTE>& record, const CString& site, int under)
{
    return RunModuleTool(PageArguments(site, under, false), record);
}

std::vector<BYTE> RecordFromPage(const CString& page) { return RunModuleTool({ u"import-page", page, u"-" }, {}); }

std::vector<BYTE> WithPageItems(const std::vector<BYTE>& record, const CString& page, std::optional<int> under)
{
    std::vector<CString> args { u"import-page", page, u"-", u"--into", u"-" };
    if (under) {
        CString number;
        number.Format(u"%d", *under);
        args.push_back(u"--under");
        args.push_back(*under == kTopOfMenu ? CString(u"top") : number);
    }
    return RunModuleTool(args, record);
}
