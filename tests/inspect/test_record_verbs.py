#!/usr/bin/env python3
"""The verbs that make records from text and check them, through ./corvane as the README writes them:
import (a menu as JSON, back to the record), new --from-site (a menu that mirrors the site), inspect add-pages
(the site's pages a menu does not link yet) and check.

Expected record bytes are composed here from the archive's rules, not taken from the module:
ints and colours 4 bytes little-endian; a string as the wide mark FF FFFE, its length in UTF-16 units (a byte
below FF, FF + a word below FFFE, or FF FFFF + a dword) and the units; a count as a word below FFFF or
FFFF + a dword."""
import json
import os
import signal
import struct
import subprocess
import sys
import tempfile
import time
import unittest

ARGS = {}

# Fields 3 to 23 of the record in stored order, with the encoding of each.
STYLE_FIELDS = [
    ("m_strFontFamily", "s"), ("m_nFontSize", "i"), ("m_crText", "c"), ("m_crBackground", "c"),
    ("m_crTextHover", "c"), ("m_crIcon", "c"), ("m_crLine", "c"), ("m_nFontStyle", "i"), ("m_nReserved1", "i"),
    ("m_nOverflow", "i"), ("m_crBorder", "c"), ("m_nBorderWidth", "i"), ("m_strReserved", "s"),
    ("m_strOpenedIcon", "s"), ("m_strClosedIcon", "s"), ("m_nReserved2", "i"), ("m_nDisplayMode", "i"),
    ("m_nLineHeight", "i"), ("m_nSublevelIndent", "i"), ("m_nPadding", "i"), ("m_nTextIndent", "i"),
]
ITEM_DEFAULTS = {"m_strText": "", "m_strURL": "", "m_strTarget": "", "m_strReserved": "", "m_strTextCopy": "",
                 "m_bExpanded": 1, "m_SubItems": []}


def wide(text):
    units = text.encode("utf-16-le", "surrogatepass")
    n = len(units) // 2
    if n < 0xFF:
        head = bytes([n])
    elif n < 0xFFFE:
        head = b"\xff" + struct.pack("<H", n)
    else:
        head = b"\xff\xff\xff" + struct.pack("<I", n)
    return b"\xff\xfe\xff" + head + units


def count(n):
    return struct.pack("<H", n) if n < 0xFFFF else struct.pack("<HI", 0xFFFF, n)


def item_bytes(item):
    full = {**ITEM_DEFAULTS, **item}
    out = b"".join(wide(full[k]) for k in ("m_strText", "m_strURL", "m_strTarget", "m_strReserved", "m_strTextCopy"))
    return out + struct.pack("<i", full["m_bExpanded"]) + count(len(full["m_SubItems"])) + b"".join(
        item_bytes(sub) for sub in full["m_SubItems"])


def record_bytes(record):
    out = struct.pack("<i", record["version"]) + count(len(record["m_Items"]))
    out += b"".join(item_bytes(item) for item in record["m_Items"])
    for name, kind in STYLE_FIELDS:
        value = record[name]
        out += wide(value) if kind == "s" else struct.pack("<i" if kind == "i" else "<I", value)
    out += count(len(record["m_BreakpointData"]))
    for key, value in record["m_BreakpointData"].items():
        out += wide(key) + wide(value)
    return out


def full_items(items):
    return [{**ITEM_DEFAULTS, **item, "m_SubItems": full_items(item.get("m_SubItems", []))} for item in items]


# A record with every field, the look of a fresh object (the module's defaults) and no items.
BASE = {
    "version": 101, "m_Items": [],
    "m_strFontFamily": "Arial", "m_nFontSize": 10, "m_crText": 0x996633, "m_crBackground": 0xFFFFFF,
    "m_crTextHover": 0, "m_crIcon": 0x996633, "m_crLine": 0x996633, "m_nFontStyle": 0, "m_nReserved1": 2,
    "m_nOverflow": 3, "m_crBorder": 0xD8E2E6, "m_nBorderWidth": 0, "m_strReserved": "",
    "m_strOpenedIcon": "minus-circle", "m_strClosedIcon": "plus-circle", "m_nReserved2": 12, "m_nDisplayMode": 1,
    "m_nLineHeight": 24, "m_nSublevelIndent": 10, "m_nPadding": 10, "m_nTextIndent": 5,
    "m_BreakpointData": {"-1": "10"},
}


def corvane(*args, status=0, env=None):
    run = subprocess.run([ARGS["corvane"], *args], stdout=subprocess.PIPE, stderr=subprocess.PIPE, timeout=300,
                         env=None if env is None else {**os.environ, **env})
    if status is not None and run.returncode != status:
        raise AssertionError(f"corvane {' '.join(args)} ended with {run.returncode}, not {status}:\n"
                             f"{run.stderr.decode(errors='replace')}")
    return run


def inspect(path):
    return corvane("inspect", "record", path).stdout.decode("utf-8")


def position(text, marker):
    """Line and column (from 1, in characters) where marker starts in text."""
    at = text.index(marker)
    line = text.count("\n", 0, at) + 1
    return line, at - (text.rfind("\n", 0, at) + 1) + 1


# Stands, in the arguments of a refused verb, for the record it would write.
RECORD = object()


