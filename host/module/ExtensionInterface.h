// The host's own declaration of a page-object extension's virtual interface, by slot.
#pragma once

#include "platform/StringArray.h"

class CArchive;

class IPageObjectExtension {
public:
    virtual ~IPageObjectExtension() = default;                                        // 0
    virtual int GetVersion() = 0;                                                     // 1
    virtual void Draw(HDC dc, const RECT* rect) = 0;                                  // 2
    virtual void Properties(HWND parent) = 0;                                         // 3
    virtual CString GetHtml(const char16_t* unused) = 0;                              // 4
    virtual CString GetHeaderHtml() = 0;                                              // 5
    virtual int CopyFiles(const char16_t* from, const char16_t* to) = 0;              // 6
    virtual void Move(const RECT* rect) = 0;                                          // 7
    virtual void Serialize(CArchive& ar) = 0;                                         // 8
    virtual int UseDIV() = 0;                                                         // 9
    virtual void GetMinimumSize(int& cx, int& cy) = 0;                                // 10
    virtual CString GetBkColor() = 0;                                                 // 11
    virtual CString GetStartofPageHTML() = 0;                                         // 12
    virtual CString GetUniqueName() = 0;                                              // 13
    virtual void SetUniqueName(const char16_t* name) = 0;                             // 14
    virtual void SetSiteStructure(const char16_t* text) = 0;                          // 15
    virtual void SetID(int id) = 0;                                                   // 16
    virtual int IncludePngFix() = 0;                                                  // 17
    virtual int GetURLCount() = 0;                                                    // 18
    virtual CString GetURL(int index) = 0;                                            // 19
    virtual void SetURL(int index, const char16_t* url) = 0;                          // 20
    virtual CString GetBeginOfBodyHTML() = 0;                                         // 21
    virtual int GetAssetCount() = 0;                                                  // 22
    virtual CString GetAssetFileName(int index) = 0;                                  // 23
    virtual void SetAssetFileName(int index, const char16_t* name) = 0;               // 24
    virtual CString GetDocumentReadyScript() = 0;                                     // 25
    virtual void IncludeResource(CStringArray& list) = 0;                             // 26
    virtual CString GetTheme() = 0;                                                   // 27
    virtual void SetPublishFolders(CStringArray& folders) = 0;                        // 28
    virtual void SetRootFolder(const char16_t* folder) = 0;                           // 29
    virtual void SetSharedFolder(const char16_t* folder) = 0;                         // 30
    virtual void SetStyleSheet(const char16_t* styleSheet) = 0;                       // 31
    virtual CString GetBkImage() = 0;                                                 // 32
    virtual CString GetEndOfBodyHTML() = 0;                                           // 33
    virtual CString GetCSS() = 0;                                                     // 34
    virtual void IncludeFonts(CStringArray& list) = 0;                                // 35
    virtual int GetDisplayMode() = 0;                                                 // 36
    virtual void LoadBreakpointData(int breakpoint, int unused) = 0;                  // 37
    virtual CString GetBreakPointCSS(int unused1, int unused2, int breakpoint, int unused3) = 0; // 38
};

// The module's exported C functions, found by name.
using GetToolbarTextFn = UINT (*)(char16_t* buffer, UINT maxLength);
using GetDescriptionFn = UINT (*)(char16_t* buffer, UINT maxLength);
using GetToolbarBitmapFn = HBITMAP (*)();
using CreateExtensionObjectFn = IPageObjectExtension* (*)();
using DeleteExtensionObjectFn = void (*)(IPageObjectExtension* object);
