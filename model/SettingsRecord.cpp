#include "SettingsRecord.h"

#include "platform/Archive.h"

using Kind = RecordField::Kind;

void StoreRecord(CArchive& ar, const CMenuSettings& settings)
{
    ar << kRecordVersion;
    SerializeItemList(ar, const_cast<CMenuItemArray&>(settings.m_Items));
    for (const RecordField& field : kRecordFields) {
        switch (field.kind) {
        case Kind::Int:
            ar << settings.*field.pInt;
            break;
        case Kind::Color:
            ar << settings.*field.pColor;
            break;
        case Kind::String:
            ar << settings.*field.pString;
            break;
        }
    }
    const_cast<CMapStringToString&>(settings.m_BreakpointData).Serialize(ar);
}

void LoadRecord(CArchive& ar, CMenuSettings& settings, RecordProgress& progress)
{
    settings.m_Items.clear();
    ar >> progress.version;
    progress.versionRead = true;
    SerializeItemList(ar, settings.m_Items);
    progress.itemsRead = true;
    for (const RecordField& field : kRecordFields) {
        switch (field.kind) {
        case Kind::Int:
            ar >> settings.*field.pInt;
            break;
        case Kind::Color:
            ar >> settings.*field.pColor;
            break;
        case Kind::String:
            ar >> settings.*field.pString;
            break;
        }
        ++progress.fieldsRead;
    }
    if (HasBreakpointMap(progress.version)) {
        progress.mapStarted = true;
        settings.m_BreakpointData.Serialize(ar);
    }
}