class Folder(unittest.TestCase):
    def setUp(self):
        self.folder = tempfile.mkdtemp(prefix="record-verbs-")

    def tearDown(self):
        subprocess.run(["rm", "-rf", self.folder], check=True)

    def path(self, name):
        return os.path.join(self.folder, name)

    def write(self, name, data):
        with open(self.path(name), "wb") as f:
            f.write(data if isinstance(data, bytes) else data.encode("utf-8"))
        return self.path(name)

    def read(self, name):
        with open(self.path(name), "rb") as f:
            return f.read()

    def assert_refused(self, args, message, prefix=""):
        """./corvane ARGS with RECORD standing for a record that is not there, then for one that is: refused both
        times with status 1 and one line that starts with prefix and is message when message ends the line, else
        holds it; no record is written and the one there is left as it was."""
        if not os.path.exists(self.path("kept.bin")):
            corvane("new", self.path("kept.bin"))
        kept = self.read("kept.bin")
        for target in ("menu.bin", "kept.bin"):
            run = corvane(*(self.path(target) if arg is RECORD else arg for arg in args), status=1)
            line = run.stderr.decode("utf-8")
            self.assertTrue(line.startswith(prefix), line)
            self.assertEqual(line.count("\n"), 1, line)
            if message.endswith("\n"):
                self.assertEqual(line, prefix + message)
            else:
                self.assertIn(message, line)
        self.assertFalse(os.path.exists(self.path("menu.bin")))
        self.assertEqual(self.read("kept.bin"), kept)


