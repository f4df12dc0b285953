// What a tree menu stores and shows: its items, its look and its font size per breakpoint. The stored
// record, the page texts and the preview take this; the extension object is one with the host's plumbing.
#pragma once

#include "model/MenuItem.h"
#include "platform/MapStringToString.h"

class CMenuSettings {
public:
    CMenuItemArray m_Items;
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
    CMapStringToString m_BreakpointData { 10 };
};
