#!/usr/bin/env python3
"""The benchmarks' budget check (tools/bench/check_budgets.py) on planted figures and planted
benchmark programs: a figure beyond twice its budget, a missing, unmeasured or unbudgeted
figure, a benchmark that exits with a failure or runs past its time fail the check, and the
failure names the reason; a figure within twice its budget passes (over the budget, as a
warning). Every budget belongs to a benchmark of tools/bench.

Usage: check_budgets_selftest.py <check script>"""
import importlib.util
import os
import stat
import sys
import tempfile
from pathlib import Path

module_source = importlib.util.spec_from_file_location("check_budgets", sys.argv[1])
check = importlib.util.module_from_spec(module_source)
module_source.loader.exec_module(check)

B = check.Budget
BUDGETS = [B("a", "ratio_a", 2.0, "a"), B("b", "ratio_b", 3.0, "b")]
CASES = [
    # (figures, failures wanted, warnings wanted, words the failure must hold)
    ({"ratio_a": 1.9, "ratio_b": 3.0}, 0, 0, ""),
    ({"ratio_a": 3.9, "ratio_b": 1.0}, 0, 1, ""),
    ({"ratio_a": 4.1, "ratio_b": 1.0}, 1, 0, "ratio_a = 4.10, beyond twice its budget 2"),
    ({"ratio_a": 23.5, "ratio_b": 38.0}, 2, 0, "ratio_b = 38.00"),
    ({"ratio_a": 1.0}, 1, 0, "ratio_b was not printed"),
    ({"ratio_a": float("nan"), "ratio_b": 1.0}, 1, 0, "nothing was measured"),
    ({"ratio_a": 1.0, "ratio_b": 1.0, "ratio_c": 1.0}, 1, 0, "ratio_c has no budget"),
]

failures = 0


def expect(what, holds, detail):
    global failures
    if not holds:
        print(f"FAILED: {what}: {detail}")
        failures += 1


for figures, wanted_failures, wanted_warnings, words in CASES:
    got, warned = check.judge(figures, BUDGETS)
    expect(f"figures {figures}", len(got) == wanted_failures and len(warned) == wanted_warnings
           and (not words or any(words in f for f in got)), f"failures {got}, warnings {warned}")

expect("figure lines", check.read_figures("x 1\nfigure a_b 2.5\n  figure c 0.1000\nfigure d nan?\n")
       .keys() == {"a_b", "c", "d"}, "not every figure line was read")

names = set(check.benchmark_names())
for b in check.BUDGETS:
    expect(f"budget {b.figure}", b.bench in names, f"no benchmark tools/bench/{b.bench}.cpp prints it")
expect("the chart budgets", {(b.figure, b.limit) for b in check.BUDGETS} >=
       {("chart_to_library", 2.0), ("chart_read_to_library", 3.0)}, "the chart's budgets are not 2 and 3")

# Planted benchmark programs.
with tempfile.TemporaryDirectory() as folder:
    build = Path(folder)
    (build / "tools").mkdir()

    def plant(name, body):
        program = build / "tools" / f"bench_{name}"
        program.write_text("#!/bin/sh\n" + body + "\n")
        program.chmod(program.stat().st_mode | stat.S_IXUSR)

    plant("ok", 'echo "figure ratio_a 1.5"')
    plant("refused", 'echo "bench_refused: FAILED: the archive was refused" >&2; exit 1')
    plant("slow", "sleep 5")
    figures, failure, _ = check.run_one(build, "ok", [])
    expect("a run that holds", failure is None and figures == {"ratio_a": 1.5}, f"{failure} {figures}")
    _, failure, _ = check.run_one(build, "refused", [])
    expect("a run that failed", failure and "exit status 1" in failure and "the archive was refused" in failure,
           str(failure))
    _, failure, _ = check.run_one(build, "missing", [])
    expect("a benchmark not built", failure and "not built" in failure, str(failure))
    check.TIME_LIMIT = 1
    _, failure, _ = check.run_one(build, "slow", [])
    expect("a run past its time", failure and "still running" in failure, str(failure))

if not failures:
    print("the budget check fails each planted fault and passes figures within twice their budget")
sys.exit(1 if failures else 0)
