#!/usr/bin/env python3
"""Keeps the naming of functions: a free function a header declares is PascalCase
(`ReadHousesFile`); a helper that lives in one .cpp file only is camelCase (`cellText`),
and so is every method (`applyButton`). Neither has an underscore. Names another code base
fixes stay as they are: constructors and destructors, operators, a method that overrides
a base (Qt's `paintEvent`, googletest's `SetUp`) and googletest's fixture hooks. Reads the
declarations with universal-ctags; prints each name that breaks the rule and exits 1 when
there is one.

Usage: check_function_names.py <source root> [folder ...]"""
import collections
import os
import re
import subprocess
import sys

FOLDERS = ["app", "chart", "chartdata", "core", "drawing", "forecast", "horary", "interp", "rectify",
           "synastry", "ui", "wheel", "tests", "tools", "main.cpp"]
# Names whose spelling a library or the language fixes (swi_nutation: the ephemeris library's
# own, which a test takes in the library's stead to count its calls).
FIXED = {"main", "qHash", "begin", "end", "swap", "PrintTo", "LLVMFuzzerTestOneInput", "swi_nutation"}
# The hooks googletest calls on a fixture, which may be written without `override`.
TEST_HOOKS = {"SetUp", "TearDown", "TestBody", "SetUpTestSuite", "TearDownTestSuite", "SetUpTestCase",
              "TearDownTestCase"}
PASCAL = re.compile(r"[A-Z][A-Za-z0-9]*")
CAMEL = re.compile(r"[a-z][A-Za-z0-9]*")
CLASS_SCOPES = ("class:", "struct:", "union:")
TYPE_KINDS = {"class", "struct", "union", "enum", "typedef"}
LITERALS = re.compile(r'R"(\w*)\((?:.|\n)*?\)\1"|"(?:\\.|[^"\\\n])*"|//[^\n]*|/\*(?:.|\n)*?\*/')
WORD = re.compile(r"[A-Za-z_]\w*")


def read_tags(root, folders):
    """The declarations below the folders: one dict a tag (name, path, kind, scope, typeref,
    properties)."""
    present = [f for f in folders if os.path.exists(os.path.join(root, f))]
    tags = subprocess.run(["ctags", "-R", "--languages=C++", "--kinds-C++=+p-v", "--fields=+KsZnt",
                           "--fields-C++=+{properties}", "--extras=-q", "-f", "-"] + present,
                          cwd=root, capture_output=True, text=True, check=True).stdout
    out = []
    for line in tags.splitlines():
        if line.startswith("!"):
            continue
        t = line.split("\t")
        fields = dict(x.split(":", 1) for x in t[4:] if ":" in x)
        out.append({"name": t[0], "path": t[1], "kind": t[3] if len(t) > 3 else "",
                    "scope": fields.get("scope", ""), "typeref": fields.get("typeref", ""),
                    "properties": fields.get("properties", "").split(",")})
    return out


def free_functions(tags):
    """(name -> headers declaring it, name -> .cpp files defining it) for namespace-scope functions."""
    headers, sources = collections.defaultdict(set), collections.defaultdict(set)
    for t in tags:
        name = t["name"]
        if t["kind"] not in ("function", "prototype") or t["scope"].startswith(CLASS_SCOPES):
            continue
        if name.startswith("__anon"):
            continue  # a lambda
        if name in FIXED or name.startswith("operator") or re.fullmatch(r"[A-Z0-9_]+", name):
            continue  # macros such as TEST_F read as functions
        (headers if t["path"].endswith(".h") else sources)[name].add(t["path"])
    return headers, sources


def misnamed_methods(tags):
    """Problems of the methods whose name is not camelCase, one per class and name."""
    types = {t["name"] for t in tags if t["kind"] in TYPE_KINDS}
    methods = [t for t in tags if t["kind"] in ("function", "prototype") and t["scope"].startswith(CLASS_SCOPES)]
    # A method one declaration marks `override` is named by its base, in Qt or googletest.
    overrides = {(t["scope"], t["name"]) for t in methods if "override" in t["properties"]}
    found = collections.defaultdict(set)
    for t in methods:
        name, owner = t["name"], t["scope"].split(":", 1)[1].split("::")[-1]
        if name == owner or name.startswith(("~", "operator")) or name in TEST_HOOKS:
            continue
        if not t["typeref"] and name in types:
            continue  # a constructor of a class template written through an alias of it
        if (t["scope"], name) in overrides or CAMEL.fullmatch(name):
            continue
        found[(owner, name)].add(t["path"])
    return [f"{sorted(paths)[0]}: {owner}::{name} is a method and must be camelCase"
            for (owner, name), paths in found.items()]


def words_by_file(root, paths):
    out = {}
    for p in paths:
        with open(os.path.join(root, p), encoding="utf-8", errors="replace") as f:
            out[p] = set(WORD.findall(LITERALS.sub(" ", f.read())))
    return out


def main():
    root = sys.argv[1]
    folders = sys.argv[2:] or FOLDERS
    tags = read_tags(root, folders)
    headers, sources = free_functions(tags)
    problems = [f"{sorted(paths)[0]}: {name} is declared in a header and must be PascalCase"
                for name, paths in headers.items() if not PASCAL.fullmatch(name)]
    problems += [f"{sorted(paths)[0]}: {name} lives in a .cpp file and must be camelCase"
                 for name, paths in sources.items() if name not in headers and "_" in name]
    problems += misnamed_methods(tags)
    candidates = {n: p for n, p in sources.items() if n not in headers and PASCAL.fullmatch(n)}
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
