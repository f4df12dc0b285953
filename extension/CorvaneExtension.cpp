#include "CorvaneExtension.h"

#include "model/MenuTree.h"
#include "model/SettingsRecord.h"
#include "output/Assets.h"
#include "output/Breakpoints.h"
#include "output/DocumentReadyScript.h"
#include "output/MenuMarkup.h"
#include "output/PublishFolders.h"
#include "output/StyleSheet.h"
#include "platform/Archive.h"

CCorvaneExtension::CCorvaneExtension()
    : m_rcPosition {}
    , m_nCurrentBreakpoint(-1)
{
    // Needs m_nCurrentBreakpoint already set: SetDefaults ends by storing the font size under it,
    // so a new object files size 10 under breakpoint -1.
    SetDefaults();
}

CCorvaneExtension::~CCorvaneExtension() = default;

namespace {

CMenuItem MakeItem(const char16_t* text, const char16_t* url, int expanded)
{
    CMenuItem item;
    item.m_strText = text;
    item.m_strURL = url;
    item.m_bExpanded = expanded;
    return item;
}

} // namespace

// Expects an empty m_Items, because the two categories are appended: a second call on the same
// object would leave four.
void CCorvaneExtension::SetDefaults()
{
    m_strFontFamily = u"Arial";
    m_nFontSize = m_nPadding = m_nSublevelIndent = 10;
    m_crText = 0x996633;
    m_crBackground = 0xFFFFFF;
    m_crTextHover = 0;
    m_crIcon = m_crLine = 0x996633;
    m_nReserved1 = 2;
    m_nFontStyle = kFontStyleNormal;
    m_nTextIndent = 5;
    m_nLineHeight = 24;
    m_strOpenedIcon = u"minus-circle";
    m_strClosedIcon = u"plus-circle";
    m_nReserved2 = 12;
    m_nDisplayMode = 1;

    // Both categories carry copies of the same sub-tree, built from three working items.
    const CMenuItem link = MakeItem(u"Corvane", kHomePageUrl, 1);
    CMenuItem sub = MakeItem(u"Sub Category 1", u"", 1);
    for (int i = 0; i < 4; ++i)
        sub.m_SubItems.push_back(link);
    CMenuItem category = MakeItem(u"Category 1", u"", 1);
    category.m_SubItems.push_back(sub);
    // The first sub-category was copied by push_back, so changing the working item now shapes only
    // the second; category is reused below in the same way. The tree comes to 2 x (1 + 2 x (1 +
    // 4)) = 22 items.
    sub.m_strText = u"Sub Category 2";
    sub.m_bExpanded = 0;
    category.m_SubItems.push_back(sub);
    m_Items.push_back(category);
    category.m_strText = u"Category 2";
    category.m_bExpanded = 0;
    m_Items.push_back(category);

    m_nOverflow = kOverflowAuto;
    m_crBorder = 0xD8E2E6;
    m_nBorderWidth = 0;
    StoreBreakpointData();
}

void CCorvaneExtension::StoreBreakpointData()
{
    // Call this before LoadBreakpointData moves to another breakpoint, which does not store the
    // size itself; afterwards the size would be filed under the new one.
    StoreBreakpointSize(m_BreakpointData, m_nCurrentBreakpoint, m_nFontSize);
}

void CCorvaneExtension::LoadBreakpointData(int breakpoint, int)
{
    // Changes even when the lookup below finds nothing. With size 12 shown and no entry for
    // breakpoint 768, the size stays 12 and the next StoreBreakpointData files it under 768.
    m_nCurrentBreakpoint = breakpoint;
    // A breakpoint without an entry starts with the size of the one shown before.
    int size = 0;
    if (FindBreakpointSize(m_BreakpointData, breakpoint, size))
        m_nFontSize = size;
}

CString CCorvaneExtension::GetBreakPointCSS(int, int, int breakpoint, int)
{
    return BreakpointStyleSheet(m_BreakpointData, breakpoint, m_nFontSize);
}

void CCorvaneExtension::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        StoreRecord(ar, *this);
    } else {
        RecordProgress progress;
        LoadRecord(ar, *this, progress);
    }
}

CString CCorvaneExtension::GetHtml(const char16_t*) { return MenuMarkup(m_Items, m_PublishFolders); }

