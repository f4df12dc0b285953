#include "RecordFile.h"

#include "platform/Archive.h"
#include "platform/FileSystem.h"

bool ReadRecordFile(const CString& path, CMenuSettings& settings, RecordProgress& progress, CString& error)
{
    std::string bytes;
    const CString problem = AfxReadInputFile(path, bytes);
    if (!problem.IsEmpty()) {
        error.Format(u"%s: cannot read the record: %s", path, problem);
        return false;
    }
    CMemFile file(bytes.data(), bytes.size());
    CArchive ar(&file, CArchive::load);
    try {
        LoadRecord(ar, settings, progress);
    } catch (const CArchiveException& e) {
        error.Format(u"%s: the record ends early at byte offset %u", path, static_cast<unsigned>(e.m_nPosition));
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
