#!/usr/bin/env python3
"""Builds the help document: the HTML source with its pictures, printed to PDF by headless Chromium.

The pictures are the screenshots the tests keep, found by name in the pictures folder. A figure whose
picture is not there yet is left out with a warning (no placeholder is printed), so the document always
builds; the help document test fails until every picture the source names is in it.
"""
import argparse
import os
import re
import shutil
import subprocess
import sys
import tempfile

FIGURE = re.compile(r'<figure>\s*<img src="([^"/]+)"[^>]*>.*?</figure>\s*', re.S)


def pictures_named(html):
    return FIGURE.findall(html)


def with_pictures(html, pictures, staging):
    def place(match):
        name = match.group(1)
        found = os.path.join(pictures, name)
        if not os.path.isfile(found):
            print(f"build-help: {name} is not in {pictures} yet; its figure is left out", file=sys.stderr)
            return ""
        shutil.copyfile(found, os.path.join(staging, name))
        return match.group(0)
    return FIGURE.sub(place, html)


def up_to_date(out, inputs):
    if not os.path.isfile(out):
        return False
    built = os.path.getmtime(out)
    return all(os.path.getmtime(path) <= built for path in inputs if os.path.isfile(path))


def print_pdf(page, out, work):
    command = ["chromium", "--headless", "--disable-gpu", "--no-first-run", "--disable-background-networking",
               "--disable-component-update", "--disable-sync", "--no-pdf-header-footer",
               "--generate-pdf-document-outline", f"--user-data-dir={work}", f"--print-to-pdf={out}",
               "file://" + page]
    # Chromium's sandbox cannot run as root; anyone else keeps it.
    if os.geteuid() == 0:
        command.insert(1, "--no-sandbox")
    run = subprocess.run(command, stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True, timeout=180)
    if run.returncode != 0 or not os.path.isfile(out):
        sys.exit(f"build-help: chromium could not print {page}:\n{run.stdout}")


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("--source", required=True, help="the HTML source")
    parser.add_argument("--pictures", required=True, help="the folder of the screenshots the tests keep")
    parser.add_argument("--out", required=True, help="the PDF to write")
    parser.add_argument("--force", action="store_true", help="print even when the document is newer than its inputs")
    args = parser.parse_args()

    with open(args.source, encoding="utf-8") as f:
        html = f.read()
    names = pictures_named(html)
    inputs = [args.source, __file__] + [os.path.join(args.pictures, name) for name in names]
    if not args.force and up_to_date(args.out, inputs):
        return
    os.makedirs(os.path.dirname(os.path.abspath(args.out)), exist_ok=True)
    with tempfile.TemporaryDirectory(prefix="ramulet-help-") as work:
        staging = os.path.join(work, "page")
        os.mkdir(staging)
        page = os.path.join(staging, "Ramulet.html")
        with open(page, "w", encoding="utf-8") as f:
            f.write(with_pictures(html, args.pictures, staging))
        printed = os.path.join(work, "Ramulet.pdf")
        print_pdf(page, printed, os.path.join(work, "profile"))
        # Written beside, then moved in: a failed print leaves the document that was there.
        shutil.copyfile(printed, args.out + ".new")
        os.replace(args.out + ".new", args.out)


if __name__ == "__main__":
    main()
