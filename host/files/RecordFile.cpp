#include "host/files/RecordFile.h"

#include "host/files/FileBytes.h"
#include "host/files/FileNames.h"
#include "host/common/HostError.h"
#include "platform/Archive.h"
#include "platform/FileLayer.h"
#include "platform/FileSystem.h"
#include "shared/RecordProblems.h"

namespace {

// A record starts with its version: a file that does not is refused before it is read whole, so that a large
// file of something else costs nothing. A file that cannot be read is left to the reader to name.
void CheckRecordStart(const CString& path)
{
    if (!DeviceNameProblem(path).IsEmpty() || !AfxInputFileProblem(AfxGetFileStatus(AfxLongPath(path))).IsEmpty())
        return;
    CFile file;
    unsigned char start[4] = {};
    if (!file.Open(AfxLongPath(path), CFile::modeRead) || file.Read(start, sizeof(start)) != sizeof(start))
        return;
    if (ClassifyRecordVersion(RecordVersionAt(start)) == RecordVersion::NotARecord)
        throw HostError { path + u": " + NotARecordText(RecordVersionAt(start)) };
}

void Load(IPageObjectExtension& object, CFile& file, const CString& name, RecordFileRead* read)
{
    CArchive ar(&file, CArchive::load);
    try {
        object.Serialize(ar);
        if (read && ar.GetBytesLeft() > 0)
            read->warning = name + u": " + TrailingBytesText(read->version, ar.GetBytesLeft());
    } catch (const CArchiveException& e) {
        CString message;
        message.Format(u"%s: the record ends early at byte offset %u", name, static_cast<unsigned>(e.m_nPosition));
        throw HostError { message };
    }
}

} // namespace

RecordFileRead LoadRecordFile(IPageObjectExtension& object, const CString& path)
{
    CheckRecordStart(path);
    const std::string bytes = ReadFileBytes(path, u"record");
    RecordFileRead read;
    read.version = bytes.size() < 4 ? kRecordVersion : RecordVersionAt(reinterpret_cast<const unsigned char*>(bytes.data()));
    CMemFile file(bytes.data(), bytes.size());
    Load(object, file, path, &read);
    return read;
}

void RefuseNewerWriteBack(const CString& path, const RecordFileRead& read)
{
    if (ClassifyRecordVersion(read.version) == RecordVersion::Newer)
        throw HostError { path + u": " + NewerWriteBackText(read.version) };
}

void LoadRecordBytes(IPageObjectExtension& object, const std::vector<BYTE>& bytes)
{
    CMemFile memory(bytes.data(), bytes.size());
    Load(object, memory, u"the record in memory", nullptr);
}

std::vector<BYTE> RecordBytes(IPageObjectExtension& object)
{
    CMemFile memory;
    {
        CArchive ar(&memory, CArchive::store);
        object.Serialize(ar);
        ar.Close();
    }
    return memory.Detach();
}

void StoreRecordFile(IPageObjectExtension& object, const CString& path)
{
    const std::vector<BYTE> bytes = RecordBytes(object);
    WriteFileBytes(path, bytes.data(), bytes.size(), u"record");
}
