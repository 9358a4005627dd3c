#!/usr/bin/env python3
"""No circle of includes between the program's modules.

A module is a header with its source file (app/mainwindow.h and app/mainwindow.cpp). A
module that includes the header of another counts as reaching it; the check fails when
modules reach one another round a circle, the shortest being two modules that include
each other's headers. Such modules can no longer be read, built or tested one without
the other; the window sets of the shell reach the main window through its interface
for this reason.

Usage: check_module_cycles.py <source root> <folder>...
Prints each circle found with the includes that close it; exits 1 when there is one.
"""
import os
import re
import sys

INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)\.h"')


def modules_of(root, folders):
    """Module name (path without extension, relative to root) -> set of modules it includes."""
    files = {}
    for folder in folders:
        for directory, _, names in os.walk(os.path.join(root, folder)):
            for name in names:
                if name.endswith((".h", ".cpp")):
                    path = os.path.join(directory, name)
                    module = os.path.relpath(path, root).rsplit(".", 1)[0]
                    files.setdefault(module, []).append(path)
    reaches = {module: set() for module in files}
    for module, paths in files.items():
        for path in paths:
            with open(path, encoding="utf-8", errors="replace") as text:
                for line in text:
                    m = INCLUDE.match(line)
                    if m and m.group(1) in files and m.group(1) != module:
                        reaches[module].add(m.group(1))
    return reaches


def circles(reaches):
    """The groups of modules that reach one another (Tarjan's strongly connected parts)."""
    index, low, stack, on_stack, found = {}, {}, [], set(), []
    counter = [0]

    def visit(v):
        index[v] = low[v] = counter[0]
        counter[0] += 1
        stack.append(v)
        on_stack.add(v)
        for w in sorted(reaches[v]):
            if w not in index:
                visit(w)
                low[v] = min(low[v], low[w])
            elif w in on_stack:
                low[v] = min(low[v], index[w])
        if low[v] == index[v]:
            group = []
            while True:
                w = stack.pop()
                on_stack.discard(w)
                group.append(w)
                if w == v:
                    break
            if len(group) > 1:
                found.append(sorted(group))

    sys.setrecursionlimit(100000)
    for v in sorted(reaches):
        if v not in index:
            visit(v)
    return found


def main():
    if len(sys.argv) < 3:
        print(__doc__)
        return 2
    root, folders = sys.argv[1], sys.argv[2:]
    reaches = modules_of(root, folders)
    found = circles(reaches)
    for group in found:
        members = set(group)
        print("Modules that include one another: " + ", ".join(group))
        for module in group:
            for target in sorted(reaches[module] & members):
                print(f"  {module} includes {target}.h")
    return 1 if found else 0


if __name__ == "__main__":
    sys.exit(main())