class Import(Folder):
    def test_records_made_by_the_module_come_back_byte_for_byte_and_print_the_same_json(self):
        made = {
            "fresh": lambda out: corvane("new", out),
            "resaved example": lambda out: corvane("resave", ARGS["example"], out),
            "from the site": lambda out: corvane("new", out, "--from-site", ARGS["site"]),
        }
        for name, make in made.items():
            with self.subTest(name):
                make(self.path("made.bin"))
                text = inspect(self.path("made.bin"))
                self.write("menu.json", text)
                corvane("import", self.path("menu.json"), self.path("back.bin"))
                self.assertEqual(self.read("back.bin"), self.read("made.bin"))
                self.assertEqual(inspect(self.path("back.bin")), text)

    def test_the_record_holds_what_the_json_says_in_the_archive_encoding(self):
        record = dict(BASE)
        record.update({
            "m_crBackground": 0xFFFFFFFF, "m_nFontSize": -7, "m_strFontFamily": "Ünïcode 𝄞",
            "m_BreakpointData": {"2": "9", "-1": "12"},  # kept in the order written
            "m_Items": [
                {"m_strText": "a" * 300, "m_strURL": "u" * 70000, "m_bExpanded": 0, "m_SubItems": [
                    {"m_strText": "nul\u0000 quote\" line\n", "m_strTarget": "_blank", "m_strURL": "\ud800 \udc00\ud800",
                     "m_SubItems": [
                        {"m_strReserved": "r", "m_strTextCopy": "c", "m_bExpanded": -2147483648}]}]},
                {},  # every item field left out: a new item's values
                {"m_strText": "many", "m_SubItems": [{"m_strText": str(i)} for i in range(0xFFFF)]},
            ],
        })
        path = self.write("menu.json", json.dumps(record, ensure_ascii=True))
        corvane("import", path, self.path("menu.bin"))
        self.assertEqual(self.read("menu.bin"), record_bytes(record))
        shown = json.loads(inspect(self.path("menu.bin")))
        self.assertEqual(shown, {**record, "m_Items": full_items(record["m_Items"])})
        self.assertEqual(list(shown["m_BreakpointData"]), ["2", "-1"])
        # Lone surrogates print as escapes, so even they come back.
        corvane("import", self.write("again.json", inspect(self.path("menu.bin"))), self.path("again.bin"))
        self.assertEqual(self.read("again.bin"), self.read("menu.bin"))

    def test_a_tree_nested_deeper_than_any_stack_comes_back(self):
        depth = 100000
        text = json.dumps(BASE).replace('"m_Items": []', '"m_Items": ' + '[{"m_SubItems": ' * depth + "[]" + "}]" * depth)
        corvane("import", self.write("deep.json", text), self.path("deep.bin"))
        printed = inspect(self.path("deep.bin"))
        self.write("again.json", printed)
        corvane("import", self.path("again.json"), self.path("again.bin"))
        self.assertEqual(self.read("again.bin"), self.read("deep.bin"))
        self.assertEqual(len(self.read("deep.bin")), len(record_bytes(BASE)) + depth * (5 * 4 + 4 + 2))

    def test_refused_json_is_named_with_line_column_and_reason_and_nothing_is_written(self):
        base = json.dumps({**BASE, "m_Items": [{"m_strText": "A", "m_SubItems": [{"m_strText": "B"}]}]}, indent=2,
                          ensure_ascii=False)
        # (case, text, marker where the refused token starts, reason: the rest of the line when it ends with
        # "\n", else a part of it). "\udce9" is written as the byte E9, which starts no UTF-8 character.
        cases = [
            ("trailing comma in a list",
             base.replace('"m_strText": "B"\n        }\n      ]', '"m_strText": "B"\n        },\n      @]'), "@",
             "an item: expected an object, found \"]\""),
            ("a comment", "@// menu\n" + base, "@", 'unexpected character "/"'),
            ("a field without its colon", base.replace('"m_nPadding": 10', '"m_nPadding" @10'), "@",
             'expected ":" after the field name'),
            ("a string without its end", '{"m_strFontFamily": @"Arial', "@", "the string has no closing quote"),
            ("a line break inside a string", base.replace('"m_strText": "A"', '"m_strText": "A@\n"'), "@",
             "a control character inside a string must be written as an escape"),
            ("a number with a leading zero", base.replace('"m_nPadding": 10', '"m_nPadding": @010'), "@",
             "a number does not start with 0"),
            ("text after the record", base + "\n@{}", "@", "expected the end of the text after the record"),
            ("an empty text", "@", "@", "expected the record as an object, found the end of the text"),
            ("a size as a string", base.replace('"m_nFontSize": 10', '"m_nFontSize": @"10"'), "@",
             "m_nFontSize: expected an integer from -2147483648 to 2147483647, found a string"),
            ("an int over 32 bits", base.replace('"m_nPadding": 10', '"m_nPadding": @2147483648'), "@",
             "m_nPadding: expected an integer from -2147483648 to 2147483647, found the number 2147483648"),
            ("a negative colour", base.replace('"m_crBorder": 14213862', '"m_crBorder": @-1'), "@",
             "m_crBorder: expected an integer from 0 to 4294967295, found the number -1"),
            ("a flag as a boolean", base.replace('"m_strText": "B"', '"m_strText": "B", "m_bExpanded": @true'), "@",
             "m_bExpanded: expected an integer from -2147483648 to 2147483647, found true"),
            ("a fraction", base.replace('"m_nPadding": 10', '"m_nPadding": @10.5'), "@",
             "found the number 10.5"),
            ("items as an object", base.replace('"m_SubItems": [\n', '"m_SubItems": @{"x": [\n', 1), "@",
             "m_SubItems: expected an array of items, found an object"),
            ("a breakpoint size as a number", base.replace('"-1": "10"', '"-1": @10'), "@",
             "m_BreakpointData: expected a string, found the number 10"),
            ("an older version", base.replace('"version": 101', '"version": @100'), "@",
             "version: expected 101 (records are made in version 101 only), found the number 100"),
            ("an unknown record field", base.replace('"m_nPadding"', '@"m_nPading"'), "@",
             'unknown field "m_nPading" in the record'),
            ("an unknown item field", base.replace('"m_strText": "B"', '@"m_strTxt": "B"'), "@",
             'unknown field "m_strTxt" in an item'),
            ("a field twice", base.replace('"m_nPadding": 10', '"m_nPadding": 10, @"m_nPadding": 11'), "@",
             'the field "m_nPadding" is given twice'),
            ("an item field twice", base.replace('"m_strText": "B"', '"m_strText": "B", @"m_strText": "C"'), "@",
             'the field "m_strText" is given twice in one item'),
            ("a breakpoint twice", base.replace('"-1": "10"', '"-1": "10", @"-1": "11"'), "@",
             'm_BreakpointData: the breakpoint "-1" is given twice'),
            ("a missing field", base.replace('"m_nPadding": 10,', '').rstrip()[:-1] + "@}", "@",
             'the record has no field "m_nPadding"'),
            ("text that is not UTF-8",
             json.dumps({**BASE, "m_Items": [{"m_strText": "caf@"}]}, indent=2).replace("@", "@\udce9"), "@",
             "the text is not UTF-8 here\n"),
        ]
        for name, text, marker, reason in cases:
            with self.subTest(name):
                line, column = position(text, marker)
                path = self.write("menu.json", text.replace(marker, "", 1).encode("utf-8", "surrogateescape"))
                self.assert_refused(["import", path, RECORD], reason, prefix=f"{path}:{line}:{column}: ")
        self.assertEqual(sorted(os.listdir(self.folder)), ["kept.bin", "menu.json"])

    def test_ctrl_c_before_the_record_takes_its_place_leaves_the_old_one(self):
        corvane("new", self.path("menu.bin"))
        kept = self.read("menu.bin")
        self.write("menu.json", json.dumps({**BASE, "m_Items": [{"m_strText": "neu"}]}))
        env = dict(os.environ, RAMULET_TEST_PAUSE="output", RAMULET_TEST_PAUSE_FILE=self.path("paused"))
        tool = subprocess.Popen([ARGS["corvane"], "import", self.path("menu.json"), self.path("menu.bin")], env=env,
                                stdout=subprocess.PIPE, stderr=subprocess.PIPE)
        try:
            # The tool makes the file once the new record lies complete beside the old one.
            for _ in range(6000):
                if os.path.exists(self.path("paused")) or tool.poll() is not None:
                    break
                time.sleep(0.01)
            self.assertTrue(os.path.exists(self.path("paused")), "the tool did not reach its pause")
            tool.send_signal(signal.SIGINT)
            out, err = tool.communicate(timeout=120)
        finally:
            tool.kill()
        self.assertEqual((tool.returncode, out, err), (130, b"", b"interrupted\n"))
        self.assertEqual(self.read("menu.bin"), kept)
        self.assertEqual(sorted(os.listdir(self.folder)), ["menu.bin", "menu.json", "paused"])

    def test_a_killed_writes_leftover_goes_with_the_next_write_but_a_link_at_its_name_stays(self):
        outside = tempfile.mkdtemp(prefix="record-verbs-outside-")
        try:
            with open(os.path.join(outside, "precious.txt"), "wb") as f:
                f.write(b"someone else's file")
            self.write("menu.bin.writing-0123456789ABCDEF", b"a killed write's half record")
            os.symlink(os.path.join(outside, "precious.txt"), self.path("menu.bin.writing-FEDCBA9876543210"))
            corvane("import", self.write("menu.json", json.dumps(BASE)), self.path("menu.bin"))
            self.assertEqual(sorted(os.listdir(self.folder)), ["menu.bin", "menu.bin.writing-FEDCBA9876543210", "menu.json"])
            self.assertTrue(os.path.islink(self.path("menu.bin.writing-FEDCBA9876543210")))
            with open(os.path.join(outside, "precious.txt"), "rb") as f:
                self.assertEqual(f.read(), b"someone else's file")
        finally:
            subprocess.run(["rm", "-rf", outside], check=True)

    def test_a_read_only_record_is_not_written_over_as_the_host_keeps_it(self):
        # Read-only as Wine shows a file: no write permission for anyone.
        kept = self.write("kept.bin", b"the designer's own")
        os.chmod(kept, 0o444)
        source = self.write("menu.json", json.dumps(BASE))
        for args in (["import", source, kept], ["new", kept, "--from-site", ARGS["site"]]):
            with self.subTest(args[0]):
                run = corvane(*args, status=1)
                self.assertEqual(run.stderr.decode(), f"{kept}: cannot write the record: the file is read-only\n")
                self.assertEqual(self.read("kept.bin"), b"the designer's own")
        self.assertEqual(sorted(os.listdir(self.folder)), ["kept.bin", "menu.json"])


