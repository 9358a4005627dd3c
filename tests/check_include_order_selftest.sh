#!/bin/sh
# The include-order check, run on planted folders: an include that reaches up is caught with
# its file and line, includes downwards and within a folder pass, and nested folders count
# as themselves; the tests of a folder and the test helpers they include are held to it; a
# computation (source or test) includes no window header: neither its folder's ui/, nor the
# window kit ui/, nor the shell.
# Usage: check_include_order_selftest.sh <check script>
set -u
check=${1:?usage: check_include_order_selftest.sh <check script>}
work=$(mktemp -d) || exit 2
trap 'rm -rf "$work"' EXIT
failures=0
folders="core ui chartdata forecast/longterm forecast/month app"

also=""  # more files planted with the next expect, each "<file>=<included header>"

# expect <status> <file> <included header> [<output wanted>]
expect() {
  rm -rf "${work:?}"/* || exit 2
  for f in $folders; do mkdir -p "$work/$f/ui" "$work/tests/$f/ui" || exit 2; done
  mkdir -p "$work/tests/support" || exit 2
  printf '#include "%s/own.h"\n\n#include "%s"\n#include <string>\n' "${2%/*}" "$3" >"$work/$2"
  for pair in $also; do printf '#include "%s"\n' "${pair#*=}" >"$work/${pair%%=*}"; done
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

# The windows of a folder, the window kit and the shell are floors above every computation.
expect 1 chartdata/archive.cpp chartdata/ui/archivewindow.h \
  'chartdata/archive.cpp:3: includes chartdata/ui/archivewindow.h, a window header, but it is a computation'
expect 1 forecast/month/monthday.cpp ui/messages.h 'forecast/month/monthday.cpp:3:'
expect 1 forecast/month/monthday.cpp forecast/longterm/ui/window.h 'forecast/month/monthday.cpp:3:'
expect 1 core/fields.cpp ui/messages.h 'core/fields.cpp:3:'
expect 0 chartdata/ui/archivewindow.cpp ui/messages.h
expect 0 forecast/month/ui/window.cpp forecast/longterm/ui/window.h
expect 0 app/mainwindow.cpp ui/messages.h
expect 0 ui/messages.cpp core/fields.h
expect 1 tests/chartdata/archive_test.cpp chartdata/ui/archivewindow.h 'tests/chartdata/archive_test.cpp:3:'
expect 0 tests/chartdata/ui/archive_test.cpp ui/messages.h
also="tests/chartdata/archive_test.cpp=tests/support/fake.h"
expect 1 tests/support/fake.h ui/messages.h 'tests/support/fake.h:3: includes ui/messages.h, a window header'
also="tests/chartdata/ui/archive_test.cpp=tests/support/fake.h"
expect 0 tests/support/fake.h ui/messages.h
also=""

# The tests of a folder, and the headers of other tests' folders they include.
expect 1 tests/chartdata/ui/birthdata_test.cpp app/modestate.h \
  'tests/chartdata/ui/birthdata_test.cpp:3: includes app/modestate.h, but app comes after chartdata'
expect 1 tests/core/fields_test.cpp tests/chartdata/folderfixture.h 'tests/core/fields_test.cpp:3:'
expect 1 tests/forecast/longterm/ui/arcs_test.cpp tests/forecast/month/monthfixture.h
expect 0 tests/forecast/month/ui/window_test.cpp tests/forecast/longterm/fixture.h
expect 0 tests/chartdata/ui/archive_test.cpp chartdata/ui/archivewindow.h
expect 0 tests/app/shell_test.cpp chartdata/ui/birthdatawindow.h
expect 0 tests/app/shell_test.cpp tests/chartdata/folderfixture.h

# A helper is held to the lowest folder whose tests include it, through other helpers too;
# one no test includes is held to none.
also="tests/chartdata/ui/atlas_test.cpp=tests/support/fake.h"
expect 0 tests/support/fake.h chartdata/ui/links.h
also="tests/app/shell_test.cpp=tests/support/fake.h tests/core/fields_test.cpp=tests/support/fake.h"
expect 1 tests/support/fake.h chartdata/ui/links.h \
  'tests/support/fake.h:3: includes chartdata/ui/links.h, but chartdata comes after core (the lowest'
also="tests/core/fields_test.cpp=tests/support/outer.h tests/support/outer.h=tests/support/inner.h"
expect 1 tests/support/inner.h chartdata/archive.h 'tests/support/inner.h:3:'
also="tests/app/shell_test.cpp=tests/support/fake.h"
expect 0 tests/support/fake.h app/modestate.h
also=""
expect 0 tests/support/unused.h app/modestate.h

[ $failures -eq 0 ] && echo "the check catches every include that reaches up"
[ $failures -eq 0 ]
