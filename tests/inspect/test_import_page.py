#!/usr/bin/env python3
"""import-page through ./corvane as the README writes it: a menu published by publish and read back from the
published index.html is the menu that was published (texts, links, targets, nesting, folder labels and the
branches shown closed), over a table of menus with hostile texts; and pages that cannot give a menu are refused
in one line with nothing written.

Records are composed with the archive's rules of test_record_verbs, not taken from the module."""
import os
import subprocess
import sys
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import test_record_verbs as verbs  # noqa: E402
from test_record_verbs import ARGS, BASE, RECORD, corvane, record_bytes  # noqa: E402


def item(text, url="", target="", expanded=1, subs=()):
    return {"m_strText": text, "m_strURL": url, "m_strTarget": target, "m_strTextCopy": text,
            "m_bExpanded": expanded, "m_SubItems": list(subs)}


HOSTILE_TEXTS = [
    "<script>alert(1)</script>", "R&D", "&amp; &nbsp; &#65; written out", "a  b   c", " both ends ",
    "\"double\" 'single' `back`", "</a></li></ul><li>", "<!-- not a comment -->", "]]> <![CDATA[ x",
    "\u00dcber uns, caf\u00e9 cr\u00e8me", "\U0001F600 \U0001D11E beyond the plane", "\u05e9\u05dc\u05d5\u05dd right to left",
    "zero\u200bwidth", "C:\\Docs\\a.pdf", "", "x" * 300,
]

# Each menu, and what comes back where the page cannot hold the stored value: a no-break space and the
# white space a browser folds come back as it shows them, a bare "http://" is no link and "_self" is the empty
# target.
MENUS = {
    "hostile texts": ([item(text, "p%d.html" % i) for i, text in enumerate(HOSTILE_TEXTS)], None),
    "nesting, folder labels, closed branches": ([
        item("Folder", "", "", 1, [
            item("Closed folder", "", "", 0, [item("Deep", "deep.html"), item("Deeper", "", "", 1, [item("Leaf", "l.html")])]),
            item("Linked branch", "branch.html", "_blank", 1, [item("Under a link", "u.html")]),
        ]),
        item("Bare prefix", "http://"), item("Bare prefix, capitals", "HTTP://", "", 0, [item("Kid", "k.html")]),
        item("Closed linked branch", "c.html", "", 0, [item("Only", "o.html")]),
    ], [
        item("Folder", "", "", 1, [
            item("Closed folder", "", "", 0, [item("Deep", "deep.html"), item("Deeper", "", "", 1, [item("Leaf", "l.html")])]),
            item("Linked branch", "branch.html", "_blank", 1, [item("Under a link", "u.html")]),
        ]),
        item("Bare prefix", ""), item("Bare prefix, capitals", "", "", 0, [item("Kid", "k.html")]),
        item("Closed linked branch", "c.html", "", 0, [item("Only", "o.html")]),
    ]),
    "links and targets": ([
        item("relative", "../up/page.html?a=1&b=2#top"), item("absolute", "https://example.org/x?q=1&r=2", "_top"),
        item("mail", "mailto:someone@example.org?subject=Hi"), item("bookmark", "#section-2", "_parent"),
        item("hash", "#"), item("spaces and letters", "page with space \u00fcber.html", "content frame"),
        item("other scheme", "smartlink://about"), item("self", "self.html", "_self"), item("SELF", "s.html", "_SELF"),
        item("reference and quotes", "a.html?x=&lt;&amp;y&q=\"z\"", "frame \"2\" & co"),
    ], [
        item("relative", "../up/page.html?a=1&b=2#top"), item("absolute", "https://example.org/x?q=1&r=2", "_top"),
        item("mail", "mailto:someone@example.org?subject=Hi"), item("bookmark", "#section-2", "_parent"),
        item("hash", "#"), item("spaces and letters", "page with space \u00fcber.html", "content frame"),
        item("other scheme", "smartlink://about"), item("self", "self.html"), item("SELF", "s.html"),
        item("reference and quotes", "a.html?x=&lt;&amp;y&q=\"z\"", "frame \"2\" & co"),
    ]),
    "spaces a browser shows otherwise": ([
        item("no-break\u00a0space", "a.html"), item("tab\tand\r\nline", "b.html"), item(" \u00a0lead", "c.html"),
    ], [
        item("no-break space", "a.html"), item("tab and line", "b.html"), item("  lead", "c.html"),
    ]),
    "one item without text": ([item("", "only.html")], None),
}