class UnfinishedPublish(Folder):
    def test_a_folder_with_an_unfinished_publish_is_not_written_into(self):
        """The next publish into the folder undoes the unfinished one and could move a record written meanwhile
        away: import, import-page and new --from-site refuse, as the host's new and resave do."""
        corvane("new", self.path("kept.bin"))
        staging = self.path(".publishing-0123456789ABCDEF")
        os.makedirs(os.path.join(staging, "old"))
        self.write(".publishing-0123456789ABCDEF/staging.marker", "A staging folder of a Corvane publish.\r\n")
        self.write(".publishing-0123456789ABCDEF/journal.json", '{"journal":2,"folders":[],"files":[]}')
        source = self.write("menu.json", json.dumps(BASE))
        unfinished = f": not written: a publish into {self.folder} is unfinished ({staging}); let it end, or publish"
        self.assert_refused(["import", source, RECORD], unfinished)
        self.assert_refused(["new", RECORD, "--from-site", ARGS["site"]], unfinished)
        page = self.write("page.html", "<ul><li><a href=a.html>A</a></ul>")
        self.assert_refused(["import-page", page, RECORD], unfinished)
        # A look-alike without the marker, or the journal, is nobody's publish.
        os.remove(os.path.join(staging, "journal.json"))
        corvane("import", source, self.path("menu.bin"))
        corvane("new", self.path("menu.bin"), "--from-site", ARGS["site"])
        corvane("import-page", page, self.path("menu.bin"))


SITE_MENU = [
    {"m_strText": "Café Ramulet", "m_strTextCopy": "Café Ramulet", "m_SubItems": [
        {"m_strText": "Startseite", "m_strTextCopy": "Startseite", "m_strURL": "index.html"},
        {"m_strText": "Über uns", "m_strTextCopy": "Über uns", "m_strURL": "about.html"},
        {"m_strText": "Produkte", "m_strTextCopy": "Produkte", "m_SubItems": [
            {"m_strText": "Produkte", "m_strTextCopy": "Produkte", "m_strURL": "products.html"}]},
        {"m_strText": "Kontakt", "m_strTextCopy": "Kontakt", "m_strURL": "contact.html"},
    ]},
]


# The example's site, and a site file that is not there.
EXAMPLE_SITE = object()
NO_SUCH_SITE = object()


