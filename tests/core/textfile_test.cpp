#include "core/fields.h"
#include "core/textfile.h"

#include "tests/support/filesizelimit.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

namespace vm {
namespace fs = std::filesystem;
namespace {

TEST(TextFile, LinesAreWrittenWithCrLfAndReadBack) {
  QTemporaryDir dir;
  fs::path p = fs::path(dir.path().toStdString()) / "Actual";
  Lines lines = {"\xCC\xEE\xF1\xEA\xE2\xE0", "", "55"};
  ASSERT_TRUE(WriteLines(p, lines));
  EXPECT_EQ(*ReadFileBytes(p), std::string("\xCC\xEE\xF1\xEA\xE2\xE0\r\n\r\n55\r\n"));
  EXPECT_EQ(*ReadLines(p), lines);
  EXPECT_FALSE(ReadLines(p.parent_path() / "missing").has_value());
  // A folder in a file's place is no file, not an empty one.
  fs::create_directory(p.parent_path() / "cities.dat");
  EXPECT_FALSE(ReadLines(p.parent_path() / "cities.dat").has_value());
}

// Readers that word their messages by the cause learn it: nothing at the path is missing;
// a folder in the file's place, or a file that cannot be opened, is unreadable.
TEST(TextFile, MissingAndUnreadableAreToldApart) {
  QTemporaryDir dir;
  const fs::path root = dir.path().toStdString();
  ASSERT_TRUE(WriteLines(root / "Actual", {"line"}));
  fs::create_directory(root / "Folder");
  fs::create_symlink(root / "Folder", root / "LinkToFolder");
  fs::create_symlink(root / "Gone", root / "DanglingLink");
  struct Case {
    const char* name;
    ReadFailure failure;
  } const cases[] = {{"Actual", ReadFailure::None},
                     {"Missing", ReadFailure::Missing},
                     {"DanglingLink", ReadFailure::Missing},
                     {"Folder", ReadFailure::Unreadable},
                     {"LinkToFolder", ReadFailure::Unreadable},
                     {"Actual/below", ReadFailure::Missing}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const LinesRead lines = ReadLinesTellingWhy(root / c.name);
    EXPECT_EQ(lines.failure, c.failure);
    EXPECT_EQ(static_cast<bool>(lines), c.failure == ReadFailure::None);
    EXPECT_EQ(lines.lines, c.failure == ReadFailure::None ? Lines{"line"} : Lines{});
    const BytesRead bytes = ReadFileBytesTellingWhy(root / c.name);
    EXPECT_EQ(bytes.failure, c.failure);
    // The plain readers still give nothing for either failure.
    EXPECT_EQ(ReadLines(root / c.name).has_value(), c.failure == ReadFailure::None);
  }
}

TEST(TextFile, SplitAcceptsBareLineFeedsAndNoFinalEnd) {
  EXPECT_EQ(SplitLines("a\r\nb\nc"), (Lines{"a", "b", "c"}));
  EXPECT_EQ(SplitLines(""), Lines{});
  EXPECT_EQ(SplitLines("\r\n"), Lines{""});
}

TEST(TextFile, ALineHoldingALineBreakIsNeverWritten) {
  QTemporaryDir dir;
  fs::path p = fs::path(dir.path().toStdString()) / "DataBase.dat";
  ASSERT_TRUE(WriteLines(p, {"first", "second"}));
  // A pasted line break would split a fixed-column line in two: the whole rewrite is refused.
  for (const char* bad : {"Ivan\r\nPetrov", "Ivan\nPetrov", "Ivan\rPetrov"}) {
    EXPECT_FALSE(WriteLines(p, {"first", bad})) << bad;
    EXPECT_EQ(*ReadLines(p), (Lines{"first", "second"})) << bad;
  }
}

TEST(Fields, ControlCharactersAreFoundAndDropped) {
  EXPECT_FALSE(HoldsControlCharacter("\xC8\xE2\xE0\xED \x95 \xB0"));  // letters, bullet, degree
  EXPECT_TRUE(HoldsControlCharacter("a\tb"));
  EXPECT_TRUE(HoldsControlCharacter(std::string("a\0b", 3)));
  EXPECT_TRUE(HoldsControlCharacter("a\x7F"));
  EXPECT_EQ(WithoutControlCharacters("\r\nIvan\x01 Petrov\n"), "Ivan Petrov");
}

TEST(TextFile, FailedRewriteLeavesTheOldFileIntact) {
  QTemporaryDir dir;
  fs::path p = fs::path(dir.path().toStdString()) / "DataBase.dat";
  ASSERT_TRUE(WriteLines(p, {"old line"}));

  // A file-size limit makes the write of the new content fail half-way.
  bool ok = true;
  {
    testsupport::FileSizeLimit full(16);
    ok = WriteLines(p, {std::string(100, 'x')});
  }

  EXPECT_FALSE(ok);
  EXPECT_EQ(*ReadLines(p), Lines{"old line"});
  int files = 0;
  for ([[maybe_unused]] auto& e : fs::directory_iterator(p.parent_path())) ++files;
  EXPECT_EQ(files, 1) << "the temporary file must be removed";
}

// A save keeps the file's permissions, is not stopped by what an older save left under the
// temporary name it used, and leaves nothing beside the file.
TEST(TextFile, ARewriteKeepsPermissionsAndLeavesNoTemporaryFile) {
  QTemporaryDir dir;
  const fs::path folder = dir.path().toStdString();
  const fs::path p = folder / "DataBase.dat";
  ASSERT_TRUE(WriteLines(p, {"old"}));
  fs::permissions(p, fs::perms::owner_read | fs::perms::owner_write);
  fs::path olderName = p;
  olderName += "~velmora-" + std::to_string(::getpid()) + "-0.tmp";
  fs::create_directory(olderName);
  ASSERT_TRUE(WriteLines(p, {"new"}));
  EXPECT_EQ(*ReadLines(p), Lines{"new"});
  EXPECT_EQ(fs::status(p).permissions() & fs::perms::all, fs::perms::owner_read | fs::perms::owner_write);
  int entries = 0;
  for ([[maybe_unused]] auto& e : fs::directory_iterator(folder)) ++entries;
  EXPECT_EQ(entries, 2);  // the file and the older save's folder
  // A new file takes the usual permissions of the user's files.
  const fs::path fresh = folder / "Actual";
  ASSERT_TRUE(WriteLines(fresh, {"x"}));
  const mode_t mask = ::umask(0);
  ::umask(mask);
  EXPECT_EQ(static_cast<mode_t>(fs::status(fresh).permissions() & fs::perms::all), 0666 & ~mask);
}

TEST(Fields, FixedColumns) {
  const std::string line = "Moscow    055 45";
  EXPECT_EQ(Field(line, 0, 6), "Moscow");
  EXPECT_EQ(TrimmedField(line, 6, 7), "055");
  EXPECT_EQ(Field(line, 40, 3), "");
  EXPECT_EQ(PadRight("ab", 4), "ab  ");
  EXPECT_EQ(PadRight("abcdef", 4), "abcd");
  EXPECT_EQ(ZeroPadded(7, 4), "0007");
  EXPECT_EQ(ZeroPadded(-7, 3), "-07");
  EXPECT_EQ(ToLong(" -12 "), -12);
  EXPECT_EQ(ToLong("+5"), 5);
  EXPECT_EQ(ToLong("x", 99), 99);
  EXPECT_DOUBLE_EQ(ToDouble("1.5"), 1.5);
  EXPECT_EQ(FormatDouble(2.25, 1), "2.2");
}

}  // namespace
}  // namespace vm
