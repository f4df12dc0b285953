#!/usr/bin/env python3
"""The help document beside the module, as the build left it (make demo and make test build it): it opens, has a
section for every page and dialog of the property sheet, holds every picture its source names, each at the
size it was made, and no table's header ends a page without the table's first row."""
import html
import os
import re
import struct
import subprocess
import sys
import unittest

ARGS = {}

# The property sheet, its pages and its dialogs, by the names the user sees.
SECTIONS = [
    "The menu on your page",
    "The Ramulet property sheet",
    "General page",
    "Add Menu Item and Edit Menu Item dialog",
    "Select Page dialog",
    "Style page",
    "Color picker",
    "Font size per breakpoint",
]


def png_size(path):
    with open(path, "rb") as f:
        head = f.read(24)
    if head[:8] != b"\x89PNG\r\n\x1a\n" or head[12:16] != b"IHDR":
        raise AssertionError(f"{path} is not a PNG picture")
    return struct.unpack(">II", head[16:24])


def run(*command):
    return subprocess.run(command, stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True)


class HelpDocument(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        if not os.path.isfile(ARGS["pdf"]):
            raise AssertionError(f"{ARGS['pdf']} is missing: the build did not make the help document")
        with open(ARGS["source"], encoding="utf-8") as f:
            cls.source = f.read()
        cls.pictures = re.findall(r'<figure>\s*<img src="([^"/]+)"', cls.source)

    def test_opens_as_a_pdf_with_pages(self):
        info = run("pdfinfo", ARGS["pdf"])
        self.assertEqual(info.returncode, 0, info.stderr)
        pages = int(re.search(r"^Pages:\s+(\d+)$", info.stdout, re.M).group(1))
        self.assertGreaterEqual(pages, 3)

    def test_has_a_section_for_every_page_and_dialog(self):
        text = run("pdftotext", "-enc", "UTF-8", ARGS["pdf"], "-")
        self.assertEqual(text.returncode, 0, text.stderr)
        lines = {line.strip() for line in text.stdout.splitlines()}
        for section in SECTIONS:
            self.assertIn(section, lines, f"no heading \"{section}\"")

    def test_holds_every_picture_its_source_names(self):
        self.assertIn("editor-window.png", self.pictures)
        expected = []
        for name in self.pictures:
            path = os.path.join(ARGS["pictures"], name)
            self.assertTrue(os.path.isfile(path), f"{name} is missing from {ARGS['pictures']}: the build did not make "
                            "it, so the document lacks that picture")
            expected.append(png_size(path))
        listing = run("pdfimages", "-list", ARGS["pdf"])
        self.assertEqual(listing.returncode, 0, listing.stderr)
        rows = [line.split() for line in listing.stdout.splitlines()[2:] if line.strip()]
        held = [(int(row[3]), int(row[4])) for row in rows if row[2] == "image"]
        self.assertEqual(sorted(held), sorted(expected))


    def test_no_table_header_ends_a_page_alone(self):
        text = run("pdftotext", "-layout", "-enc", "UTF-8", ARGS["pdf"], "-")
        self.assertEqual(text.returncode, 0, text.stderr)
        pages = [re.sub(r"\s+", " ", page) for page in text.stdout.split("\f")]
        tables = re.findall(r"<table>\s*(?:<thead>)?\s*(<tr><th>.*?</tr>)\s*(?:</thead>)?\s*(?:<tbody>)?\s*<tr>(.*?)</tr>",
                            self.source, re.S)
        self.assertGreater(len(tables), 0)

        def words(cell_html, count):
            plain = html.unescape(re.sub(r"<[^>]+>", "", cell_html))
            return " ".join(plain.split()[:count])

        for head, first_row in tables:
            header = " ".join(words(cell, 9) for cell in re.findall(r"<th>(.*?)</th>", head, re.S))
            first = words(re.findall(r"<td[^>]*>(.*?)</td>", first_row, re.S)[-1], 4)
            holding = [i for i, page in enumerate(pages) if header in page]
            self.assertTrue(holding, f"the header \"{header}\" is not in the document")
            self.assertTrue(any(first in pages[i] for i in holding),
                            f"the header \"{header}\" ends a page: its first row (\"{first}\") is on another page")


if __name__ == "__main__":
    for name in ("source", "pictures", "pdf"):
        ARGS[name] = sys.argv.pop(1)
    unittest.main()
