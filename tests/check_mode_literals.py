#!/usr/bin/env python3
"""Keeps the chart kinds typed: inside the program a chart kind is a ChartKind, and only the
files that name the kinds' settings files spell a kind as "X" and its letter ("XR" the natal
chart's orbs). Prints each string literal "X" + a kind letter found elsewhere and exits 1
when there is one. "XI" is also the numeral of the eleventh house: beside another house
label literal on its line ("XII", "MC" ...) it passes.

Usage: check_mode_literals.py <source root> [folder ...]"""
import re
import sys

import sourcecheck

FOLDERS = ["app", "chart", "chartdata", "core", "drawing", "forecast", "horary", "interp", "rectify",
           "synastry", "ui", "wheel"]
# The file-format edge: the kinds' file names, and the orb sets of the orbs window by file.
EDGE = {"chart/kindfiles.cpp", "chart/orbsets.cpp"}
KIND_LETTERS = "ARDEHIOSUCV"
MODE = re.compile(r"X[" + KIND_LETTERS + r"]")
HOUSE_LABELS = {"I", "II", "III", "IV", "V", "VI", "VII", "VIII", "IX", "X", "XII", "MC", "IC"}
TOKENS = re.compile(r'R"(\w*)\((?:.|\n)*?\)\1"|"((?:\\.|[^"\\\n])*)"|//[^\n]*|/\*(?:.|\n)*?\*/|\'(?:\\.|[^\'\\\n])*\'')


def literals(text):
    """(line number, text) of each ordinary string literal, comments and raw strings left out."""
    for m in TOKENS.finditer(text):
        if m.group(0).startswith('"'):
            yield text.count("\n", 0, m.start()) + 1, m.group(2)


def faults(root, folders):
    found = []
    for rel, text in sourcecheck.source_files(root, folders, EDGE):
        by_line = {}
        for line, value in literals(text):
            by_line.setdefault(line, []).append(value)
        for line, values in sorted(by_line.items()):
            for value in values:
                if not MODE.fullmatch(value):
                    continue
                if value == "XI" and HOUSE_LABELS.intersection(values):
                    continue
                found.append(f'{rel}:{line}: "{value}"')
    return found


if __name__ == "__main__":
    sys.exit(sourcecheck.run(faults, FOLDERS,
        "chart-kind literal(s) outside the file-name edge: use ChartKind "
        "(and KindFileName in chart/kindfiles.h for a file's name)",
        "no chart-kind literal outside the file-name edge"))
