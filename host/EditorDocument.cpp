#include "EditorDocument.h"

#include "RecordFile.h"
#include "WindowsPath.h"
#include "platform/FileSystem.h"

#include <algorithm>

CEditorDocument::CEditorDocument(IPageObjectExtension& object, const CString& path)
    : m_object(object)
    , m_strPath(path)
{
    // Read before the load: a change in between then shows as one, never the other way round.
    m_disk = ReadDiskState(true);
    if (m_disk.exists)
        LoadRecordFile(m_object, path);
    m_offered = m_disk;
    TakeAsSaved();
}

CString CEditorDocument::Name() const
{
    const int slash = std::max(m_strPath.ReverseFind(u'\\'), m_strPath.ReverseFind(u'/'));
    return m_strPath.Mid(slash + 1);
}

bool CEditorDocument::IsModified() const { return RecordBytes(m_object) != m_savedRecord; }

void CEditorDocument::TakeAsSaved() { m_savedRecord = RecordBytes(m_object); }

void CEditorDocument::Save()
{
    StoreRecordFile(m_object, m_strPath);
    TakeAsSaved();
    m_disk = ReadDiskState(true);
    m_offered = m_disk;
}

CEditorDocument::DiskState CEditorDocument::ReadDiskState(bool withBytes) const
{
    DiskState state;
    WIN32_FILE_ATTRIBUTE_DATA data {};
    if (!GetFileAttributesExW(Wide(m_strPath), GetFileExInfoStandard, &data))
        return state;
    state.exists = true;
    state.size = (static_cast<ULONGLONG>(data.nFileSizeHigh) << 32) | data.nFileSizeLow;
    state.written = data.ftLastWriteTime;
    if (withBytes && !AfxReadInputFile(m_strPath, state.bytes).IsEmpty())
        state.bytes.clear();
    return state;
}

// The stamp first; only when it moved are the bytes compared, and a file rewritten with the same bytes is no
// change (the stamp is taken as the new one).
bool CEditorDocument::DiffersFrom(DiskState& known)
{
    const DiskState now = ReadDiskState(false);
    if (now.exists != known.exists)
        return true;
    if (!now.exists || (now.size == known.size && CompareFileTime(&now.written, &known.written) == 0))
        return false;
    DiskState read = ReadDiskState(true);
    if (read.exists && read.bytes == known.bytes) {
        known = std::move(read);
        return false;
    }
    return true;
}

bool CEditorDocument::ChangedOnDisk() { return DiffersFrom(m_disk); }

bool CEditorDocument::TakeNewDiskChange()
{
    if (!ChangedOnDisk() || !DiffersFrom(m_offered))
        return false;
    m_offered = ReadDiskState(true);
    return true;
}

void CEditorDocument::Reload()
{
    const std::vector<BYTE> before = RecordBytes(m_object);
    const DiskState disk = ReadDiskState(true);
    try {
        LoadRecordFile(m_object, m_strPath);
    } catch (...) {
        LoadRecordBytes(m_object, before);
        throw;
    }
    m_disk = disk;
    m_offered = disk;
    TakeAsSaved();
}
