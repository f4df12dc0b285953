// The stored record of a tree menu's settings: version, item tree, style settings and breakpoint map.
#pragma once

#include "model/MenuSettings.h"
#include "shared/RecordFormat.h"

class CArchive;

// Fields 3 to 23 of the record, in stored order, each named as its member.
struct RecordField {
    using Kind = RecordFieldKind;
    const char* name;
    Kind kind;
    int CMenuSettings::*pInt;
    COLORREF CMenuSettings::*pColor;
    CString CMenuSettings::*pString;
};
#define RAMULET_RECORD_FIELD_Int(member) &CMenuSettings::member, nullptr, nullptr
#define RAMULET_RECORD_FIELD_Color(member) nullptr, &CMenuSettings::member, nullptr
#define RAMULET_RECORD_FIELD_String(member) nullptr, nullptr, &CMenuSettings::member
#define RAMULET_RECORD_FIELD(member, kind) { #member, RecordField::Kind::kind, RAMULET_RECORD_FIELD_##kind(member) },
inline constexpr RecordField kRecordFields[] = { RAMULET_RECORD_FIELDS(RAMULET_RECORD_FIELD) };
#undef RAMULET_RECORD_FIELD
#undef RAMULET_RECORD_FIELD_Int
#undef RAMULET_RECORD_FIELD_Color
#undef RAMULET_RECORD_FIELD_String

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
