/*
 * Checks how a chart is written into the archive file and when a save is refused. Each fixture
 * test starts from five known lines, passes a save state and a chart to SaveFlaggedChart, and
 * reads the file back. The call also changes the state it is given, so a test that saves again
 * must first rebuild that state. The last test checks the condition alone, without files.
 */
#include "chartdata/chartsave.h"

#include "chartdata/archive.h"
#include "core/cp1251.h"
#include "tests/chartdata/programfolderfixture.h"

namespace vm {
namespace {

class ChartSave : public ProgramFolderTest {
 protected:
  void SetUp() override {
    ProgramFolderTest::SetUp();
    for (const char* id : {"0004", "0007", "0002", "0009"}) {
      ChartData c;
      c.name = std::string("Chart ") + id;
      c.archiveId = id;
      archive_.push_back(FormatArchiveLine(c));
    }
    // This line carries no chart record, and it has to come through a save unchanged and still
    // last.
    archive_.push_back("a short line");
    ASSERT_TRUE(WriteArchive(archive_));
    // The number matches the third archive line, so saving this chart replaces a line instead of
    // adding one.
    chart_.archiveId = "0002";
  }
  // Builds a state in which a save is due; tests then spoil one member at a time to see the save
  // refused.
  static ArchiveSaveState committed(ChartKind kind = ChartKind::Natal) {
    return {kind, true, CallerMode::CommittedChart, true};
  }
  // Dereferences the result unchecked, so call it only while the archive file exists.
  Lines archive() { return *ReadArchive(); }

  Lines archive_;
  ChartData chart_;
};

TEST_F(ChartSave, CommittedChartGoesFirstOnceAndReplacesItsOlderLine) {
  chart_.name = "  Test  ";
  ArchiveSaveState state = committed();
  EXPECT_EQ(SaveFlaggedChart(state, chart_), ChartSaveResult::Saved);
  EXPECT_EQ(state.callerMode, CallerMode::OpenChart);
  Lines lines = archive();
  // Still five lines: the old 0002 is dropped and the new one put first, giving 0002, 0004, 0007,
  // 0009 and the short line.
  ASSERT_EQ(lines.size(), 5u);
  EXPECT_EQ(ArchiveLineId(lines[0]), "0002");
  // The name fills a 24-character column with its leading spaces kept; trimming touches the chart
  // only after the line is written.
  EXPECT_EQ(lines[0].substr(0, 24), "  Test                  ");
  EXPECT_EQ(lines[1], archive_[0]);
  EXPECT_EQ(lines[2], archive_[1]);
  EXPECT_EQ(lines[3], archive_[3]);
  EXPECT_EQ(lines[4], "a short line");
  EXPECT_EQ(chart_.name, "Test");  // trimmed after the save

  // Asked again with the caller mode the save left, nothing is written.
  chart_.name = "Changed";
  EXPECT_EQ(SaveFlaggedChart(state, chart_), ChartSaveResult::NotAsked);
  EXPECT_EQ(archive(), lines);
}

TEST_F(ChartSave, CoordinatesAndEventMarkerAsTheLineWritesThem) {
  // With zero degrees, only the minutes can carry the minus, so the south letter has to come from
  // -30.
  chart_.coordinates.latDeg = 0, chart_.coordinates.latMin = -30, chart_.coordinates.lonDeg = -5, chart_.coordinates.lonMin = -7;
  chart_.recordKind = RecordKind::Event;
  ArchiveSaveState state = committed(ChartKind::Event);
  ASSERT_EQ(SaveFlaggedChart(state, chart_), ChartSaveResult::Saved);
  const std::string line = archive()[0];
  // The literal is split because a hex escape takes in every hex digit after it: "\xB030" would
  // read as one character.
  EXPECT_EQ(line.substr(45, 7),
            "00\xB0"
            "30'\xFE");  // 'ю'
  EXPECT_EQ(line.substr(52, 8),
            "005\xB0"
            "07'\xE7");  // 'з'
  EXPECT_EQ(line[24], '\x95');
  EXPECT_EQ(ParseArchiveLine(line).coordinates, chart_.coordinates);  // the signs read back from the letters

  chart_.recordKind = RecordKind::Man;  // a person
  // The first save left the caller mode at OpenChart, so without a fresh state this one would not
  // be asked for.
  state = committed();
  ASSERT_EQ(SaveFlaggedChart(state, chart_), ChartSaveResult::Saved);
  EXPECT_EQ(archive()[0][24], ' ');
}

TEST_F(ChartSave, NothingIsSavedOutsideTheSavingKindsOrWhileTimeDynamicsDrives) {
  ArchiveSaveState state = committed();
  state.archiveWriteFlag = false;
  EXPECT_EQ(SaveFlaggedChart(state, chart_), ChartSaveResult::NotAsked);
  // Even a refused save uses up the request: the caller mode moves on to OpenChart though nothing
  // was written.
  EXPECT_EQ(state.callerMode, CallerMode::OpenChart);
  state = committed(ChartKind::SolarReturn);
  EXPECT_EQ(SaveFlaggedChart(state, chart_), ChartSaveResult::NotAsked);
  state = committed();
  state.saveChartFlag = false;
  EXPECT_EQ(SaveFlaggedChart(state, chart_), ChartSaveResult::NotAsked);
  EXPECT_EQ(archive(), archive_);
}

TEST_F(ChartSave, UnreadableArchiveFailsStaysAskedAndLeavesNoPartialFile) {
  std::filesystem::remove(ArchivePath());
  ArchiveSaveState state = committed();
  EXPECT_EQ(SaveFlaggedChart(state, chart_), ChartSaveResult::Failed);
  // Unlike a refusal, a failure keeps the caller mode, so the same state can be saved again later.
  EXPECT_EQ(state.callerMode, CallerMode::CommittedChart);
  EXPECT_FALSE(std::filesystem::exists(ArchivePath()));
}

TEST(ChartSaveCondition, KindsFlagsAndCallerMode) {
  constexpr CallerMode k0 = CallerMode::CommittedChart, k1 = CallerMode::OpenChart;
  struct Case {
    char kind;
    bool flag;
    CallerMode caller;
    bool normal;
    // The first five rows are the kinds that save; the rest each break one condition: the kind,
    // the flag, the caller mode or the last boolean.
    bool due;
  } cases[] = {
      {'R', true, k0, true, true}, {'D', true, k0, true, true}, {'E', true, k0, true, true}, {'H', true, k0, true, true}, {'I', true, k0, true, true}, {'A', true, k0, true, false}, {'O', true, k0, true, false}, {'S', true, k0, true, false}, {'C', true, k0, true, false}, {'R', false, k0, true, false}, {'R', true, k1, true, false}, {'R', true, k0, false, false}};
  for (const Case& c : cases)
    EXPECT_EQ(ChartSaveDue({*ChartKindOfLetter(c.kind), c.flag, c.caller, c.normal}), c.due)
        << c.kind << static_cast<int>(c.caller);
}

}  // namespace
}  // namespace vm
