#include "chartdata/movedchartsave.h"

#include "chartdata/archive.h"
#include "core/cp1251.h"
#include "programfolderfixture.h"

#include <fstream>
#include <iterator>

namespace vm {
namespace {

ChartData chart(const char* nameUtf8, const char* id, RecordKind kind, int day) {
  ChartData c;
  c.name = Ru(nameUtf8);
  c.moment.day = day, c.moment.month = 6, c.moment.year = 1979, c.moment.hour = 8, c.moment.minute = 5, c.moment.second = 9;
  c.coordinates.latDeg = 59, c.coordinates.latMin = 57, c.coordinates.lonDeg = 30, c.coordinates.lonMin = 19;
  c.place = Ru("Санкт-Петербург");
  c.archiveId = id;
  c.recordKind = kind;
  c.offsetSeconds = 10800;
  c.sunShift = 1.25;
  return c;
}

std::string bytesOf(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class MovedChart : public ProgramFolderTest {
 protected:
  void SetUp() override {
    ProgramFolderTest::SetUp();
    // Lines another program wrote: a short old line, trailing blanks, odd letters.
    others_ = {FormatArchiveLine(chart("Иван", "0001", RecordKind::Man, 3)),
               Ru("Старая запись           ") + " 01.02.1950 10:00:00 50°00'с   030°00'в",
               FormatArchiveLine(chart("Событие", "0003", RecordKind::Event, 7)) + "   ",
               FormatArchiveLine(chart("Мария", "0002", RecordKind::Woman, 9))};
    write(kArchiveFileName, others_);
  }
  Lines others_;
};

TEST_F(MovedChart, UnsavedElectionGoesFirstAsAFullLineUnderTheSmallestFreeId) {
  const std::string before = bytesOf(ArchivePath());
  // The election of "Брак..." not yet in the archive: "Без названия" takes the window's name.
  ChartData c = chart("Брак", "0000", RecordKind::Election, 21);
  c.moment.day = 14, c.moment.month = 2, c.moment.year = 2026, c.moment.hour = 11, c.moment.minute = 44, c.moment.second = 0;
  c.offsetSeconds = 99;
  c.timeKindLetter = 'L';
  ASSERT_EQ(SaveMovedChartToArchive(c), MovedChartSave::NewLineSaved);
  EXPECT_EQ(c.archiveId, "0004");

  const Lines a = read(kArchiveFileName);
  ASSERT_EQ(a.size(), 5u);
  const ChartData saved = ParseArchiveLine(a[0]);
  EXPECT_EQ(saved.name, Ru("Брак"));
  EXPECT_EQ(saved.archiveId, "0004");
  EXPECT_EQ(saved.recordKind, RecordKind::Election);
  EXPECT_EQ(saved.moment.day, 14);
  EXPECT_EQ(saved.moment.year, 2026);
  EXPECT_EQ(saved.moment.hour, 11);
  EXPECT_EQ(saved.moment.minute, 44);
  EXPECT_EQ(saved.place, Ru("Санкт-Петербург"));
  EXPECT_GE(a[0].size(), kArchiveFullLineLength);  // kind, offset, time kind and SunShift
  EXPECT_EQ(a[0][kArchiveTimeKindColumn], 'L');
  // Every other line byte for byte: the old file follows the new first line.
  const std::string after = bytesOf(ArchivePath());
  EXPECT_EQ(after.substr(after.size() - before.size()), before);
}

TEST_F(MovedChart, StepsOfAChartReplaceOnlyItsNameDateAndTime) {
  ChartData c = ParseArchiveLine(others_[2]);
  c.moment.day = 1, c.moment.month = 1, c.moment.year = 2001, c.moment.hour = 0, c.moment.minute = 4, c.moment.second = 0;
  ASSERT_EQ(SaveMovedChartToArchive(c), MovedChartSave::Saved);
  const Lines a = read(kArchiveFileName);
  ASSERT_EQ(a.size(), 4u);
  EXPECT_EQ(a[0], others_[0]);
  EXPECT_EQ(a[1], others_[1]);
  EXPECT_EQ(a[3], others_[3]);
  EXPECT_EQ(a[2].substr(0, 45), MovedChartColumns(c));
  EXPECT_EQ(a[2].substr(45), others_[2].substr(45));       // coordinates, id, kind ... as they were
  EXPECT_EQ(static_cast<unsigned char>(a[2][24]), 0x95u);  // the event marker stays
  EXPECT_EQ(a[2].substr(25, 20), "01.01.2001 00:04:00 ");
}

// A chart kept in local time, moved from June into winter: its line takes the offset of its
// place at the new moment with the new universal time; a chart entered in universal time
// keeps the offset its line has.
TEST_F(MovedChart, AChartInLocalTimeTakesTheOffsetOfItsNewMomentAlong) {
  ChartData c = ParseArchiveLine(others_[0]);
  ASSERT_EQ(c.timeKindLetter, 'L');
  c.moment.month = 1;
  c.offsetSeconds = 7200;
  ASSERT_EQ(SaveMovedChartToArchive(c), MovedChartSave::Saved);
  Lines a = read(kArchiveFileName);
  EXPECT_EQ(a[0].substr(0, 45), MovedChartColumns(c));
  EXPECT_EQ(a[0].substr(91, 10), "      7200");
  EXPECT_EQ(a[0].substr(45, 46), others_[0].substr(45, 46));
  EXPECT_EQ(a[0].substr(101), others_[0].substr(101));
  EXPECT_EQ(ParseArchiveLine(a[0]).offsetSeconds, 7200);

  ChartData universal = chart("Мария", "0002", RecordKind::Woman, 9);
  universal.timeKindLetter = 'G';
  universal.offsetSeconds = 0;
  Lines lines = read(kArchiveFileName);
  lines[3] = FormatArchiveLine(universal);
  write(kArchiveFileName, lines);
  universal.moment.hour = 20;
  universal.offsetSeconds = 3600;
  ASSERT_EQ(SaveMovedChartToArchive(universal), MovedChartSave::Saved);
  a = read(kArchiveFileName);
  EXPECT_EQ(a[3].substr(45), lines[3].substr(45));
}

TEST_F(MovedChart, AChartNoLongerInTheArchiveIsNotWritten) {
  const std::string before = bytesOf(ArchivePath());
  ChartData gone = chart("Пётр", "0042", RecordKind::Man, 5);
  EXPECT_EQ(SaveMovedChartToArchive(gone), MovedChartSave::NotInArchive);
  EXPECT_EQ(bytesOf(ArchivePath()), before);
  std::filesystem::remove(ArchivePath());
  ChartData c = ParseArchiveLine(others_[0]);
  EXPECT_EQ(SaveMovedChartToArchive(c), MovedChartSave::FileError);
}

}  // namespace
}  // namespace vm