class FromSite(Folder):
    def made(self, *options, site=None):
        corvane("new", self.path("menu.bin"), "--from-site", site or ARGS["site"], *options)
        return json.loads(inspect(self.path("menu.bin")))

    def test_the_menu_mirrors_the_example_site_with_a_fresh_objects_look(self):
        corvane("new", self.path("fresh.bin"))
        fresh = json.loads(inspect(self.path("fresh.bin")))
        made = self.made()
        self.assertEqual(made["m_Items"], full_items(SITE_MENU))
        self.assertEqual({k: v for k, v in made.items() if k != "m_Items"}, {k: v for k, v in fresh.items() if k != "m_Items"})
        self.assertEqual(self.read("menu.bin"), record_bytes({**BASE, "m_Items": full_items(SITE_MENU)}))

    def test_depth_stops_at_a_level(self):
        shallow = [{**SITE_MENU[0], "m_SubItems": [
            {**item, "m_SubItems": []} for item in SITE_MENU[0]["m_SubItems"]]}]
        for depth, items in [("2", shallow), ("3", SITE_MENU), ("40", SITE_MENU)]:
            with self.subTest(depth=depth):
                self.assertEqual(self.made("--depth", depth)["m_Items"], full_items(items))

    def test_folders_and_pages_at_any_depth_in_any_letter_case_and_nothing_else(self):
        site = ('<?xml version="1.0"?>\r\n<web>\r\n<!-- the pages -->\r\n'
                '<PAGE name="Home" url="home.html"><Bookmark name="top"/>'
                '<page name="Child" url="home/child.html"><Folder name="Deep"><page name="Leaf" url="leaf.html"/>'
                '</Folder></page></PAGE>'
                '<note><page name="In a note" url="note.html"/></note>'
                '<folder><page name="No url"/></folder></web>')
        path = self.write("site.xml", "\ufeff".encode("utf-16-le") + site.encode("utf-16-le"))

        def item(text, url="", subs=()):
            return {"m_strText": text, "m_strTextCopy": text, "m_strURL": url, "m_SubItems": list(subs)}
        expected = [
            item("Home", "home.html", [item("Child", "home/child.html", [item("Deep", "", [item("Leaf", "leaf.html")])])]),
            item("", "", [item("No url")]),
        ]
        self.assertEqual(self.made(site=path)["m_Items"], full_items(expected))

    def test_a_site_without_pages_and_bad_options_are_named_and_nothing_is_written(self):
        no_pages = "{site}: the site has no page with a url: the menu would link nothing\n"
        # (case, the site's text or one of the two files below, options, the line when it ends with "\n", else
        # a part of it; {site} is the site's path)
        cases = [
            ("no elements", "<site></site>", [], no_pages),
            ("folders only", '<site><folder name="A"><folder name="B"/></folder></site>', [], no_pages),
            ("pages without a url", '<site><page name="A"/></site>', [], no_pages),
            ("no page in the first level", EXAMPLE_SITE, ["--depth", "1"], "no page with a url in its first 1 levels"),
            ("depth 0", EXAMPLE_SITE, ["--depth", "0"], '--depth: "0" is not a number of levels from 1 on\n'),
            ("depth in words", EXAMPLE_SITE, ["--depth", "two"], '--depth: "two" is not a number of levels from 1 on\n'),
            ("an unknown option", EXAMPLE_SITE, ["--levels", "2"], 'unknown option "--levels"\n'),
            ("depth without its value", EXAMPLE_SITE, ["--depth"], "--depth: a value is missing\n"),
            ("no such site", NO_SUCH_SITE, [], "cannot read the site text: no such file"),
        ]
        for name, site, options, message in cases:
            with self.subTest(name):
                path = {EXAMPLE_SITE: ARGS["site"], NO_SUCH_SITE: self.path("none.xml")}.get(site) or self.write("site.xml", site)
                self.assert_refused(["new", RECORD, "--from-site", path, *options], message.format(site=path))
        self.assertEqual(sorted(os.listdir(self.folder)), ["kept.bin", "site.xml"])


