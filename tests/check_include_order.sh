#!/bin/sh
# Fails, naming file, line and header, when a source of a layout folder includes a header of
# a folder that comes after it in the link order: no folder reaches up to one above it (app,
# the shell, is last, so nothing below includes app/). A nested folder such as
# forecast/month counts as itself, not as forecast.
# Usage: check_include_order.sh <source root> <folder>... (lowest first, as the libraries link)
set -u
root=${1:?usage: check_include_order.sh <source root> <folder>...}
shift
[ $# -gt 0 ] || { echo "no folders given" >&2; exit 2; }
cd "$root" || exit 2
files=$(for f in "$@"; do
  [ -d "$f" ] && find "$f" -type f \( -name '*.cpp' -o -name '*.h' \)
done | sort)
[ -n "$files" ] || { echo "no sources under the folders given" >&2; exit 2; }

# shellcheck disable=SC2086  # the paths hold no blanks
awk -v order="$*" '
  BEGIN { n = split(order, folders, " "); for (i = 1; i <= n; ++i) rank[folders[i]] = i }
  function folderOf(path,   i, f, best) {
    best = ""
    for (i = 1; i <= n; ++i) {
      f = folders[i]
      if ((path == f || index(path, f "/") == 1) && length(f) > length(best)) best = f
    }
    return best
  }
  FNR == 1 { own = folderOf(FILENAME) }
  /^[ \t]*#[ \t]*include[ \t]*"/ {
    header = $0
    sub(/^[^"]*"/, "", header)
    sub(/".*$/, "", header)
    target = folderOf(header)
    if (target != "" && rank[target] > rank[own]) {
      printf "%s:%d: includes %s, but %s comes after %s in the link order\n", FILENAME, FNR, header, target, own
      bad = 1
    }
  }
  END { exit bad }
' $files
status=$?
if [ $status -ne 0 ]; then
  echo "a folder includes a header of a folder above it: report through its links interface instead" >&2
  exit 1
fi
echo "no folder includes a header of a folder above it"
