#include "RecordFile.h"

#include "platform/Archive.h"
#include "platform/FileSystem.h"
#include "platform/Unicode.h"
#include "shared/RecordProblems.h"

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

// The version a record starts with, or kRecordVersion when there are not four bytes to hold one (the load then
// says where the record ends).
int StartVersion(const unsigned char* start, size_t size)
{
    if (size < 4)
        return kRecordVersion;
    return RecordVersionAt(start);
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
    const int version = StartVersion(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size());
    if (ClassifyRecordVersion(version) == RecordVersion::NotARecord) {
        error = name + u": " + NotARecordText(version);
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
    if (const DWORD_PTR left = ar.GetBytesLeft(); left > 0)
        std::fprintf(stderr, "%s\n", Utf16ToUtf8((name + u": " + TrailingBytesText(progress.version, left)).View()).c_str());
    return true;
}

bool RefuseNewerWriteBack(const CString& path, const RecordProgress& progress, CString& error)
{
    if (ClassifyRecordVersion(progress.version) != RecordVersion::Newer)
        return false;
    error = (path == u"-" ? CString(u"standard input") : path) + u": " + NewerWriteBackText(progress.version);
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
