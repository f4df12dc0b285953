#include "EditorDocument.h"

#include "RecordFile.h"

#include <algorithm>

CEditorDocument::CEditorDocument(IPageObjectExtension& object, const CString& path)
    : m_pObject(&object)
    , m_strPath(path)
{
    if (GetFileAttributesW(reinterpret_cast<const wchar_t*>(path.GetString())) != INVALID_FILE_ATTRIBUTES)
        LoadRecordFile(*m_pObject, path);
    TakeAsSaved();
}

CString CEditorDocument::Name() const
{
    const int slash = std::max(m_strPath.ReverseFind(u'\\'), m_strPath.ReverseFind(u'/'));
    return m_strPath.Mid(slash + 1);
}

bool CEditorDocument::IsModified() const { return RecordBytes(*m_pObject) != m_savedRecord; }

void CEditorDocument::TakeAsSaved() { m_savedRecord = RecordBytes(*m_pObject); }

void CEditorDocument::Save()
{
    StoreRecordFile(*m_pObject, m_strPath);
    TakeAsSaved();
}

void CEditorDocument::SaveAs(const CString& path)
{
    StoreRecordFile(*m_pObject, path);
    m_strPath = path;
    TakeAsSaved();
}

void CEditorDocument::Reopened(const CString& path)
{
    m_strPath = path;
    TakeAsSaved();
}

void CEditorDocument::Replace(CExtensionModule::ObjectPtr object)
{
    m_pObject = object.get();
    m_pReplacement = std::move(object);
}
