/*
 * Runs whole chart computations against a small archive on disk and reads the file back to see
 * whether, where and in what form the chart's line was written. The fixture lays down the archive
 * and gives the current chart an id already in it, so a save has an older line to replace. The
 * caller mode returned by one computation is fed into the next, which is what keeps a chart from
 * being written twice. The last test checks the save condition alone, with no files.
 */
#include "chart/archivesave.h"

#include "chartdata/archive.h"
#include "computefixture.h"
#include "core/cp1251.h"

namespace vm {
namespace {

class ArchiveSave : public fixture::ComputeFixture {
 protected:
  void SetUp() override {
    ComputeFixture::SetUp();
    for (const char* id : {"0004", "0007", "0002", "0009"}) {
      ChartData c;
      c.name = std::string("Chart ") + id;
      c.archiveId = id;
      archive_.push_back(formatArchiveLine(c));
    }
    // Twelve characters, too few to reach the coordinate columns; a save must carry such a line
    // through unchanged.
    archive_.push_back("a short line");
    ASSERT_TRUE(writeArchive(archive_));
    chart().archiveId = "0002";
  }
  ChartComputeInput committed(const std::string& mode = "XR") {
    ChartComputeInput in;
    in.mode.chartModeString = mode;
    in.saveChartFlag = true;
    in.callerMode = CallerMode::CommittedChart;
    return in;
  }
  Lines archive() { return *readArchive(); }

  // What SetUp wrote, kept for comparison; index 2 is the line of chart 0002, the one a save
  // replaces.
  Lines archive_;
};

TEST_F(ArchiveSave, CommittedChartGoesFirstOnceAndReplacesItsOlderLine) {
  chart().name = "  Test  ";
  ChartComputeOutcome out = compute(committed());
  EXPECT_TRUE(out.archiveSaved);
  EXPECT_EQ(out.callerMode, CallerMode::OpenChart);
  Lines lines = archive();
  // Five lines before, less the old 0002, plus the new one in front.
  ASSERT_EQ(lines.size(), 5u);
  EXPECT_EQ(archiveLineId(lines[0]), "0002");
  EXPECT_EQ(lines[0].substr(0, 24), "  Test                  ");
  EXPECT_EQ(lines[1], archive_[0]);
  EXPECT_EQ(lines[2], archive_[1]);
  EXPECT_EQ(lines[3], archive_[3]);
  EXPECT_EQ(lines[4], "a short line");
  EXPECT_EQ(chart().name, "Test");  // trimmed after the save

  // The next computation of the same chart (any menu filter) does not write again.
  ChartComputeInput again = committed();
  again.callerMode = out.callerMode;
  chart().name = "Changed";
  EXPECT_FALSE(compute(again).archiveSaved);
  EXPECT_EQ(archive(), lines);
}

TEST_F(ArchiveSave, CoordinatesAndEventMarkerAsTheLineWritesThem) {
  ChartData& c = chart();
  // The sign may sit on the minutes alone, since zero degrees cannot carry it: 0 and -30 must
  // still come out as south.
  c.latDeg = 0, c.latMin = -30, c.lonDeg = -5, c.lonMin = -7;
  c.kindLetter = 'E';
  compute(committed("XE"));
  const std::string line = archive()[0];
  // The literal is split after \xB0 because a hex escape would otherwise swallow the digits that
  // follow.
  EXPECT_EQ(line.substr(45, 7), "00\xB0" "30'\xFE");   // 'ю'
  EXPECT_EQ(line.substr(52, 8), "005\xB0" "07'\xE7");  // 'з'
  EXPECT_EQ(line[24], '\x95');
  EXPECT_EQ(c.latLetter, '\xFE');
  EXPECT_EQ(c.lonLetter, '\xE7');

  c.kindLetter = '\xCC';  // a person
  compute(committed());
  EXPECT_EQ(archive()[0][24], ' ');
}

TEST_F(ArchiveSave, NothingIsSavedOutsideTheSavingKindsOrWhileTimeDynamicsDrives) {
  ChartComputeInput in = committed();
  in.archiveWriteFlag = false;
  ChartComputeOutcome out = compute(in);
  EXPECT_FALSE(out.archiveSaved);
  // The caller mode moves on even when nothing was written.
  EXPECT_EQ(out.callerMode, CallerMode::OpenChart);
  in = committed("XA");
  EXPECT_FALSE(compute(in).archiveSaved);
  in = committed();
  in.saveChartFlag = false;
  EXPECT_FALSE(compute(in).archiveSaved);
  EXPECT_EQ(archive(), archive_);
}

TEST_F(ArchiveSave, UnreadableArchiveFailsAndLeavesNoPartialFile) {
  std::filesystem::remove(archivePath());
  EXPECT_THROW(compute(committed()), ArchiveSaveError);
  EXPECT_FALSE(std::filesystem::exists(archivePath()));
}

TEST(ArchiveSaveCondition, KindsFlagsAndCallerMode) {
  constexpr CallerMode k0 = CallerMode::CommittedChart, k1 = CallerMode::OpenChart;
  // Each row that is not due breaks just one condition: the kind, the flag, the caller mode or the
  // normal state.
  struct Case { char kind; bool flag; CallerMode caller; bool normal; bool due; } cases[] = {
      {'R', true, k0, true, true},  {'D', true, k0, true, true},   {'E', true, k0, true, true},
      {'H', true, k0, true, true},  {'I', true, k0, true, true},   {'A', true, k0, true, false},
      {'O', true, k0, true, false}, {'S', true, k0, true, false},  {'C', true, k0, true, false},
      {'R', false, k0, true, false}, {'R', true, k1, true, false}, {'R', true, k0, false, false}};
  for (const Case& c : cases)
    EXPECT_EQ(ChartSaveDue({chartKindOfLetter(c.kind), c.flag, c.caller, c.normal}), c.due)
        << c.kind << static_cast<int>(c.caller);
}

}  // namespace
}  // namespace vm
