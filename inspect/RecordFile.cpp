#include "RecordFile.h"

#include "platform/Archive.h"
#include "platform/FileSystem.h"

#include <cstdio>

namespace {

CString ReadStandardInput(std::string& bytes)
{
    char buffer[65536];
    for (;;) {
        const size_t n = std::fread(buffer, 1, sizeof buffer, stdin);
        bytes.append(buffer, n);
        if (bytes.size() > kMaxInputFileBytes)
            return AfxInputFileProblem({ FileKind::regular, bytes.size() });
        if (n < sizeof buffer)
            return std::ferror(stdin) ? CString(u"it cannot be read") : CString();
    }
}

} // namespace

bool ReadRecordFile(const CString& path, CMenuSettings& settings, RecordProgress& progress, CString& error)
{
    const CString name = path == u"-" ? CString(u"standard input") : path;
    std::string bytes;
    const CString problem = path == u"-" ? ReadStandardInput(bytes) : AfxReadInputFile(path, bytes);
    if (!problem.IsEmpty()) {
        error.Format(u"%s: cannot read the record: %s", name, problem);
        return false;
    }
    CMemFile file(bytes.data(), bytes.size());
    CArchive ar(&file, CArchive::load);
    try {
        LoadRecord(ar, settings, progress);
    } catch (const CArchiveException& e) {
        error.Format(u"%s: the record ends early at byte offset %u", name, static_cast<unsigned>(e.m_nPosition));
        return false;
    }
    return true;
}

std::string StoredRecordBytes(const CMenuSettings& settings)
{
    CMemFile memory;
    {
        CArchive ar(&memory, CArchive::store);
        StoreRecord(ar, settings);
        ar.Close();
    }
    const std::vector<BYTE>& data = memory.Data();
    return std::string(reinterpret_cast<const char*>(data.data()), data.size());
}