class ImportPage(verbs.Folder):
    def publish(self, items, *options):
        record = self.write("published.bin", record_bytes({**BASE, "m_Items": items}))
        out = self.path("site")
        subprocess.run(["rm", "-rf", out], check=True)
        corvane("publish", "--out", out, "--record", record, *options)
        return os.path.join(out, "index.html")

    def test_a_published_menu_comes_back_from_its_page(self):
        for name, (items, changed) in MENUS.items():
            expected = record_bytes({**BASE, "m_Items": changed or items})
            # The page around the menu in each form for one menu; a publish takes seconds under Wine.
            forms = ((), ("--plain",), ("--label", "Main <menu> & more", "--id", "Other_1")) if name == "hostile texts" else ((),)
            for options in forms:
                with self.subTest(menu=name, options=options):
                    page = self.publish(items, *options)
                    corvane("import-page", page, self.path("back.bin"))
                    self.assertEqual(self.read("back.bin"), expected)

    def test_the_list_is_chosen_by_number_or_id_and_the_items_go_into_a_record(self):
        page = self.write("page.html", "<!DOCTYPE html><title>t</title><ul id=a><li><a href=1>One</a></ul>"
                                       "<div id=b><ol><li>Two</ol></div>")
        for choice, items in ((["--list", "1"], [item("One", "1")]), (["--list=2"], [item("Two")]),
                              (["--id", "b"], [item("Two")]), ([], [item("One", "1")])):
            with self.subTest(choice=choice):
                corvane("import-page", page, self.path("menu.bin"), *choice)
                self.assertEqual(self.read("menu.bin"), record_bytes({**BASE, "m_Items": items}))
        # Into a record, replacing its items or under one of them, its look kept; "-" for the standard streams.
        base = {**BASE, "m_nFontSize": 14, "m_Items": [item("Kept", "k.html", "", 1, [item("Sub")])]}
        self.write("base.bin", record_bytes(base))
        for under, items in ((None, [item("Two")]), ("top", base["m_Items"] + [item("Two")]),
                             ("0", [item("Kept", "k.html", "", 1, [item("Sub"), item("Two")])]),
                             ("1", [item("Kept", "k.html", "", 1, [item("Sub", "", "", 1, [item("Two")])])])):
            with self.subTest(under=under):
                args = ["import-page", page, "-", "--id", "b", "--into", "-"] + (["--under", under] if under else [])
                run = subprocess.run([ARGS["corvane"], *args], input=self.read("base.bin"), stdout=subprocess.PIPE,
                                     stderr=subprocess.PIPE, timeout=300)
                self.assertEqual(run.returncode, 0, run.stderr)
                self.assertEqual(run.stdout, record_bytes({**base, "m_Items": items}))

    def test_a_page_without_a_menu_is_refused_in_one_line_and_nothing_is_written(self):
        def page(name, data):
            return self.write(name, data)
        good = page("good.html", "<ul><li>a</ul>")
        cases = [
            ([page("none.html", "<p>no list</p>"), RECORD], "none.html: the page has no list (ul or ol)\n"),
            ([page("empty.html", "<ul></ul>"), RECORD], "empty.html: the list has no items (li): there is nothing to import\n"),
            ([page("latin1.html", b"<ul><li>Caf\xe9</ul>"), RECORD],
             "latin1.html: the page is neither UTF-8 nor UTF-16 with a byte order mark: the byte at offset 11 (0xE9) "
             "starts no character\n"),
            ([page("huge.html", b"<ul><li>a</ul>" + b" " * (8 << 20)), RECORD],
             "huge.html: cannot read the page: it holds 8388622 bytes, more than the 8388608 it can have\n"),
            ([page("tags.html", "<ul><li>a</ul>" + "<b>" * 60000), RECORD],
             'tags.html: the page has more than 60000 tags ("<"), more than a page with a menu needs\n'),
            ([good, RECORD, "--list", "2"], "good.html: --list 2: the page has 1 list (a list inside another one belongs to it)\n"),
            ([good, RECORD, "--id", "menu"], 'good.html: --id: no element of the page has the id "menu"\n'),
            ([good, RECORD, "--list", "0"], '--list: "0" is not a list\'s number (1 is the first list)\n'),
            ([good, RECORD, "--list", "1", "--id", "x"], "usage: import-page PAGE RECORD"),
            ([good, RECORD, "--under", "0"], "usage: import-page PAGE RECORD"),
            ([good, RECORD, "--into", self.path("missing.bin")], "missing.bin: cannot read the record"),
            ([good, RECORD, "--into", self.path("kept.bin"), "--under", "99"], "--under: the menu has no item 99"),
            ([good, RECORD, "--depth", "1"], 'unknown option "--depth"\n'),
            ([self.folder, RECORD], "cannot read the page: it is a folder"),
            ([self.path("nowhere.html"), RECORD], "nowhere.html: cannot read the page"),
        ]
        for args, message in cases:
            with self.subTest(args=[os.path.basename(a) if isinstance(a, str) else a for a in args]):
                prefix = os.path.dirname(args[0]) + "/" if message.startswith(os.path.basename(args[0]) + ":") else ""
                self.assert_refused(["import-page", *args], message, prefix)


if __name__ == "__main__":
    ARGS["corvane"], ARGS["example"], ARGS["site"] = sys.argv[1:4]
    ARGS["root"] = os.path.dirname(os.path.abspath(ARGS["corvane"]))
    unittest.main(argv=sys.argv[:1] + sys.argv[4:])
