"""Writes the help topics of data/HELP from their UTF-8 sources in src/.

A source holds one paragraph per line; the first line is the topic title (also
the file name, HELP/<title>.rtf; the heading leaves out a one-letter suffix " - X" that
keeps file names apart); a line starting with '## ' is a heading;
empty lines separate nothing and are skipped.  The RTF is the subset the
program's own writer produces: Windows-1251, \\ansicpg1251, one paragraph per
line, CR LF."""

import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(os.path.dirname(HERE))
OUT = os.path.join(ROOT, "data", "HELP")


def escape(text):
    out = []
    for ch in text:
        if ch in "\\{}":
            out.append("\\" + ch)
        else:
            b = ch.encode("cp1251")
            out.append(ch if b[0] < 0x80 else "\\'%02x" % b[0])
    return "".join(out)


def paragraph(text, bold=False, centre=False, size=22):
    head = "\\pard\\plain" + ("\\qc" if centre else "") + "\\f0\\fs22\\cf1 "
    look = ("\\b" if bold else "") + ("" if size == 22 else "\\fs%d" % size)
    return head + "{" + (look + " " if look else "") + escape(text) + "}\\par\r\n"


def heading_of(title):
    """The title as shown: without the suffix " - X" that keeps file names apart
    ("Порядок работы - H" is headed "Порядок работы"), as the viewer's caption."""
    head, dash, suffix = title.rpartition(" - ")
    return head if dash and len(suffix) == 1 else title


def topic(lines):
    title = lines[0]
    body = [paragraph(heading_of(title), bold=True, centre=True, size=28)]
    for line in lines[1:]:
        if line.startswith("## "):
            body.append(paragraph(line[3:], bold=True))
        else:
            body.append(paragraph(line))
    head = ("{\\rtf1\\ansi\\ansicpg1251\\deff0\\deflang1049{\\fonttbl"
            "{\\f0\\fnil\\fcharset204 Times New Roman;}}"
            "{\\colortbl;\\red0\\green0\\blue0;}\r\n")
    return title, head + "".join(body) + "}\r\n"


def main():
    os.makedirs(OUT, exist_ok=True)
    for name in sorted(os.listdir(os.path.join(HERE, "src"))):
        with open(os.path.join(HERE, "src", name), encoding="utf-8") as f:
            lines = [l.strip() for l in f if l.strip()]
        title, rtf = topic(lines)
        with open(os.path.join(OUT, title + ".rtf"), "wb") as f:
            f.write(rtf.encode("cp1251"))
        print("HELP/%s.rtf" % title)


if __name__ == "__main__":
    sys.exit(main())
