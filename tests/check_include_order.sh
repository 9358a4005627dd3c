#!/bin/sh
# Fails, naming file, line and header, when a source of a layout folder includes a header of
# a folder that comes after it in the link order: no folder reaches up to one above it (app,
# the shell, is last, so nothing below includes app/). A nested folder such as
# forecast/month counts as itself, not as forecast. The windows of a folder (its ui/
# subfolder) are a floor of their own above its computation, and so are the window kit ui/
# and the shell: a computation includes no window header at all, of its own folder or any
# other.
# The tests keep the same order: a test under tests/<folder> counts as <folder>, and so does
# a header of tests/<folder> it includes. A helper of tests/support counts as the lowest
# folder whose tests include it, directly or through other helpers; one that no test
# includes is not held to any folder.
# Usage: check_include_order.sh <source root> <folder>... (lowest first, as the libraries link)
set -u
root=${1:?usage: check_include_order.sh <source root> <folder>...}
shift
[ $# -gt 0 ] || { echo "no folders given" >&2; exit 2; }
cd "$root" || exit 2
files=$(for f in "$@"; do
  for d in "$f" "tests/$f"; do
    [ -d "$d" ] && find "$d" -type f \( -name '*.cpp' -o -name '*.h' \)
  done
done
[ -d tests/support ] && find tests/support -type f \( -name '*.cpp' -o -name '*.h' \)
)
files=$(printf '%s\n' "$files" | sort -u)
[ -n "$files" ] || { echo "no sources under the folders given" >&2; exit 2; }

# shellcheck disable=SC2086  # the paths hold no blanks
awk -v order="$*" '
  BEGIN { n = split(order, folders, " "); for (i = 1; i <= n; ++i) rank[folders[i]] = i }
  # The layout folder a path belongs to ("" for none); tests/<folder>/... counts as <folder>.
  function folderOf(path,   i, f, best) {
    sub(/^tests\//, "", path)
    best = ""
    for (i = 1; i <= n; ++i) {
      f = folders[i]
      if ((path == f || index(path, f "/") == 1) && length(f) > length(best)) best = f
    }
    return best
  }
  # Whether a path is of the windows: the kit ui/, the ui/ subfolder of its folder, or the
  # shell (the last folder), which wires the windows of all.
  function isWindow(path,   f) {
    sub(/^tests\//, "", path)
    f = folderOf(path)
    return f == "ui" || f == folders[n] || index(path, f "/ui/") == 1
  }
  function isHelper(path) { return index(path, "tests/support/") == 1 }
  FNR == 1 && !isHelper(FILENAME) {
    own[FILENAME] = rank[folderOf(FILENAME)]
    windows[FILENAME] = isWindow(FILENAME)
  }
  /^[ \t]*#[ \t]*include[ \t]*"/ {
    header = $0
    sub(/^[^"]*"/, "", header)
    sub(/".*$/, "", header)
    ++includes
    from[includes] = FILENAME
    at[includes] = FNR
    to[includes] = header
  }
  END {
    # Each helper takes the lowest rank among the files that include it, until none changes.
    do {
      changed = 0
      for (k = 1; k <= includes; ++k) {
        if (!isHelper(to[k]) || !(from[k] in own)) continue
        if (!(to[k] in own) || own[from[k]] < own[to[k]]) {
          own[to[k]] = own[from[k]]
          changed = 1
        }
        # A helper a computation test includes is held to the computation.
        if (!(to[k] in windows) || (windows[to[k]] && !windows[from[k]])) {
          windows[to[k]] = windows[from[k]]
          changed = 1
        }
      }
    } while (changed)
    for (k = 1; k <= includes; ++k) {
      if (isHelper(to[k]) || !(from[k] in own)) continue
      r = own[from[k]]
      target = folderOf(to[k])
      if (target != "" && rank[target] > r) {
        printf "%s:%d: includes %s, but %s comes after %s%s in the link order\n", from[k], at[k], to[k], target,
               folders[r], isHelper(from[k]) ? " (the lowest folder whose tests use it)" : ""
        bad = 1
      } else if (target != "" && isWindow(to[k]) && !windows[from[k]]) {
        printf "%s:%d: includes %s, a window header, but it is a computation%s\n", from[k], at[k], to[k],
               isHelper(from[k]) ? " (a computation test uses it)" : ""
        bad = 1
      }
    }
    exit bad
  }
' $files
status=$?
if [ $status -ne 0 ]; then
  echo "a folder includes a header of a folder above it: report through its links interface instead (a test: through a fake of it)" >&2
  exit 1
fi
echo "no folder includes a header of a folder above it"
