#!/usr/bin/env python3
"""The record the editor test saved after a person's round in the property sheet (an item "Anfahrt" linked to
the site's page Kontakt, the text colour Navy): the inspection tool shows both changes and nothing else, and
the publish verb writes both into the page."""
import json
import os
import re
import subprocess
import sys
import tempfile
import unittest

ARGS = {}
NAVY = 0x800000  # COLORREF of #000080: red in the lowest byte


def corvane(*args):
    run = subprocess.run([ARGS["corvane"], *args], stdout=subprocess.PIPE, stderr=subprocess.PIPE, timeout=120)
    if run.returncode != 0:
        raise AssertionError(f"corvane {' '.join(args)} failed:\n{run.stderr.decode(errors='replace')}")
    return run.stdout.decode("utf-8")


class EditedRecord(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        if not os.path.isfile(ARGS["record"]):
            raise AssertionError(f"{ARGS['record']} is missing: the editor test that saves it did not run")
        cls.edited = json.loads(corvane("inspect", "record", ARGS["record"]))
        cls.example = json.loads(corvane("inspect", "record", ARGS["example"]))

    def test_inspect_shows_the_new_item_after_the_example_items(self):
        items = self.edited["m_Items"]
        self.assertEqual(items[:-1], self.example["m_Items"])
        added = items[-1]
        self.assertEqual(added["m_strText"], "Anfahrt")
        self.assertEqual(added["m_strURL"], "contact.html")
        self.assertEqual(added["m_SubItems"], [])

    def test_inspect_shows_the_new_text_colour_and_every_other_setting_kept(self):
        self.assertEqual(self.edited["m_crText"], NAVY)
        for name, value in self.example.items():
            if name not in ("m_Items", "m_crText"):
                self.assertEqual(self.edited[name], value, name)

    def test_publish_writes_both_into_the_page(self):
        with tempfile.TemporaryDirectory() as folder:
            out = os.path.join(folder, "page")
            corvane("publish", "--out", out, "--record", ARGS["record"], "--site", ARGS["site"])
            with open(os.path.join(out, "index.html"), encoding="utf-8") as f:
                page = f.read()
        # The last entry of the top-level list, with the default target.
        self.assertRegex(page, r'<li><span class="treemenu_item">&nbsp;</span> <a href="contact.html" target="_self">'
                               r'Anfahrt</a>\s*</li>\s*</ul>\s*</div>')
        links = re.search(r"#TreeMenu1 li a\s*\{([^}]*)\}", page)
        self.assertIsNotNone(links, "the page has no rule for the menu's links")
        self.assertIn("color: #000080;", links.group(1))
        self.assertNotIn("#336699", links.group(1))


if __name__ == "__main__":
    for name in ("corvane", "record", "example", "site"):
        ARGS[name] = sys.argv.pop(1)
    unittest.main()
