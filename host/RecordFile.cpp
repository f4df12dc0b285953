#include "RecordFile.h"

#include "FileBytes.h"
#include "HostError.h"
#include "platform/Archive.h"

void LoadRecordFile(IPageObjectExtension& object, const CString& path)
{
    const std::string bytes = ReadFileBytes(path, u"record");
    CMemFile file(bytes.data(), bytes.size());
    CArchive ar(&file, CArchive::load);
    try {
        object.Serialize(ar);
    } catch (const CArchiveException& e) {
        CString message;
        message.Format(u"%s: the record ends early at byte offset %u", path, static_cast<unsigned>(e.m_nPosition));
        throw HostError { message };
    }
}

void StoreRecordFile(IPageObjectExtension& object, const CString& path)
{
    CMemFile memory;
    {
        CArchive ar(&memory, CArchive::store);
        object.Serialize(ar);
        ar.Close();
    }
    WriteFileBytes(path, memory.Data().data(), memory.Data().size(), u"record");
}
