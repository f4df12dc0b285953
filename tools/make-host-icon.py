#!/usr/bin/env python3
"""Writes the reference host's program icon: a page holding a tree menu (a heading bar, a branch with its
fold circle and two rows below it), drawn from shapes at every size Explorer and the taskbar ask for.

    make-host-icon.py OUT.ico

Each size is drawn anew from the same shapes (in a square of side 1), each pixel sampled 4 x 4 times, as a
32-bit image with alpha; the 256-pixel image is stored as PNG, as Windows reads it.
"""
import os
import struct
import sys
import zlib

SIZES = (16, 20, 24, 32, 40, 48, 64, 256)
SAMPLES = 4

PAGE = (0xFF, 0xFF, 0xFF)
EDGE = (0x33, 0x66, 0x99)
BAR = (0x33, 0x66, 0x99)
FOLD = (0x33, 0x66, 0x99)
ROW = (0x7A, 0x8C, 0x9E)


def rounded(x, y, left, top, right, bottom, radius):
    if not (left <= x <= right and top <= y <= bottom):
        return False
    cx = min(max(x, left + radius), right - radius)
    cy = min(max(y, top + radius), bottom - radius)
    return (x - cx) ** 2 + (y - cy) ** 2 <= radius ** 2


def colour_at(x, y):
    """The colour of the picture at a point of the unit square, or None where it is transparent."""
    if not rounded(x, y, 0.08, 0.02, 0.92, 0.98, 0.08):
        return None
    if not rounded(x, y, 0.14, 0.08, 0.86, 0.92, 0.04):
        return EDGE
    if y <= 0.26:
        return BAR
    # The branch: its fold circle with a minus, its text, and two rows under it joined by a line.
    if (x - 0.30) ** 2 + (y - 0.44) ** 2 <= 0.085 ** 2:
        return PAGE if abs(y - 0.44) <= 0.018 and abs(x - 0.30) <= 0.05 else FOLD
    if rounded(x, y, 0.44, 0.40, 0.80, 0.48, 0.02):
        return ROW
    if 0.285 <= x <= 0.315 and 0.52 <= y <= 0.80:
        return ROW
    for row in (0.64, 0.80):
        if 0.30 <= x <= 0.42 and abs(y - row) <= 0.015:
            return ROW
        if rounded(x, y, 0.46, row - 0.04, 0.76, row + 0.04, 0.02):
            return ROW
    return PAGE


def draw(size):
    """Rows from the top of (red, green, blue, alpha)."""
    rows = []
    for py in range(size):
        row = []
        for px in range(size):
            red = green = blue = covered = 0
            for sy in range(SAMPLES):
                for sx in range(SAMPLES):
                    colour = colour_at((px + (sx + 0.5) / SAMPLES) / size, (py + (sy + 0.5) / SAMPLES) / size)
                    if colour:
                        red += colour[0]
                        green += colour[1]
                        blue += colour[2]
                        covered += 1
            if covered:
                row.append((red // covered, green // covered, blue // covered, 255 * covered // SAMPLES ** 2))
            else:
                row.append((0, 0, 0, 0))
        rows.append(row)
    return rows


def bitmap(size, rows):
    """A 32-bit DIB as an icon holds it: bottom-up colour rows, then an AND mask (unused with alpha)."""
    header = struct.pack("<IiiHHIIiiII", 40, size, size * 2, 1, 32, 0, 0, 0, 0, 0, 0)
    pixels = b"".join(bytes((b, g, r, a)) for row in reversed(rows) for r, g, b, a in row)
    mask_row = ((size + 31) // 32) * 4
    mask = b"".join(
        bytes(
            sum(0x80 >> bit for bit in range(8) if x + bit < size and row[x + bit][3] == 0) for x in range(0, mask_row * 8, 8)
        )
        for row in reversed(rows)
    )
    return header + pixels + mask


def png(size, rows):
    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)

    raw = b"".join(b"\0" + bytes(v for pixel in row for v in pixel) for row in rows)
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", size, size, 8, 6, 0, 0, 0))
            + chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b""))


def main(argv):
    if len(argv) != 2:
        raise SystemExit("usage: make-host-icon.py OUT.ico")
    images = []
    for size in SIZES:
        rows = draw(size)
        images.append((size, png(size, rows) if size == 256 else bitmap(size, rows)))
    directory = struct.pack("<HHH", 0, 1, len(images))
    offset = 6 + 16 * len(images)
    data = b""
    for size, image in images:
        directory += struct.pack("<BBBBHHII", size % 256, size % 256, 0, 0, 1, 32, len(image), offset + len(data))
        data += image
    with open(argv[1] + ".writing", "wb") as f:
        f.write(directory + data)
    os.replace(argv[1] + ".writing", argv[1])


if __name__ == "__main__":
    main(sys.argv)
