#include "Archive.h"

#include "Units.h"

#include <algorithm>
#include <bit>
#include <climits>

static_assert(std::endian::native == std::endian::little, "stored scalars and UTF-16 units are copied as they are");

namespace {

// Windows-1252, the code page of 8-bit strings written by older tools, for 0x80 to 0x9F.
const char16_t kCp1252High[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

char16_t FromCp1252(BYTE b) { return b >= 0x80 && b < 0xA0 ? kCp1252High[b - 0x80] : b; }

void ConvertUnits(char16_t* out, const BYTE* in, DWORD units, int charSize)
{
    if (charSize == 2) {
        CopyUnits(out, reinterpret_cast<const char16_t*>(in), units);
        return;
    }
    for (DWORD i = 0; i < units; ++i)
        out[i] = FromCp1252(in[i]);
}

} // namespace

CArchive::CArchive(CFile* file, UINT mode)
    : m_pFile(file)
    , m_nMode(mode)
{
    m_bDirect = file && (file->GetBufferPtr(CFile::bufferCheck) & CFile::bufferDirect);
    if (!m_bDirect) {
        m_pBuffer.reset(new BYTE[kBufferBytes]);
        m_pStart = m_pCur = m_pEnd = m_pBuffer.get();
        if (IsStoring())
            m_pEnd += kBufferBytes;
    }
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

// A file that lends its memory is told how much of the room it lent was written; the next write asks for more.
void CArchive::Flush()
{
    if (!IsStoring())
        return;
    const UINT n = static_cast<UINT>(m_pCur - m_pStart);
    m_nBase += n;
    if (m_bDirect) {
        if (m_pStart) {
            m_pStart = m_pCur = m_pEnd = nullptr;
            m_pFile->GetBufferPtr(CFile::bufferCommit, n);
        }
        return;
    }
    if (n == 0)
        return;
    m_pCur = m_pStart;
    m_pFile->Write(m_pStart, n);
}

// Room from a lending file: small at first, so that a short record is not given much, larger as it grows.
void CArchive::LendRoom(UINT count)
{
    Flush();
    if (m_nLent < kBufferBytes)
        m_nLent = m_nLent ? m_nLent * 2 : kFirstLentBytes;
    void* start = nullptr;
    void* max = nullptr;
    const UINT got = m_pFile->GetBufferPtr(CFile::bufferWrite, std::max(count, m_nLent), &start, &max);
    m_pStart = m_pCur = static_cast<BYTE*>(start);
    m_pEnd = m_pStart + got;
}

void CArchive::Close()
{
    Flush();
    m_pFile = nullptr;
}

DWORD_PTR CArchive::GetBytesLeft() const
{
    DWORD_PTR left = static_cast<DWORD_PTR>(m_pEnd - m_pCur);
    if (m_pFile) {
        const DWORD_PTR length = m_pFile->GetLength();
        const DWORD_PTR position = m_pFile->GetPosition();
        if (length > position)
            left += length - position;
    }
    return left;
}

void CArchive::Write(const void* data, UINT count)
{
    const BYTE* p = static_cast<const BYTE*>(data);
    if (m_bDirect) {
        if (static_cast<UINT>(m_pEnd - m_pCur) < count)
            LendRoom(count);
        if (count)
            std::memcpy(m_pCur, p, count);
        m_pCur += count;
        return;
    }
    if (count >= kBufferBytes) {
        Flush();
        m_nBase += count;
        m_pFile->Write(p, count);
        return;
    }
    if (static_cast<UINT>(m_pEnd - m_pCur) < count)
        Flush();
    std::memcpy(m_pCur, p, count);
    m_pCur += count;
}

bool CArchive::Refill()
{
    m_nBase += static_cast<DWORD_PTR>(m_pCur - m_pStart);
    if (m_bDirect) {
        void* start = nullptr;
        void* max = nullptr;
        const UINT got = m_pFile->GetBufferPtr(CFile::bufferRead, UINT_MAX, &start, &max);
        if (got) {
            m_pStart = m_pCur = static_cast<BYTE*>(start);
            m_pEnd = m_pStart + got;
        } else {
            m_pStart = m_pCur = m_pEnd;
        }
        return got > 0;
    }
    const UINT got = m_pFile ? m_pFile->Read(m_pBuffer.get(), kBufferBytes) : 0;
    m_pStart = m_pCur = m_pBuffer.get();
    m_pEnd = m_pStart + got;
    return got > 0;
}

// A memory file lends all its bytes at once; from other files the rest of the window moves to the front of
// the buffer and the file fills it up.
bool CArchive::Ensure(UINT count)
{
    if (static_cast<UINT>(m_pEnd - m_pCur) >= count)
        return true;
    if (m_bDirect) {
        if (m_pCur == m_pEnd && Refill())
            return static_cast<UINT>(m_pEnd - m_pCur) >= count;
        return false;
    }
    if (count > kBufferBytes || !m_pFile)
        return false;
    BYTE* const buffer = m_pBuffer.get();
    const size_t kept = static_cast<size_t>(m_pEnd - m_pCur);
    m_nBase += static_cast<DWORD_PTR>(m_pCur - m_pStart);
    std::memmove(buffer, m_pCur, kept);
    m_pStart = m_pCur = buffer;
    m_pEnd = buffer + kept;
    while (static_cast<UINT>(m_pEnd - m_pCur) < count) {
        const UINT got = m_pFile->Read(m_pEnd, static_cast<UINT>(buffer + kBufferBytes - m_pEnd));
        if (got == 0)
            return false;
        m_pEnd += got;
    }
    return true;
}

void CArchive::Read(void* data, UINT count)
{
    BYTE* p = static_cast<BYTE*>(data);
    while (count) {
        if (m_pCur == m_pEnd && !Refill())
            ThrowEndOfFile();
        const UINT n = std::min(count, static_cast<UINT>(m_pEnd - m_pCur));
        std::memcpy(p, m_pCur, n);
        m_pCur += n;
        p += n;
        count -= n;
    }
}

void CArchive::ThrowEndOfFileAtTheEnd()
{
    const DWORD_PTR left = GetBytesLeft();
    m_nBase += static_cast<DWORD_PTR>(m_pCur - m_pStart) + left;
    m_pStart = m_pCur = m_pEnd;
    ThrowEndOfFile();
}

void CArchive::ThrowEndOfFile() const
{
    throw CArchiveException(CArchiveException::endOfFile, m_pFile ? m_pFile->GetFilePath() : CString(), GetPosition());
}

// Wide mark FF FFFE, then the length: a byte below 255, FF + a word below FFFE, or FF FFFF + a dword.
CArchive& CArchive::WriteString(const CString& value)
{
    const DWORD length = static_cast<DWORD>(value.GetLength());
    BYTE header[10] = { 0xFF, 0xFE, 0xFF };
    UINT headerBytes = 4;
    if (length < 0xFF) {
        header[3] = static_cast<BYTE>(length);
    } else if (length < 0xFFFE) {
        header[3] = 0xFF;
        const WORD w = static_cast<WORD>(length);
        std::memcpy(header + 4, &w, 2);
        headerBytes = 6;
    } else {
        header[3] = 0xFF;
        header[4] = header[5] = 0xFF;
        std::memcpy(header + 6, &length, 4);
        headerBytes = 10;
    }
    const size_t unitBytes = static_cast<size_t>(length) * sizeof(char16_t);
    if (static_cast<size_t>(m_pEnd - m_pCur) >= headerBytes + unitBytes) {
        std::memcpy(m_pCur, header, headerBytes);
        if (unitBytes)
            std::memcpy(m_pCur + headerBytes, value.GetString(), unitBytes);
        m_pCur += headerBytes + unitBytes;
        return *this;
    }
    Write(header, headerBytes);
    const BYTE* units = reinterpret_cast<const BYTE*>(value.GetString());
    for (size_t done = 0; done < unitBytes;) {
        const UINT n = static_cast<UINT>(std::min<size_t>(unitBytes - done, 1u << 30));
        Write(units + done, n);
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

CArchive& CArchive::ReadString(CString& value)
{
    int charSize;
    const DWORD length = ReadStringLength(*this, charSize);
    ReadStringUnits(value, length, charSize);
    return *this;
}

void CArchive::ReadStringUnits(CString& value, DWORD length, int charSize)
{
    if (length == 0) {
        value.Empty();
        return;
    }
    const size_t bytes = static_cast<size_t>(length) * charSize;
    if (length <= 0x3FFFFFFF && Ensure(static_cast<UINT>(bytes))) {
        ConvertUnits(m_Strings.Carve(value, static_cast<int>(length)), m_pCur, length, charSize);
        m_pCur += bytes;
        return;
    }
    // A string longer than what a file of known length has left cannot be whole: the load ends at the file's
    // end, as it would once it had read there, without taking the rest into memory. A file that does not know
    // its length (standard input) says 0; from it the units are appended as they arrive, so a claimed length
    // costs only the memory of the data present.
    if (m_pFile && m_pFile->GetLength() > 0 && bytes > GetBytesLeft())
        ThrowEndOfFileAtTheEnd();
    CString text;
    BYTE chunk[4096];
    DWORD remaining = length;
    while (remaining) {
        const DWORD units = std::min<DWORD>(remaining, sizeof(chunk) / charSize);
        Read(chunk, units * charSize);
        const int old = text.GetLength();
        ConvertUnits(text.GetBuffer(old + static_cast<int>(units)) + old, chunk, units, charSize);
        text.ReleaseBuffer(old + static_cast<int>(units));
        remaining -= units;
    }
    value = std::move(text);
}

