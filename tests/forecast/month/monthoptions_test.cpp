/*
 * Checks that the month forecast's ticks and the election ticks survive conversion to and from
 * text lines, with short or absent input included. One test reads a real file in a temporary
 * program folder; the notices about unreadable files are shared state, so it empties them first.
 * The rest pin calendar document paths and a region correction of zero.
 */
#include "forecast/month/monthoptions.h"

#include <gtest/gtest.h>

#include "core/cp1251.h"
#include "core/programfolder.h"
#include "core/readordefaults.h"
#include "core/textfile.h"
#include "core/utf8text.h"
#include "tests/support/programfolder.h"

#include <filesystem>

namespace vm {
namespace {

TEST(MonthOptions, NineLineFileReadsConverseOffAndThirdCategoryOn) {
  const MonthOptions o = ReadMonthOptions({"1", "0", "1", "0", "1", "0", "1", "0", "1"});
  EXPECT_TRUE(o.transitsOverCusps);
  EXPECT_FALSE(o.chironTransits);
  EXPECT_TRUE(o.transitsOverChiron);
  EXPECT_TRUE(o.lunarFactors);
  EXPECT_TRUE(o.retrogradePlanets);
  EXPECT_TRUE(o.exactTransitsOnly);
  EXPECT_FALSE(o.converseProgressions);
  EXPECT_TRUE(o.thirdCategoryTransits);
  // The nine lines come back unchanged and two more follow, "0" for converse progressions and "1"
  // for third-category transits, so a nine-line file is written back as eleven.
  EXPECT_EQ(MonthOptionsLines(o), (Lines{"1", "0", "1", "0", "1", "0", "1", "0", "1", "0", "1"}));
  // Only exactly "1" is ticked.
  EXPECT_FALSE(ReadMonthOptions({" 1", "2"}).transitsOverCusps);
  EXPECT_FALSE(ReadMonthOptions({" 1", "2"}).chironTransits);
}

// CONT-M as the month forecast reads it: the file's ticks; the defaults when it is missing,
// and also when it cannot be read, which the user is told once.
TEST(MonthOptions, TheStoredFileMissingOrUnreadableGivesTheDefaultsAndOnlyTheUnreadableIsTold) {
  testsupport::TemporaryProgramFolder folder;
  ASSERT_TRUE(folder.valid());
  (void)TakeUnreadableFileNotices();
  FolderOptionFiles files;
  const auto file = ProgramFolder::path("CONT-M");
  ASSERT_TRUE(WriteLines(file, {"1", "1", "0", "0", "0", "0", "0", "0", "0", "0", "0"}));
  EXPECT_TRUE(ReadStoredMonthOptions(files).chironTransits);
  std::filesystem::remove(file);
  EXPECT_EQ(MonthOptionsLines(ReadStoredMonthOptions(files)), MonthOptionsLines(MonthOptions{}));
  // A missing file must leave no notice. Taking the list here also ties the single notice counted
  // below to the directory read alone.
  EXPECT_TRUE(TakeUnreadableFileNotices().empty());
  // A directory under the file's name exists but cannot be read as lines, which gives the
  // unreadable case without changing permissions.
  ASSERT_TRUE(std::filesystem::create_directory(file));
  EXPECT_EQ(MonthOptionsLines(ReadStoredMonthOptions(files)), MonthOptionsLines(MonthOptions{}));
  const std::vector<Utf8Text> told = TakeUnreadableFileNotices();
  ASSERT_EQ(told.size(), 1u);
  EXPECT_NE(told[0].utf8().find("CONT-M"), std::string::npos) << told[0];
}

TEST(MonthOptions, ElectionOptionsRoundTrip) {
  const ElectionOptions o{true, false, true, true, false, true, false, true};
  EXPECT_EQ(ReadElectionOptions(ElectionOptionsLines(o)), o);
  EXPECT_EQ(ReadElectionOptions({}), ElectionOptions{});
}

TEST(MonthOptions, CalendarDocumentPaths) {
  EXPECT_EQ(Utf8FromCp1251(CalendarDocumentPath(CalendarKind::AspectsAndIngresses, 3, 2024)).utf8(),
            "Аспекты и ингрессии\\Март 2024.rtf");
  // Month 0 stands for the whole year: the month name and the space after it drop out of the file
  // name.
  EXPECT_EQ(Utf8FromCp1251(CalendarDocumentPath(CalendarKind::AspectsAndIngresses, 0, 2024)).utf8(),
            "Аспекты и ингрессии\\2024.rtf");
  EXPECT_EQ(Utf8FromCp1251(CalendarDocumentPath(CalendarKind::RealEstate, 12, 2025)).utf8(),
            "Элекция\\Недвижимость\\Декабрь 2025.rtf");
}

TEST(MonthOptions, GmtCorrectionIsZeroWhateverTheRegion) {
  const RegionCorrection c = MakeRegionCorrection(false, Ru("Москва"));
  EXPECT_EQ(c(1, 7, 2025, 12, 0), 0);
  EXPECT_EQ(MakeRegionCorrection(true, "")(1, 7, 2025, 12, 0), 0);
}

}  // namespace
}  // namespace vm