class Check(Folder):
    def make(self, items):
        path = self.write("menu.json", json.dumps({**BASE, "m_Items": items}))
        corvane("import", path, self.path("menu.bin"))
        return self.path("menu.bin")

    def test_every_kind_of_finding_in_item_order_as_lines_and_as_json(self):
        self.write("preisliste.pdf", b"%PDF-1.4\n")
        drive = "Z:" + self.folder.replace("/", "\\")
        items = [
            {"m_strText": "Start", "m_strURL": "index.html"},                        # 0
            {"m_strText": "Team", "m_strURL": "about.html#team"},                    # 1
            {"m_strText": "Chronik", "m_strURL": "about.html#chronik"},              # 2 no bookmark
            {"m_strText": "Weg", "m_strURL": "gone.html"},                           # 3 no page
            {"m_strText": "Oben", "m_strURL": "#oben"},                              # 4 bookmark of the current page
            {"m_strText": " \t", "m_strURL": "contact.html"},                        # 5 no text
            {"m_strText": "Kontakt", "m_strURL": "contact.html"},                    # 6
            {"m_strText": "KONTAKT", "m_strURL": "https://example.com/kontakt"},     # 7 same text as 6
            {"m_strText": "Skript", "m_strURL": " Java\tScript:alert(1)"},           # 8 runs script
            {"m_strText": "Preise", "m_strURL": "file://.\\preisliste.pdf"},         # 9
            {"m_strText": "Fehlt", "m_strURL": "file://.\\fehlt.pdf"},               # 10 missing file
            {"m_strText": "Post", "m_strURL": "mailto:info@example.com"},            # 11
            {"m_strText": "Ordner", "m_strURL": "http://", "m_SubItems": [           # 12
                {"m_strText": "Kontakt", "m_strURL": "contact.html"},                # 13 another parent
                {"m_strText": "Tee", "m_strURL": "products.html?sort=1#tee"},        # 14
                {"m_strText": "Laufwerk", "m_strURL": "file://" + drive + "\\preisliste.pdf"},  # 15
                {"m_strText": "Laufwerk fehlt", "m_strURL": "file://" + drive + "\\nein.pdf"},  # 16 missing file
                {"m_strText": "Relativ", "m_strURL": "./contact.html#"},             # 17
            ]},
        ]
        record = self.make(items)
        run = corvane("check", record, "--site", ARGS["site"], "--folder", "pdf|files", status=1)
        prefix = os.environ.get("WINEPREFIX_OF_CORVANE") or os.path.join(ARGS["root"], "build/windows/wineprefix")
        expected = [
            (2, "no-bookmark", 'the page "Über uns" has no bookmark "chronik"'),
            (3, "no-page", 'no page of the site has the url "gone.html"'),
            (5, "no-text", "the item has no text"),
            (7, "duplicate-text", "item 6 under the same parent has the same text"),
            (8, "script-link", "the link runs script in the page when it is followed"),
            (10, "missing-file", f"the linked file {self.folder}/./fehlt.pdf cannot be read: no such file"),
            (16, "missing-file", f"the linked file {prefix}/dosdevices/z:{self.folder}/nein.pdf cannot be read: "
                                 "no such file"),
        ]
        flat = items[:12] + [items[12]] + items[12]["m_SubItems"]

        def printable(text):
            return "".join("?" if ord(c) < 32 or c == "\x7f" else c for c in text)
        lines = [f'item {n} "{printable(flat[n]["m_strText"])}" ({printable(flat[n]["m_strURL"])}): {message}'
                 for n, _, message in expected]
        self.assertEqual(run.stdout.decode("utf-8").splitlines(), lines)
        self.assertEqual(run.stderr, b"")
        run = corvane("check", record, "--site", ARGS["site"], "--json", status=1)
        self.assertEqual(json.loads(run.stdout), [
            {"item": n, "kind": kind, "text": flat[n]["m_strText"], "link": flat[n]["m_strURL"], "message": message}
            for n, kind, message in expected])
        # Without the site the links into it cannot be checked; the rest is found all the same.
        run = corvane("check", record, "--json", status=1)
        self.assertEqual([(f["item"], f["kind"]) for f in json.loads(run.stdout)],
                         [(n, kind) for n, kind, _ in expected if kind not in ("no-page", "no-bookmark")])

    def test_a_clean_menu_finds_nothing(self):
        for options in ([], ["--site", ARGS["site"]]):
            with self.subTest(options=options):
                run = corvane("check", ARGS["example"], *options, status=0)
                self.assertEqual((run.stdout, run.stderr), (b"", b""))
                run = corvane("check", ARGS["example"], *options, "--json", status=0)
                self.assertEqual(json.loads(run.stdout), [])

    def test_bad_input_ends_with_status_2(self):
        corvane("new", self.path("fresh.bin"))
        self.write("short.bin", self.read("fresh.bin")[:40])
        latin1 = b"<site><page name=\"Caf\xe9\" url=\"a.html\"/></site>"
        self.write("latin1.xml", latin1)
        cases = [
            ([self.path("none.bin")], "cannot read the record: no such file"),
            ([self.path("short.bin")], "the record ends early at byte offset 40"),
            ([self.path("fresh.bin"), "--site", self.path("latin1.xml")], f"the byte at offset {latin1.index(0xE9)} (0xE9)"),
            ([self.path("fresh.bin"), "--depth", "2"], 'unknown option "--depth"'),
            ([self.path("fresh.bin"), "--json=yes"], "--json: takes no value"),
            ([self.path("fresh.bin"), "--folder", "pdf"], '--folder: expected EXT|SUB, found "pdf"'),
            ([], "usage: check RECORD"),
        ]
        for args, message in cases:
            with self.subTest(args=args):
                run = corvane("check", *args, status=2)
                self.assertEqual(run.stdout, b"")
                self.assertIn(message, run.stderr.decode())


class AddPages(Folder):
    SITE = ('<site><page name="Start" url="index.html"/><folder name="Shop">'
            '<page name="Tea" url="tea.html"/><page name="Caf\u00e9" url="cafe.html"/></folder></site>')
    MENU = [{"m_strText": "Home", "m_strURL": "./index.html#top"},
            {"m_strText": "Shop", "m_SubItems": [{"m_strText": "Tea", "m_strURL": "tea.html?x=1"}]}]

    def add(self, *args, stdin=None, status=0):
        run = subprocess.run([ARGS["corvane"], "inspect", "add-pages", *args], input=stdin, stdout=subprocess.PIPE,
                             stderr=subprocess.PIPE, timeout=300)
        self.assertEqual(run.returncode, status, run.stderr.decode(errors="replace"))
        return run

    def test_the_unlinked_pages_go_under_the_item_named_from_a_file_or_standard_input(self):
        site = self.write("site.xml", self.SITE)
        menu = self.write("menu.bin", record_bytes({**BASE, "m_Items": self.MENU}))
        cafe = {"m_strText": "Caf\u00e9", "m_strURL": "cafe.html", "m_strTextCopy": "Caf\u00e9"}
        shop = {**self.MENU[1], "m_SubItems": self.MENU[1]["m_SubItems"] + [cafe]}
        cases = [
            ([menu], None, self.MENU + [cafe]),
            (["-", "--under", "1"], menu, [self.MENU[0], shop]),
            (["--under=1"], menu, [self.MENU[0], shop]),
        ]
        for args, stdin, items in cases:
            with self.subTest(args=args):
                data = self.read("menu.bin") if stdin else None
                out = self.add(*args, "--site", site, stdin=data).stdout
                self.assertEqual(out, record_bytes({**BASE, "m_Items": items}))
        self.assertEqual(self.add(menu, "--site", site, "--count").stdout, b"1\n")

    def test_bad_words_are_named_in_one_line_and_nothing_is_printed(self):
        site = self.write("site.xml", self.SITE)
        menu = self.write("menu.bin", record_bytes({**BASE, "m_Items": self.MENU}))
        cases = [
            ([menu], "usage: add-pages [RECORD] --site SITE"),
            ([menu, "--site", site, "--under", "x"], '--under: "x" is not an item number'),
            ([menu, "--site", site, "--under", "3"], "--under: the menu has no item 3; its items are numbered 0 to 2"),
            ([menu, "--site", site, "--depth", "1"], 'unknown option "--depth"'),
            ([menu, "--site", site, "--count=1"], "--count: takes no value"),
            ([menu, menu, "--site", site], "usage: add-pages [RECORD] --site SITE"),
            ([menu, "--site", self.write("none.xml", "<site/>")], "the site has no page with a url"),
        ]
        for args, message in cases:
            with self.subTest(args=args):
                run = self.add(*args, status=1)
                self.assertEqual(run.stdout, b"")
                line = run.stderr.decode()
                self.assertEqual(line.count("\n"), 1, line)
                self.assertIn(message, line)


