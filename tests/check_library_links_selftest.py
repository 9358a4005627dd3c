#!/usr/bin/env python3
"""The library-link check, run on planted folders: an include of a library that is not
linked, directly or through another, is caught with its file and line, in a source and in
a test; a link that no source includes is caught; the windows of a folder (ui/) count as a
library of their own, a nested folder (forecast/month) as itself, the window kit ui/ and the
shell as whole libraries; includes reached through links, of a library's own headers, of
test helpers and of headers outside the folders pass.

Usage: check_library_links_selftest.py <check script>"""
import sys

from plantedtree import run_on_planted

CHECK = sys.argv[1]
# The links of a small layout: a drawing kit and two forecasts beside each other above it.
LINKS = ["core=", "ui=core", "drawing=core", "drawing/ui=drawing,ui", "chart=core",
         "forecast/longterm=chart,drawing", "forecast/longterm/ui=forecast/longterm,drawing/ui",
         "forecast/month=forecast/longterm", "synastry=chart,drawing",
         "app=forecast/month,forecast/longterm/ui,synastry"]
# A tree in which every link is used and every include linked.
CLEAN = {
    "ui/box.cpp": '#include "core/text.h"\n',
    "drawing/sheet.cpp": '#include "drawing/sheet.h"\n#include "core/text.h"\n#include <QColor>\n',
    "drawing/ui/saving.cpp": '#include "drawing/sheet.h"\n#include "ui/box.h"\n',
    "chart/rows.cpp": '#include "core/text.h"\n',
    "forecast/longterm/page.cpp": '#include "chart/rows.h"\n#include "drawing/sheet.h"\n',
    "forecast/longterm/ui/window.cpp": '#include "forecast/longterm/page.h"\n#include "drawing/ui/saving.h"\n',
    "forecast/month/day.cpp": '#include "forecast/longterm/page.h"\n#include "chart/rows.h"\n'
                              '#include "drawing/sheet.h"\n',
    "synastry/sheet.cpp": '#include "chart/rows.h"\n#include "drawing/sheet.h"\n',
    "app/shell.cpp": '#include "forecast/month/day.h"\n#include "synastry/sheet.h"\n'
                     '#include "forecast/longterm/ui/window.h"\n',
    "tests/synastry/sheet_test.cpp": '#include "synastry/sheet.h"\n#include "tests/drawing/recording.h"\n'
                                     '#include <gtest/gtest.h>\n',
}

CASES = [
    # (status wanted, files planted over the clean tree, lines the output must hold[, the
    # links of test programs])
    (0, {}, []),
    # A sibling not linked: synastry reaching the month forecast.
    (1, {"synastry/arcs.cpp": '#include "core/text.h"\n\n#include "forecast/month/day.h"\n'},
     ["synastry/arcs.cpp:3: includes forecast/month/day.h, but synastry does not link forecast/month"]),
    # A computation reaching the windows of its own folder, which it does not link.
    (1, {"forecast/longterm/run.cpp": '#include "forecast/longterm/ui/window.h"\n'},
     ["forecast/longterm/run.cpp:1: includes forecast/longterm/ui/window.h, but forecast/longterm "
      "does not link forecast/longterm/ui"]),
    # The tests of a folder's windows are held to the windows' links, its other tests to
    # the computation's.
    (1, {"tests/forecast/longterm/ui/window_test.cpp": '#include "drawing/ui/saving.h"\n',
         "tests/forecast/longterm/page_test.cpp": '#include "drawing/sheet.h"\n#include "drawing/ui/saving.h"\n'},
     ["tests/forecast/longterm/page_test.cpp:2: includes drawing/ui/saving.h, but the test program of "
      "forecast/longterm does not link drawing/ui"]),
    # A test is held to the links of its folder's library.
    (1, {"tests/synastry/sheet_test.cpp": '#include "synastry/sheet.h"\n#include "forecast/longterm/page.h"\n'},
     ["tests/synastry/sheet_test.cpp:2: includes forecast/longterm/page.h, but the test program of "
      "synastry does not link forecast/longterm"]),
    # A test program that links more than its folder's library: its tests may include that
    # too, the folder's sources may not.
    (1, {"tests/synastry/sheet_test.cpp": '#include "synastry/sheet.h"\n#include "forecast/longterm/page.h"\n',
         "synastry/click.cpp": '#include "forecast/longterm/page.h"\n'},
     ["synastry/click.cpp:1: includes forecast/longterm/page.h, but synastry does not link forecast/longterm"],
     ["tests/synastry=synastry,forecast/month"]),
    (0, {"tests/synastry/sheet_test.cpp": '#include "synastry/sheet.h"\n#include "forecast/longterm/page.h"\n'},
     [], ["tests/synastry=synastry,forecast/month"]),
    # Links nothing includes: the drawing kit by the month forecast's computation, which has
    # its sheets from the long-term one; a test's include does not count as a use.
    (1, {"forecast/month/day.cpp": '#include "chart/rows.h"\n',
         "tests/forecast/month/day_test.cpp": '#include "forecast/longterm/page.h"\n'},
     ["forecast/month links forecast/longterm, but includes no header of it"]),
    # A use through the window kit's own folder name (ui/) is the kit's, not a folder's windows.
    (1, {"drawing/ui/saving.cpp": '#include "drawing/sheet.h"\n'},
     ["drawing/ui links ui, but includes no header of it"]),
]

failures = 0
for status, planted, wanted, *test_links in CASES:
    run = run_on_planted(CHECK, {**CLEAN, **planted}, LINKS + (test_links[0] if test_links else []))
    missing = [line for line in wanted if line not in run.stdout]
    if run.returncode != status or missing:
        failures += 1
        print(f"planted {sorted(planted)}: status {run.returncode}, wanted {status}; missing {missing}")
        print(run.stdout)
sys.exit(1 if failures else 0)
