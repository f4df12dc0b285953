#include "JsonWriter.h"

#include "platform/Unicode.h"

#include <nlohmann/json.hpp>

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

void CJsonWriter::String(const CString& text)
{
    BeforeValue();
    m_out += Encode(Utf16ToUtf8(text.View()));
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
