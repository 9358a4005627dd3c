#!/usr/bin/env python3
"""Keeps the program's state handed in: below the shell, windows and computations take the
state they use as constructor arguments and parameters, and no source file reaches it
through a process-wide accessor (SharedCurrentChart(), ProgramChartContext() ...). Prints
each call found in the listed folders and exits 1 when there is one. The accessor's own
declaration and definition pass (the shell's owner keeps them); comments and strings pass.

Usage: check_state_accessors.py <source root> [folder ...]"""
import os
import re
import sys

import sourcecheck

FOLDERS = ["core", "ui", "drawing", "chartdata", "chart", "wheel", "interp", "horary", "forecast", "synastry",
           "rectify"]
ACCESSOR = re.compile(r"(?<![~\w])(Shared[A-Z]\w*|ProgramChartContext|KeptSolarReturn)\s*\(\s*\)")
# "X& SharedX();" and "X& SharedX() {": a type, then the accessor's name, then the end.
OWN_LINE = re.compile(r"^\s*(?:const\s+)?(?P<type>[\w:]+(?:<[^;{}()]*>)?)\s*[&*]?\s*"
                      r"(?:Shared[A-Z]\w*|ProgramChartContext|KeptSolarReturn)\s*\(\s*\)\s*(?:;|\{|$)")
STATEMENT_WORDS = {"return", "co_return", "throw", "else", "case", "delete"}
TOKENS = re.compile(r'R"(\w*)\((?:.|\n)*?\)\1"|"(?:\\.|[^"\\\n])*"|//[^\n]*|/\*(?:.|\n)*?\*/|\'(?:\\.|[^\'\\\n])*\'')


def code_only(text):
    """The text with comments and string and character literals blanked, lines kept."""
    return TOKENS.sub(lambda m: re.sub(r"[^\n]", " ", m.group(0)), text)


def calls(root, folders):
    found = []
    for folder in folders:
        for dirpath, dirs, names in os.walk(os.path.join(root, folder)):
            dirs.sort()
            for name in sorted(names):
                if not name.endswith((".cpp", ".h")):
                    continue
                path = os.path.join(dirpath, name)
                rel = os.path.relpath(path, root).replace(os.sep, "/")
                with open(path, encoding="utf-8", errors="replace") as f:
                    lines = code_only(f.read()).split("\n")
                for number, line in enumerate(lines, 1):
                    own = OWN_LINE.match(line)
                    if own and own.group("type") not in STATEMENT_WORDS:
                        continue
                    for m in ACCESSOR.finditer(line):
                        found.append(f"{rel}:{number}: {m.group(1)}()")
    return found


if __name__ == "__main__":
    sys.exit(sourcecheck.run(calls, FOLDERS,
        "call(s) of a process-wide state accessor below the shell: take the state "
        "as a constructor argument or a parameter, and let the shell pass it",
        "no process-wide state accessor called below the shell"))
