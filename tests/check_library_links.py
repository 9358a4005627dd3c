#!/usr/bin/env python3
"""Each library includes what it links, and links what it includes.

A library is a layout folder's computation (the folder without its ui/ subfolder) or its
windows (the ui/ subfolder); the window kit ui/ and the shell (the last folder) are one
library each. The tests of a folder count as its library: tests/<folder>/ as the
computation, tests/<folder>/ui/ as the windows.

- A source or a test includes headers only of its own library and of the libraries that
  library links, directly or through the libraries it links: a header of a library not
  linked would build only by the chance of a shared include folder. A test program may
  link more than its folder's library (a table over the instances of one kind in several
  folders); its tests may then include those too.
- A library links directly only libraries whose headers its own sources include: a link
  nothing uses makes a sibling a dependency and ties the libraries in a chain.

Usage: check_library_links.py <source root> <library>=<linked library>,... ...
(the links as the build declares them; libraries named by their folders, such as
forecast/month or forecast/month/ui; the last library given is the shell; an argument
tests/<library>=... gives the libraries the test program of that library links).
Prints each include of a library not linked and each link not used; exits 1 when there is one.
"""
import os
import re
import sys

INCLUDE = re.compile(r'^\s*#\s*include\s*"([^"]+)"')


def parse(arguments):
    """The libraries in the order given with the libraries each links directly, and the
    test programs with the libraries they link."""
    links, tests = {}, {}
    for argument in arguments:
        name, _, linked = argument.partition("=")
        linked = [l for l in linked.split(",") if l]
        if name.startswith("tests/"):
            tests[name[len("tests/"):]] = linked
        else:
            links[name] = linked
    return links, tests


def library_of(path, libraries, folders, shell):
    """The library a path of the tree belongs to ("" for none); tests/<x> counts as <x>."""
    if path.startswith("tests/"):
        path = path[len("tests/"):]
    best = ""
    for folder in folders:
        if (path == folder or path.startswith(folder + "/")) and len(folder) > len(best):
            best = folder
    if not best:
        return ""
    windows = best + "/ui"
    if best not in ("ui", shell) and path.startswith(windows + "/") and windows in libraries:
        return windows
    return best


def reach(links):
    """Each library with every library it links, directly or through others."""
    reached = {}

    def visit(name, seen):
        for linked in links.get(name, []):
            if linked not in seen:
                seen.add(linked)
                visit(linked, seen)
        return seen

    for name in links:
        reached[name] = visit(name, set())
    return reached


def main():
    if len(sys.argv) < 3:
        print(__doc__)
        return 2
    root = sys.argv[1]
    links, tests = parse(sys.argv[2:])
    libraries = list(links)
    folders = [l for l in libraries if not (l.endswith("/ui") and l[:-3] in links)]
    shell = libraries[-1]
    reached = reach(links)
    # What a test may include: its program's libraries and all they link.
    tested = {name: set().union(*([{l} | reached[l] for l in tests.get(name, [name])] or [set()]))
              for name in libraries}
    used = {name: set() for name in libraries}
    problems = []
    for top in [os.path.join(root, f) for f in folders] + [os.path.join(root, "tests", f) for f in folders]:
        for directory, _, names in os.walk(top):
            for name in sorted(names):
                if not name.endswith((".h", ".cpp")):
                    continue
                path = os.path.relpath(os.path.join(directory, name), root).replace(os.sep, "/")
                own = library_of(path, links, folders, shell)
                if not own:
                    continue
                is_test = path.startswith("tests/")
                with open(os.path.join(root, path), encoding="utf-8", errors="replace") as text:
                    for number, line in enumerate(text, 1):
                        m = INCLUDE.match(line)
                        if not m:
                            continue
                        target = library_of(m.group(1), links, folders, shell)
                        if not target or target == own or m.group(1).startswith("tests/"):
                            continue
                        if not is_test:
                            used[own].add(target)
                        if target not in (tested[own] if is_test else reached[own]):
                            whose = f"the test program of {own}" if is_test else own
                            problems.append(f"{path}:{number}: includes {m.group(1)}, but {whose} does not "
                                            f"link {target}")
    for name in libraries:
        for linked in links[name]:
            if linked not in used[name]:
                problems.append(f"{name} links {linked}, but includes no header of it")
    for problem in sorted(set(problems)):
        print(problem)
    if problems:
        print("a library includes one it does not link, or links one it does not use: link what the "
              "sources include, no more", file=sys.stderr)
        return 1
    print("each library links the libraries it includes and no other")
    return 0


if __name__ == "__main__":
    sys.exit(main())
