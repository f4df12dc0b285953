// The texts of the published page and the publishing helpers, from a menu's settings. Every line of a
// page text ends with CR LF, and $ID$ stands for the object's element identifier.
#pragma once

#include "model/MenuSettings.h"
#include "platform/StringArray.h"

// The nested list of the items. Links to local files point into the publish sub-folder that the
// folder table gives for their extension; looking it up lowers the table's entries in place.
CString MenuMarkup(const CMenuItemArray& items, CStringArray& publishFolders);
// One top-level item with its whole sub-tree, appended to text.
void AppendItemMarkup(const CMenuItem& item, CStringArray& publishFolders, CString& text);

// The style sheet of the wrapper element and the list.
CString StyleSheet(const CMenuSettings& settings);
// The document-ready statements that add the fold icons and their clicks.
CString DocumentReadyScript(const CMenuSettings& settings);

// Records the font size under the breakpoint, as "%d" keys and values.
void StoreBreakpointSize(CMapStringToString& breakpoints, int breakpoint, int fontSize);
// The size stored under the breakpoint's key; false when the map has no such key.
bool FindBreakpointSize(const CMapStringToString& breakpoints, int breakpoint, int& fontSize);
// The fragment for one breakpoint: its stored size, or fontSize when it has none or 0.
CString BreakpointStyleSheet(const CMapStringToString& breakpoints, int breakpoint, int fontSize);

// Markup escaping of an item text, one UTF-16 unit at a time; quotes only with escapeQuotes nonzero.
CString EscapeText(const char16_t* text, int escapeQuotes);
// The same escaping appended to out; item labels also make their spaces non-breaking.
enum class Spaces { Keep, NonBreaking };
void AppendEscapedText(CString& out, const char16_t* text, int escapeQuotes, Spaces spaces);

// "#RRGGBB", red from the lowest byte; the highest byte is ignored.
CString FormatColor(COLORREF color);
// The pixel size text that the style sheet writes for a size in points.
CString FontSizeToPixels(int points);

// The support files the script and the icons need, each added once.
void IncludeSupportFiles(CStringArray& list);
// Appends the text unless an element equals it exactly.
void AddUniqueString(CStringArray& list, const char16_t* text);

// The publish sub-folder for a file's extension from "extension|folder" entries; a later match wins.
CString PublishSubFolder(CStringArray& publishFolders, const char16_t* path);
// Creates the folder and the file's sub-folder in it; the sub-folder with a "\" after it, or empty.
CString PrepareImagesFolder(CStringArray& publishFolders, const char16_t* folder, const char16_t* file);
// Creates every folder along a "\"-separated path; the result is that of the last folder only.
BOOL CreateFolderPath(const char16_t* path);
