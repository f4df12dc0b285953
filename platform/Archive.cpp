#include "Archive.h"

#include <algorithm>
#include <cstring>

namespace {

// Windows-1252, the code page of 8-bit strings written by older tools, for 0x80 to 0x9F.
const char16_t kCp1252High[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

char16_t FromCp1252(BYTE b) { return b >= 0x80 && b < 0xA0 ? kCp1252High[b - 0x80] : b; }

} // namespace

CArchive::CArchive(CFile* file, UINT mode)
    : m_pFile(file)
    , m_nMode(mode)
{
}

CArchive::~CArchive()
{
    if (m_pFile && IsStoring()) {
        try {
            Flush();
        } catch (const CException&) {
        }
    }
}

void CArchive::Flush()
{
    if (IsStoring() && m_nBufferUsed) {
        const UINT n = m_nBufferUsed;
        m_nBufferUsed = 0;
        m_pFile->Write(m_Buffer, n);
    }
}

void CArchive::Close()
{
    Flush();
    m_pFile = nullptr;
}

void CArchive::Write(const void* data, UINT count)
{
    const BYTE* p = static_cast<const BYTE*>(data);
    m_nConsumed += count;
    if (count >= sizeof(m_Buffer)) {
        Flush();
        m_pFile->Write(p, count);
        return;
    }
    if (m_nBufferUsed + count > sizeof(m_Buffer))
        Flush();
    std::memcpy(m_Buffer + m_nBufferUsed, p, count);
    m_nBufferUsed += count;
}

void CArchive::FillBuffer()
{
    m_nBufferUsed = m_pFile ? m_pFile->Read(m_Buffer, sizeof(m_Buffer)) : 0;
    m_nBufferRead = 0;
}

void CArchive::Read(void* data, UINT count)
{
    BYTE* p = static_cast<BYTE*>(data);
    while (count) {
        if (m_nBufferRead == m_nBufferUsed) {
            FillBuffer();
            if (m_nBufferUsed == 0)
                ThrowEndOfFile();
        }
        const UINT n = std::min(count, m_nBufferUsed - m_nBufferRead);
        std::memcpy(p, m_Buffer + m_nBufferRead, n);
        m_nBufferRead += n;
        m_nConsumed += n;
        p += n;
        count -= n;
    }
}

void CArchive::ThrowEndOfFile() const
{
    throw CArchiveException(CArchiveException::endOfFile, m_pFile ? m_pFile->GetFilePath() : CString(), m_nConsumed);
}

CArchive& CArchive::operator<<(BYTE value)
{
    Write(&value, 1);
    return *this;
}

CArchive& CArchive::operator<<(WORD value)
{
    const BYTE b[2] = { static_cast<BYTE>(value), static_cast<BYTE>(value >> 8) };
    Write(b, 2);
    return *this;
}

CArchive& CArchive::operator<<(int value) { return *this << static_cast<DWORD>(value); }

CArchive& CArchive::operator<<(DWORD value)
{
    const BYTE b[4] = { static_cast<BYTE>(value), static_cast<BYTE>(value >> 8), static_cast<BYTE>(value >> 16),
        static_cast<BYTE>(value >> 24) };
    Write(b, 4);
    return *this;
}

CArchive& CArchive::operator>>(BYTE& value)
{
    Read(&value, 1);
    return *this;
}

CArchive& CArchive::operator>>(WORD& value)
{
    BYTE b[2];
    Read(b, 2);
    value = static_cast<WORD>(b[0] | (b[1] << 8));
    return *this;
}

CArchive& CArchive::operator>>(int& value)
{
    DWORD v;
    *this >> v;
    value = static_cast<int>(v);
    return *this;
}

CArchive& CArchive::operator>>(DWORD& value)
{
    BYTE b[4];
    Read(b, 4);
    value = static_cast<DWORD>(b[0]) | (static_cast<DWORD>(b[1]) << 8) | (static_cast<DWORD>(b[2]) << 16)
        | (static_cast<DWORD>(b[3]) << 24);
    return *this;
}

// Wide mark FF FFFE, then the length: a byte below 255, FF + a word below FFFE, or FF FFFF + a dword.
CArchive& CArchive::operator<<(const CString& value)
{
    const DWORD length = static_cast<DWORD>(value.GetLength());
    *this << BYTE(0xFF) << WORD(0xFFFE);
    if (length < 0xFF) {
        *this << static_cast<BYTE>(length);
    } else if (length < 0xFFFE) {
        *this << BYTE(0xFF) << static_cast<WORD>(length);
    } else {
        *this << BYTE(0xFF) << WORD(0xFFFF) << length;
    }
    const char16_t* units = value.GetString();
    BYTE chunk[1024];
    for (DWORD done = 0; done < length;) {
        const DWORD n = std::min<DWORD>(length - done, sizeof(chunk) / 2);
        for (DWORD i = 0; i < n; ++i) {
            chunk[2 * i] = static_cast<BYTE>(units[done + i]);
            chunk[2 * i + 1] = static_cast<BYTE>(units[done + i] >> 8);
        }
        Write(chunk, n * 2);
        done += n;
    }
    return *this;
}

namespace {

// The length rules of the library's reader, which also takes 8-bit strings without the mark.
DWORD ReadStringLength(CArchive& ar, int& charSize)
{
    charSize = 1;
    BYTE b;
    WORD w;
    ar >> b;
    if (b < 0xFF)
        return b;
    ar >> w;
    if (w == 0xFFFE) {
        charSize = 2;
        ar >> b;
        if (b < 0xFF)
            return b;
        ar >> w;
    }
    if (w < 0xFFFF)
        return w;
    DWORD length;
    ar >> length;
    return length;
}

} // namespace

CArchive& CArchive::operator>>(CString& value)
{
    int charSize;
    const DWORD length = ReadStringLength(*this, charSize);
    // Units are appended as they arrive, so a claimed length costs only the memory of the data present.
    CString text;
    BYTE chunk[4096];
    DWORD remaining = length;
    while (remaining) {
        const DWORD units = std::min<DWORD>(remaining, sizeof(chunk) / charSize);
        Read(chunk, units * charSize);
        const int old = text.GetLength();
        char16_t* out = text.GetBuffer(old + static_cast<int>(units)) + old;
        for (DWORD i = 0; i < units; ++i)
            out[i] = charSize == 2 ? static_cast<char16_t>(chunk[2 * i] | (chunk[2 * i + 1] << 8)) : FromCp1252(chunk[i]);
        text.ReleaseBuffer(old + static_cast<int>(units));
        remaining -= units;
    }
    value = std::move(text);
    return *this;
}

void CArchive::WriteCount(DWORD_PTR count)
{
    if (count < 0xFFFF) {
        *this << static_cast<WORD>(count);
    } else {
        *this << WORD(0xFFFF) << static_cast<DWORD>(count);
    }
}

DWORD_PTR CArchive::ReadCount()
{
    WORD w;
    *this >> w;
    if (w != 0xFFFF)
        return w;
    DWORD d;
    *this >> d;
    return d;
}
