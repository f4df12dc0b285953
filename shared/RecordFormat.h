// The stored record as the module writes it and the host and the module's tool read it: its versions, and the
// style settings after the item tree.
#pragma once

inline constexpr int kRecordVersion = 101;
// Records of this version and older end before the breakpoint map.
inline constexpr int kLastVersionWithoutBreakpoints = 100;

// What a record's first int says about it. A newer module's record (a higher version) is read as this
// version's; what that module stored after the map stays unread, so writing the record back would drop it.
// No record of this format starts with 0 or less.
enum class RecordVersion { Known, Newer, NotARecord };
// Whether the first int's four bytes begin a text (a site text, a page or a JSON file opened by mistake): all
// printable ASCII, tabs or line ends, or a byte-order mark. Versions count up from 1, so no record starts so.
constexpr bool StartsAsText(int version)
{
    const unsigned bytes = static_cast<unsigned>(version);
    if ((bytes & 0xFFFFFFu) == 0xBFBBEFu || (bytes & 0xFFFFu) == 0xFEFFu || (bytes & 0xFFFFu) == 0xFFFEu)
        return true;
    for (int shift = 0; shift < 32; shift += 8) {
        const unsigned c = (bytes >> shift) & 0xFFu;
        if (!((c >= 0x20 && c <= 0x7E) || c == '\t' || c == '\r' || c == '\n'))
            return false;
    }
    return true;
}
constexpr RecordVersion ClassifyRecordVersion(int version)
{
    return version < 1 || StartsAsText(version) ? RecordVersion::NotARecord
        : version > kRecordVersion ? RecordVersion::Newer
                                   : RecordVersion::Known;
}
// The version at the start of a record: an int, four bytes little-endian.
constexpr int RecordVersionAt(const unsigned char* start)
{
    return static_cast<int>(start[0] | (start[1] << 8) | (start[2] << 16) | (unsigned(start[3]) << 24));
}
constexpr bool HasBreakpointMap(int version) { return version > kLastVersionWithoutBreakpoints; }

// An item: its five strings (text, link, target, reserved, text copy), its expanded flag as an int, then
// its sub-items as a count and the items.
inline constexpr int kItemStrings = 5;

// Fields 3 to 23 of the record, after the item tree, in stored order: X(member, Kind) with the member of the
// settings that holds the field and its encoding (Int, Color or String). Not declaration order: background
// precedes hover, and the layout values are shuffled.
#define RAMULET_RECORD_FIELDS(X) \
    X(m_strFontFamily, String) \
    X(m_nFontSize, Int) \
    X(m_crText, Color) \
    X(m_crBackground, Color) \
    X(m_crTextHover, Color) \
    X(m_crIcon, Color) \
    X(m_crLine, Color) \
    X(m_nFontStyle, Int) \
    X(m_nReserved1, Int) \
    X(m_nOverflow, Int) \
    X(m_crBorder, Color) \
    X(m_nBorderWidth, Int) \
    X(m_strReserved, String) \
    X(m_strOpenedIcon, String) \
    X(m_strClosedIcon, String) \
    X(m_nReserved2, Int) \
    X(m_nDisplayMode, Int) \
    X(m_nLineHeight, Int) \
    X(m_nSublevelIndent, Int) \
    X(m_nPadding, Int) \
    X(m_nTextIndent, Int)

enum class RecordFieldKind { Int, Color, String };
struct RecordFieldFormat {
    const char* name;
    RecordFieldKind kind;
};
#define RAMULET_RECORD_FIELD_FORMAT(member, kind) { #member, RecordFieldKind::kind },
inline constexpr RecordFieldFormat kRecordFieldFormats[] = { RAMULET_RECORD_FIELDS(RAMULET_RECORD_FIELD_FORMAT) };
#undef RAMULET_RECORD_FIELD_FORMAT
