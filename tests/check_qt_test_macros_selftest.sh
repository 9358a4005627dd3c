#!/bin/sh
# The check for Qt Test's verification macros, run on planted sources: each macro in a test
# is caught with its file and line, and a test that waits and checks with googletest passes.
# Usage: check_qt_test_macros_selftest.sh <check script>
set -u
check=${1:?usage: check_qt_test_macros_selftest.sh <check script>}
work=$(mktemp -d) || exit 2
trap 'rm -rf "$work"' EXIT
failures=0

# expect <status> <file> <line of code> [<output wanted>]
expect() {
  rm -rf "$work/tests" && mkdir -p "$work/tests/app" || exit 2
  printf '#include <gtest/gtest.h>\n\nTEST(Planted, Wait) {\n  bool done = false;\n  %s\n}\n' "$3" \
    >"$work/tests/app/$2"
  out=$(sh "$check" "$work/tests" 2>&1)
  status=$?
  if [ $status -ne "$1" ]; then
    echo "FAILED: '$3' in $2 gave status $status, wanted $1: $out"
    failures=$((failures + 1))
  elif [ $# -ge 4 ] && ! printf '%s' "$out" | grep -qF "$4"; then
    echo "FAILED: '$3' in $2 is not named as '$4': $out"
    failures=$((failures + 1))
  fi
}

expect 1 planted_test.cpp 'QTRY_VERIFY_WITH_TIMEOUT(done, 100);' 'planted_test.cpp:5:'
expect 1 planted_test.cpp 'QTRY_COMPARE_WITH_TIMEOUT(done, true, 100);' 'planted_test.cpp:5:'
expect 1 planted_test.cpp 'QTRY_VERIFY(done);'
expect 1 planted_test.cpp 'QVERIFY(done);'
expect 1 planted_test.cpp 'QVERIFY2(done, "done");'
expect 1 planted_test.cpp 'QCOMPARE(done, true);'
expect 1 planted_test.cpp 'if (!done) QFAIL("not done");'
expect 1 planted_test.cpp 'if (!done) QSKIP("not done");'
expect 1 plantedfixture.h 'QVERIFY (done);' 'plantedfixture.h:5:'
expect 0 clean_test.cpp 'ASSERT_TRUE(testsupport::waitUntil([&] { return done; }, 100));'
expect 0 clean_test.cpp 'EXPECT_TRUE(QTest::qWaitFor([&] { return done; }, 100)); EXPECT_FALSE(MYQVERIFY(done));'

[ $failures -eq 0 ] && echo "the check catches every planted macro"
[ $failures -eq 0 ]
