#include "host/files/RecordFile.h"

#include "host/files/FileBytes.h"
#include "host/files/FileNames.h"
#include "host/common/HostError.h"
#include "platform/Archive.h"
#include "platform/FileLayer.h"
#include "platform/FileSystem.h"

namespace {

// The newest record this host knows; the ones before it (up to 100 without the breakpoint map) load too.
constexpr int kNewestRecordVersion = 101;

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
    const int version = static_cast<int>(start[0] | (start[1] << 8) | (start[2] << 16) | (unsigned(start[3]) << 24));
    if (version >= 1 && version <= kNewestRecordVersion)
        return;
    CString message;
    if (version > kNewestRecordVersion)
        message.Format(u"%s: the record is of version %d, newer than this program knows (%d)", path, version, kNewestRecordVersion);
    else
        message.Format(u"%s: not a tree menu record: it starts with %d where a record's version (1 to %d) stands", path,
            version, kNewestRecordVersion);
    throw HostError { message };
}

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
    CheckRecordStart(path);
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
        ar.Close();
    }
    return memory.Detach();
}

void StoreRecordFile(IPageObjectExtension& object, const CString& path)
{
    const std::vector<BYTE> bytes = RecordBytes(object);
    WriteFileBytes(path, bytes.data(), bytes.size(), u"record");
}
