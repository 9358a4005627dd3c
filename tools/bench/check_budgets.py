#!/usr/bin/env python3
"""Runs every benchmark in its short mode and holds the budgeted figures.

    python3 tools/bench/check_budgets.py [build folder] [--only NAME ...]

Each program build/tools/bench_<name> (one per tools/bench/<name>.cpp) runs from the source
tree with --short and QT_QPA_PLATFORM=offscreen. A run fails the check when it exits with
another status than 0 (a benchmark that cannot run names why on stderr and exits with 1),
takes longer than its time limit, or leaves out a budgeted figure. The figures are the lines

    figure <name> <value>

that a benchmark prints: ratios of two times measured in the same run (the chart against
the bare library calls, the planetary hour against one library position call, a wait from
the command against its computation alone), so that they hold on a slower or busier
machine. A figure beyond twice its budget fails the check, so that machine noise cannot
fail it and a regression of several times cannot land; a figure over its budget but within
twice it is named as a warning. A figure without a budget fails too: each gets one here.
Exit status 0 when everything holds, 1 otherwise.
"""
import os
import re
import subprocess
import sys
import time
from dataclasses import dataclass
from pathlib import Path

ROOT = Path(__file__).resolve().parents[2]


@dataclass(frozen=True)
class Budget:
    bench: str  # the benchmark that prints it
    figure: str
    limit: float
    what: str


# The budgets: the most a figure may be. The check fails beyond twice the limit.
BUDGETS = [
    Budget("chartcompute", "chart_to_library", 2.0, "whole chart and wheel layout against the bare library calls of its bodies and houses"),
    Budget("chartcompute", "chart_read_to_library", 3.0, "the same with every planet-table row and the lunar day read"),
    # 20 us of library time: about five calls of the Sun's position at 4.3 us each (this
    # machine, unloaded).
    Budget("sunrise", "planetary_hour_to_position_call", 5.0, "the planetary hour of a chart, in library position calls of the Sun"),
    Budget("positions", "positions_to_library", 1.5, "a chart's bodies and cusps through the core's routines against the bare library calls"),
    Budget("user_waits", "redraw_command_to_computation", 1.5, "the redraw after a house-system command, from the click, against its computation and drawing alone"),
    Budget("user_waits", "longterm_command_to_computation", 1.5, "the five-year long-term forecast from \"Применить\" against its computation alone"),
    Budget("user_waits", "month_command_to_computation", 2.0, "the month page from the run's start (the page drawn as well) against its computation alone"),
    Budget("user_waits", "calendar_command_to_computation", 1.5, "the year calendar from \"Применить\" against its computation alone"),
    Budget("user_waits", "selection_command_to_computation", 2.0, "the archive selection from the button (the list of charts found filled) against the selection alone"),
]

# Extra runs of a benchmark with arguments of its own, beside its plain short run.
EXTRA_RUNS = {"month_calendar": [["--polar"]]}

# Seconds one short run may take before it counts as failed.
TIME_LIMIT = 120

FIGURE = re.compile(r"^figure (\S+) (\S+)$")


def read_figures(output):
    """The figures of a run's standard output, by name; a value that is no number is NaN."""
    figures = {}
    for line in output.splitlines():
        m = FIGURE.match(line.strip())
        if m:
            try:
                figures[m.group(1)] = float(m.group(2))
            except ValueError:
                figures[m.group(1)] = float("nan")
    return figures


def judge(figures, budgets, catalogue=None):
    """(failures, warnings) of the figures against the budgets, each a line of text; a figure
    that the catalogue (all the budgets; the budgets given when None) does not name fails."""
    failures, warnings = [], []
    for name in sorted(set(figures) - {b.figure for b in (catalogue or budgets)}):
        failures.append(f"figure {name} has no budget in check_budgets.py")
    for b in budgets:
        if b.figure not in figures:
            failures.append(f"figure {b.figure} was not printed ({b.what})")
            continue
        value = figures[b.figure]
        if not value == value or value < 0:  # NaN or negative: nothing was measured
            failures.append(f"figure {b.figure} is {value}: nothing was measured")
        elif value > 2 * b.limit:
            failures.append(f"figure {b.figure} = {value:.2f}, beyond twice its budget {b.limit:g} ({b.what})")
        elif value > b.limit:
            warnings.append(f"figure {b.figure} = {value:.2f}, over its budget {b.limit:g} (within twice it)")
    return failures, warnings


def benchmark_names():
    return sorted(p.stem for p in (ROOT / "tools" / "bench").glob("*.cpp"))


def run_one(build, name, extra):
    """(figures, failure or None, seconds) of one short run."""
    program = build / "tools" / f"bench_{name}"
    label = " ".join([f"bench_{name}"] + extra)
    if not program.exists():
        return {}, f"{label}: not built ({program})", 0.0
    env = dict(os.environ, QT_QPA_PLATFORM="offscreen", VELMORA_BENCH_SHORT="1")
    start = time.monotonic()
    try:
        done = subprocess.run([str(program), "--short", *extra], cwd=ROOT, env=env, capture_output=True,
                              text=True, errors="replace", timeout=TIME_LIMIT)
    except subprocess.TimeoutExpired:
        return {}, f"{label}: still running after {TIME_LIMIT} s", time.monotonic() - start
    seconds = time.monotonic() - start
    sys.stdout.write("".join(f"  {line}\n" for line in done.stdout.splitlines()))
    if done.returncode != 0:
        tail = "\n".join(done.stderr.strip().splitlines()[-5:]) or "(nothing on stderr)"
        return {}, f"{label}: exit status {done.returncode}: {tail}", seconds
    return read_figures(done.stdout), None, seconds


def main(argv):
    args = argv[1:]
    only = []
    while "--only" in args:
        at = args.index("--only")
        only.append(args[at + 1])
        del args[at:at + 2]
    build = Path(args[0]).resolve() if args else ROOT / "build"
    names = benchmark_names()
    if only:
        unknown = set(only) - set(names)
        if unknown:
            print(f"no benchmark {', '.join(sorted(unknown))}")
            return 1
        names = only
    figures, failures = {}, []
    started = time.monotonic()
    for name in names:
        for extra in [[]] + EXTRA_RUNS.get(name, []):
            print(f"bench_{name} --short {' '.join(extra)}".rstrip(), flush=True)
            got, failure, seconds = run_one(build, name, extra)
            print(f"  ({seconds:.1f} s)", flush=True)
            if failure:
                failures.append(failure)
            for figure in got:
                if figure in figures:
                    failures.append(f"figure {figure} printed by two runs")
            figures.update(got)
    budgets = [b for b in BUDGETS if b.bench in names]
    judged, warnings = judge(figures, budgets, BUDGETS)
    failures += judged
    print(f"\nbudgets ({time.monotonic() - started:.0f} s for {len(names)} benchmarks):")
    for b in budgets:
        value = figures.get(b.figure)
        shown = "—" if value is None else f"{value:.2f}"
        print(f"  {b.figure:36} {shown:>8}  budget {b.limit:g}, fails beyond {2 * b.limit:g}")
    for w in warnings:
        print(f"warning: {w}")
    for f in failures:
        print(f"FAILED: {f}")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
