// A chart's own files (rectification lists, saved forecasts, notes) follow the chart: a save
// that changes its name, moment or place moves them to the new line's names, a deletion
// takes them to Reserve, and a new chart never shows a former chart's files as its own.
#include "chartdata/archive.h"
#include "chartdata/archivelist.h"
#include "chartdata/chartfiles.h"
#include "chartdata/chartsave.h"
#include "chartdata/atlas.h"
#include "chartdata/movedchartsave.h"
#include "chartdata/recompute.h"
#include "core/cp1251.h"
#include "core/programfolder.h"
#include "tests/chartdata/programfolderfixture.h"

#include <filesystem>
#include <functional>

namespace vm {
namespace {

namespace fs = std::filesystem;

ChartData chartOf(const char* utf8Name, const char* id) {
  ChartData c;
  c.name = Ru(utf8Name);
  c.archiveId = id;
  c.moment = {3, 7, 1962, 8, 5, 9};
  c.place = "London";
  c.coordinates.latDeg = 51;
  c.coordinates.latMin = 30;
  return c;
}

class ChartFilesFollow : public ProgramFolderTest {
 protected:
  void SetUp() override {
    ProgramFolderTest::SetUp();
    anna_ = FormatArchiveLine(chartOf("Анна", "0004"));
    boris_ = FormatArchiveLine(chartOf("Борис", "0007"));
    ASSERT_TRUE(WriteArchive({anna_, boris_}));
    writeOwnFiles(anna_, "anna");
    writeOwnFiles(boris_, "boris");
  }

  // Each own file of the line holds `owner`; a folder holds one file that does.
  static void writeOwnFiles(const std::string& line, const std::string& owner) {
    for (const fs::path& f : ChartOwnFiles(line)) {
      fs::create_directories(f.parent_path());
      const bool folder = f.parent_path().filename() == "DAILY" || f.parent_path().filename() == "LONG";
      if (folder) {
        fs::create_directories(f);
        ASSERT_TRUE(WriteFileAtomic(f / "01", owner));
      } else {
        ASSERT_TRUE(WriteFileAtomic(f, owner));
      }
    }
  }
  // Whose each own file of the line is ("" where there is none), in ChartOwnFiles order.
  static std::vector<std::string> owners(const std::string& line) {
    std::vector<std::string> out;
    for (const fs::path& f : ChartOwnFiles(line)) {
      const fs::path file = fs::is_directory(f) ? f / "01" : f;
      out.push_back(ReadFileBytes(file).value_or(""));
    }
    return out;
  }
  static std::vector<std::string> all(const std::string& owner) { return std::vector<std::string>(6, owner); }

  // Anna's chart as the birth-data window commits it after reading it from the archive.
  ChartSaveResult saveAnna(const std::function<void(ChartData&)>& change) {
    ChartData c = ParseArchiveLine(anna_);
    c.readLine = anna_;
    change(c);
    ArchiveSaveState state{ChartKind::Natal, true, CallerMode::CommittedChart, true};
    const ChartSaveResult result = SaveFlaggedChart(state, c);
    saved_ = c.readLine;
    return result;
  }