void CCorvaneExtension::BuildMenu(const CMenuItem* item, CString& text)
{
    // A null item leaves text as it is.
    if (item)
        AppendItemMarkup(*item, m_PublishFolders, text);
}

CString CCorvaneExtension::GetCSS() { return StyleSheet(*this); }
CString CCorvaneExtension::GetDocumentReadyScript() { return DocumentReadyScript(*this); }

void CCorvaneExtension::IncludeResource(CStringArray& list) { IncludeSupportFiles(list); }
void CCorvaneExtension::IncludeFonts(CStringArray& list) { AddUniqueString(list, m_strFontFamily); }

CString CCorvaneExtension::GetPublishSubFolder(const char16_t* path)
{
    return PublishSubFolder(m_PublishFolders, path);
}

CString CCorvaneExtension::PrepareImagesFolder(const char16_t* folder, const char16_t* file)
{
    // The leading :: is needed: inside the class the plain name finds this two-argument member,
    // which hides the free function.
    return ::PrepareImagesFolder(m_PublishFolders, folder, file);
}

int CCorvaneExtension::GetVersion() { return 10; }
CString CCorvaneExtension::GetHeaderHtml() { return CString(); }
int CCorvaneExtension::CopyFiles(const char16_t*, const char16_t*) { return 1; }

void CCorvaneExtension::Move(const RECT* rect)
{
    if (rect)
        m_rcPosition = *rect;
}

int CCorvaneExtension::UseDIV() { return 1; }

void CCorvaneExtension::GetMinimumSize(int& cx, int& cy)
{
    cx = 100;
    cy = 100;
}

CString CCorvaneExtension::GetBkColor() { return CString(); }
CString CCorvaneExtension::GetStartofPageHTML() { return CString(); }
CString CCorvaneExtension::GetUniqueName() { return CString(); }
void CCorvaneExtension::SetUniqueName(const char16_t*) { }
void CCorvaneExtension::SetSiteStructure(const char16_t* text) { m_SiteStructure.Parse(text); }
void CCorvaneExtension::SetID(int) { }
int CCorvaneExtension::IncludePngFix() { return 0; }
CString CCorvaneExtension::GetBeginOfBodyHTML() { return CString(); }
int CCorvaneExtension::GetAssetCount() { return 0; }
CString CCorvaneExtension::GetAssetFileName(int) { return CString(); }
void CCorvaneExtension::SetAssetFileName(int, const char16_t*) { }
CString CCorvaneExtension::GetTheme() { return CString(); }

void CCorvaneExtension::SetPublishFolders(CStringArray& folders)
{
    // Emptied first, so that a new call replaces the folders of the one before instead of adding
    // to them.
    m_PublishFolders.RemoveAll();
    for (int i = 0; i < folders.GetSize(); ++i)
        m_PublishFolders.Add(folders[i]);
}

void CCorvaneExtension::SetRootFolder(const char16_t*) { }
void CCorvaneExtension::SetSharedFolder(const char16_t*) { }
void CCorvaneExtension::SetStyleSheet(const char16_t*) { }
CString CCorvaneExtension::GetBkImage() { return CString(); }
CString CCorvaneExtension::GetEndOfBodyHTML() { return CString(); }
int CCorvaneExtension::GetDisplayMode() { return m_nDisplayMode; }

int CCorvaneExtension::GetURLCount() { return m_Numbering.Count(m_Items); }

int CCorvaneExtension::GetURLCountMenu(CMenuItem* item) { return item ? CountDescendants(*item) : 0; }

CMenuItem* CCorvaneExtension::GetMenuItem(int index, int& counter, CMenuItem* parent)
{
    // A null parent searches from the top level. The counter is passed on without a reset, so its
    // starting value is up to the caller.
    return FindNumberedItem(parent ? parent->m_SubItems : m_Items, index, counter);
}

// By the numbering of GetMenuItem, through an index of it.
CString CCorvaneExtension::GetURL(int index)
{
    const CMenuItem* item = m_Numbering.Find(m_Items, index);
    // An index without an item gives an empty string; SetURL ignores such an index.
    return item ? item->m_strURL : CString();
}

void CCorvaneExtension::SetURL(int index, const char16_t* url)
{
    if (CMenuItem* item = m_Numbering.Find(m_Items, index))
        item->m_strURL = url;
}
