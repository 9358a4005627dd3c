#!/usr/bin/env python3
"""Keeps what an archive record is typed: the kind byte of a record (column 91 of an archive
line) is read into a RecordKind where the line is read and written back where the line is
written, and everything else asks the type (SexOf, OpenedKindOf ...). Prints, outside that
file edge, each comparison or case label with a record's Cyrillic kind byte ('М' 0xCC,
'Ж' 0xC6, 'Х' 0xD5), each call of the byte's reader or writer, and each char-typed field,
parameter or variable named as a record kind or a sex; exits 1 when there is one. The 'Ж'/'М'
line prefixes of the text files are a file edge of their own.

Usage: check_kind_letters.py <source root> [folder ...]"""
import re
import sys

import sourcecheck

FOLDERS = ["app", "chart", "chartdata", "core", "drawing", "forecast", "horary", "interp", "rectify",
           "synastry", "ui", "wheel"]
# The archive line's reader and writer, its lists, the catalogue of record kinds, and the
# readers of the texts' 'Ж'/'М' lines.
EDGE = {"chartdata/archive.cpp", "chartdata/archivelist.cpp", "chartdata/recordkind.h",
        "interp/interpretationtexts.cpp", "interp/forecasttexts.cpp"}
BYTE = r"'\\x(?:[cC][cC]|[cC]6|[dD]5)'"
FAULTS = [
    (re.compile(r"[=!]=\s*" + BYTE + "|" + BYTE + r"\s*[=!]=|\bcase\s+" + BYTE), "a record's kind byte compared"),
    (re.compile(r"\b(?:RecordKindOfByte|ByteOfRecordKind)\s*\("), "the kind byte read or written"),
    (re.compile(r"\bchar\s+(?:sex|sexLetter|\w*Sex|\w*SexLetter|kindLetter|recordKind|\w*RecordKind)_?\b(?!\s*\()"),
     "a record kind or sex held as a char"),
]
COMMENTS = re.compile(r"//[^\n]*|/\*(?:.|\n)*?\*/|\"(?:\\.|[^\"\\\n])*\"")


def blanked(text):
    """The text with comments and string literals blanked, line breaks kept."""
    return COMMENTS.sub(lambda m: re.sub(r"[^\n]", " ", m.group(0)), text)


def faults(root, folders):
    found = []
    for rel, text in sourcecheck.source_files(root, folders, EDGE):
        for number, line in enumerate(blanked(text).split("\n"), 1):
            for pattern, what in FAULTS:
                if pattern.search(line):
                    found.append(f"{rel}:{number}: {what}: {line.strip()}")
    return found


if __name__ == "__main__":
    sys.exit(sourcecheck.run(faults, FOLDERS,
        "record kind letter(s) outside the archive line's edge: use RecordKind "
        "(chartdata/recordkind.h) and ChartSex",
        "no record kind letter outside the archive line's edge"))
