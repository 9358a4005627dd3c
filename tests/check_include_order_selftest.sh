#!/bin/sh
# The include-order check, run on planted folders: an include that reaches up is caught with
# its file and line, includes downwards and within a folder pass, and nested folders count
# as themselves.
# Usage: check_include_order_selftest.sh <check script>
set -u
check=${1:?usage: check_include_order_selftest.sh <check script>}
work=$(mktemp -d) || exit 2
trap 'rm -rf "$work"' EXIT
failures=0
folders="core chartdata forecast/longterm forecast/month app"

# expect <status> <file> <included header> [<output wanted>]
expect() {
  rm -rf "${work:?}"/* || exit 2
  for f in $folders; do mkdir -p "$work/$f/ui" || exit 2; done
  printf '#include "%s/ui/own.h"\n\n#include "%s"\n#include <string>\n' "${2%%/*}" "$3" >"$work/$2"
  # shellcheck disable=SC2086
  out=$(sh "$check" "$work" $folders 2>&1)
  status=$?
  if [ $status -ne "$1" ]; then
    echo "FAILED: $2 including $3 gave status $status, wanted $1: $out"
    failures=$((failures + 1))
  elif [ $# -ge 4 ] && ! printf '%s' "$out" | grep -qF "$4"; then
    echo "FAILED: $2 including $3 is not named as '$4': $out"
    failures=$((failures + 1))
  fi
}

expect 1 chartdata/ui/birthdatawindow.cpp app/modestate.h 'chartdata/ui/birthdatawindow.cpp:3: includes app/modestate.h'
expect 1 core/fields.h chartdata/archive.h 'core/fields.h:3:'
expect 1 forecast/longterm/arcs.cpp forecast/month/monthday.h 'forecast/longterm/arcs.cpp:3:'
expect 1 forecast/month/ui/window.h app/mainwindow.h
expect 0 app/mainwindow.cpp chartdata/ui/birthdatawindow.h
expect 0 forecast/month/monthday.cpp forecast/longterm/arcs.h
expect 0 chartdata/ui/archivewindow.cpp chartdata/archive.h
expect 0 core/fields.cpp gtest/gtest.h

[ $failures -eq 0 ] && echo "the check catches every include that reaches up"
[ $failures -eq 0 ]
