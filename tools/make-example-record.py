#!/usr/bin/env python3
"""Writes the demo's stored tree-menu record (examples/menu-record.bin) byte for byte.

The bytes follow the class library's archive: ints and colours 4 bytes little-endian; a string as the
wide mark FF FFFE, its length in UTF-16 units (a byte below FF, or FF + a word below FFFE, or
FF FFFF + a dword) and the units little-endian; a count as a word below FFFF, or FFFF + a dword.

    make-example-record.py [OUT]       write the record (default: examples/menu-record.bin)
    make-example-record.py --check F   exit 1 unless F holds exactly these bytes
    make-example-record.py --font-family TEXT OUT
                                       the same record with another font family (for the browser test)
    make-example-record.py --large OUT the example menu followed by 5,000 more items, one branch of them
                                       4,000 children long (for the browser tests of a large menu)
    make-example-record.py --long-labels OUT
                                       the example menu followed by a long folder label with a long link
                                       label under it (for the browser test of narrow windows)
"""
import struct
import sys
from pathlib import Path

RECORD_VERSION = 101


def int32(value):
    return struct.pack("<i", value)


def colour(value):
    return struct.pack("<I", value & 0xFFFFFFFF)


def count(value):
    return struct.pack("<H", value) if value < 0xFFFF else struct.pack("<HI", 0xFFFF, value)


def string(text):
    units = text.encode("utf-16-le")
    length = len(units) // 2
    if length < 0xFF:
        head = struct.pack("<B", length)
    elif length < 0xFFFE:
        head = struct.pack("<BH", 0xFF, length)
    else:
        head = struct.pack("<BHI", 0xFF, 0xFFFF, length)
    return b"\xff\xfe\xff" + head + units


def item(text, url="", target="", expanded=0, children=()):
    """An item: text, link, target, two unused strings, the expanded flag, then its sub-items."""
    return (string(text) + string(url) + string(target) + string("") + string("") + int32(expanded)
            + item_list(children))


def item_list(items):
    return count(len(items)) + b"".join(items)


# A few levels: a folder label (expanded in the record, closed in the page all the same), a branch with
# a link of its own, a folder label given as the bare "http://", a link to a file that ships beside the record
# (a relative local path, taken from the record's folder), links with targets.
MENU = [
    item("Über uns", expanded=1, children=[
        item("Startseite", "index.html"),
        item("Team & Geschichte", "about.html#team"),
        item("Preisliste <2024>", "file://.\\preisliste-2024.pdf", "_blank"),
    ]),
    item("Produkte", "products.html", children=[
        item("Kaffee", "http://", children=[
            item("Espresso", "products.html#espresso"),
            item("Café crème", "products.html#cafe-creme"),
        ]),
        item("Tee", "products.html#tee", "_self"),
    ]),
    item("Kontakt", "contact.html"),
    item("Presse", "https://example.com/presse", "_blank"),
]

# (field, encoder, value) in stored order after the items; the defaults except where the demo differs.
SETTINGS = [
    ("font family", string, "Arial"),
    ("font size", int32, 10),
    ("text colour", colour, 0x996633),
    ("background colour", colour, 0xFFFFFF),
    ("hover colour", colour, 0x0000CC),
    ("icon colour", colour, 0x996633),
    ("line colour", colour, 0x996633),
    ("font style", int32, 0),
    ("reserved", int32, 2),
    ("overflow", int32, 3),
    ("border colour", colour, 0xD8E2E6),
    ("border width", int32, 1),
    ("reserved", string, ""),
    ("opened icon", string, "minus-circle"),
    ("closed icon", string, "plus-circle"),
    ("reserved", int32, 12),
    ("display mode", int32, 1),
    ("line height", int32, 24),
    ("sub-level indent", int32, 10),
    ("padding", int32, 10),
    ("text indent", int32, 5),
]

# Breakpoint -> font size in points: the default breakpoint and a narrow one.
BREAKPOINTS = [("-1", "10"), ("1", "8")]

# A large menu after the example's: a folder of 4,000 links and a linked branch of 20 folders of 49 links.
LARGE = [
    item("Archiv", children=[item(f"Ausgabe {n}", f"archiv/{n}.html") for n in range(1, 4001)]),
    item("Katalog", "katalog.html", children=[
        item(f"Gruppe {g}", children=[item(f"Artikel {g}-{n}", f"katalog/{g}/{n}.html") for n in range(1, 50)])
        for g in range(1, 21)]),
]

# Labels longer than a phone's line, of a folder and of a link.
LONG_LABELS = [
    item("Rechtliches, Datenschutz und Allgemeine Geschäftsbedingungen", children=[
        item("Allgemeine Geschäftsbedingungen und Widerrufsbelehrung für Bestellungen im Online-Shop", "agb.html"),
    ]),
]


def record(font_family=None, menu=MENU):
    data = int32(RECORD_VERSION) + item_list(menu)
    data += b"".join(encode(font_family if font_family is not None and name == "font family" else value)
                     for name, encode, value in SETTINGS)
    data += count(len(BREAKPOINTS)) + b"".join(string(k) + string(v) for k, v in BREAKPOINTS)
    return data


def main(argv):
    if len(argv) == 3 and argv[1] == "--check":
        return 0 if Path(argv[2]).read_bytes() == record() else 1
    if len(argv) == 4 and argv[1] == "--font-family":
        Path(argv[3]).write_bytes(record(argv[2]))
        return 0
    if len(argv) == 3 and argv[1] == "--large":
        Path(argv[2]).write_bytes(record(menu=MENU + LARGE))
        return 0
    if len(argv) == 3 and argv[1] == "--long-labels":
        Path(argv[2]).write_bytes(record(menu=MENU + LONG_LABELS))
        return 0
    out = Path(argv[1] if len(argv) > 1 else Path(__file__).resolve().parent.parent / "examples" / "menu-record.bin")
    out.write_bytes(record())
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
