#include "ExtensionRecord.h"

#include "platform/Archive.h"

using Ext = CCorvaneExtension;
using Kind = RecordField::Kind;

// Not declaration order: background precedes hover, and the layout values are shuffled.
const RecordField kRecordFields[21] = {
    { "m_strFontFamily", Kind::String, nullptr, nullptr, &Ext::m_strFontFamily },
    { "m_nFontSize", Kind::Int, &Ext::m_nFontSize, nullptr, nullptr },
    { "m_crText", Kind::Color, nullptr, &Ext::m_crText, nullptr },
    { "m_crBackground", Kind::Color, nullptr, &Ext::m_crBackground, nullptr },
    { "m_crTextHover", Kind::Color, nullptr, &Ext::m_crTextHover, nullptr },
    { "m_crIcon", Kind::Color, nullptr, &Ext::m_crIcon, nullptr },
    { "m_crLine", Kind::Color, nullptr, &Ext::m_crLine, nullptr },
    { "m_nFontStyle", Kind::Int, &Ext::m_nFontStyle, nullptr, nullptr },
    { "m_nReserved1", Kind::Int, &Ext::m_nReserved1, nullptr, nullptr },
    { "m_nOverflow", Kind::Int, &Ext::m_nOverflow, nullptr, nullptr },
    { "m_crBorder", Kind::Color, nullptr, &Ext::m_crBorder, nullptr },
    { "m_nBorderWidth", Kind::Int, &Ext::m_nBorderWidth, nullptr, nullptr },
    { "m_strReserved", Kind::String, nullptr, nullptr, &Ext::m_strReserved },
    { "m_strOpenedIcon", Kind::String, nullptr, nullptr, &Ext::m_strOpenedIcon },
    { "m_strClosedIcon", Kind::String, nullptr, nullptr, &Ext::m_strClosedIcon },
    { "m_nReserved2", Kind::Int, &Ext::m_nReserved2, nullptr, nullptr },
    { "m_nDisplayMode", Kind::Int, &Ext::m_nDisplayMode, nullptr, nullptr },
    { "m_nLineHeight", Kind::Int, &Ext::m_nLineHeight, nullptr, nullptr },
    { "m_nSublevelIndent", Kind::Int, &Ext::m_nSublevelIndent, nullptr, nullptr },
    { "m_nPadding", Kind::Int, &Ext::m_nPadding, nullptr, nullptr },
    { "m_nTextIndent", Kind::Int, &Ext::m_nTextIndent, nullptr, nullptr },
};

void StoreRecord(CArchive& ar, const CCorvaneExtension& ext)
{
    ar << kRecordVersion;
    SerializeItemList(ar, const_cast<CMenuItemArray&>(ext.m_Items));
    for (const RecordField& field : kRecordFields) {
        switch (field.kind) {
        case Kind::Int:
            ar << ext.*field.pInt;
            break;
        case Kind::Color:
            ar << ext.*field.pColor;
            break;
        case Kind::String:
            ar << ext.*field.pString;
            break;
        }
    }
    const_cast<CMapStringToString&>(ext.m_BreakpointData).Serialize(ar);
}

void LoadRecord(CArchive& ar, CCorvaneExtension& ext, RecordProgress& progress)
{
    ext.m_Items.clear();
    ar >> progress.version;
    progress.versionRead = true;
    SerializeItemList(ar, ext.m_Items);
    progress.itemsRead = true;
    for (const RecordField& field : kRecordFields) {
        switch (field.kind) {
        case Kind::Int:
            ar >> ext.*field.pInt;
            break;
        case Kind::Color:
            ar >> ext.*field.pColor;
            break;
        case Kind::String:
            ar >> ext.*field.pString;
            break;
        }
        ++progress.fieldsRead;
    }
    if (progress.version > 100) {
        progress.mapStarted = true;
        ext.m_BreakpointData.Serialize(ar);
    }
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
