#include "host/files/RecordFile.h"

#include "host/files/FileBytes.h"
#include "host/files/FileNames.h"
#include "host/common/HostError.h"
#include "platform/Archive.h"
#include "host/files/FileOperations.h"
#include "platform/FileSystem.h"
#include "shared/RecordProblems.h"

namespace {

// A record starts with its version: a file that does not is refused before the rest is read.
int RecordStart(const CString& path, const unsigned char* start, size_t size)
{
    if (size < 4)
        return kRecordVersion;  // too short for a version: the object's read says where it ends
    const int version = RecordVersionAt(start);
    if (ClassifyRecordVersion(version) == RecordVersion::NotARecord)
        throw HostError { path + u": " + NotARecordText(version) };
    return version;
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
    RecordFileRead read;
    // Read as the object takes it: a large file of something else costs only what is read of it.
    CFile start;
    CFile file;
    unsigned char version[4] = {};
    if (DeviceNameProblem(path).IsEmpty() && AfxInputFileProblem(AfxGetFileStatus(LongPath(path))).IsEmpty()
        && start.Open(LongPath(path), CFile::modeRead) && file.Open(LongPath(path), CFile::modeRead)) {
        read.version = RecordStart(path, version, start.Read(version, sizeof(version)));
        start.Close();
        Load(object, file, path, &read);
        return read;
    }
    // Whatever keeps the file from being read is named as every input file's problem is.
    const std::string bytes = ReadFileBytes(path, u"record");
    read.version = RecordStart(path, reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size());
    CMemFile memory(bytes.data(), bytes.size());
    Load(object, memory, path, &read);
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
    return memory.Data();
}

void StoreRecordFile(IPageObjectExtension& object, const CString& path)
{
    const std::vector<BYTE> bytes = RecordBytes(object);
    WriteFileBytes(path, bytes.data(), bytes.size(), u"record");
}
