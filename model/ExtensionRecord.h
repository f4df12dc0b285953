// The extension object's stored record: version, item tree, style settings and breakpoint map.
#pragma once

#include "extension/CorvaneExtension.h"

inline constexpr int kRecordVersion = 101;

// Fields 3 to 23 of the record, in stored order, each named as its member.
struct RecordField {
    enum class Kind { Int, Color, String };
    const char* name;
    Kind kind;
    int CCorvaneExtension::*pInt;
    COLORREF CCorvaneExtension::*pColor;
    CString CCorvaneExtension::*pString;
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

void StoreRecord(CArchive& ar, const CCorvaneExtension& ext);
// Throws the archive's end-of-file error when the data ends; progress says what was read by then.
void LoadRecord(CArchive& ar, CCorvaneExtension& ext, RecordProgress& progress);
