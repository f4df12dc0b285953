#!/usr/bin/env python3
"""The help document beside the module: it opens, has a section for every page and dialog of the property
sheet, and holds every picture its source names, each at the size the test that kept it wrote."""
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
        # Built again now, so that it holds the pictures the tests before this one kept.
        build = run(sys.executable, ARGS["builder"], "--source", ARGS["source"], "--pictures", ARGS["pictures"],
                    "--out", ARGS["pdf"], "--force")
        if build.returncode != 0:
            raise AssertionError(f"the help document was not built:\n{build.stderr}")
        with open(ARGS["source"], encoding="utf-8") as f:
            cls.pictures = re.findall(r'<figure>\s*<img src="([^"/]+)"', f.read())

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
            self.assertTrue(os.path.isfile(path), f"{name} is missing from {ARGS['pictures']}: the test that keeps it "
                            "did not run or did not write it, so the document lacks that picture")
            expected.append(png_size(path))
        listing = run("pdfimages", "-list", ARGS["pdf"])
        self.assertEqual(listing.returncode, 0, listing.stderr)
        rows = [line.split() for line in listing.stdout.splitlines()[2:] if line.strip()]
        held = [(int(row[3]), int(row[4])) for row in rows if row[2] == "image"]
        self.assertEqual(sorted(held), sorted(expected))


if __name__ == "__main__":
    for name in ("builder", "source", "pictures", "pdf"):
        ARGS[name] = sys.argv.pop(1)
    unittest.main()
