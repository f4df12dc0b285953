#include "JsonReader.h"

#include "platform/Unicode.h"

namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

int HexValue(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

// The length of the well-formed UTF-8 sequence at the start of text, or 0.
size_t Utf8SequenceLength(std::string_view text, char32_t& code)
{
    const auto byte = [&](size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte(0);
    size_t length = 0;
    char32_t least = 0;
    if (lead < 0x80) {
        code = lead;
        return 1;
    }
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
        code = lead & 0x1F;
        least = 0x80;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        code = lead & 0x0F;
        least = 0x800;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        code = lead & 0x07;
        least = 0x10000;
    } else {
        return 0;
    }
    if (text.size() < length)
        return 0;
    for (size_t i = 1; i < length; ++i) {
        if ((byte(i) & 0xC0) != 0x80)
            return 0;
        code = (code << 6) | (byte(i) & 0x3F);
    }
    if (code < least || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF))
        return 0;
    return length;
}

} // namespace

CJsonReader::CJsonReader(std::string_view text)
    : m_text(text)
{
    // A byte order mark is no part of the text.
    if (m_text.substr(0, 3) == "\xEF\xBB\xBF")
        m_at = 3;
}

void CJsonReader::Advance()
{
    const char c = m_text[m_at++];
    if (c == '\n') {
        ++m_line;
        m_column = 1;
    } else if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) {
        ++m_column;
    }
}

void CJsonReader::FailHere(const CString& reason) const { throw JsonError { m_line, m_column, reason }; }

void CJsonReader::Fail(const CString& reason) const { throw JsonError { m_tokenLine, m_tokenColumn, reason }; }

void CJsonReader::SkipWhiteSpace()
{
    while (m_at < m_text.size()) {
        const char c = m_text[m_at];
        if (c != ' ' && c != '\t' && c != '\n' && c != '\r')
            return;
        Advance();
    }
}

CJsonReader::Token CJsonReader::Peek()
{
    if (!m_peeked) {
        m_peekedToken = Scan();
        m_peeked = true;
    }
    return m_peekedToken;
}

CJsonReader::Token CJsonReader::Next()
{
    const Token token = Peek();
    m_peeked = false;
    return token;
}

void CJsonReader::Expect(Token token, const char16_t* what)
{
    const Token found = Next();
    if (found != token)
        Fail(CString(u"expected ") + what + u", found " + Describe(found));
}

CJsonReader::Token CJsonReader::Scan()
{
    SkipWhiteSpace();
    m_tokenLine = m_line;
    m_tokenColumn = m_column;
    if (m_at == m_text.size())
        return Token::End;
    const char c = m_text[m_at];
    const auto single = [this](Token token) {
        Advance();
        return token;
    };
    switch (c) {
    case '{':
        return single(Token::BeginObject);
    case '}':
        return single(Token::EndObject);
    case '[':
        return single(Token::BeginArray);
    case ']':
        return single(Token::EndArray);
    case ',':
        return single(Token::Comma);
    case ':':
        return single(Token::Colon);
    case '"':
        ScanString();
        return Token::String;
    case 't':
        ScanWord("true");
        return Token::True;
    case 'f':
        ScanWord("false");
        return Token::False;
    case 'n':
        ScanWord("null");
        return Token::Null;
    default:
        break;
    }
    if (c == '-' || IsDigit(c)) {
        ScanNumber();
        return Token::Number;
    }
    char32_t code = 0;
    if (Utf8SequenceLength(m_text.substr(m_at), code) == 0)
        FailHere(u"the text is not UTF-8 here");
    CString shown;
    if (code >= 0x20 && code != 0x7F)
        shown = u" \"" + Utf8ToUtf16(m_text.substr(m_at, Utf8SequenceLength(m_text.substr(m_at), code))) + u"\"";
    FailHere(u"unexpected character" + shown + u": a value, a comma, a colon or a bracket belongs here");
}

void CJsonReader::ScanWord(std::string_view word)
{
    for (const char expected : word) {
        if (m_at == m_text.size() || m_text[m_at] != expected)
            FailHere(CString(u"not a JSON value: expected \"") + Utf8ToUtf16(word) + u"\"");
        Advance();
    }
}

unsigned CJsonReader::ReadHex4()
{
    unsigned value = 0;
    for (int i = 0; i < 4; ++i) {
        const int digit = m_at < m_text.size() ? HexValue(m_text[m_at]) : -1;
        if (digit < 0)
            FailHere(u"\\u needs four hexadecimal digits");
        value = value * 16 + static_cast<unsigned>(digit);
        Advance();
    }
    return value;
}

