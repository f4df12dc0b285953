#!/usr/bin/env python3
"""Fails when a quoted include points against the folders' order:
host and inspect -> extension -> ui -> output, preview, site -> model -> shared -> platform.
The reference host knows only the class library, what it shares with the module (shared/) and its own
declaration of the module's interface.
Tests, benchmarks and fuzzers may include anything; nothing else includes them.
Also fails when a folder defines a free function that a lower folder's header declares: the lower
folder's code could then call upward without including anything above it."""
import os
import re
import sys

# Folder -> the folders its files may include (its own folder is always allowed).
ALLOWED = {
    "platform": [],
    "resources": ["platform"],
    # What the host, the module and its tool share (the record's format, the rules each side follows alike).
    "shared": ["platform"],
    "model": ["platform", "shared"],
    "site": ["platform", "shared"],
    "output": ["platform", "shared", "model"],
    "preview": ["platform", "shared", "model", "resources"],
    "ui": ["platform", "shared", "model", "site", "output", "preview", "resources"],
    "extension": ["platform", "shared", "model", "site", "output", "preview", "ui", "resources"],
    "host": ["platform", "shared"],
    "inspect": ["platform", "shared", "model", "site", "output", "preview", "extension"],
}
UNCHECKED = {"tests", "bench", "fuzz"}
INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"', re.MULTILINE)
# A free function declared at the start of a line: return type words, the name, its parameters, ";".
DECLARATION = re.compile(r'^(?:[A-Za-z_][\w<>,]*[\s*&]+)+([A-Za-z_]\w*)\s*\([^;{}]*\)\s*;', re.MULTILINE)
# A free function defined at the start of a line (no class name before it), its body on a later line.
DEFINITION = re.compile(r'^(?:[A-Za-z_][\w<>,]*[\s*&]+)+([A-Za-z_]\w*)\s*\([^;{}]*\)\s*(?:\{|\n\{)', re.MULTILINE)


def top(path):
    return path.split("/", 1)[0]


def resolve(root, source, name):
    # A name is looked up beside the including file first, then from the top of the tree.
    beside = os.path.normpath(os.path.join(os.path.dirname(source), name))
    if os.path.exists(os.path.join(root, beside)):
        return beside.replace(os.sep, "/")
    return name


def main():
    root = os.path.abspath(sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), ".."))
    wrong = []
    for folder in ALLOWED:
        for base, _, files in os.walk(os.path.join(root, folder)):
            for file in sorted(files):
                if not file.endswith((".h", ".cpp", ".rc")):
                    continue
                source = os.path.relpath(os.path.join(base, file), root).replace(os.sep, "/")
                with open(os.path.join(root, source), encoding="utf-8", errors="replace") as f:
                    text = f.read()
                for name in INCLUDE.findall(text):
                    target = top(resolve(root, source, name))
                    if "/" not in resolve(root, source, name) or target == folder:
                        continue
                    if target not in ALLOWED[folder]:
                        wrong.append(f"{source}: includes {name}")
                    elif source.endswith(".cpp") and name.endswith(".h"):
                        with open(os.path.join(root, resolve(root, source, name)), encoding="utf-8", errors="replace") as h:
                            declared = set(DECLARATION.findall(h.read()))
                        for defined in sorted(declared & set(DEFINITION.findall(text))):
                            wrong.append(f"{source}: defines {defined}, which {name} declares below it")
    for line in wrong:
        print(line)
    if wrong:
        print(f"{len(wrong)} include(s) or definition(s) point against the folders' order (see tools/check-includes.py)")
    return 1 if wrong else 0


if __name__ == "__main__":
    sys.exit(main())
