// Reads JSON text token by token, knowing the line and column of each, so that a reader can say where a
// value it refuses stands. Strict RFC 8259: UTF-8 only, no comments, no trailing commas.
#pragma once

#include "platform/String.h"

#include <cstdint>
#include <string>
#include <string_view>

// A refusal: where in the text and why. Lines and columns count from 1; a column counts characters.
struct JsonError {
    size_t line;
    size_t column;
    CString reason;
};

class CJsonReader {
public:
    enum class Token { BeginObject, EndObject, BeginArray, EndArray, Comma, Colon, String, Number, True, False, Null, End };

    explicit CJsonReader(std::string_view text);

    // The next token, which a later Next returns again; throws JsonError where the text is no JSON.
    Token Peek();
    Token Next();
    // Throws JsonError unless the next token is the expected one; what names it ("\":\"").
    void Expect(Token token, const char16_t* what);

    // The token last read (by Next or Peek).
    const CString& String() const { return m_string; }
    // A number without fraction or exponent, when it fits: Integer true and its value.
    bool IsInteger() const { return m_isInteger; }
    std::int64_t Integer() const { return m_integer; }
    // What the token is, for a message: "a string", "an array", "the number 1.5".
    CString Describe(Token token) const;

    [[noreturn]] void Fail(const CString& reason) const;

private:
    Token Scan();
    void SkipWhiteSpace();
    void ScanString();
    void ScanNumber();
    void ScanWord(std::string_view word);
    // Advances over one byte, keeping the line and the column.
    void Advance();
    [[noreturn]] void FailHere(const CString& reason) const;
    unsigned ReadHex4();

    std::string_view m_text;
    size_t m_at { 0 };
    size_t m_line { 1 };
    size_t m_column { 1 };
    size_t m_tokenLine { 1 };
    size_t m_tokenColumn { 1 };
    bool m_peeked { false };
    Token m_peekedToken { Token::End };
    CString m_string;
    std::u16string m_units;
    std::string_view m_numberText;
    bool m_isInteger { false };
    std::int64_t m_integer { 0 };
};
