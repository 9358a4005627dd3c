#!/bin/sh
# Fails, naming file and line, when a C++ source under the given folder uses a verification
# macro of Qt Test. Every test here runs under googletest: a failed macro of Qt Test returns
# from the test function without a failure googletest sees, so the test is reported passed
# and nothing after it is checked. Tests wait with testsupport::waitUntil and check with
# googletest's own assertions.
# Usage: check_qt_test_macros.sh <folder>
set -u
folder=${1:?usage: check_qt_test_macros.sh <folder>}
[ -d "$folder" ] || { echo "no folder $folder" >&2; exit 2; }

macros='QVERIFY[A-Z0-9_]*|QCOMPARE[A-Z0-9_]*|QTRY_[A-Z0-9_]+|QFAIL|QSKIP|QEXPECT_FAIL'
found=$(grep -rnE --include='*.cpp' --include='*.cc' --include='*.h' --include='*.hpp' \
  "(^|[^A-Za-z0-9_])($macros)[[:space:]]*\(" "$folder")
status=$?
if [ $status -eq 0 ]; then
  echo "$found"
  echo "Qt Test's verification macros pass silently under googletest: wait with" \
    "ASSERT_TRUE(testsupport::waitUntil(...)) and check with EXPECT_*/ASSERT_*." >&2
  exit 1
fi
[ $status -eq 1 ] || exit 2  # grep itself failed
echo "no verification macro of Qt Test under $folder"
