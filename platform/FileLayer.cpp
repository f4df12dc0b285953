// What reading and writing through the file layer does alike on every system; the system's own calls are in
// win/FileLayer.cpp and native/FileLayer.cpp.
#include "FileLayer.h"

#include <algorithm>
#include <cstring>

CInputFile::~CInputFile() { Close(); }

UINT CInputFile::ReadStart(void* buffer, UINT count)
{
    const UINT n = Read(buffer, count);
    m_Start.assign(static_cast<BYTE*>(buffer), static_cast<BYTE*>(buffer) + n);
    return n;
}

UINT CInputFile::Read(void* buffer, UINT count)
{
    BYTE* out = static_cast<BYTE*>(buffer);
    UINT done = 0;
    if (!m_Start.empty()) {
        done = static_cast<UINT>(std::min<size_t>(count, m_Start.size()));
        std::memcpy(out, m_Start.data(), done);
        m_Start.erase(m_Start.begin(), m_Start.begin() + done);
    }
    while (done < count) {
        const UINT n = ReadSome(out + done, count - done);
        if (n == 0)
            break;
        done += n;
    }
    return done;
}

CString AfxReadFileUpTo(const char16_t* path, std::uint64_t limit, std::string& bytes)
{
    bytes.clear();
    CInputFile file;
    const CString problem = file.OpenUpTo(path, limit);
    if (!problem.IsEmpty())
        return problem;
    bytes.resize(static_cast<size_t>(file.GetLength()));
    for (size_t done = 0; done < bytes.size();) {
        const UINT n = file.Read(&bytes[done], static_cast<UINT>(std::min<size_t>(bytes.size() - done, 1u << 30)));
        if (n == 0)
            break;
        done += n;
    }
    if (!file.Problem().IsEmpty()) {
        bytes.clear();
        return file.Problem();
    }
    return CString();
}

CFileBeside::~CFileBeside() { Close(); }

void CFileBeside::Write(const void* buffer, UINT count)
{
    if (!Put(static_cast<const BYTE*>(buffer), count))
        throw CFileException(CFileException::diskFull, m_strTarget);
}

FileWriteResult AfxWriteFileBeside(const char16_t* path, std::string_view bytes, bool (*goOn)())
{
    CFileBeside file;
    const CString problem = file.OpenBeside(path);
    if (!problem.IsEmpty())
        return { FileWriteResult::failed, problem };
    try {
        for (size_t done = 0; done < bytes.size();) {
            const UINT n = static_cast<UINT>(std::min<size_t>(bytes.size() - done, 1u << 30));
            file.Write(bytes.data() + done, n);
            done += n;
        }
    } catch (const CFileException&) {
        return { FileWriteResult::failed, file.Reason() };
    }
    return file.Commit(goOn);
}
