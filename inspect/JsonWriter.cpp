#include "JsonWriter.h"

#include "platform/Unicode.h"

#include <nlohmann/json.hpp>

#include <cstdio>

namespace {

constexpr size_t kMaxIndentLevels = 64;

std::string Encode(const nlohmann::json& value) { return value.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace); }

} // namespace

// Below a fixed depth values follow each other on one line: indenting them would make the output quadratic.
void CJsonWriter::NewLine()
{
    if (m_levels.size() > kMaxIndentLevels)
        return;
    m_out += '\n';
    m_out.append(m_levels.size() * 2, ' ');
}

void CJsonWriter::BeforeValue()
{
    if (m_afterKey) {
        m_afterKey = false;
        return;
    }
    if (!m_levels.empty()) {
        if (!m_levels.back().empty)
            m_out += ',';
        m_levels.back().empty = false;
        NewLine();
    }
}

void CJsonWriter::Open(char bracket)
{
    BeforeValue();
    m_out += bracket;
    m_levels.push_back({ bracket == '{' ? '}' : ']', true });
}

void CJsonWriter::Close()
{
    const bool empty = m_levels.back().empty;
    const char closer = m_levels.back().closer;
    m_levels.pop_back();
    if (!empty)
        NewLine();
    m_out += closer;
}

void CJsonWriter::Key(const char* name)
{
    BeforeValue();
    m_out += Encode(name);
    m_out += ": ";
    m_afterKey = true;
}

namespace {

bool IsLoneSurrogate(std::u16string_view text, size_t i)
{
    const char16_t c = text[i];
    if (c >= 0xD800 && c <= 0xDBFF)
        return i + 1 == text.size() || text[i + 1] < 0xDC00 || text[i + 1] > 0xDFFF;
    if (c >= 0xDC00 && c <= 0xDFFF)
        return i == 0 || text[i - 1] < 0xD800 || text[i - 1] > 0xDBFF;
    return false;
}

} // namespace

// A surrogate without its pair has no UTF-8 form: it is written as its escape, so that import reads the same
// units back.
void CJsonWriter::String(const CString& text)
{
    BeforeValue();
    const std::u16string_view units = text.View();
    std::string encoded = Encode(Utf16ToUtf8(units));
    size_t start = 0;
    bool escaped = false;
    for (size_t i = 0; i < units.size(); ++i) {
        if (!IsLoneSurrogate(units, i))
            continue;
        if (!escaped)
            encoded.assign(1, '"');
        escaped = true;
        const std::string run = Encode(Utf16ToUtf8(units.substr(start, i - start)));
        encoded.append(run, 1, run.size() - 2);
        char escape[8];
        std::snprintf(escape, sizeof escape, "\\u%04x", static_cast<unsigned>(units[i]));
        encoded += escape;
        start = i + 1;
    }
    if (escaped) {
        const std::string run = Encode(Utf16ToUtf8(units.substr(start)));
        encoded.append(run, 1, run.size() - 2);
        encoded += '"';
    }
    m_out += encoded;
}

void CJsonWriter::Number(std::int64_t value)
{
    BeforeValue();
    m_out += Encode(value);
}

void CJsonWriter::MapEntry(const CString& key, const CString& value)
{
    Key(Utf16ToUtf8(key.View()).c_str());
    String(value);
}

void CJsonWriter::CloseAll()
{
    if (m_afterKey) {
        m_out += "null";
        m_afterKey = false;
    }
    while (!m_levels.empty())
        Close();
}
