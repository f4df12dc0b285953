#include "File.h"

#include "FileLayer.h"
#include "Unicode.h"

#include <algorithm>
#include <cstring>

namespace {

constexpr size_t kFirstRoom = 4 * 1024;
constexpr size_t kPieceBytes = 2 * 1024;

long long Tell(std::FILE* stream)
{
#ifdef _WIN32
    return _ftelli64(stream);
#else
    return ftello(stream);
#endif
}

void Seek(std::FILE* stream, long long offset, int origin)
{
#ifdef _WIN32
    _fseeki64(stream, offset, origin);
#else
    fseeko(stream, offset, origin);
#endif
}

} // namespace

CFile::~CFile()
{
    if (m_pStream)
        std::fclose(m_pStream);
}

bool CFile::Open(const char16_t* path, UINT flags)
{
    Close();
    const bool writing = (flags & (modeWrite | modeCreate)) != 0;
#ifdef _WIN32
    m_pStream = _wfopen(reinterpret_cast<const wchar_t*>(path), writing ? L"wb" : L"rb");
#else
    m_pStream = std::fopen(Utf16ToUtf8(path).c_str(), writing ? "wb" : "rb");
#endif
    if (!m_pStream)
        return false;
    m_strFileName = path;
    return true;
}

UINT CFile::Read(void* buffer, UINT count)
{
    return m_pStream ? static_cast<UINT>(std::fread(buffer, 1, count, m_pStream)) : 0;
}

void CFile::Write(const void* buffer, UINT count)
{
    if (!m_pStream || std::fwrite(buffer, 1, count, m_pStream) != count)
        throw CFileException(CFileException::diskFull, m_strFileName);
}

DWORD_PTR CFile::GetPosition() const
{
    if (!m_pStream)
        return 0;
    const long long position = Tell(m_pStream);
    return position < 0 ? 0 : static_cast<DWORD_PTR>(position);
}

DWORD_PTR CFile::GetLength() const
{
    if (!m_pStream)
        return 0;
    const long long here = Tell(m_pStream);
    Seek(m_pStream, 0, SEEK_END);
    const long long end = Tell(m_pStream);
    Seek(m_pStream, here, SEEK_SET);
    return end < 0 ? 0 : static_cast<DWORD_PTR>(end);
}

void CFile::Close()
{
    if (!m_pStream)
        return;
    const bool failed = std::fclose(m_pStream) != 0;
    m_pStream = nullptr;
    if (failed)
        throw CFileException(CFileException::diskFull, m_strFileName);
}

UINT CFile::GetBufferPtr(UINT, UINT, void**, void**) { return 0; }

CMemFile::CMemFile(const void* data, size_t size)
    : m_pBorrowed(size ? static_cast<const BYTE*>(data) : nullptr)
    , m_nLength(size)
{
}

std::vector<BYTE> CMemFile::Detach()
{
    Own();
    DropLentRoom();
    std::vector<BYTE> bytes;
    bytes.swap(m_Data);
    m_nLength = m_nPosition = 0;
    return bytes;
}

UINT CMemFile::Read(void* buffer, UINT count)
{
    const size_t n = std::min<size_t>(count, m_nLength - m_nPosition);
    if (n)
        std::memcpy(buffer, Bytes() + m_nPosition, n);
    m_nPosition += n;
    return static_cast<UINT>(n);
}

// Room grows fourfold: a large step moves the bytes written so far few times, and room not yet written
// costs no memory. The bytes move in pieces of a few kilobytes: the new block often lies just past the old
// one, and some processors copy a whole block to such a place at a fraction of their speed.
void CMemFile::Grow(size_t size)
{
    if (size <= m_Data.capacity())
        return;
    std::vector<BYTE> grown;
    grown.reserve(std::max({ size, m_Data.capacity() * 8, kFirstRoom }));
    const BYTE* bytes = m_Data.data();
    for (size_t done = 0; done < m_Data.size(); done += kPieceBytes)
        grown.insert(grown.end(), bytes + done, bytes + std::min(m_Data.size(), done + kPieceBytes));
    m_Data.swap(grown);
}

// At the end the bytes are appended, so that the memory is written once.
void CMemFile::Write(const void* buffer, UINT count)
{
    Own();
    DropLentRoom();
    const BYTE* bytes = static_cast<const BYTE*>(buffer);
    if (m_nPosition == m_nLength) {
        if (m_Data.capacity() - m_nLength < count)
            Grow(m_nLength + count);
        m_Data.insert(m_Data.end(), bytes, bytes + count);
    } else {
        if (m_nPosition + count > m_nLength)
            m_Data.resize(m_nPosition + count);
        if (count)
            std::memcpy(m_Data.data() + m_nPosition, bytes, count);
    }
    m_nPosition += count;
    m_nLength = m_Data.size();
}

UINT CMemFile::GetBufferPtr(UINT command, UINT count, void** start, void** max)
{
    switch (command) {
    case bufferCheck:
        return bufferDirect;
    case bufferRead: {
        const size_t n = std::min<size_t>(count, m_nLength - m_nPosition);
        // An archive only reads what it is lent for reading.
        BYTE* at = const_cast<BYTE*>(Bytes()) + m_nPosition;
        if (start)
            *start = at;
        if (max)
            *max = at + n;
        m_nPosition += n;
        return static_cast<UINT>(n);
    }
    case bufferWrite: {
        Own();
        const size_t end = m_nPosition + count;
        if (end > m_Data.size()) {
            Grow(end);
            m_Data.resize(end);
        }
        BYTE* at = m_Data.data() + m_nPosition;
        if (start)
            *start = at;
        if (max)
            *max = at + count;
        return count;
    }
    case bufferCommit:
        Own();
        m_nPosition += std::min<size_t>(count, m_Data.size() - m_nPosition);
        m_nLength = std::max(m_nLength, m_nPosition);
        DropLentRoom();
        return 0;
    default:
        return 0;
    }
}

bool ReadWholeFile(const char16_t* path, std::string& bytes)
{
    return AfxReadFileUpTo(path, UINT64_MAX, bytes).IsEmpty();
}
