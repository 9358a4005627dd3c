// The text-file reader reads a file from the disk again only when it changed there or the
// program wrote it; what the program wrote is taken without reading it back.
#include "core/filestamp.h"
#include "core/keptfiles.h"
#include "core/textfile.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

namespace vm {
namespace {

namespace fs = std::filesystem;

void plant(const fs::path& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

void dateBack(const fs::path& path, std::chrono::seconds by) {
  fs::last_write_time(path, fs::file_time_type::clock::now() - by);
}

TEST(KeptFiles, AFileIsReadAgainOnlyWhenItChanged) {
  QTemporaryDir dir;
  const fs::path file = fs::path(dir.path().toStdString()) / "Design";
  const fs::path other = fs::path(dir.path().toStdString()) / "ZR";
  struct Case {
    const char* what;
    std::function<void()> between;  // what happens between two reads
    bool readAgain;
    std::string second;  // what the second read gives
  };
  const Case cases[] = {
      {"nothing", [] {}, false, "abc"},
      {"a new time on disk", [&] { dateBack(file, std::chrono::seconds(30)); }, true, "abc"},
      {"new bytes of the same size written in place by another program",
       [&] {
         plant(file, "xyz");
         dateBack(file, std::chrono::seconds(30));
       },
       true, "xyz"},
      {"another file written by the program", [&] { ASSERT_TRUE(WriteFileAtomic(other, "other")); }, false, "abc"},
      // Written by the program: taken as written, not read back.
      {"the file written by the program", [&] { ASSERT_TRUE(WriteFileAtomic(file, "new")); }, false, "new"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    plant(file, "abc");
    dateBack(file, std::chrono::minutes(2));
    ASSERT_EQ(ReadFileBytes(file), "abc");
    c.between();
    const std::uint64_t before = FilesReadFromDisk();
    EXPECT_EQ(ReadFileBytes(file), c.second);
    EXPECT_EQ(FilesReadFromDisk() - before, c.readAgain ? 1u : 0u);
    if (c.readAgain) {
      EXPECT_EQ(FilesReadFromDiskSince(before), std::vector<fs::path>{file});
    }
  }
}

// A file changed within the last moment is read every time: a second change in the same
// tick of the file-system clock, of the same size, would not show in its stamp.
TEST(KeptFiles, AFileJustChangedIsNotKept) {
  QTemporaryDir dir;
  const fs::path file = fs::path(dir.path().toStdString()) / "XA";
  // Both versions bear one time a moment ago, as two changes in one tick of the clock do.
  const auto moment = fs::file_time_type::clock::now() - std::chrono::milliseconds(20);
  plant(file, "abc");
  fs::last_write_time(file, moment);
  ASSERT_EQ(ReadFileBytes(file), "abc");
  plant(file, "xyz");
  fs::last_write_time(file, moment);
  const std::uint64_t before = FilesReadFromDisk();
  EXPECT_EQ(ReadFileBytes(file), "xyz");
  EXPECT_EQ(FilesReadFromDisk() - before, 1u);
}

// Writing one file leaves the stamps of the others as they were; its own changes.
TEST(KeptFiles, AWriteChangesTheStampOfItsOwnFileAlone) {
  QTemporaryDir dir;
  const fs::path a = fs::path(dir.path().toStdString()) / "A", b = fs::path(dir.path().toStdString()) / "B";
  ASSERT_TRUE(WriteFileAtomic(a, "a"));
  ASSERT_TRUE(WriteFileAtomic(b, "b"));
  const auto stampA = FileStampOf(a), stampB = FileStampOf(b);
  ASSERT_TRUE(WriteFileAtomic(b, "b"));
  EXPECT_EQ(FileStampOf(a), stampA);
  EXPECT_NE(FileStampOf(b), stampB);
}

}  // namespace
}  // namespace vm
