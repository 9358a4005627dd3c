// The dialogs' option files held by the settings values: asked of the disk once, asked again
// only when the file changed there, a change taken as written (and held when it cannot be
// written); a missing file is told as missing until it appears, one that cannot be read is
// asked again at every use.
#include "chart/settingsvalues.h"
#include "core/keptfiles.h"
#include "core/programfolder.h"
#include "core/readordefaults.h"
#include "core/textfile.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>

#include "tests/support/programfolder.h"

namespace vm {
namespace {

namespace fs = std::filesystem;

TEST(OptionLines, AskedOfTheDiskOnlyWhenTheFileChangedThere) {
  testsupport::TemporaryProgramFolder folder;
  ASSERT_TRUE(folder.valid());
  const fs::path houses = ProgramFolder::path("HOUSES");
  const Lines shipped = {"Placidus", "Koch", "Placidus", "Koch"};
  struct Case {
    const char* what;
    std::function<void(ChartSettingsValues&)> between;  // after the first use
    std::size_t asks;                                   // of the second use
    ReadFailure failure;
    Lines lines;
    bool onDisk = true;  // the lines are the file's
  };
  auto plant = [&](const std::string& bytes) {
    std::ofstream(houses, std::ios::binary | std::ios::trunc) << bytes;
    fs::last_write_time(houses, fs::file_time_type::clock::now() - std::chrono::minutes(1));
  };
  const Case cases[] = {
      {"nothing", [](ChartSettingsValues&) {}, 0, ReadFailure::None, shipped},
      {"changed by a dialog", [](ChartSettingsValues& s) { ASSERT_TRUE(s.changeOptionLines("HOUSES", {"Koch"})); }, 0,
       ReadFailure::None, {"Koch"}},
      {"written by another program", [&](ChartSettingsValues&) { plant("Regiomontanus\r\n"); }, 1, ReadFailure::None,
       {"Regiomontanus"}},
      {"removed", [&](ChartSettingsValues&) { fs::remove(houses); }, 1, ReadFailure::Missing, {}},
      {"changed by a dialog where a folder stands: held for the session",
       [&](ChartSettingsValues& s) {
         fs::remove(houses);
         fs::create_directory(houses);
         EXPECT_FALSE(s.changeOptionLines("HOUSES", {"Koch"}));
       },
       0, ReadFailure::None, {"Koch"}, false},
      {"a folder put in its place", [&](ChartSettingsValues&) {
         fs::remove(houses);
         fs::create_directory(houses);
       },
       1, ReadFailure::Unreadable, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    fs::remove_all(houses);
    ASSERT_TRUE(WriteLines(houses, shipped));
    ChartSettingsValues values;
    ASSERT_EQ(values.optionLines("HOUSES").lines, shipped);
    c.between(values);
    const std::uint64_t before = FileAsks("HOUSES");
    const LinesRead& read = values.optionLines("HOUSES");
    EXPECT_EQ(FileAsks("HOUSES") - before, c.asks);
    EXPECT_EQ(read.failure, c.failure);
    EXPECT_EQ(read.lines, c.lines);
    // Asked once more: a file that cannot be read is asked again, any other is kept.
    const std::uint64_t again = FileAsks("HOUSES");
    EXPECT_EQ(values.optionLines("HOUSES").failure, c.failure);
    EXPECT_EQ(FileAsks("HOUSES") - again, c.failure == ReadFailure::Unreadable ? 1u : 0u);
    if (c.onDisk) {
      EXPECT_EQ(ReadLinesTellingWhy(houses).lines, c.lines);
    }
  }
  (void)TakeUnreadableFileNotices();
}

// A missing file named once is asked again when it appears.
TEST(OptionLines, AMissingFileIsReadWhenItAppears) {
  testsupport::TemporaryProgramFolder folder;
  ASSERT_TRUE(folder.valid());
  ChartSettingsValues values;
  EXPECT_EQ(values.optionLines("CONT-M").failure, ReadFailure::Missing);
  ASSERT_TRUE(WriteLines(ProgramFolder::path("CONT-M"), {"1", "0"}));
  EXPECT_EQ(values.optionLines("CONT-M").lines, (Lines{"1", "0"}));
}

}  // namespace
}  // namespace vm