  std::string anna_, boris_, saved_;
};

// Renamed, re-timed, moved to another place: every file of the chart is under its new line's
// names and none is left under the old ones; the other chart's files stay its own.
TEST_F(ChartFilesFollow, ASavedChangeMovesTheChartsFiles) {
  struct Case {
    const char* what;
    std::function<void(ChartData&)> change;
  } const cases[] = {
      {"renamed", [](ChartData& c) { c.name = Ru("Анна Петрова"); }},
      {"re-timed", [](ChartData& c) { c.moment.hour = 9; }},
      {"another place", [](ChartData& c) { c.place = "Paris"; }},
      {"all three", [](ChartData& c) { c.name = Ru("Анна П."), c.moment.minute = 50, c.place = "Oslo"; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ASSERT_TRUE(WriteArchive({anna_, boris_}));
    for (const fs::path& f : ChartOwnFiles(anna_)) fs::remove_all(f);
    writeOwnFiles(anna_, "anna");
    ASSERT_EQ(saveAnna(c.change), ChartSaveResult::Saved);
    ASSERT_NE(saved_, anna_);
    EXPECT_EQ(owners(saved_), all("anna"));
    // What the old line named and the new one does not is gone from there.
    const std::vector<fs::path> before = ChartOwnFiles(anna_), after = ChartOwnFiles(saved_);
    for (std::size_t i = 0; i < before.size(); ++i)
      if (before[i] != after[i]) {
        EXPECT_FALSE(fs::exists(before[i])) << before[i];
      }
    EXPECT_EQ(owners(boris_), all("boris"));
    for (const fs::path& f : after) fs::remove_all(f);
  }
}

// Every path that writes a changed moment of a chart takes its files along, not only the
// birth-data window: the recomputation of the offsets (the period and time-region editors,
// the atlas editor, a time update, db.inf at start) and the time-dynamics window's save.
// Chart 0005 is kept in local time at a place of the region Testland; its stored offset
// (14400, 09:05 local) is no longer the region's (10800), so a recomputation moves its
// universal moment from 05:05 to 06:05, and its notes (named by that moment) must follow.
TEST_F(ChartFilesFollow, EveryPathThatChangesAChartsMomentTakesItsFilesAlong) {
  ChartData local = chartOf("Мария", "0005");
  local.moment = {6, 6, 1985, 5, 5, 0};
  local.offsetSeconds = 14400, local.timeKindLetter = 'L';
  local.place = "Alpha";
  local.coordinates = EarthPlace::fromHemispheres(55, 45, 'N', 37, 37, 'E');
  const std::string maria = FormatArchiveLine(local);
  ChartData recomputed = local;
  recomputed.moment.hour = 6, recomputed.offsetSeconds = 10800;
  struct Case {
    const char* what;
    std::function<bool()> change;
    std::string after;  // the chart's line written
  } const cases[] = {
      {"offsets recomputed (period, time-region and atlas editors, time update)",
       [] { return RecomputeArchiveOffsets(PlaceMatching::CoordinatesOrNearbyName); }, FormatArchiveLine(recomputed)},
      {"offsets recomputed as the period editor matches places",
       [] { return RecomputeArchiveOffsets(PlaceMatching::ExactCoordinates); }, FormatArchiveLine(recomputed)},
      {"recomputation asked by db.inf at start",
       [] {
         return WriteLines(ProgramFolder::path("db.inf"), {"1"}) &&
                RunRequestedArchiveRecomputation() == RequestedRecomputation::Done;
       },
       FormatArchiveLine(recomputed)},
      {"moved chart saved in the time-dynamics window",
       [&] {
         ChartData moved = ParseArchiveLine(maria);
         moved.moment.year = 1986, moved.offsetSeconds = 10800;
         return SaveMovedChartToArchive(moved) == MovedChartSave::Saved;
       },
       [&] {
         ChartData moved = local;
         moved.moment.year = 1986, moved.offsetSeconds = 10800;
         return FormatArchiveLine(moved);
       }()},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    write("cities.dat", {FormatAtlasLine("Alpha", "Testland", {55, 45, 37, 37})});
    write("TR\\Testland.tr", {"20000101000000", "00010101000000+03:00:00"});
    ASSERT_TRUE(WriteArchive({maria, boris_}));
    writeOwnFiles(maria, "maria");
    ASSERT_TRUE(c.change());
    ASSERT_EQ(read(kArchiveFileName), (Lines{c.after, boris_}));
    ASSERT_NE(ChartNotesPath(c.after), ChartNotesPath(maria));
    EXPECT_EQ(owners(c.after), all("maria"));
    EXPECT_FALSE(fs::exists(ChartNotesPath(maria)));
    EXPECT_EQ(owners(boris_), all("boris"));
    for (const fs::path& f : ChartOwnFiles(c.after)) fs::remove_all(f);
  }
}

// Deleted in the archive list, the chart's files go to RESERVE\Charts\<id> <name>, keeping
// their folders; the other chart keeps its own.
TEST_F(ChartFilesFollow, ADeletedChartsFilesGoToReserve) {
  const ArchiveDeletion done = DeleteArchiveCharts({{"0004", Ru("Анна"), anna_}}, ArchivePath());
  ASSERT_TRUE(done.archiveWritten);
  EXPECT_EQ(done.chartFilesNotRemoved, 0);
  EXPECT_EQ(owners(anna_), all(""));
  const fs::path reserve = ProgramFolder::path("RESERVE\\Charts\\" + Ru("0004 Анна"));
  for (const fs::path& f : ChartOwnFiles(anna_)) {
    const fs::path kept = reserve / f.lexically_relative(ProgramFolder::root());
    EXPECT_EQ(ReadFileBytes(fs::is_directory(kept) ? kept / "01" : kept), std::optional<std::string>("anna")) << kept;
  }
  EXPECT_EQ(owners(boris_), all("boris"));
}

// A new chart that takes a freed number under the old name finds no files of the former
// chart at its names (they were left behind by a deletion outside the program): they go to
// Reserve, and the new chart starts with none.
TEST_F(ChartFilesFollow, ANewChartNeverInheritsAFormerChartsFiles) {
  ASSERT_TRUE(WriteArchive({boris_}));  // Anna deleted outside the program; her files stayed
  ChartData newcomer = chartOf("Анна", "0004");
  newcomer.moment.year = 1990;  // another Anna, another moment
  ArchiveSaveState state{ChartKind::Natal, true, CallerMode::CommittedChart, true, true};
  ASSERT_EQ(SaveFlaggedChart(state, newcomer), ChartSaveResult::Saved);
  ASSERT_EQ(newcomer.archiveId, "0004");
  EXPECT_EQ(owners(newcomer.readLine), all(""));
  // Her rectification lists and forecasts are in Reserve, not lost; the notes of the first
  // Anna (another moment) are no file of the newcomer's and stay where they were.
  const fs::path reserve = ProgramFolder::path("RESERVE\\Charts\\" + Ru("0004 Анна"));
  const std::vector<fs::path> former = ChartOwnFiles(anna_);
  for (std::size_t i = 0; i + 1 < former.size(); ++i) {
    const fs::path kept = reserve / former[i].lexically_relative(ProgramFolder::root());
    EXPECT_EQ(ReadFileBytes(fs::is_directory(kept) ? kept / "01" : kept), std::optional<std::string>("anna")) << kept;
  }
  EXPECT_EQ(ReadFileBytes(former.back()), std::optional<std::string>("anna"));
  EXPECT_EQ(owners(boris_), all("boris"));
}

// Two charts of one person, moment and place share their notes: renaming one copies the notes
// to its new name, and deleting one leaves them to the other.
TEST_F(ChartFilesFollow, NotesTwoChartsShareStayWithTheOther) {
  const std::string twin = FormatArchiveLine(chartOf("Анна", "0009"));
  ASSERT_EQ(ChartNotesPath(twin), ChartNotesPath(anna_));
  ASSERT_TRUE(WriteArchive({anna_, boris_, twin}));
  ASSERT_EQ(saveAnna([](ChartData& c) { c.name = Ru("Анна Петрова"); }), ChartSaveResult::Saved);
  EXPECT_EQ(ReadFileBytes(ChartNotesPath(saved_)), std::optional<std::string>("anna"));
  EXPECT_EQ(ReadFileBytes(ChartNotesPath(twin)), std::optional<std::string>("anna"));

  const ArchiveDeletion done = DeleteArchiveCharts({{"0004", Ru("Анна Петрова"), saved_}}, ArchivePath());
  ASSERT_TRUE(done.archiveWritten);
  EXPECT_FALSE(fs::exists(ChartNotesPath(saved_)));
  EXPECT_EQ(ReadFileBytes(ChartNotesPath(twin)), std::optional<std::string>("anna"));
}

}  // namespace
}  // namespace vm
