#!/usr/bin/env python3
"""Keeps the naming of free functions: a function a header declares is PascalCase
(`ReadHousesFile`); a helper that lives in one .cpp file only is camelCase (`cellText`),
as methods are. Reads the declarations with universal-ctags; prints each name that breaks
the rule and exits 1 when there is one.

Usage: check_function_names.py <source root> [folder ...]"""
import collections
import os
import re
import subprocess
import sys

FOLDERS = ["app", "chart", "chartdata", "core", "forecast", "horary", "interp", "rectify",
           "synastry", "ui", "wheel", "tests", "tools", "main.cpp"]
# Names whose spelling a library or the language fixes.
FIXED = {"main", "qHash", "begin", "end", "swap", "PrintTo", "LLVMFuzzerTestOneInput"}
LITERALS = re.compile(r'R"(\w*)\((?:.|\n)*?\)\1"|"(?:\\.|[^"\\\n])*"|//[^\n]*|/\*(?:.|\n)*?\*/')
WORD = re.compile(r"[A-Za-z_]\w*")


def free_functions(root, folders):
    """(name -> headers declaring it, name -> .cpp files defining it) for namespace-scope functions."""
    present = [f for f in folders if os.path.exists(os.path.join(root, f))]
    tags = subprocess.run(["ctags", "-R", "--languages=C++", "--kinds-C++=+p-v", "--fields=+KsZn",
                           "--extras=-q", "-f", "-"] + present,
                          cwd=root, capture_output=True, text=True, check=True).stdout
    headers, sources = collections.defaultdict(set), collections.defaultdict(set)
    for line in tags.splitlines():
        if line.startswith("!"):
            continue
        t = line.split("\t")
        name, path, kind = t[0], t[1], t[3] if len(t) > 3 else ""
        scope = dict(x.split(":", 1) for x in t[4:] if ":" in x).get("scope", "")
        if kind not in ("function", "prototype") or scope.startswith(("class:", "struct:", "union:")):
            continue
        if name in FIXED or name.startswith("operator") or re.fullmatch(r"[A-Z0-9_]+", name):
            continue  # macros such as TEST_F read as functions
        (headers if path.endswith(".h") else sources)[name].add(path)
    return headers, sources


def words_by_file(root, paths):
    out = {}
    for p in paths:
        with open(os.path.join(root, p), encoding="utf-8", errors="replace") as f:
            out[p] = set(WORD.findall(LITERALS.sub(" ", f.read())))
    return out


def main():
    root = sys.argv[1]
    folders = sys.argv[2:] or FOLDERS
    headers, sources = free_functions(root, folders)
    problems = [f"{sorted(paths)[0]}: {name} is declared in a header and must be PascalCase"
                for name, paths in headers.items() if name[0].islower()]
    candidates = {n: p for n, p in sources.items() if n not in headers and n[0].isupper()}
    if candidates:
        files = subprocess.run(["git", "ls-files", "*.cpp", "*.h"], cwd=root, capture_output=True,
                               text=True).stdout.split()
        if not files:  # not a checkout: every C++ file below the folders
            files = [os.path.relpath(os.path.join(d, f), root)
                     for folder in folders for d, _, fs in os.walk(os.path.join(root, folder))
                     for f in fs if f.endswith((".cpp", ".h"))]
        words = words_by_file(root, files)
        for name, paths in candidates.items():
            # a function another file declares or names for itself is not local to its file
            if len(paths) == 1 and not any(name in w for f, w in words.items() if f not in paths):
                problems.append(f"{sorted(paths)[0]}: {name} lives in this file only and must be camelCase")
    for p in sorted(problems):
        print(p)
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
