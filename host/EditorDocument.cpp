#include "EditorDocument.h"

#include "RecordFile.h"

#include <algorithm>

CEditorDocument::CEditorDocument(IPageObjectExtension& object, const CString& path)
    : m_object(object)
    , m_strPath(path)
{
    if (GetFileAttributesW(reinterpret_cast<const wchar_t*>(path.GetString())) != INVALID_FILE_ATTRIBUTES)
        LoadRecordFile(m_object, path);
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
}