class Versions(Folder):
    """A record is read by its version as the module reads it, by the host's verbs and the tool's alike: 100
    without the map, 102 and higher as 101 (what a newer program stored after the map unread, and named); a
    newer program's record is not written back, and a start that no record has is refused."""
    SITE = '<site><page name="Start" url="index.html"/><page name="Tea" url="tea.html"/></site>'
    ITEMS = [{"m_strText": "Home", "m_strURL": "index.html"}]

    def versions(self):
        base = {**BASE, "m_Items": self.ITEMS}
        older = record_bytes({**base, "version": 100})[:-len(count(1) + wide("-1") + wide("10"))]
        # What a newer module might store after the map: an int and a string (4 + 3 + 1 + 2 * 3 bytes).
        newer = record_bytes({**base, "version": 102}) + struct.pack("<i", 7) + wide("new")
        return {
            "older.bin": (older, None, None),
            "current.bin": (record_bytes(base), None, None),
            "trailing.bin": (record_bytes(base) + b"xy", "warning: 2 bytes after the record are not read", None),
            "newer.bin": (newer, "warning: 14 bytes after the record are not read (what a record of version 102 "
                          "stores beyond version 101)",
                          "the record is of version 102, newer than this program's 101: written back as version 101 "
                          "it would lose what the newer program stored after the breakpoint map"),
        }

    def test_host_and_tool_read_each_version_and_refuse_to_write_a_newer_one_back(self):
        site = self.write("site.xml", self.SITE)
        for name, (data, warning, refused) in self.versions().items():
            path = self.write(name, data)
            expected_warning = f"{path}: {warning}\n" if warning else ""
            with self.subTest(record=name):
                shown = corvane("show", "urls", "--record", path)
                self.assertEqual(shown.stdout, b'["index.html"]\n')
                self.assertEqual(shown.stderr.decode(), expected_warning)
                printed = corvane("inspect", "record", path)
                self.assertEqual(json.loads(printed.stdout)["version"], struct.unpack("<i", data[:4])[0])
                self.assertEqual(json.loads(printed.stdout)["m_Items"][0]["m_strText"], "Home")
                self.assertEqual(printed.stderr.decode(), expected_warning)
                checked = corvane("check", path, status=None)
                self.assertEqual((checked.returncode, checked.stderr.decode()), (0, expected_warning))
                for args in (("resave", path, self.path("out.bin")), ("inspect", "add-pages", path, "--site", site)):
                    run = corvane(*args, status=1 if refused else 0)
                    if refused:
                        self.assertEqual(run.stdout, b"")
                        self.assertEqual(run.stderr.decode(), expected_warning + f"{path}: {refused}\n")
                self.assertEqual(os.path.exists(self.path("out.bin")), not refused)
                if not refused:
                    self.assertEqual(self.read("out.bin")[:4], struct.pack("<i", 101))
                    os.remove(self.path("out.bin"))

    def test_a_start_that_no_record_has_is_refused_alike(self):
        site = self.write("site.xml", self.SITE)
        text = "not a tree menu record: it starts as a text does (a site text or a page?), not with a record's version"
        starts = [(struct.pack("<i", 0), None), (struct.pack("<i", -7), None), (b"<?xm", text), (b"{\n  ", text),
                  (b"\xef\xbb\xbf<", text), (b"\xff\xfe<\x00", text)]
        for start, reason in starts:
            version = struct.unpack("<i", start)[0]
            path = self.write("odd.bin", start + record_bytes(BASE)[4:])
            reason = reason or f"not a tree menu record: it starts with {version} where a record's version (1 or higher) stands"
            message = f"{path}: {reason}\n"
            with self.subTest(start=start):
                for args, status in ((("show", "urls", "--record", path), 1), (("resave", path, self.path("out.bin")), 1),
                                     (("inspect", "record", path), 1), (("check", path), 2),
                                     (("inspect", "add-pages", path, "--site", site), 1)):
                    run = corvane(*args, status=status)
                    self.assertEqual((run.stdout, run.stderr.decode()), (b"", message), args)
                self.assertFalse(os.path.exists(self.path("out.bin")))


