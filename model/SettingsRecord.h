// The stored record of a tree menu's settings: version, item tree, style settings and breakpoint map.
#pragma once

#include "model/MenuSettings.h"

class CArchive;

inline constexpr int kRecordVersion = 101;
// Records of this version and older end before the breakpoint map.
inline constexpr int kLastVersionWithoutBreakpoints = 100;

// Fields 3 to 23 of the record, in stored order, each named as its member.
struct RecordField {
    enum class Kind { Int, Color, String };
    const char* name;
    Kind kind;
    int CMenuSettings::*pInt;
    COLORREF CMenuSettings::*pColor;
    CString CMenuSettings::*pString;
};
extern const RecordField kRecordFields[21];

// How far a load got; lets a reader show what a truncated record held.
struct RecordProgress {
    bool versionRead { false };
    int version { 0 };
    bool itemsRead { false };
    int fieldsRead { 0 };
    bool mapStarted { false };
};

void StoreRecord(CArchive& ar, const CMenuSettings& settings);
// Throws the archive's end-of-file error when the data ends; progress says what was read by then.
void LoadRecord(CArchive& ar, CMenuSettings& settings, RecordProgress& progress);
