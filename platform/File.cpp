#include "File.h"

#include "Unicode.h"

#include <algorithm>
#include <cstring>

namespace {

constexpr size_t kLargeFile = 1024 * 1024;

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
    : m_Data(static_cast<const BYTE*>(data), static_cast<const BYTE*>(data) + size)
{
}

UINT CMemFile::Read(void* buffer, UINT count)
{
    const size_t n = std::min<size_t>(count, m_Data.size() - m_nPosition);
    if (n)
        std::memcpy(buffer, m_Data.data() + m_nPosition, n);
    m_nPosition += n;
    return static_cast<UINT>(n);
}

// At the end the bytes are appended, so that the memory is written once. Room doubles, and past a megabyte
// grows fourfold: a larger step moves the bytes written so far fewer times, and room not yet written costs
// no memory there.
void CMemFile::Write(const void* buffer, UINT count)
{
    const BYTE* bytes = static_cast<const BYTE*>(buffer);
    if (m_nPosition == m_Data.size()) {
        if (m_Data.capacity() - m_Data.size() < count && m_Data.capacity() >= kLargeFile)
            m_Data.reserve(std::max(m_Data.size() + count, m_Data.capacity() * 4));
        m_Data.insert(m_Data.end(), bytes, bytes + count);
    } else {
        if (m_nPosition + count > m_Data.size())
            m_Data.resize(m_nPosition + count);
        if (count)
            std::memcpy(m_Data.data() + m_nPosition, bytes, count);
    }
    m_nPosition += count;
}

UINT CMemFile::GetBufferPtr(UINT command, UINT count, void** start, void** max)
{
    if (command == bufferCheck)
        return bufferDirect;
    if (command != bufferRead)
        return 0;
    const size_t n = std::min<size_t>(count, m_Data.size() - m_nPosition);
    BYTE* at = m_Data.data() + m_nPosition;
    if (start)
        *start = at;
    if (max)
        *max = at + n;
    m_nPosition += n;
    return static_cast<UINT>(n);
}

bool ReadWholeFile(const char16_t* path, std::string& bytes)
{
    bytes.clear();
    CFile file;
    if (!file.Open(path, CFile::modeRead))
        return false;
    char chunk[65536];
    for (UINT n; (n = file.Read(chunk, sizeof(chunk))) > 0;)
        bytes.append(chunk, n);
    return true;
}
