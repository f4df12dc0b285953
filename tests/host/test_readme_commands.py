#!/usr/bin/env python3
"""The commands the README tells a person to type, typed as it writes them, in a folder of the test's own:
new, resave, show, inspect, publish and preview through ./corvane, make demo's page, and ./corvane edit
opening its window on an Xvfb of the test's own, closing without changes and adding the site's pages."""
import json
import os
import shutil
import signal
import subprocess
import sys
import tempfile
import unittest

ARGS = {}
PNG_SIGNATURE = b"\x89PNG\r\n\x1a\n"


def run(command, timeout=300, env=None):
    return subprocess.run(command, stdout=subprocess.PIPE, stderr=subprocess.PIPE, timeout=timeout, env=env,
                          cwd=ARGS["root"])


def corvane(*args, env=None):
    done = run([os.path.join(ARGS["root"], "corvane"), *args], env=env)
    if done.returncode != 0:
        raise AssertionError(f"./corvane {' '.join(args)} exited {done.returncode}:\n"
                             f"{done.stderr.decode(errors='replace')}")
    return done.stdout


def example(name):
    return os.path.join(ARGS["root"], "examples", name)


def urls_depth_first(items):
    for item in items:
        yield item["m_strURL"]
        yield from urls_depth_first(item["m_SubItems"])


def open_elsewhere(streams):
    """The processes other than this one that hold one of the pipes (by their /proc names), with the stream."""
    holders = []
    for pid in filter(str.isdigit, os.listdir("/proc")):
        if int(pid) == os.getpid():
            continue
        try:
            fds = os.listdir(f"/proc/{pid}/fd")
            for fd in fds:
                target = os.readlink(f"/proc/{pid}/fd/{fd}")
                if target in streams:
                    with open(f"/proc/{pid}/cmdline", "rb") as f:
                        name = f.read().split(b"\0")[0].decode(errors="replace")
                    holders.append(f"{name} (process {pid}) holds the {streams[target]}")
        except OSError:
            continue  # ended meanwhile, or not ours to look into
    return holders


def read(path):
    with open(path, "rb") as f:
        return f.read()


