#!/usr/bin/env python3
"""Writes a copy of a TrueType font under another family name.

    make-icon-font.py SOURCE.ttf OUT.ttf FAMILY [--one-glyph CODE]

The module embeds the icon font under a family of its own, so that GDI, which does not say which of two fonts
of one name a program gets, can give it no installed font in its place. --one-glyph maps every character of
the font to the glyph of the character CODE (hexadecimal): the tests plant such a font under the icon font's
old family name, a stand-in whose every icon looks the same.

Only the tables that change are written anew (name, and cmap with --one-glyph); the others are copied as
they are, with the checksums the format asks for.
"""
import os
import struct
import sys

# Family, unique identifier, full name, PostScript name, typographic family and subfamily.
FAMILY_NAME_IDS = {1, 3, 4, 6, 16, 21}


def read_tables(data):
    count = struct.unpack_from(">H", data, 4)[0]
    tables = {}
    for i in range(count):
        tag, _, offset, length = struct.unpack_from(">4sIII", data, 12 + 16 * i)
        tables[tag] = data[offset:offset + length]
    return struct.unpack_from(">I", data, 0)[0], tables


def checksum(table):
    padded = table + b"\0" * (-len(table) % 4)
    return sum(struct.unpack(">%dI" % (len(padded) // 4), padded)) & 0xFFFFFFFF


def write_font(version, tables):
    tags = sorted(tables)
    count = len(tags)
    power = 1
    while power * 2 <= count:
        power *= 2
    header = struct.pack(">IHHHH", version, count, power * 16, power.bit_length() - 1, count * 16 - power * 16)
    offset = 12 + 16 * count
    directory = b""
    body = b""
    head_at = None
    for tag in tags:
        table = tables[tag]
        if tag == b"head":
            # The whole font's checksum goes here; the table's own is taken with it zero.
            table = table[:8] + b"\0\0\0\0" + table[12:]
            head_at = offset + len(body) + 8
        directory += struct.pack(">4sIII", tag, checksum(table), offset + len(body), len(table))
        body += table + b"\0" * (-len(table) % 4)
        tables[tag] = table
    font = bytearray(header + directory + body)
    if head_at is not None:
        struct.pack_into(">I", font, head_at, (0xB1B0AFBA - checksum(bytes(font))) & 0xFFFFFFFF)
    return bytes(font)


def renamed(name, family):
    """The name table with the family's names replaced, in each record's own encoding."""
    _, count, _ = struct.unpack_from(">HHH", name, 0)
    postscript = "".join(c for c in family if c.isalnum())
    texts = {1: family, 3: family, 4: family, 6: postscript, 16: family, 21: family}
    records = []
    for i in range(count):
        platform, encoding, language, name_id, length, offset = struct.unpack_from(">HHHHHH", name, 6 + 12 * i)
        storage_at = struct.unpack_from(">H", name, 4)[0]
        text = name[storage_at + offset:storage_at + offset + length]
        if name_id in FAMILY_NAME_IDS:
            wide = platform == 0 or (platform == 3 and encoding in (0, 1, 10))
            text = texts[name_id].encode("utf-16-be" if wide else "latin-1")
        records.append((platform, encoding, language, name_id, text))
    storage = b""
    entries = b""
    for platform, encoding, language, name_id, text in records:
        entries += struct.pack(">HHHHHH", platform, encoding, language, name_id, len(text), len(storage))
        storage += text
    return struct.pack(">HHH", 0, len(records), 6 + 12 * len(records)) + entries + storage


def glyph_of(cmap, code):
    """The glyph a Windows Unicode (3, 1) subtable of format 4 gives the character."""
    count = struct.unpack_from(">H", cmap, 2)[0]
    for i in range(count):
        platform, encoding, offset = struct.unpack_from(">HHI", cmap, 4 + 8 * i)
        if (platform, encoding) != (3, 1) or struct.unpack_from(">H", cmap, offset)[0] != 4:
            continue
        segments = struct.unpack_from(">H", cmap, offset + 6)[0] // 2
        ends_at = offset + 14
        starts_at = ends_at + 2 * segments + 2
        deltas_at = starts_at + 2 * segments
        ranges_at = deltas_at + 2 * segments
        for s in range(segments):
            end = struct.unpack_from(">H", cmap, ends_at + 2 * s)[0]
            start = struct.unpack_from(">H", cmap, starts_at + 2 * s)[0]
            if start <= code <= end:
                delta = struct.unpack_from(">h", cmap, deltas_at + 2 * s)[0]
                range_offset = struct.unpack_from(">H", cmap, ranges_at + 2 * s)[0]
                if range_offset == 0:
                    return (code + delta) & 0xFFFF
                glyph = struct.unpack_from(">H", cmap, ranges_at + 2 * s + range_offset + 2 * (code - start))[0]
                return (glyph + delta) & 0xFFFF if glyph else 0
        return 0
    raise SystemExit("make-icon-font.py: the font has no Windows Unicode character map of format 4")


def one_glyph_cmap(cmap, code, first=0xF000, last=0xF2FF):
    """A character map that gives every character from first to last the glyph of code."""
    glyph = glyph_of(cmap, code)
    if glyph == 0:
        raise SystemExit("make-icon-font.py: the font has no glyph for U+%04X" % code)
    # One segment whose characters all reach the same glyph through the glyph array, and the closing one.
    count = last - first + 1
    ends = struct.pack(">HH", last, 0xFFFF)
    starts = struct.pack(">HH", first, 0xFFFF)
    deltas = struct.pack(">hh", 0, 1)
    ranges = struct.pack(">HH", 4, 0)
    glyphs = struct.pack(">%dH" % count, *([glyph] * count))
    body = ends + b"\0\0" + starts + deltas + ranges + glyphs
    subtable = struct.pack(">HHHHHHH", 4, 14 + len(body), 0, 4, 4, 1, 0) + body
    return struct.pack(">HHHHI", 0, 1, 3, 1, 12) + subtable


def main(argv):
    if len(argv) not in (4, 6) or (len(argv) == 6 and argv[4] != "--one-glyph"):
        raise SystemExit(__doc__.strip().splitlines()[2].strip())
    source, out, family = argv[1:4]
    with open(source, "rb") as f:
        version, tables = read_tables(f.read())
    tables[b"name"] = renamed(tables[b"name"], family)
    if len(argv) == 6:
        tables[b"cmap"] = one_glyph_cmap(tables[b"cmap"], int(argv[5], 16))
    font = write_font(version, tables)
    with open(out + ".writing", "wb") as f:
        f.write(font)
    os.replace(out + ".writing", out)


if __name__ == "__main__":
    main(sys.argv)
