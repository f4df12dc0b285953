#include "host/editor/EditorDocument.h"

#include "host/editor/RecoveryCopy.h"
#include "host/files/FileOperations.h"
#include "host/files/RecordFile.h"
#include "host/files/WindowsPath.h"
#include "host/publish/PublishRecovery.h"
#include "platform/FileSystem.h"
#include "shared/RecordFormat.h"
#include "platform/win/WideText.h"

#include <algorithm>

CEditorDocument::CEditorDocument(IPageObjectExtension& object, const CString& path)
    : m_pObject(&object)
    , m_strPath(path)
{
    // Read before the load: a change in between then shows as one, never the other way round.
    m_disk = ReadDiskState(path, true);
    if (m_disk.exists)
        m_strLoadWarning = LoadRecordFile(*m_pObject, path).warning;
    m_offered = m_disk;
    TakeAsSaved();
}

CString CEditorDocument::Name() const
{
    const int slash = std::max(m_strPath.ReverseFind(u'\\'), m_strPath.ReverseFind(u'/'));
    return m_strPath.Mid(slash + 1);
}

int CEditorDocument::NewerVersion() const
{
    // The disk state is the file as loaded or saved last; a record starts with its version.
    if (m_disk.bytes.size() < 4)
        return 0;
    const int version = RecordVersionAt(reinterpret_cast<const unsigned char*>(m_disk.bytes.data()));
    return ClassifyRecordVersion(version) == RecordVersion::Newer ? version : 0;
}

bool CEditorDocument::IsModified() const { return RecordBytes(*m_pObject) != m_savedRecord; }

void CEditorDocument::TakeAsSaved() { m_savedRecord = RecordBytes(*m_pObject); }

void CEditorDocument::Save()
{
    // As the record verbs: the undo of an unfinished publish into the record's folder could move it away.
    RefuseWhilePublishPending(m_strPath);
    StoreRecordFile(*m_pObject, m_strPath);
    TakeAsSaved();
    m_disk = ReadDiskState(m_strPath, true);
    m_offered = m_disk;
    ForgetRecoveryCopy(m_strPath);
}

void CEditorDocument::SaveAs(const CString& path)
{
    RefuseWhilePublishPending(path);
    StoreRecordFile(*m_pObject, path);
    // The changes kept for the record it was are saved now, under the new name.
    ForgetRecoveryCopy(m_strPath);
    m_strPath = path;
    TakeAsSaved();
    m_disk = ReadDiskState(m_strPath, true);
    m_offered = m_disk;
}

void CEditorDocument::Open(const CString& path, const std::function<CExtensionModule::ObjectPtr(const CString&)>& load)
{
    DiskState disk = ReadDiskState(path, true);
    Replace(load(path));
    m_strPath = path;
    m_disk = std::move(disk);
    m_offered = m_disk;
    TakeAsSaved();
}

void CEditorDocument::Replace(CExtensionModule::ObjectPtr object)
{
    m_pObject = object.get();
    m_pReplacement = std::move(object);
}

CEditorDocument::DiskState CEditorDocument::ReadDiskState(const CString& path, bool withBytes)
{
    // The long form, as the record is saved: on Windows a record past MAX_PATH would otherwise read as
    // missing, and the editor would start afresh and save over it.
    const CString longPath = AfxLongPath(path);
    DiskState state;
    WIN32_FILE_ATTRIBUTE_DATA data {};
    if (!GetFileAttributesExW(AfxW(longPath), GetFileExInfoStandard, &data))
        return state;
    state.exists = true;
    state.size = (static_cast<ULONGLONG>(data.nFileSizeHigh) << 32) | data.nFileSizeLow;
    state.written = data.ftLastWriteTime;
    if (withBytes && !AfxReadInputFile(longPath, state.bytes).IsEmpty())
        state.bytes.clear();
    return state;
}

// The stamp first; only when it moved are the bytes compared, and a file rewritten with the same bytes is no
// change (the stamp is taken as the new one).
bool CEditorDocument::DiffersFrom(DiskState& known) const
{
    const DiskState now = ReadDiskState(m_strPath, false);
    if (now.exists != known.exists)
        return true;
    if (!now.exists || (now.size == known.size && CompareFileTime(&now.written, &known.written) == 0))
        return false;
    DiskState read = ReadDiskState(m_strPath, true);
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
    m_offered = ReadDiskState(m_strPath, true);
    return true;
}
