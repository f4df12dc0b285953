#include "String.h"

#include "Poison.h"
#include "StringArena.h"
#include "Units.h"
#include "Characters.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <new>

namespace {

const char16_t kEmpty[1] = { 0 };

int TextLength(const char16_t* text)
{
    if (!text)
        return 0;
    return static_cast<int>(UnitLength(text));
}

char16_t ToLower(char16_t ch)
{
    if (ch >= u'A' && ch <= u'Z')
        return ch + 32;
    if (ch >= 0xC0 && ch <= 0xDE && ch != 0xD7)
        return ch + 32;
    return ch;
}

} // namespace

CString::CString(const char16_t* text) { Assign(text, TextLength(text)); }
CString::CString(const char16_t* text, int length) { Assign(text, length); }
CString::CString(std::u16string_view text) { Assign(text.data(), static_cast<int>(text.size())); }

CString::CString(char16_t ch, int repeat)
{
    if (repeat <= 0)
        return;
    Reserve(repeat);
    std::fill_n(Chars(), repeat, ch);
    Chars()[repeat] = 0;
    Header()->length = repeat;
}

CString::CString(const CString& other) { Assign(other.GetString(), other.GetLength()); }

CString::CString(CString&& other) noexcept
{
    if (other.IsLent()) {
        TakeLent(other);
        return;
    }
    m_pData = other.m_pData;
    other.m_pData = nullptr;
}

// A lent piece lies in room that its arena gives back whole: a string that leaves its place takes a copy,
// so that nothing outside the structure the arena holds points into that room. A move cannot report a
// failure: when memory has run out, the program ends here, as it would for any failed allocation there.
void CString::TakeLent(CString& other) noexcept
{
    Assign(other.GetString(), other.GetLength());
    other.Release();
}

CString& CString::operator=(const CString& other)
{
    if (this != &other)
        Assign(other.GetString(), other.GetLength());
    return *this;
}

CString& CString::operator=(CString&& other) noexcept
{
    if (this == &other)
        return *this;
    if (other.IsLent()) {
        TakeLent(other);
        return *this;
    }
    Release();
    m_pData = other.m_pData;
    other.m_pData = nullptr;
    return *this;
}

CString& CString::operator=(const char16_t* text)
{
    Assign(text, TextLength(text));
    return *this;
}

CString& CString::operator=(char16_t ch)
{
    Assign(&ch, 1);
    return *this;
}

void CString::Empty() { Release(); }

void CString::Release()
{
    if (!m_pData)
        return;
    if (IsLent()) {
        // The room goes back with the arena's; marked until then, so that a late access is reported.
        if constexpr (kPoisonGranule > 1)
            PoisonMemory(Header(), sizeof(HeaderBlock) + (Header()->capacity + 1) * sizeof(char16_t));
    } else if (IsCarved()) {
        CStringArena::GiveBack(Header());
    } else {
        std::free(m_pData);
    }
    m_pData = nullptr;
}


void CString::Reserve(int capacity)
{
    if (capacity <= 0 || Capacity() >= capacity)
        return;
    const size_t bytes = sizeof(HeaderBlock) + (static_cast<size_t>(capacity) + 1) * sizeof(char16_t);
    if (IsCarved() || IsLent()) {
        // A carved or lent piece cannot grow: the units move to a heap block of their own.
        auto* block = static_cast<HeaderBlock*>(std::malloc(bytes));
        if (!block)
            throw std::bad_alloc();
        const int length = GetLength();
        std::memcpy(block + 1, Chars(), (length + 1) * sizeof(char16_t));
        block->length = length;
        block->capacity = capacity;
        Release();
        m_pData = block;
        return;
    }
    void* block = std::realloc(m_pData, bytes);
    if (!block)
        throw std::bad_alloc();
    const bool wasEmpty = !m_pData;
    m_pData = block;
    if (wasEmpty) {
        Header()->length = 0;
        Chars()[0] = 0;
    }
    Header()->capacity = capacity;
}

void CString::Assign(const char16_t* text, int length)
{
    if (length <= 0 || !text) {
        Empty();
        return;
    }
    if (Overlaps(text)) {
        CString copy(text, length);
        *this = std::move(copy);
        return;
    }
    if (Capacity() < length)
        Release();
    Reserve(length);
    std::memcpy(Chars(), text, length * sizeof(char16_t));
    SetLength(length);
}

void CString::SetLength(int length)
{
    const int old = Header()->length;
    Chars()[length] = 0;
    Header()->length = length;
    if ((IsCarved() || IsLent()) && length < old)
        CStringArena::PoisonTail(Chars() + length + 1, old - length);
}

CString& CString::operator+=(const char16_t* text) { return Append(text, TextLength(text)); }

