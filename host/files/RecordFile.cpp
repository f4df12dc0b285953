#include "host/files/RecordFile.h"

#include "host/files/FileBytes.h"
#include "host/common/HostError.h"
#include "platform/Archive.h"
#include "shared/RecordProblems.h"

namespace {

// input, when given, is the record's file, which says why a read stopped before the record's end.
void Load(IPageObjectExtension& object, CFile& file, const CString& name, RecordFileRead* read, const CInputFile* input = nullptr)
{
    CArchive ar(&file, CArchive::load);
    try {
        object.Serialize(ar);
        // What follows the record is counted from the file's size, not read.
        if (read && ar.GetBytesLeft() > 0)
            read->warning = name + u": " + TrailingBytesText(read->version, ar.GetBytesLeft());
    } catch (const CArchiveException& e) {
        if (input)
            RefuseStoppedRead(*input, name, u"record");
        CString message;
        message.Format(u"%s: the record ends early at byte offset %u", name, static_cast<unsigned>(e.m_nPosition));
        throw HostError { message };
    }
}

} // namespace

// The record is read from its file as the archive takes it: a file of something else is refused from its
// first four bytes, and a large file is read only as far as the record goes.
RecordFileRead LoadRecordFile(IPageObjectExtension& object, const CString& path)
{
    CInputFile file;
    OpenFileToRead(file, path, u"record");
    unsigned char start[4] = {};
    const UINT got = file.ReadStart(start, sizeof start);
    RefuseStoppedRead(file, path, u"record");
    RecordFileRead read;
    read.version = got < sizeof start ? kRecordVersion : RecordVersionAt(start);
    if (ClassifyRecordVersion(read.version) == RecordVersion::NotARecord)
        throw HostError { path + u": " + NotARecordText(read.version) };
    Load(object, file, path, &read, &file);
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

// Stored through the archive's buffer into the new file beside the target: a large record is never all in
// memory, and the time grows in step with the record.
void StoreRecordFile(IPageObjectExtension& object, const CString& path)
{
    WriteFileThrough(path, u"record", [&](CFile& file) {
        CArchive ar(&file, CArchive::store);
        object.Serialize(ar);
        ar.Close();
    });
}
