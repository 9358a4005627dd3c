#include "chartdata/archive.h"
#include "chartdata/archivelist.h"
#include "chartdata/archiveread.h"
#include "chartdata/chartfiles.h"
#include "core/cp1251.h"
#include "core/fields.h"
#include "core/utf8text.h"
#include "tests/chartdata/programfolderfixture.h"

#include <fstream>

namespace vm {
namespace {

ChartData testChart() {
  ChartData c;
  c.name = Ru("Тест");
  c.moment.day = 3, c.moment.month = 7, c.moment.year = 1962, c.moment.hour = 8, c.moment.minute = 5, c.moment.second = 9;
  c.coordinates.latDeg = 51, c.coordinates.latMin = 30, c.coordinates.lonDeg = 0, c.coordinates.lonMin = -7;
  c.place = "London";
  c.archiveId = "0012";
  c.recordKind = RecordKind::Man;
  c.offsetSeconds = 3600;
  c.timeKindLetter = 'L';
  c.sunShift = 0;
  return c;
}

std::string lineWithId(const std::string& id, char kind = 'L') {
  ChartData c = testChart();
  c.archiveId = id;
  c.timeKindLetter = kind;
  return FormatArchiveLine(c);
}

TEST(ArchiveLine, RoundTripByteForByte) {
  const std::string expected = Ru("Тест") + std::string(20, ' ') + " 03.07.1962 08:05:09 " +
                               Ru("51°30'с000°07'з") + "London" + std::string(18, ' ') +
                               "  0012" + Ru("М") + "      3600L0";
  EXPECT_EQ(expected.size(), kArchiveFullLineLength);
  EXPECT_EQ(FormatArchiveLine(testChart()), expected);

  const std::string lines[] = {
      expected,
      Ru("Событие                 ") + kEventMarker + Ru("01.01.0988 23:59:59 00°30'ю180°00'з") +
          Ru("Гиза (пирамиды)         ") + "  9999E    -18000G12.5",
      Ru("Вопрос") + std::string(18, ' ') + " 29.02.2000 00:00:00 " + Ru("89°59'с179°59'в") +
          std::string(24, ' ') + "  0000H        99X-0.25",
  };
  for (const auto& line : lines) EXPECT_EQ(FormatArchiveLine(ParseArchiveLine(line)), line) << line;

  ChartData south = ParseArchiveLine(lines[1]);
  EXPECT_EQ(south.coordinates.latDeg, 0);
  EXPECT_EQ(south.coordinates.latMin, -30);
  EXPECT_EQ(south.coordinates.lonDeg, -180);
  EXPECT_EQ(south.moment.year, 988);
  EXPECT_EQ(south.offsetSeconds, -18000);
  EXPECT_DOUBLE_EQ(south.sunShift, 12.5);
  EXPECT_EQ(south.place, Ru("Гиза (пирамиды)"));

  // Old lines: a Latin 'c' means north; an offset that is no whole number reads 99.
  std::string old = expected;
  old[51] = 'c';
  old.replace(91, 10, "      12a0");
  ChartData o = ParseArchiveLine(old);
  EXPECT_EQ(o.coordinates.latDeg, 51);
  EXPECT_EQ(o.offsetSeconds, kOffsetNotGiven);
}

// The chart keeps only the signed place; the archive line writes the hemisphere letters from
// the signs and the reader takes the signs back from the letters. The texts and the decimal
// degrees are worked out by hand (34°36' = 34.6°, 58°22' = 58.3667°, 0°30' = 0.5°).
TEST(ArchiveLine, SouthernAndWesternPlacesKeepTheirSignsThroughTheArchive) {
  struct Case {
    const char* place;
    EarthPlace coordinates;
    const char* columns;  // columns 46..60 of the line (UTF-8)
    double latitude, longitude;
  };
  const Case cases[] = {
      {"Buenos Aires", {-34, -36, -58, -22}, "34°36'ю058°22'з", -34.6, -58.366667},
      {"Sydney", {-33, -52, 151, 13}, "33°52'ю151°13'в", -33.866667, 151.216667},
      {"New York", {40, 43, -74, 0}, "40°43'с074°00'з", 40.716667, -74.0},
      {"Gulf", {0, -30, 0, -7}, "00°30'ю000°07'з", -0.5, -0.116667},  // the sign in the minutes only
  };
  for (const Case& k : cases) {
    ChartData c = testChart();
    c.place = k.place;
    c.coordinates = k.coordinates;
    const std::string line = FormatArchiveLine(c);
    EXPECT_EQ(Utf8FromCp1251(line.substr(45, 15)).utf8(), k.columns) << k.place;
    const ChartData read = ParseArchiveLine(line);
    EXPECT_EQ(read.coordinates, k.coordinates) << k.place;
    EXPECT_NEAR(read.coordinates.latitude(), k.latitude, 1e-6) << k.place;
    EXPECT_NEAR(read.coordinates.longitude(), k.longitude, 1e-6) << k.place;
    EXPECT_EQ(FormatArchiveLine(read), line) << k.place;
  }
}

// Each number field of the layout, spoilt by a letter in its first column, is named by its
// own columns; the rest of the line still reads.
TEST(ArchiveLine, TheReaderNamesTheFieldThatHoldsNoNumber) {
  const std::string whole = FormatArchiveLine(testChart());
  EXPECT_FALSE(ReadArchiveLine(whole).notANumber);
  const struct {
    int first, last;  // 1-based, as the layout is written
  } fields[] = {{26, 27}, {29, 30}, {32, 35}, {37, 38}, {40, 41}, {43, 44}, {46, 47}, {49, 50}, {53, 55}, {57, 58}};
  for (const auto& f : fields) {
    std::string line = whole;
    line[static_cast<size_t>(f.first - 1)] = 'x';
    const ArchiveLineRead read = ReadArchiveLine(line);
    ASSERT_TRUE(read.notANumber) << f.first;
    EXPECT_EQ(*read.notANumber, (ArchiveColumns{f.first, f.last}));
    EXPECT_EQ(read.chart.place, "London") << f.first;
    EXPECT_EQ(read.chart.archiveId, "0012") << f.first;
  }
  // Blank fields of a line cut short are no numbers either: the day is the first.
  EXPECT_EQ(ReadArchiveLine(whole.substr(0, 24)).notANumber, (ArchiveColumns{26, 27}));
}

TEST(ArchiveId, NewIdIsTheSmallestUnused) {
  EXPECT_EQ(NewFreeArchiveId({}), "0001");
  EXPECT_EQ(NewFreeArchiveId({lineWithId("0001"), lineWithId("0004"), lineWithId("0002"),
                              lineWithId("0000"), "short"}),
            "0003");
  Lines full;
  for (int n = 1; n <= 9999; ++n) full.push_back(lineWithId(ZeroPadded(n, 4)));
  EXPECT_FALSE(NewFreeArchiveId(full));
  full.erase(full.begin() + 4711);
  EXPECT_EQ(NewFreeArchiveId(full), "4712");
}

class ArchiveFile : public ProgramFolderTest {};

// An archive that stands there but cannot be read (here a link to itself; mode 000 for any
// user but root) is never written over: what it holds is unknown.
TEST_F(ArchiveFile, AnArchiveThatCannotBeReadIsNeverWrittenOver) {
  std::filesystem::create_symlink(ArchivePath().filename(), ArchivePath());
  ChartData c;
  c.name = "Anna", c.archiveId = "0001";
  EXPECT_FALSE(WriteArchive({FormatArchiveLine(c)}));
  EXPECT_TRUE(std::filesystem::is_symlink(std::filesystem::symlink_status(ArchivePath())));
}

TEST_F(ArchiveFile, RewritesKeepOneLinePerIdAndTheOrder) {
  write(kArchiveFileName, {lineWithId("0001"), lineWithId("0000", 'G'), lineWithId("0002"),
                         lineWithId("0003")});
  ChartData scratch = ParseArchiveLine(lineWithId("0001"));
  scratch.archiveId = "0000", scratch.timeKindLetter = 'S';
  ASSERT_EQ(SaveReadArchiveChart(scratch), SharedRewrite::Done);  // the scratch line is replaced
  ChartData second = ParseArchiveLine(lineWithId("0002"));
  second.timeKindLetter = 'X';
  ASSERT_EQ(SaveReadArchiveChart(second), SharedRewrite::Done);
  Lines a = read(kArchiveFileName);
  ASSERT_EQ(a.size(), 4u);
  EXPECT_EQ(a[0], lineWithId("0002", 'X'));
  EXPECT_EQ(a[1], lineWithId("0000", 'S'));
  EXPECT_EQ(FindArchiveLine(a, "0003"), 3u);

  ASSERT_EQ(MoveArchiveLinesToTop({lineWithId("0003"), lineWithId("0001")}), SharedRewrite::Done);
  a = read(kArchiveFileName);
  EXPECT_EQ(ArchiveLineId(a[0]), "0001");
  EXPECT_EQ(ArchiveLineId(a[1]), "0003");
  EXPECT_EQ(ArchiveLineId(a[2]), "0002");
  ASSERT_EQ(DeleteArchiveLines({lineWithId("0002", 'X'), lineWithId("0000", 'S')}), SharedRewrite::Done);
  EXPECT_EQ(read(kArchiveFileName), (Lines{lineWithId("0001"), lineWithId("0003")}));
}

// The records a window read are found again before anything changes: the archive list by
// its whole lines; the selection P1, whose lines are older copies, by the chart under the id
// (an offset recomputed since is the same chart, another name under the id is not, and an id
// no line carries any more has nothing to change).
TEST(ArchiveRecords, ARecordIsFoundAgainOnlyAsTheWindowReadIt) {
  const std::string anna = lineWithId("0001"), boris = lineWithId("0002");
  ChartData recomputed = ParseArchiveLine(anna);
  recomputed.offsetSeconds = 7200;
  ChartData renamed = ParseArchiveLine(anna);
  renamed.name = "Other";
  const Lines archive = {FormatArchiveLine(recomputed), boris};
  const struct {
    Lines read;
    RecordMatch match;
    std::optional<Lines> found;
  } cases[] = {
      {{boris}, RecordMatch::WholeLine, Lines{boris}},
      {{anna}, RecordMatch::WholeLine, std::nullopt},  // its offset changed since
      {{boris, FormatArchiveLine(renamed)}, RecordMatch::WholeLine, std::nullopt},
      {{anna, boris}, RecordMatch::SameChart, Lines{FormatArchiveLine(recomputed), boris}},
      {{FormatArchiveLine(renamed)}, RecordMatch::SameChart, std::nullopt},
      {{lineWithId("0003"), boris}, RecordMatch::SameChart, Lines{boris}},
      {{lineWithId("0003")}, RecordMatch::WholeLine, std::nullopt},
  };
  for (size_t i = 0; i < std::size(cases); ++i)
    EXPECT_EQ(FindReadRecords(archive, cases[i].read, cases[i].match), cases[i].found) << "case " << i;
}

// The archive list deletes and moves only the lines it read, byte for byte: when another copy
// of the program has since recomputed a chart's offset, or deleted one of the charts chosen,
// nothing changes and the list says the archive changed; as read, the charts go.
TEST_F(ArchiveFile, TheArchiveListChangesOnlyTheLinesItRead) {
  const std::string anna = lineWithId("0001"), boris = lineWithId("0002"), vera = lineWithId("0003");
  ChartData recomputed = ParseArchiveLine(anna);
  recomputed.offsetSeconds = 7200;
  const std::string annaNow = FormatArchiveLine(recomputed);
  ASSERT_NE(annaNow, anna);
  const std::vector<ChosenChart> annaAndBoris = {{"0001", "Anna", anna}, {"0002", "Boris", boris}};
  const struct Case {
    const char* what;
    Lines archiveNow;                  // the archive when the button is pressed
    std::vector<ChosenChart> chosen;   // as the list read them
    bool done;                         // false: Changed, the archive as it was
    Lines afterDeletion;
    Lines afterMove;
  } cases[] = {
      {"as read", {vera, anna, boris}, annaAndBoris, true, {vera}, {anna, boris, vera}},
      {"offset recomputed since", {vera, annaNow, boris}, annaAndBoris, false, {}, {}},
      {"one of them deleted since", {vera, boris}, annaAndBoris, false, {}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    for (const bool deletion : {true, false}) {
      ASSERT_TRUE(WriteArchive(c.archiveNow));
      SharedRewrite result;
      if (deletion) {
        const ArchiveDeletion d = DeleteArchiveCharts(c.chosen, ArchivePath());
        result = d.archiveWritten ? SharedRewrite::Done : d.changed ? SharedRewrite::Changed : SharedRewrite::Failed;
      } else {
        result = MoveArchiveChartsToTop(c.chosen, ArchivePath());
      }
      EXPECT_EQ(result, c.done ? SharedRewrite::Done : SharedRewrite::Changed) << deletion;
      EXPECT_EQ(*ReadArchive(), c.done ? (deletion ? c.afterDeletion : c.afterMove) : c.archiveNow) << deletion;
    }
  }
}

TEST_F(ArchiveFile, EachChartHasItsOwnFiles) {
  EXPECT_EQ(ArchiveIdSuffix("0012"), "012");
  EXPECT_EQ(ArchiveIdSuffix("1012"), "1012");
  EXPECT_EQ(MonthForecastFolder(Ru("Тест"), "0012").filename(), "Тест.012");
  EXPECT_EQ(LongTermForecastFolder(Ru("Тест"), "1012").filename(), "Тест.1012");
  EXPECT_EQ(RectificationListPath(Ru(" Тест "), "0012", RectificationList::EquatorialArcs)
                .filename(),
            "Тест- eqd.012");
  // A name from outside never leaves its folder.
  EXPECT_EQ(MonthForecastFolder("../x", "0001").parent_path().filename(), "DAILY");

  namespace fs = std::filesystem;
  std::string name = Ru("Тест");
  std::vector<fs::path> files;
  for (const char* id : {"0012", "1012"}) {
    fs::create_directories(MonthForecastFolder(name, id));
    fs::create_directories(LongTermForecastFolder(name, id));
    fs::create_directories(root_ / "Rectif");
    for (auto l : {RectificationList::Events, RectificationList::SecondaryArcs})
      std::ofstream(RectificationListPath(name, id, l)) << id;
  }
  ChartData gone = testChart(), kept = testChart();
  gone.archiveId = "1012";
  kept.archiveId = "0012";
  ASSERT_TRUE(RetireChartFiles(FormatArchiveLine(gone), {FormatArchiveLine(kept)}));
  EXPECT_TRUE(fs::exists(ProgramFolder::path("RESERVE\\Charts\\" + Ru("1012 Тест")) / "DAILY" / MonthForecastFolder(name, "1012").filename()));
  EXPECT_FALSE(fs::exists(MonthForecastFolder(name, "1012")));
  EXPECT_FALSE(fs::exists(RectificationListPath(name, "1012", RectificationList::Events)));
  EXPECT_TRUE(fs::exists(MonthForecastFolder(name, "0012")));
  EXPECT_TRUE(fs::exists(LongTermForecastFolder(name, "0012")));
  EXPECT_TRUE(fs::exists(RectificationListPath(name, "0012", RectificationList::Events)));

  EXPECT_EQ(ChartNotesPath(FormatArchiveLine(testChart())).filename(),
            "Тест - 03.07.1962, 08-05-09 GMT. London.doc");
  EXPECT_EQ(ChartNotesPath(FormatArchiveLine(testChart())).parent_path().filename(), "ЗАМЕТКИ");
}

// A pick reads DataBase.dat and says whether it is missing or stands there unreadable (a
// folder in its place); a readable archive gives the picked line or says why not.
TEST_F(ArchiveFile, PickSaysWhetherTheArchiveIsMissingOrUnreadable) {
  enum class Archive { Good,
                       Missing,
                       Folder };
  struct Case {
    Archive archive;
    const char* id;
    PickLineStatus status;
    Utf8Text message;         // empty for Found
    Utf8Text readFailure;     // the message of the computations that need the archive
  } const cases[] = {
      {Archive::Good, "0012", PickLineStatus::Found, "", ""},
      {Archive::Good, "0099", PickLineStatus::NotInArchive,
       "Гороскоп с номером 0099 в архиве не найден.", ""},
      {Archive::Missing, "0012", PickLineStatus::ArchiveMissing,
       "Файл архива карт DataBase.dat не найден.", "Файл архива карт DataBase.dat не найден."},
      {Archive::Folder, "0012", PickLineStatus::ArchiveUnreadable,
       "Файл архива карт DataBase.dat не удается прочитать.",
       "Файл архива карт DataBase.dat не удается прочитать."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.archive));
    std::filesystem::remove_all(ArchivePath());
    if (c.archive == Archive::Good) write(kArchiveFileName, {lineWithId("0012")});
    if (c.archive == Archive::Folder) std::filesystem::create_directory(ArchivePath());
    const LinesRead archive = ReadArchiveTellingWhy();
    const PickLine pick = ArchiveLineForPick(archive, c.id);
    EXPECT_EQ(pick.status, c.status);
    EXPECT_EQ(pick.line, c.status == PickLineStatus::Found ? lineWithId("0012") : "");
    EXPECT_EQ(PickLineMessage(pick.status, c.id), c.message);
    if (!archive) { EXPECT_EQ(Utf8FromCp1251(ArchiveReadFailureText(archive.failure)), c.readFailure); }
  }
}

}  // namespace
}  // namespace vm