class ReadmeCommands(unittest.TestCase):
    def setUp(self):
        self.folder = tempfile.mkdtemp(prefix="ramulet-readme-")
        self.addCleanup(shutil.rmtree, self.folder, True)

    def path(self, name):
        return os.path.join(self.folder, name)

    def test_new_resave_and_inspect_record(self):
        corvane("new", self.path("new.bin"))
        fresh = json.loads(corvane("inspect", "record", self.path("new.bin")))
        self.assertGreater(len(fresh["m_Items"]), 0, "a fresh tree menu has its sample items")
        corvane("resave", example("menu-record.bin"), self.path("resaved.bin"))
        self.assertEqual(read(self.path("resaved.bin")), read(example("menu-record.bin")),
                         "the example record is stored again byte for byte")

    def test_show_lists_every_item_link_and_the_texts_as_returned(self):
        record = json.loads(corvane("inspect", "record", example("menu-record.bin")))
        urls = json.loads(corvane("show", "urls", "--record", example("menu-record.bin")))
        self.assertEqual(urls, list(urls_depth_first(record["m_Items"])))
        html = corvane("show", "html", "--record", example("menu-record.bin"))
        self.assertIn(b"$ID$", html, "the identifier is left for the host to fill in")
        self.assertIn(b"\r\n", html)

    def test_output_that_cannot_be_written_fails(self):
        # /dev/full takes no byte, as a full disk does: output that was lost is no success.
        # The host in its own words, the module's tool in the system's.
        for words, says in ((["show", "urls"], "cannot write the output: the disk is full\n"),
                            (["inspect", "icons"], "cannot write the output: No space left on device\n")):
            with self.subTest(words=words), open("/dev/full", "wb") as full:
                done = subprocess.run([os.path.join(ARGS["root"], "corvane"), *words], stdout=full,
                                      stderr=subprocess.PIPE, timeout=300, cwd=ARGS["root"])
                self.assertEqual((done.returncode, done.stderr.decode(errors="replace")), (1, says))

    def test_inspect_site_and_icons(self):
        site = json.loads(corvane("inspect", "site", example("site.xml")))
        self.assertEqual(site["name"], "site")
        icons = json.loads(corvane("inspect", "icons"))
        self.assertTrue(all(isinstance(name, str) and isinstance(code, int) for name, code in icons))

    def test_make_demo_page_and_preview(self):
        out = self.path("demo")
        done = run(["make", "-s", "demo-page", f"DEMO_OUT={out}"])
        self.assertEqual(done.returncode, 0, done.stderr.decode(errors="replace"))
        page = read(os.path.join(out, "index.html")).decode("utf-8")
        self.assertTrue(page.startswith("<!DOCTYPE html>"), page[:80])
        self.assertIn('<html lang="de">', page)
        self.assertIn("<title>Café Ramulet</title>", page)
        self.assertEqual(read(os.path.join(out, "files", "preisliste-2024.pdf")), read(example("preisliste-2024.pdf")))
        self.assertEqual(read(os.path.join(out, "preview.png"))[:8], PNG_SIGNATURE)
        corvane("preview", "--out", self.path("menu.png"), "--record", example("menu-record.bin"))
        self.assertEqual(read(self.path("menu.png"))[:8], PNG_SIGNATURE)

    def test_publish_takes_files_from_outside_the_records_folder_only_when_allowed(self):
        os.makedirs(self.path("project"))
        os.makedirs(self.path("elsewhere"))
        record = os.path.join(self.path("project"), "menu.bin")
        shutil.copyfile(example("menu-record.bin"), record)
        shutil.copyfile(example("preisliste-2024.pdf"), os.path.join(self.path("elsewhere"), "preisliste-2024.pdf"))
        urls = json.loads(corvane("show", "urls", "--record", record))
        link = next(i for i, url in enumerate(urls) if url.endswith("preisliste-2024.pdf"))
        publish = [os.path.join(ARGS["root"], "corvane"), "publish", "--out", self.path("site"), "--record", record,
                   "--folder", "pdf|files", "--set-url", f"{link}=file://..\\elsewhere\\preisliste-2024.pdf"]
        refused = run(publish)
        self.assertEqual(refused.returncode, 1, refused.stderr.decode(errors="replace"))
        self.assertIn(b"lies outside the record's folder", refused.stderr)
        self.assertIn(b"--allow-outside-files", refused.stderr)
        self.assertFalse(os.path.exists(self.path("site")))
        allowed = run(publish + ["--allow-outside-files"])
        self.assertEqual(allowed.returncode, 0, allowed.stderr.decode(errors="replace"))
        self.assertIn(b"copied ", allowed.stderr)
        self.assertIn(b" to files\\preisliste-2024.pdf\n", allowed.stderr)
        self.assertEqual(read(os.path.join(self.path("site"), "files", "preisliste-2024.pdf")),
                         read(example("preisliste-2024.pdf")))

    def test_both_streams_close_when_a_command_ends_on_a_fresh_wine_server(self):
        # A script reads both streams until they close. Wine's services, which the first program of a new
        # server starts, live as long as the server: none may hold a command's stream. The prefix is the
        # test's own, so that ending its server touches no other test.
        prefix = self.path("prefix")
        env = dict(os.environ, CORVANE_WINEPREFIX=prefix)
        server_env = dict(os.environ, WINEPREFIX=prefix)
        self.addCleanup(subprocess.run, ["wineserver", "-k"], env=server_env, timeout=60)
        corvane("new", self.path("menu.bin"), env=env)
        command = [os.path.join(ARGS["root"], "corvane"), "show", "css", "--record", self.path("menu.bin")]
        for fresh in (True, False):
            with self.subTest(fresh_server=fresh):
                if fresh:
                    subprocess.run(["wineserver", "-k"], env=server_env, timeout=60)
                    subprocess.run(["wineserver", "-w"], env=server_env, timeout=60)
                command_run = subprocess.Popen(command, cwd=ARGS["root"], env=env, stdout=subprocess.PIPE,
                                               stderr=subprocess.PIPE)
                streams = {f"pipe:[{os.fstat(pipe.fileno()).st_ino}]": name
                           for pipe, name in ((command_run.stdout, "output"), (command_run.stderr, "error output"))}
                command_run.wait(timeout=300)
                self.assertEqual(open_elsewhere(streams), [], "processes that outlive the command hold its streams")
                out, err = command_run.communicate(timeout=60)
                self.assertEqual((command_run.returncode, err), (0, b""))
                self.assertIn(b"{", out)
        # The same as a script runs it, both streams read.
        done = subprocess.run(command, cwd=ARGS["root"], env=env, capture_output=True, timeout=60)
        self.assertEqual(done.returncode, 0, done.stderr.decode(errors="replace"))

    def test_preview_writes_only_under_a_png_name(self):
        done = run([os.path.join(ARGS["root"], "corvane"), "preview", "--out", self.path("menu.jpg")])
        self.assertEqual(done.returncode, 1, done.stderr.decode(errors="replace"))
        self.assertIn(b"does not end in .png", done.stderr)
        self.assertEqual(os.listdir(self.folder), [])

    def edit(self, record, helper):
        """./corvane edit RECORD --site examples/site.xml on an Xvfb of the test's own, driven by a helper program
        of the editor's prefix until the window closes; the helper's output."""
        prefix = os.path.join(ARGS["root"], "build", "windows", "wineprefix-edit")
        xvfb = subprocess.Popen(["Xvfb", "-displayfd", "1", "-screen", "0", "1280x1024x24", "-nolisten", "tcp"],
                                stdout=subprocess.PIPE, stderr=subprocess.DEVNULL)
        self.addCleanup(xvfb.wait, 30)
        self.addCleanup(xvfb.send_signal, signal.SIGTERM)
        self.addCleanup(xvfb.stdout.close)
        display = xvfb.stdout.readline().decode().strip()
        self.assertTrue(display.isdigit(), "Xvfb did not start")
        env = dict(os.environ, DISPLAY=f":{display}")
        env.pop("WINEPREFIX", None)
        # The editor's prefix, as ./corvane edit makes it, ready before the helper starts in it.
        done = run([os.path.join(ARGS["root"], "tools", "wine-prefix.sh"), prefix, "x11-desktop"], env=env)
        self.assertEqual(done.returncode, 0, done.stderr.decode(errors="replace"))
        self.addCleanup(subprocess.run, ["wineserver", "-k"], env=dict(env, WINEPREFIX=prefix), timeout=60)
        editor = subprocess.Popen([os.path.join(ARGS["root"], "corvane"), "edit", record, "--site", example("site.xml")],
                                  cwd=ARGS["root"], env=env, stdout=subprocess.PIPE, stderr=subprocess.PIPE)
        driver = run(["wine", helper], timeout=180,
                     env=dict(env, WINEPREFIX=prefix, WINEDEBUG="-all", WINEDLLOVERRIDES="mscoree,mshtml="))
        try:
            out, err = editor.communicate(timeout=120)
        except subprocess.TimeoutExpired:
            editor.kill()
            out, err = editor.communicate()
            self.fail(f"the editor did not end after its window was closed: {err.decode(errors='replace')}")
        self.assertEqual(driver.returncode, 0, driver.stderr.decode(errors="replace"))
        self.assertEqual(editor.returncode, 0, err.decode(errors="replace"))
        return driver.stdout.decode(errors="replace").strip()

    def test_edit_opens_the_window_and_closes_without_changes(self):
        record = self.path("menu.bin")
        shutil.copyfile(example("menu-record.bin"), record)
        self.assertEqual(self.edit(record, ARGS["close_editor"]), "menu.bin - Corvane",
                         "the window shows the record's name, unchanged")
        self.assertEqual(read(record), read(example("menu-record.bin")))

    def test_edit_adds_the_pages_of_the_site_that_the_menu_does_not_link(self):
        # A fresh menu links none of the example site's pages: Object > Add pages from site... with the top of
        # the menu chosen adds all four after its items, in the site's order, and the rest stays as it was.
        record = self.path("menu.bin")
        corvane("new", record)
        before = json.loads(corvane("inspect", "record", record))
        helper = os.path.join(os.path.dirname(ARGS["close_editor"]), "add_site_pages.exe")
        self.assertEqual(self.edit(record, helper), "menu.bin - Corvane", "the window shows the menu saved")
        after = json.loads(corvane("inspect", "record", record))
        pages = [("Startseite", "index.html"), ("\u00dcber uns", "about.html"), ("Produkte", "products.html"),
                 ("Kontakt", "contact.html")]
        added = [{"m_strText": name, "m_strURL": url, "m_strTarget": "", "m_strReserved": "", "m_strTextCopy": name,
                  "m_bExpanded": 1, "m_SubItems": []} for name, url in pages]
        self.assertEqual(after["m_Items"], before["m_Items"] + added)
        self.assertEqual({k: v for k, v in after.items() if k != "m_Items"},
                         {k: v for k, v in before.items() if k != "m_Items"})

if __name__ == "__main__":
    for name in ("root", "close_editor"):
        ARGS[name] = sys.argv.pop(1)
    unittest.main()