CString& CString::Append(const char16_t* text, int length)
{
    if (length <= 0)
        return *this;
    const int old = GetLength();
    if (Overlaps(text)) {
        CString copy(text, length);
        return Append(copy.GetString(), length);
    }
    const int needed = old + length;
    if (Capacity() < needed)
        Reserve(std::max(needed, old + old / 2 + 16));
    std::memcpy(Chars() + old, text, length * sizeof(char16_t));
    SetLength(needed);
    return *this;
}

int CString::CompareNoCase(const char16_t* text) const { return ::CompareNoCase(View(), text); }

int CompareNoCase(std::u16string_view text, const char16_t* other)
{
    const char16_t* b = other ? other : kEmpty;
    for (size_t i = 0;; ++i, ++b) {
        const char16_t ca = i < text.size() ? ToLower(text[i]) : char16_t(0);
        const char16_t cb = ToLower(*b);
        if (ca != cb)
            return ca < cb ? -1 : 1;
        if (!ca)
            return 0;
    }
}

int CString::Find(char16_t ch, int start) const
{
    if (start < 0)
        start = 0;
    if (start >= GetLength())
        return -1;
    const char16_t* const begin = GetString();
    const char16_t* const end = begin + GetLength();
    const char16_t* const at = FindUnit(begin + start, end, ch);
    return at == end ? -1 : static_cast<int>(at - begin);
}

int CString::Find(const char16_t* sub, int start) const
{
    if (start < 0)
        start = 0;
    if (start > GetLength())
        return -1;
    const std::u16string_view wanted(sub ? sub : kEmpty);
    if (wanted.empty())
        return start;
    // The first unit is searched eight at a time; page texts are long.
    const char16_t* const begin = GetString();
    const char16_t* const end = begin + GetLength();
    for (const char16_t* p = FindUnit(begin + start, end, wanted[0]); p != end; p = FindUnit(p + 1, end, wanted[0])) {
        if (static_cast<size_t>(end - p) < wanted.size())
            return -1;
        if (std::u16string_view(p, wanted.size()) == wanted)
            return static_cast<int>(p - begin);
    }
    return -1;
}

int CString::ReverseFind(char16_t ch) const
{
    const size_t pos = View().rfind(ch);
    return pos == std::u16string_view::npos ? -1 : static_cast<int>(pos);
}

CString CString::Left(int count) const { return Mid(0, count); }

CString CString::Right(int count) const
{
    count = std::clamp(count, 0, GetLength());
    return Mid(GetLength() - count, count);
}

CString CString::Mid(int first) const { return Mid(first, GetLength()); }

CString CString::Mid(int first, int count) const
{
    first = std::clamp(first, 0, GetLength());
    count = std::clamp(count, 0, GetLength() - first);
    return CString(GetString() + first, count);
}

int CString::Replace(char16_t oldCh, char16_t newCh)
{
    int n = 0;
    for (int i = 0; i < GetLength(); ++i) {
        if (Chars()[i] == oldCh) {
            Chars()[i] = newCh;
            ++n;
        }
    }
    return n;
}

int CString::Replace(const char16_t* oldText, const char16_t* newText)
{
    const int oldLength = TextLength(oldText);
    if (oldLength == 0 || IsEmpty())
        return 0;
    const int newLength = TextLength(newText);
    // Counted first, so that the result is allocated once.
    int n = 0;
    for (int at = Find(oldText); at >= 0; at = Find(oldText, at + oldLength))
        ++n;
    if (n == 0)
        return 0;
    CString result;
    result.Reserve(GetLength() + n * (newLength - oldLength));
    int from = 0;
    for (int at = Find(oldText); at >= 0; at = Find(oldText, from)) {
        result.Append(GetString() + from, at - from);
        result.Append(newText, newLength);
        from = at + oldLength;
    }
    result.Append(GetString() + from, GetLength() - from);
    *this = std::move(result);
    return n;
}

int CString::Remove(char16_t ch)
{
    int kept = 0;
    const int length = GetLength();
    for (int i = 0; i < length; ++i) {
        if (Chars()[i] != ch)
            Chars()[kept++] = Chars()[i];
    }
    if (m_pData)
        SetLength(kept);
    return length - kept;
}

CString& CString::MakeLower()
{
    for (int i = 0; i < GetLength(); ++i)
        Chars()[i] = ToLower(Chars()[i]);
    return *this;
}

CString& CString::TrimLeft()
{
    int i = 0;
    while (i < GetLength() && IsWhiteSpace(Chars()[i]))
        ++i;
    if (i > 0)
        *this = Mid(i);
    return *this;
}

CString& CString::TrimRight()
{
    int end = GetLength();
    while (end > 0 && IsWhiteSpace(Chars()[end - 1]))
        --end;
    if (end < GetLength())
        ReleaseBuffer(end);
    return *this;
}

