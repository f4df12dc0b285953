// The tree menu being edited: the object, where its record is saved, and what was saved last.
#pragma once

#include "host/module/ExtensionInterface.h"
#include "host/module/ExtensionModule.h"

#include <functional>
#include <string>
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
    // What the record read at the start left after it, named; empty when nothing.
    const CString& LoadWarning() const { return m_strLoadWarning; }
    // The version of the record loaded last when a newer program wrote it, whose additions saving would
    // lose; 0 when it is one this program writes (or after it was saved here).
    int NewerVersion() const;
    // The file name without its folder, for titles.
    CString Name() const;

    // Whether the record the object would store now differs from the last one loaded or saved.
    bool IsModified() const;
    // Takes the object as it stands now as unchanged, after options were applied at opening.
    void TakeAsSaved();
    // Stores the record, and the record's recovery copy goes; throws HostError saying why, and then the
    // document stays modified.
    void Save();
    // Stores the record at another path, which becomes the document's; on failure it keeps the old one.
    void SaveAs(const CString& path);
    // The record file at path, loaded into a fresh object by load, becomes the document's object, and path
    // the document's, unchanged. When load throws, the document stays as it was.
    void Open(const CString& path, const std::function<CExtensionModule::ObjectPtr(const CString&)>& load);

    // Whether another program changed, replaced or removed the file since it was last loaded or saved here.
    bool ChangedOnDisk();
    // Whether that change is one not offered for reloading yet; it counts as offered from now on.
    bool TakeNewDiskChange();

private:
    // What the file on disk is: its bytes, and a stamp that tells cheaply whether they may have changed.
    struct DiskState {
        bool exists { false };
        ULONGLONG size { 0 };
        FILETIME written {};
        std::string bytes;
    };
    static DiskState ReadDiskState(const CString& path, bool withBytes);
    bool DiffersFrom(DiskState& known) const;

    IPageObjectExtension* m_pObject;
    CExtensionModule::ObjectPtr m_pReplacement;
    CString m_strPath;
    CString m_strLoadWarning;
    std::vector<BYTE> m_savedRecord;
    DiskState m_disk;     // as loaded or saved last
    DiskState m_offered;  // the last change offered for reloading
};
