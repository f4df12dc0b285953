#include "SettingsRecord.h"

#include "platform/Archive.h"

using Settings = CMenuSettings;
using Kind = RecordField::Kind;

// Not declaration order: background precedes hover, and the layout values are shuffled.
const RecordField kRecordFields[21] = {
    { "m_strFontFamily", Kind::String, nullptr, nullptr, &Settings::m_strFontFamily },
    { "m_nFontSize", Kind::Int, &Settings::m_nFontSize, nullptr, nullptr },
    { "m_crText", Kind::Color, nullptr, &Settings::m_crText, nullptr },
    { "m_crBackground", Kind::Color, nullptr, &Settings::m_crBackground, nullptr },
    { "m_crTextHover", Kind::Color, nullptr, &Settings::m_crTextHover, nullptr },
    { "m_crIcon", Kind::Color, nullptr, &Settings::m_crIcon, nullptr },
    { "m_crLine", Kind::Color, nullptr, &Settings::m_crLine, nullptr },
    { "m_nFontStyle", Kind::Int, &Settings::m_nFontStyle, nullptr, nullptr },
    { "m_nReserved1", Kind::Int, &Settings::m_nReserved1, nullptr, nullptr },
    { "m_nOverflow", Kind::Int, &Settings::m_nOverflow, nullptr, nullptr },
    { "m_crBorder", Kind::Color, nullptr, &Settings::m_crBorder, nullptr },
    { "m_nBorderWidth", Kind::Int, &Settings::m_nBorderWidth, nullptr, nullptr },
    { "m_strReserved", Kind::String, nullptr, nullptr, &Settings::m_strReserved },
    { "m_strOpenedIcon", Kind::String, nullptr, nullptr, &Settings::m_strOpenedIcon },
    { "m_strClosedIcon", Kind::String, nullptr, nullptr, &Settings::m_strClosedIcon },
    { "m_nReserved2", Kind::Int, &Settings::m_nReserved2, nullptr, nullptr },
    { "m_nDisplayMode", Kind::Int, &Settings::m_nDisplayMode, nullptr, nullptr },
    { "m_nLineHeight", Kind::Int, &Settings::m_nLineHeight, nullptr, nullptr },
    { "m_nSublevelIndent", Kind::Int, &Settings::m_nSublevelIndent, nullptr, nullptr },
    { "m_nPadding", Kind::Int, &Settings::m_nPadding, nullptr, nullptr },
    { "m_nTextIndent", Kind::Int, &Settings::m_nTextIndent, nullptr, nullptr },
};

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
    if (progress.version > kLastVersionWithoutBreakpoints) {
        progress.mapStarted = true;
        settings.m_BreakpointData.Serialize(ar);
    }
}
