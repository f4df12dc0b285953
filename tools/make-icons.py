#!/usr/bin/env python3
"""Writes the module's icons from their pixel-art sources in resources/icons/.

A source names its colours, then draws the 16 x 16 picture with one character per pixel:

    colours
    o  #9A6A00    olive        a colour: character, #RRGGBB or #RRGGBBAA, its 16-colour stand-in
    picture
    ................            16 rows of 16 characters; "." is transparent

Each NAME.txt becomes NAME.ico with three 16 x 16 images of the same picture: 4-bit in the standard
16 colours (each colour replaced by its stand-in), 8-bit with the picture's own colours, and 32-bit
with alpha. A pixel less than half opaque is left out of the 4- and 8-bit images; the AND mask of all
three is the same.

    make-icons.py OUTDIR    write every icon into OUTDIR
"""
import struct
import sys
from pathlib import Path

SIZE = 16
SOURCES = Path(__file__).resolve().parent.parent / "resources" / "icons"

# The standard 16-colour palette in its usual order.
VGA = {
    "black": 0x000000, "maroon": 0x800000, "green": 0x008000, "olive": 0x808000,
    "navy": 0x000080, "purple": 0x800080, "teal": 0x008080, "silver": 0xC0C0C0,
    "gray": 0x808080, "red": 0xFF0000, "lime": 0x00FF00, "yellow": 0xFFFF00,
    "blue": 0x0000FF, "fuchsia": 0xFF00FF, "aqua": 0x00FFFF, "white": 0xFFFFFF,
}
VGA_ORDER = list(VGA)
TRANSPARENT = (0, 0, 0, 0, None)


def fail(path, message):
    raise SystemExit(f"{path}: {message}")


def read_source(path):
    """The picture as rows of (red, green, blue, alpha, 16-colour name or None) per pixel."""
    colours = {".": TRANSPARENT}
    rows = []
    section = None
    for line in path.read_text(encoding="utf-8").splitlines():
        if not line.strip() or line.startswith("#"):
            continue
        if line.strip() in ("colours", "picture"):
            section = line.strip()
            continue
        if section == "colours":
            fields = line.split()
            if len(fields) != 3 or len(fields[0]) != 1 or fields[0] in colours:
                fail(path, f"bad colour line: {line!r}")
            char, value, stand_in = fields
            if not value.startswith("#") or len(value) not in (7, 9):
                fail(path, f"bad colour value: {value!r}")
            rgba = int(value[1:], 16) if len(value) == 9 else int(value[1:], 16) << 8 | 0xFF
            alpha = rgba & 0xFF
            if alpha >= 128 and stand_in not in VGA:
                fail(path, f"{char}: {stand_in!r} is not one of the 16 colours")
            colours[char] = (rgba >> 24, rgba >> 16 & 0xFF, rgba >> 8 & 0xFF, alpha,
                             stand_in if alpha >= 128 else None)
        elif section == "picture":
            if len(line) != SIZE or any(c not in colours for c in line):
                fail(path, f"bad picture row: {line!r}")
            rows.append([colours[c] for c in line])
        else:
            fail(path, f"line outside a section: {line!r}")
    if len(rows) != SIZE:
        fail(path, f"the picture has {len(rows)} rows, not {SIZE}")
    return rows


def shown(pixel):
    """Whether the masked (4- and 8-bit) images draw the pixel."""
    return pixel[3] >= 128


def bottom_up(rows):
    return list(reversed(rows))


def and_mask(rows):
    """1 bit per pixel, set where the screen shows through; rows padded to 4 bytes."""
    data = b""
    for row in bottom_up(rows):
        bits = 0
        for pixel in row:
            bits = bits << 1 | (not shown(pixel))
        data += bits.to_bytes(SIZE // 8, "big") + bytes(4 - SIZE // 8 % 4)
    return data


def rgbquad(rgb):
    return struct.pack("<BBBB", rgb & 0xFF, rgb >> 8 & 0xFF, rgb >> 16, 0)


def image_4bit(rows):
    palette = b"".join(rgbquad(VGA[name]) for name in VGA_ORDER)
    data = b""
    for row in bottom_up(rows):
        indices = [VGA_ORDER.index(p[4]) if shown(p) else 0 for p in row]
        data += bytes(indices[i] << 4 | indices[i + 1] for i in range(0, SIZE, 2))
    return 4, palette, data


def image_8bit(rows):
    # Black first, so that the pixels the mask leaves out are index 0 and draw nothing.
    used = [0x000000]
    for row in rows:
        for p in row:
            rgb = p[0] << 16 | p[1] << 8 | p[2]
            if shown(p) and rgb not in used:
                used.append(rgb)
    if len(used) > 256:
        raise SystemExit("more than 256 colours in one picture")
    palette = b"".join(rgbquad(rgb) for rgb in used) + bytes(4 * (256 - len(used)))
    data = b""
    for row in bottom_up(rows):
        data += bytes(used.index(p[0] << 16 | p[1] << 8 | p[2]) if shown(p) else 0 for p in row)
    return 8, palette, data


def image_32bit(rows):
    data = b""
    for row in bottom_up(rows):
        data += b"".join(struct.pack("<BBBB", p[2], p[1], p[0], p[3]) if p[3] else bytes(4) for p in row)
    return 32, b"", data


def icon(rows):
    images = []
    for bit_count, palette, colour_bits in (image_4bit(rows), image_8bit(rows), image_32bit(rows)):
        mask = and_mask(rows)
        # The height counts the colour bits and the mask together.
        header = struct.pack("<IiiHHIIiiII", 40, SIZE, 2 * SIZE, 1, bit_count, 0,
                             len(colour_bits) + len(mask), 0, 0, 0, 0)
        images.append((bit_count, header + palette + colour_bits + mask))
    directory = struct.pack("<HHH", 0, 1, len(images))
    offset = len(directory) + 16 * len(images)
    entries = b""
    for bit_count, data in images:
        colour_count = 16 if bit_count == 4 else 0
        entries += struct.pack("<BBBBHHII", SIZE, SIZE, colour_count, 0, 1, bit_count, len(data), offset)
        offset += len(data)
    return directory + entries + b"".join(data for _, data in images)


def main(argv):
    if len(argv) != 2:
        raise SystemExit(__doc__)
    out = Path(argv[1])
    out.mkdir(parents=True, exist_ok=True)
    for source in sorted(SOURCES.glob("*.txt")):
        (out / (source.stem + ".ico")).write_bytes(icon(read_source(source)))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