char16_t* CString::GetBuffer(int minLength)
{
    const int capacity = Capacity();
    if (minLength > capacity)
        Reserve(std::max(minLength, capacity + capacity / 2));
    else if (!m_pData)
        Reserve(1);
    return Chars();
}

void CString::ReleaseBuffer(int newLength)
{
    if (!m_pData)
        return;
    if (newLength < 0)
        newLength = TextLength(Chars());
    newLength = std::min(newLength, Capacity());
    if (newLength == 0) {
        Empty();
        return;
    }
    SetLength(newLength);
}

void CString::Preallocate(int length) { Reserve(length); }

void CString::FreeExtra()
{
    if (!m_pData || IsCarved() || IsLent() || Header()->capacity == Header()->length)
        return;
    const int length = GetLength();
    // A smaller block that cannot be had leaves the text as it was.
    void* block = std::realloc(m_pData, sizeof(HeaderBlock) + (static_cast<size_t>(length) + 1) * sizeof(char16_t));
    if (!block)
        return;
    m_pData = block;
    Header()->capacity = length;
}

void CString::AppendFormatList(const char16_t* format, const FormatArg* args, int count)
{
    int next = 0;
    for (const char16_t* p = format; *p; ++p) {
        if (*p != u'%') {
            *this += *p;
            continue;
        }
        ++p;
        if (*p == u'%') {
            *this += u'%';
            continue;
        }
        bool zeroPad = false;
        bool leftAlign = false;
        for (; *p == u'0' || *p == u'-'; ++p) {
            zeroPad |= *p == u'0';
            leftAlign |= *p == u'-';
        }
        int width = 0;
        for (; *p >= u'0' && *p <= u'9'; ++p)
            width = width * 10 + (*p - u'0');
        while (*p == u'l' || *p == u'h' || *p == u'I')
            ++p;
        if (!*p)
            break;
        const FormatArg arg = next < count ? args[next++] : FormatArg();

        char16_t digits[32];
        int n = 0;
        CString piece;
        auto unsignedDigits = [&](std::uint64_t v, int base, bool upper) {
            const char* set = upper ? "0123456789ABCDEF" : "0123456789abcdef";
            do {
                digits[n++] = static_cast<char16_t>(set[v % base]);
                v /= base;
            } while (v);
        };
        bool negative = false;
        switch (*p) {
        case u'd':
        case u'i': {
            std::int64_t v = arg.kind == FormatArg::Kind::Signed ? arg.s : static_cast<std::int64_t>(arg.u);
            negative = v < 0;
            unsignedDigits(negative ? 0 - static_cast<std::uint64_t>(v) : static_cast<std::uint64_t>(v), 10, false);
            break;
        }
        case u'u':
        case u'x':
        case u'X': {
            std::uint64_t v = arg.kind == FormatArg::Kind::Signed ? static_cast<std::uint32_t>(arg.s) : arg.u;
            unsignedDigits(v, *p == u'u' ? 10 : 16, *p == u'X');
            break;
        }
        case u's':
            piece = arg.text ? arg.text : kEmpty;
            break;
        case u'c':
            piece = static_cast<char16_t>(arg.kind == FormatArg::Kind::Signed ? arg.s : arg.u);
            break;
        default:
            break;
        }
        if (n > 0) {
            const int bodyLength = n + (negative ? 1 : 0);
            if (negative && zeroPad)
                piece += u'-';
            if (zeroPad && !leftAlign) {
                for (int i = bodyLength; i < width; ++i)
                    piece += u'0';
                width = 0;
            }
            if (negative && !zeroPad)
                piece += u'-';
            while (n > 0)
                piece += digits[--n];
        }
        const int pad = width - piece.GetLength();
        if (pad > 0 && !leftAlign)
            *this += CString(u' ', pad);
        *this += piece;
        if (pad > 0 && leftAlign)
            *this += CString(u' ', pad);
    }
}

CString operator+(const CString& a, const CString& b)
{
    CString r(a);
    r += b;
    return r;
}

CString operator+(const CString& a, const char16_t* b)
{
    CString r(a);
    r += b;
    return r;
}

CString operator+(const char16_t* a, const CString& b)
{
    CString r(a);
    r += b;
    return r;
}

CString operator+(const CString& a, char16_t b)
{
    CString r(a);
    r += b;
    return r;
}

BOOL AfxExtractSubString(CString& field, const char16_t* text, int index, char16_t separator)
{
    field.Empty();
    const std::u16string_view whole(text ? text : u"");
    size_t start = 0;
    for (int i = 0; i < index; ++i) {
        const size_t next = whole.find(separator, start);
        if (next == std::u16string_view::npos)
            return FALSE;
        start = next + 1;
    }
    const size_t end = whole.find(separator, start);
    field = CString(whole.substr(start, end == std::u16string_view::npos ? whole.npos : end - start));
    return TRUE;
}