// Escapes give UTF-16 units as they are, a lone surrogate included: the strings are UTF-16.
void CJsonReader::ScanString()
{
    m_units.clear();
    Advance();
    for (;;) {
        if (m_at == m_text.size())
            Fail(u"the string has no closing quote");
        const char c = m_text[m_at];
        if (c == '"') {
            Advance();
            break;
        }
        if (static_cast<unsigned char>(c) < 0x20)
            FailHere(u"a control character inside a string must be written as an escape (\\n, \\t, \\u0001)");
        if (c == '\\') {
            Advance();
            const char e = m_at < m_text.size() ? m_text[m_at] : '\0';
            static constexpr std::string_view kEscapes = "\"\\/bfnrt";
            static constexpr char16_t kUnits[] = u"\"\\/\b\f\n\r\t";
            const size_t index = kEscapes.find(e);
            if (e != '\0' && index != std::string_view::npos) {
                m_units += kUnits[index];
                Advance();
            } else if (e == 'u') {
                Advance();
                m_units += static_cast<char16_t>(ReadHex4());
            } else {
                FailHere(u"unknown escape: a string knows \\\" \\\\ \\/ \\b \\f \\n \\r \\t and \\u");
            }
            continue;
        }
        char32_t code = 0;
        const size_t length = Utf8SequenceLength(m_text.substr(m_at), code);
        if (length == 0)
            FailHere(u"the text is not UTF-8 here");
        if (code < 0x10000) {
            m_units += static_cast<char16_t>(code);
        } else {
            m_units += static_cast<char16_t>(0xD800 + ((code - 0x10000) >> 10));
            m_units += static_cast<char16_t>(0xDC00 + ((code - 0x10000) & 0x3FF));
        }
        for (size_t i = 0; i < length; ++i)
            Advance();
    }
    m_string = CString(std::u16string_view(m_units));
}

void CJsonReader::ScanNumber()
{
    const size_t start = m_at;
    const auto digits = [this] {
        size_t count = 0;
        while (m_at < m_text.size() && IsDigit(m_text[m_at])) {
            Advance();
            ++count;
        }
        return count;
    };
    bool negative = false;
    if (m_text[m_at] == '-') {
        negative = true;
        Advance();
    }
    const size_t intStart = m_at;
    const size_t intDigits = digits();
    if (intDigits == 0)
        FailHere(u"a number needs a digit here");
    if (intDigits > 1 && m_text[intStart] == '0')
        Fail(u"a number does not start with 0");
    m_isInteger = true;
    if (m_at < m_text.size() && m_text[m_at] == '.') {
        Advance();
        if (digits() == 0)
            FailHere(u"a number needs a digit after its \".\"");
        m_isInteger = false;
    }
    if (m_at < m_text.size() && (m_text[m_at] == 'e' || m_text[m_at] == 'E')) {
        Advance();
        if (m_at < m_text.size() && (m_text[m_at] == '+' || m_text[m_at] == '-'))
            Advance();
        if (digits() == 0)
            FailHere(u"a number needs a digit in its exponent");
        m_isInteger = false;
    }
    m_numberText = m_text.substr(start, m_at - start);
    // Wide enough for every 32-bit value; a longer integer is only out of range.
    m_integer = 0;
    if (m_isInteger && intDigits <= 12) {
        for (size_t i = intStart; i < intStart + intDigits; ++i)
            m_integer = m_integer * 10 + (m_text[i] - '0');
        if (negative)
            m_integer = -m_integer;
    } else if (m_isInteger) {
        m_integer = negative ? INT64_MIN : INT64_MAX;
    }
}

CString CJsonReader::Describe(Token token) const
{
    switch (token) {
    case Token::BeginObject:
        return u"an object";
    case Token::EndObject:
        return u"\"}\"";
    case Token::BeginArray:
        return u"an array";
    case Token::EndArray:
        return u"\"]\"";
    case Token::Comma:
        return u"\",\"";
    case Token::Colon:
        return u"\":\"";
    case Token::String:
        return u"a string";
    case Token::Number:
        return u"the number " + Utf8ToUtf16(m_numberText.substr(0, 40));
    case Token::True:
        return u"true";
    case Token::False:
        return u"false";
    case Token::Null:
        return u"null";
    case Token::End:
        break;
    }
    return u"the end of the text";
}
