// The tree menu being edited: the object, where its record is saved, and what was saved last.
#pragma once

#include "ExtensionInterface.h"
#include "ExtensionModule.h"

#include <vector>

class CEditorDocument {
public:
    // A path that exists is loaded into the object; any other starts from the object as it is (fresh).
    // Throws HostError when an existing record cannot be read.
    CEditorDocument(IPageObjectExtension& object, const CString& path);

    IPageObjectExtension& Object() const { return *m_pObject; }
    // From now on the document's object is this one. A record loaded into an object that held another merges
    // their breakpoint sizes, so undoing and opening load into a fresh object.
    void Replace(CExtensionModule::ObjectPtr object);
    const CString& Path() const { return m_strPath; }
    // The file name without its folder, for titles.
    CString Name() const;

    // Whether the record the object would store now differs from the last one loaded or saved.
    bool IsModified() const;
    // Takes the object as it stands now as unchanged, after options were applied at opening.
    void TakeAsSaved();
    // Stores the record; throws HostError saying why, and then the document stays modified.
    void Save();
    // Stores the record at another path, which becomes the document's; on failure it keeps the old one.
    void SaveAs(const CString& path);
    // The object now holds the record read from path, which becomes the document's, unchanged.
    void Reopened(const CString& path);

private:
    IPageObjectExtension* m_pObject;
    CExtensionModule::ObjectPtr m_pReplacement;
    CString m_strPath;
    std::vector<BYTE> m_savedRecord;
};
