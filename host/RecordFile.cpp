/*
 * Moves an object's record between the object and a file or a block of bytes, using the object's
 * own Serialize for both directions. Reading and writing both pass through memory.
 */
#include "RecordFile.h"

#include "FileBytes.h"
#include "HostError.h"
#include "platform/Archive.h"

namespace {

// Turns an archive error into a HostError that gives the record's name and the byte offset
// reached.
void Load(IPageObjectExtension& object, CFile& file, const CString& name)
{
    CArchive ar(&file, CArchive::load);
    try {
        object.Serialize(ar);
    } catch (const CArchiveException& e) {
        CString message;
        message.Format(u"%s: the record ends early at byte offset %u", name, static_cast<unsigned>(e.m_nPosition));
        throw HostError { message };
    }
}

} // namespace

void LoadRecordFile(IPageObjectExtension& object, const CString& path)
{
    const std::string bytes = ReadFileBytes(path, u"record");
    CMemFile file(bytes.data(), bytes.size());
    Load(object, file, path);
}

void LoadRecordBytes(IPageObjectExtension& object, const std::vector<BYTE>& bytes)
{
    CMemFile memory(bytes.data(), bytes.size());
    Load(object, memory, u"the record in memory");
}

std::vector<BYTE> RecordBytes(IPageObjectExtension& object)
{
    CMemFile memory;
    {
        CArchive ar(&memory, CArchive::store);
        object.Serialize(ar);
        // Closed before the memory is read, so that no bytes are left behind in the archive's
        // buffer.
        ar.Close();
    }
    return memory.Data();
}

void StoreRecordFile(IPageObjectExtension& object, const CString& path)
{
    // Serialized in full first: if that throws, the file on disk has not been touched.
    const std::vector<BYTE> bytes = RecordBytes(object);
    WriteFileBytes(path, bytes.data(), bytes.size(), u"record");
}
