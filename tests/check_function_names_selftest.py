#!/usr/bin/env python3
"""The function-name check, run on planted folders: a header's camelCase function, a
file-local PascalCase one, a method not in camelCase (in a header or a .cpp file's own class)
and a name with an underscore are caught with their file; PascalCase in a header, camelCase
helpers and methods, a function another file declares for itself, and the names another code
base fixes (constructors, destructors, operators, overrides of a base, googletest's hooks)
pass.

Usage: check_function_names_selftest.py <check script>"""
import sys

from plantedtree import run_on_planted

CHECK = sys.argv[1]
CASES = [
    # (status wanted, {file: text}, words the output must hold)
    (1, {"core/fields.h": "namespace vm {\nint readField(int a);\n}\n"}, "core/fields.h: readField"),
    (1, {"chart/cells.cpp": "namespace vm {\nnamespace {\nint CellText(int a) { return a; }\n}\n"
                            "int Use() { return CellText(1); }\n}\n",
         "chart/cells.h": "namespace vm {\nint Use();\n}\n"}, "chart/cells.cpp: CellText"),
    (1, {"wheel/draw.cpp": "static int Shade(int a) { return a; }\nint draw() { return Shade(2); }\n"},
     "wheel/draw.cpp: Shade"),
    (0, {"core/fields.h": "namespace vm {\nint ReadField(int a);\nclass Row {\n public:\n"
                          "  int cellText() const;\n  Row();\n};\n}\n",
         "core/fields.cpp": "#include \"core/fields.h\"\nnamespace vm {\nnamespace {\n"
                            "int digitsOf(int a) { return a; }\n}\nint ReadField(int a) { return digitsOf(a); }\n"
                            "int Row::cellText() const { return 1; }\nRow::Row() {}\n}\n"}, ""),
    (1, {"core/canvas.h": "namespace vm {\nclass Canvas {\n public:\n  int X0() const { return 1; }\n};\n}\n"},
     "core/canvas.h: Canvas::X0 is a method"),
    (1, {"chart/sheet.cpp": "namespace vm {\nnamespace {\nstruct Sheet {\n  int Y(int y) const;\n};\n"
                            "int Sheet::Y(int y) const { return y; }\n}\n}\n"}, "chart/sheet.cpp: Sheet::Y"),
    (1, {"chart/orbs.cpp": "struct Orbs {\n  int k_orb(int a) { return a; }\n};\n"}, "chart/orbs.cpp: Orbs::k_orb"),
    (1, {"core/bodies.h": "int Sun_At(double t);\n"}, "core/bodies.h: Sun_At"),
    (1, {"chart/find.cpp": "static int sun_at(int m) { return m; }\n"}, "chart/find.cpp: sun_at"),
    (0, {"wheel/window.h": "namespace vm {\nclass Window : public QWidget {\n public:\n"
                           "  explicit Window(QWidget* parent);\n  ~Window() override;\n"
                           "  bool operator==(const Window&) const = default;\n  explicit operator bool() const;\n"
                           "  void paintEvent(QPaintEvent* e) override;\n  void OnTestStart(const TestInfo& t) override;\n"
                           "  static Window* opened();\n};\n"
                           "template <typename T> class Saved {\n public:\n  Saved();\n};\nusing SavedMonths = Saved<int>;\n}\n",
         "wheel/window.cpp": "#include \"wheel/window.h\"\nnamespace vm {\nWindow::Window(QWidget* parent) {}\n"
                             "Window::~Window() {}\nvoid Window::OnTestStart(const TestInfo& t) {}\n"
                             "template <>\nSavedMonths::Saved() {}\n}\n",
         "core/fixture.cpp": "struct Fixture : ::testing::Test {\n  void SetUp() { }\n  static void SetUpTestSuite() {}\n"
                             "  void TearDown() override {}\n};\n"}, ""),
    (0, {"core/series.cpp": "double JupiterSeries(double t) { return t; }\n",
         "core/bodies.cpp": "double JupiterSeries(double t);\ndouble at(double t) { return JupiterSeries(t); }\n"},
     ""),
]

failures = 0
for status, files, wanted in CASES:
    run = run_on_planted(CHECK, files, ["core", "chart", "wheel"])
    if run.returncode != status or (wanted and wanted not in run.stdout):
        print(f"FAILED: {sorted(files)} gave status {run.returncode}, wanted {status} "
              f"naming '{wanted}': {run.stdout}{run.stderr}")
        failures += 1
if not failures:
    print("the check catches each function named against the convention")
sys.exit(1 if failures else 0)
