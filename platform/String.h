// CString: a UTF-16 string with value semantics, shaped like the class library's.
#pragma once

#include "Export.h"
#include "Poison.h"
#include "Types.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string_view>

class PLATFORM_API CString {
public:
    CString() = default;
    CString(const char16_t* text);
    CString(const char16_t* text, int length);
    CString(std::u16string_view text);
    CString(char16_t ch, int repeat = 1);
    CString(const CString& other);
    CString(CString&& other) noexcept;
    // A lent string has nothing to give back: taking a tree of them apart reads none of them.
    ~CString()
    {
        if (m_pData && (!IsLent() || kPoisonGranule > 1))
            Release();
    }

    CString& operator=(const CString& other);
    CString& operator=(CString&& other) noexcept;
    CString& operator=(const char16_t* text);
    CString& operator=(char16_t ch);

    int GetLength() const { return m_pData ? Header()->length : 0; }
    bool IsEmpty() const { return GetLength() == 0; }
    void Empty();

    // Always NUL-terminated; an empty string yields a static empty text.
    const char16_t* GetString() const { return m_pData ? Chars() : u""; }
    operator const char16_t*() const { return GetString(); }
    std::u16string_view View() const { return { GetString(), static_cast<size_t>(GetLength()) }; }

    char16_t operator[](int index) const { return GetString()[index]; }

    CString& operator+=(const CString& text) { return Append(text.GetString(), text.GetLength()); }
    CString& operator+=(const char16_t* text);
    CString& operator+=(char16_t ch) { return Append(&ch, 1); }
    CString& Append(const char16_t* text, int length);

    int CompareNoCase(const char16_t* text) const;

    int Find(char16_t ch, int start = 0) const;
    int Find(const char16_t* sub, int start = 0) const;
    int ReverseFind(char16_t ch) const;

    CString Left(int count) const;
    CString Right(int count) const;
    CString Mid(int first) const;
    CString Mid(int first, int count) const;

    int Replace(char16_t oldCh, char16_t newCh);
    int Replace(const char16_t* oldText, const char16_t* newText);
    int Remove(char16_t ch);

    // Case mapping covers ASCII and Latin-1; that is all the module's texts compare on.
    CString& MakeLower();
    CString& TrimLeft();
    CString& TrimRight();
    CString& Trim() { return TrimRight().TrimLeft(); }

    // Direct buffer access for readers that fill a string in place.
    char16_t* GetBuffer(int minLength);
    void ReleaseBuffer(int newLength = -1);
    void Preallocate(int length);
    // Gives back the room beyond the length.
    void FreeExtra();

    // printf-style formatting for %d %i %u %x %X %s %c with flags, width and l.
    template <typename... Args>
    void Format(const char16_t* format, const Args&... args)
    {
        Empty();
        AppendFormat(format, args...);
    }
    template <typename... Args>
    void AppendFormat(const char16_t* format, const Args&... args)
    {
        const FormatArg list[] = { FormatArg(args)..., FormatArg() };
        AppendFormatList(format, list, sizeof...(Args));
    }

    struct FormatArg {
        enum class Kind { None, Signed, Unsigned, Text, Char };
        Kind kind { Kind::None };
        std::int64_t s { 0 };
        std::uint64_t u { 0 };
        const char16_t* text { nullptr };
        FormatArg() = default;
        FormatArg(int v) : kind(Kind::Signed), s(v) { }
        FormatArg(long v) : kind(Kind::Signed), s(v) { }
        FormatArg(long long v) : kind(Kind::Signed), s(v) { }
        FormatArg(unsigned v) : kind(Kind::Unsigned), u(v) { }
        FormatArg(unsigned long v) : kind(Kind::Unsigned), u(v) { }
        FormatArg(unsigned long long v) : kind(Kind::Unsigned), u(v) { }
        FormatArg(char16_t v) : kind(Kind::Char), u(v) { }
        FormatArg(const char16_t* v) : kind(Kind::Text), text(v) { }
        FormatArg(const CString& v) : kind(Kind::Text), text(v.GetString()) { }
    };

private:
    friend class CStringArena;
    friend class CSharedArena;
    // A heap string's block starts with this header; so does a piece carved by CStringArena, whose
    // capacity is then the negative distance back to the start of its arena block, and a piece lent by
    // CSharedArena, whose capacity is the units it was lent for.
    struct HeaderBlock {
        int length;
        int capacity;
    };
    // The lowest bit of the pointer marks a lent piece: the string is taken apart without reading its header.
    static constexpr std::uintptr_t kLent = 1;
    HeaderBlock* Header() const
    {
        return reinterpret_cast<HeaderBlock*>(reinterpret_cast<std::uintptr_t>(m_pData) & ~kLent);
    }
    char16_t* Chars() const { return reinterpret_cast<char16_t*>(Header() + 1); }
    bool IsLent() const { return reinterpret_cast<std::uintptr_t>(m_pData) & kLent; }
    bool IsCarved() const { return m_pData && !IsLent() && Header()->capacity < 0; }
    // A carved or lent piece has room for the units it holds and no more.
    int Capacity() const
    {
        return !m_pData ? 0 : Header()->capacity >= 0 && !IsLent() ? Header()->capacity : Header()->length;
    }
    // Moving a lent string: the characters are copied into a block of the target's own.
    void TakeLent(CString& other) noexcept;
    bool Overlaps(const char16_t* text) const { return m_pData && text >= Chars() && text <= Chars() + Capacity(); }
    void Reserve(int capacity);
    // Within the capacity: sets the terminator and the length.
    void SetLength(int length);
    void Release();
    void Assign(const char16_t* text, int length);
    void AppendFormatList(const char16_t* format, const FormatArg* args, int count);

    // One pointer per string; an empty string owns no memory.
    void* m_pData { nullptr };
};

PLATFORM_API CString operator+(const CString& a, const CString& b);
PLATFORM_API CString operator+(const CString& a, const char16_t* b);
PLATFORM_API CString operator+(const char16_t* a, const CString& b);
PLATFORM_API CString operator+(const CString& a, char16_t b);

// CString::CompareNoCase for a text that need not be a string (an attribute value read in place): the text ends
// at its end or at a terminator inside it.
PLATFORM_API int CompareNoCase(std::u16string_view text, const char16_t* other);

// The field at the index of a text whose fields are separated by the character; FALSE, with an empty
// field, when the text has fewer fields.
PLATFORM_API BOOL AfxExtractSubString(CString& field, const char16_t* text, int index, char16_t separator);

inline bool operator==(const CString& a, const CString& b) { return a.View() == b.View(); }
inline bool operator==(const CString& a, const char16_t* b) { return a.View() == std::u16string_view(b); }
inline bool operator!=(const CString& a, const CString& b) { return !(a == b); }
inline bool operator!=(const CString& a, const char16_t* b) { return !(a == b); }
inline bool operator<(const CString& a, const CString& b) { return a.View() < b.View(); }

template <>
struct std::hash<CString> {
    size_t operator()(const CString& s) const noexcept { return std::hash<std::u16string_view>()(s.View()); }
};
