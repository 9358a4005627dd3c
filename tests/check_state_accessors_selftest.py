#!/usr/bin/env python3
"""The state accessor check, run on planted folders: a call of an accessor in a window, a
computation or a return statement is caught with its file and line; the accessor's own
declaration and definition, comments, strings and the shell's calls pass.

Usage: check_state_accessors_selftest.py <check script>"""
import sys

from plantedtree import run_on_planted

CHECK = sys.argv[1]
CASES = [
    # (status wanted, {file: text}, words the output must hold)
    (1, {"forecast/daily/ui/window.cpp": "void W::tick() {\n  DailyForecastState& s = SharedDailyForecastState();\n}\n"},
     "forecast/daily/ui/window.cpp:2: SharedDailyForecastState()"),
    (1, {"chart/sheet.cpp": "ChartSettings Current() { return ProgramChartContext().store.settings; }\n"},
     "chart/sheet.cpp:1: ProgramChartContext()"),
    (1, {"wheel/source.cpp": "int a;\nint f() {\n  return SharedDrawingState().zoom;\n}\n"},
     "wheel/source.cpp:3: SharedDrawingState()"),
    (1, {"forecast/longterm/ui/td.cpp": "void T::go() { SharedMovingChartState() = {}; }\n"},
     "forecast/longterm/ui/td.cpp:1: SharedMovingChartState()"),
    (0, {"forecast/month/monthstate.h": "MonthForecastState& SharedMonthForecastState();\n",
         "forecast/month/monthstate.cpp": "MonthForecastState& SharedMonthForecastState() {\n  static MonthForecastState s;\n"
                                          "  return StateScope<MonthForecastState>::active(s);\n}\n",
         "chart/chartcontext.h": "ChartContext ProgramChartContext();\n",
         "chart/note.cpp": "// the shell passes SharedChartStore() here\n/* SharedCurrentChart() */\n"
                           "const char* k = \"SharedX()\";\n",
         "app/windowset.cpp": "void f() { g(SharedCurrentChart()); }\n"}, ""),
]

failures = 0
for status, files, wanted in CASES:
    run = run_on_planted(CHECK, files, ["chart", "forecast", "wheel"])
    if run.returncode != status or (wanted and wanted not in run.stdout):
        print(f"FAILED: {sorted(files)} gave status {run.returncode}, wanted {status} "
              f"naming '{wanted}': {run.stdout}{run.stderr}")
        failures += 1
if not failures:
    print("the check catches each state accessor called below the shell")
sys.exit(1 if failures else 0)
