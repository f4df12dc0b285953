// The tree-menu extension object: the host's virtual interface in slot order over the menu's settings.
// The slots hand the settings to the record, the page texts, the preview and the property sheet.
#pragma once

#include "model/MenuSettings.h"
#include "model/MenuTree.h"
#include "platform/Export.h"
#include "platform/StringArray.h"
#include "site/XmlDocument.h"

class CArchive;

// The settings are a base without virtual operations, so the table of virtual operations still starts
// the object and its first entry is the destructor.
class AFX_EXT_CLASS CCorvaneExtension : public CMenuSettings {
public:
    CCorvaneExtension();
    // Objects are handled by pointer: CreateExtensionObject makes one and DeleteExtensionObject
    // destroys it.
    CCorvaneExtension(const CCorvaneExtension&) = delete;
    CCorvaneExtension& operator=(const CCorvaneExtension&) = delete;

    // The slot order is the host's contract; never reorder, insert or remove.
    virtual ~CCorvaneExtension();                                               // 0
    virtual int GetVersion();                                                   // 1
    virtual void Draw(HDC dc, const RECT* rect);                                // 2
    // Defined per platform, like Draw; both are empty in the native build.
    virtual void Properties(HWND parent);                                       // 3
    // Built anew from the items and the publish folders at each call, so it follows any change to
    // them.
    virtual CString GetHtml(const char16_t* unused);                            // 4
    virtual CString GetHeaderHtml();                                            // 5
    virtual int CopyFiles(const char16_t* unused1, const char16_t* unused2);    // 6
    // Keeps a copy of the rectangle; null leaves the last position.
    virtual void Move(const RECT* rect);                                        // 7
    // Works in both directions: the archive's IsStoring decides whether the settings are written
    // or loaded.
    virtual void Serialize(CArchive& ar);                                       // 8
    virtual int UseDIV();                                                       // 9
    // Writes 100 to both, whatever they held and whatever the menu contains.
    virtual void GetMinimumSize(int& cx, int& cy);                              // 10
    virtual CString GetBkColor();                                               // 11
    virtual CString GetStartofPageHTML();                                       // 12
    virtual CString GetUniqueName();                                            // 13
    // The name is not kept, and GetUniqueName gives an empty string whatever was set.
    virtual void SetUniqueName(const char16_t* name);                           // 14
    virtual void SetSiteStructure(const char16_t* text);                        // 15
    virtual void SetID(int id);                                                 // 16
    virtual int IncludePngFix();                                                // 17
    virtual int GetURLCount();                                                  // 18
    virtual CString GetURL(int index);                                          // 19
    // Uses the same m_Numbering lookup as GetURL, so an index names the same item in both.
    virtual void SetURL(int index, const char16_t* url);                        // 20
    virtual CString GetBeginOfBodyHTML();                                       // 21
    virtual int GetAssetCount();                                                // 22
    virtual CString GetAssetFileName(int index);                                // 23
    virtual void SetAssetFileName(int index, const char16_t* name);             // 24
    virtual CString GetDocumentReadyScript();                                   // 25
    virtual void IncludeResource(CStringArray& list);                           // 26
    virtual CString GetTheme();                                                 // 27
    // Copies the strings, so the caller's array need not outlive the call.
    virtual void SetPublishFolders(CStringArray& folders);                      // 28
    virtual void SetRootFolder(const char16_t* folder);                         // 29
    virtual void SetSharedFolder(const char16_t* folder);                       // 30
    virtual void SetStyleSheet(const char16_t* styleSheet);                     // 31
    virtual CString GetBkImage();                                               // 32
    virtual CString GetEndOfBodyHTML();                                         // 33
    virtual CString GetCSS();                                                   // 34
    virtual void IncludeFonts(CStringArray& list);                              // 35
    virtual int GetDisplayMode();                                               // 36
    // Makes breakpoint the current one and takes over its stored font size, if it has one.
    virtual void LoadBreakpointData(int breakpoint, int unused);                // 37
    // Reads the stored sizes and m_nFontSize without switching the current breakpoint, so it can
    // be asked for one that is not shown.
    virtual CString GetBreakPointCSS(int unused1, int unused2, int breakpoint, int unused3); // 38

    // Called by the constructor; it appends the default items, so it is meant for an object that
    // has none.
    void SetDefaults();
    // Files m_nFontSize under m_nCurrentBreakpoint.
    void StoreBreakpointData();
    void BuildMenu(const CMenuItem* item, CString& text);
    // With a null parent the search covers the whole menu, otherwise the items below parent. The
    // caller sets counter before the call.
    CMenuItem* GetMenuItem(int index, int& counter, CMenuItem* parent);
    // Gives 0 for a null item.
    int GetURLCountMenu(CMenuItem* item);
    CString GetPublishSubFolder(const char16_t* path);
    CString PrepareImagesFolder(const char16_t* folder, const char16_t* file);

    // All zero until Move is given a rectangle.
    RECT m_rcPosition;
    // Filled by SetSiteStructure from the host's text.
    CXmlDocument m_SiteStructure;
    // The host's last list, read by GetHtml, BuildMenu, GetPublishSubFolder and
    // PrepareImagesFolder; empty until SetPublishFolders is called.
    CStringArray m_PublishFolders;
    // The key under which StoreBreakpointData files the font size; -1 until LoadBreakpointData
    // sets another.
    int m_nCurrentBreakpoint;

private:
    // Is handed m_Items at each count or lookup, so GetURLCount, GetURL and SetURL share one
    // numbering of the items.
    CMenuNumbering m_Numbering;
};

// The link of the default "Corvane" items.
inline constexpr const char16_t* kHomePageUrl = u"https://www.corvane.com/";
