// What a tree menu stores and shows: its items, its look and its font size per breakpoint. The stored
// record, the page texts and the preview take this; the extension object is one with the host's plumbing.
#pragma once

#include "model/MenuItem.h"
#include "platform/MapStringToString.h"

// m_nFontStyle, also the index of the Style page's style list. A stored value may be any number: from
// bold on it is bold, and only the two italic styles are italic.
enum FontStyle : int { kFontStyleNormal = 0, kFontStyleItalic = 1, kFontStyleBold = 2, kFontStyleBoldItalic = 3 };
inline bool IsBoldStyle(int fontStyle) { return fontStyle >= kFontStyleBold; }
inline bool IsItalicStyle(int fontStyle) { return fontStyle == kFontStyleItalic || fontStyle == kFontStyleBoldItalic; }

// m_nOverflow, also the index of the Style page's overflow list; any other value is the default too.
enum Overflow : int { kOverflowDefault = 0, kOverflowHidden = 1, kOverflowScroll = 2, kOverflowAuto = 3 };

// A colour setting that holds no colour: the background then is not painted.
inline constexpr COLORREF kNoColor = 0xFFFFFFFF;

// The menu's look: every setting the record stores after the item tree, as one value that the Style page edits
// and the object takes back in one assignment. A new setting is a member here, its row in the record's field
// table (shared/RecordFormat.h), its control on the Style page and its line in the style sheet.
struct CMenuStyle {
    CString m_strFontFamily;
    int m_nFontSize { 0 };
    COLORREF m_crText { 0 };
    COLORREF m_crTextHover { 0 };
    COLORREF m_crBackground { 0 };
    COLORREF m_crIcon { 0 };
    COLORREF m_crLine { 0 };
    COLORREF m_crBorder { 0 };
    int m_nBorderWidth { 0 };
    int m_nReserved1 { 0 };
    int m_nFontStyle { 0 };
    int m_nOverflow { 0 };
    CString m_strOpenedIcon;
    CString m_strClosedIcon;
    int m_nReserved2 { 0 };
    CString m_strReserved;
    int m_nDisplayMode { 0 };
    int m_nPadding { 0 };
    int m_nTextIndent { 0 };
    int m_nLineHeight { 0 };
    int m_nSublevelIndent { 0 };
};

class CMenuSettings : public CMenuStyle {
public:
    CMenuItemArray m_Items;
    CMapStringToString m_BreakpointData { 10 };
};
