#include "File.h"

#include "Unicode.h"

#include <algorithm>
#include <cstring>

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

void CFile::Close()
{
    if (!m_pStream)
        return;
    const bool failed = std::fclose(m_pStream) != 0;
    m_pStream = nullptr;
    if (failed)
        throw CFileException(CFileException::diskFull, m_strFileName);
}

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

void CMemFile::Write(const void* buffer, UINT count)
{
    if (m_nPosition + count > m_Data.size())
        m_Data.resize(m_nPosition + count);
    if (count)
        std::memcpy(m_Data.data() + m_nPosition, buffer, count);
    m_nPosition += count;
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