class LargeFiles(Folder):
    """A large file is read only as far as its record goes, by the host's verbs and the tool's alike: the bytes
    after a whole record are counted from the file's size and named, and a file larger than any input may be is
    refused from its size. The files are sparse: a gibibyte that the disk does not hold."""
    LIMIT = 1 << 30
    ITEMS = [{"m_strText": "Home", "m_strURL": "index.html"}]

    def sparse(self, name, start, size):
        path = self.write(name, start)
        with open(path, "r+b") as f:
            f.truncate(size)
        return path

    def test_a_large_tail_or_zeros_after_a_start_are_counted_and_named(self):
        site = self.write("site.xml", '<site><page name="Start" url="index.html"/></site>')
        record = record_bytes({**BASE, "m_Items": self.ITEMS})
        # Zeros after a version read as a record: no items, each int 0, each string an empty 8-bit one (one byte),
        # an empty map.
        zeros_record = 4 + 2 + sum(1 if kind == "s" else 4 for _, kind in STYLE_FIELDS) + 2
        cases = [
            ("tail.bin", record, self.LIMIT - len(record), ["index.html"], record),
            ("zeros.bin", struct.pack("<i", 101), self.LIMIT - zeros_record, [], None),
        ]
        for name, start, left, urls, resaved in cases:
            path = self.sparse(name, start, self.LIMIT)
            warning = f"{path}: warning: {left} bytes after the record are not read\n"
            with self.subTest(record=name):
                shown = corvane("show", "urls", "--record", path)
                self.assertEqual((json.loads(shown.stdout), shown.stderr.decode()), (urls, warning))
                printed = corvane("inspect", "record", path)
                self.assertEqual((json.loads(printed.stdout)["version"], printed.stderr.decode()), (101, warning))
                checked = corvane("check", path, status=None)
                self.assertEqual(checked.stderr.decode(), warning)
                added = corvane("inspect", "add-pages", path, "--site", site)
                self.assertEqual(added.stderr.decode(), warning)
                resave = corvane("resave", path, self.path("out.bin"))
                self.assertEqual(resave.stderr.decode(), warning)
                self.assertEqual(self.read("out.bin")[:4], struct.pack("<i", 101))
                if resaved:
                    self.assertEqual(self.read("out.bin"), resaved)
                # Under Windows' rules a read that fails halfway through the file is never made: the tail is
                # not read (the host's verbs; the tool's run natively).
                failing = corvane("show", "urls", "--record", path, env={"RAMULET_TEST_WINDOWS_FILES": f"fail-read={name}"})
                self.assertEqual((json.loads(failing.stdout), failing.stderr.decode()), (urls, warning))
                os.remove(path)

    def test_junk_that_claims_a_string_longer_than_the_file_ends_the_record_unread(self):
        # After the version: four thousand million items, the first one's text four thousand million 8-bit
        # characters long, and more of the same; the file holds far fewer.
        size = 2 << 20
        path = self.write("junk.bin", struct.pack("<i", 101) + b"\xff" * (size - 4))
        message = f"{path}: the record ends early at byte offset {size}\n"
        for args, status in ((("show", "urls", "--record", path), 1), (("resave", path, self.path("out.bin")), 1),
                             (("inspect", "record", path), 1), (("check", path), 2)):
            with self.subTest(args=args):
                run = corvane(*args, status=status)
                self.assertEqual((run.stdout, run.stderr.decode()), (b"", message))
        # Under Windows' rules a read that fails halfway through the file is never made.
        failing = corvane("show", "urls", "--record", path, status=1, env={"RAMULET_TEST_WINDOWS_FILES": "fail-read=junk.bin"})
        self.assertEqual(failing.stderr.decode(), message)
        self.assertFalse(os.path.exists(self.path("out.bin")))

    def test_a_file_larger_than_any_input_is_refused_from_its_size(self):
        path = self.sparse("huge.bin", record_bytes(BASE), self.LIMIT + 1)
        message = f"{path}: cannot read the record: it is larger than the limit of 1 GiB for input files\n"
        for args, status in ((("show", "urls", "--record", path), 1), (("resave", path, self.path("out.bin")), 1),
                             (("inspect", "record", path), 1), (("check", path), 2)):
            with self.subTest(args=args):
                run = corvane(*args, status=status)
                self.assertEqual((run.stdout, run.stderr.decode()), (b"", message))
        self.assertFalse(os.path.exists(self.path("out.bin")))


class Stream(Folder):
    """inspect record - reads standard input only as far as a record can go: a start that is no record's is
    refused after four bytes, the bytes after a record are counted but not kept, and a stream that goes on past
    the largest input there can be is refused there."""

    def inspect_stream(self, shell):
        return subprocess.run(["sh", "-c", "{ " + shell + '; } | "$0" inspect record -', ARGS["corvane"]],
                              stdout=subprocess.PIPE, stderr=subprocess.PIPE, timeout=300)

    def test_an_endless_stream_is_read_only_as_far_as_a_record_can_go(self):
        record = self.write("menu.bin", record_bytes(BASE))
        cases = [
            ("cat /dev/zero", 1, "standard input: not a tree menu record: it starts with 0 where a record's version "
             "(1 or higher) stands\n"),
            (f"cat '{record}'; printf xyz", 0, "standard input: warning: 3 bytes after the record are not read\n"),
            (f"cat '{record}' /dev/zero", 1,
             "standard input: cannot read the record: it is larger than the limit of 1 GiB for input files\n"),
        ]
        for shell, status, error in cases:
            with self.subTest(shell):
                run = self.inspect_stream(shell)
                self.assertEqual((run.returncode, run.stderr.decode()), (status, error))
                if status == 0:
                    self.assertEqual(json.loads(run.stdout)["version"], 101)


if __name__ == "__main__":
    ARGS["corvane"], ARGS["example"], ARGS["site"] = sys.argv[1:4]
    ARGS["root"] = os.path.dirname(os.path.abspath(ARGS["corvane"]))
    unittest.main(argv=sys.argv[:1] + sys.argv[4:])
