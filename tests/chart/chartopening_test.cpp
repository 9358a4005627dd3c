/*
 * Checks how a chart is made ready for display: picked from the archive, handed over by a caller,
 * or cast as a return. The fixture fills a program folder with a design, two house-system files
 * and five archive lines. open() puts an id into the current chart and calls ReturnToRadix, which
 * rewrites that same chart from the archive. Results are then read from the returned opening and
 * from the shared store, which the next opening changes again.
 */
#include "chart/chartopening.h"
#include "tests/support/modetext.h"

#include "chart/chartstore.h"
#include "chart/settingsvalues.h"
#include "chartdata/archive.h"
#include "chartdata/currentchart.h"
#include "core/cp1251.h"
#include "core/programfolder.h"
#include "core/textfile.h"
#include "core/timebase.h"

#include <QTemporaryDir>
#include <filesystem>
#include <gtest/gtest.h>

#include "tests/chart/chartfolderfixture.h"

namespace vm {
namespace {

namespace fs = std::filesystem;

ChartData archiveChart(const std::string& id, const std::string& name, RecordKind kind, int latDeg,
                       int lonDeg) {
  ChartData c;
  c.name = Ru(name);
  c.moment.day = 15, c.moment.month = 6, c.moment.year = 1990, c.moment.hour = 9, c.moment.minute = 5, c.moment.second = 7;
  // The minutes carry the sign of the degrees: latDeg -33 gives latMin -30, so the place is 33°30'
  // south.
  c.coordinates.latDeg = latDeg, c.coordinates.latMin = latDeg < 0 ? -30 : 30;
  c.coordinates.lonDeg = lonDeg, c.coordinates.lonMin = lonDeg < 0 ? -15 : 15;
  c.place = Ru("Город");
  c.archiveId = id;
  c.recordKind = kind;
  // Four hours, stored beside the moment and not applied to it: the first test expects the time
  // values of 9:05:07 itself.
  c.offsetSeconds = 14400;
  c.timeKindLetter = 'L';
  c.sunShift = 0.5;
  return c;
}

// A program folder with the house-system files, the design and a small archive.
class ChartOpeningTest : public fixture::ChartFolderFixture {
 protected:
  void SetUp() override {
    ChartFolderFixture::SetUp();
    fs::copy_file(shippedData() / "Design", ProgramFolder::root() / "Design");
    // Codes 1 and 7 are Placidus and EqualMc, 3 and 8 are Regiomontanus and Morinus. No code is
    // shared, so the house system found after an opening tells which file and which line was used.
    ASSERT_TRUE(WriteLines(ProgramFolder::path("Z"), {"1", "7"}));
    ASSERT_TRUE(WriteLines(ProgramFolder::path("ZH"), {"3", "8"}));
    // The line at index n holds id n + 1. Just 0004, at 70°30', lies beyond the polar line; 0005
    // is the last line, which an unknown id must not fall back to.
    archive_ = {FormatArchiveLine(archiveChart("0001", "Первый", RecordKind::Man, 55, 37)),
                FormatArchiveLine(archiveChart("0002", "Южный", RecordKind::Woman, -33, -70)),
                FormatArchiveLine(archiveChart("0003", "Событие", RecordKind::Event, 59, 30)),
                FormatArchiveLine(archiveChart("0004", "Вопрос", RecordKind::Horary, 70, 20)),
                FormatArchiveLine(archiveChart("0005", "Последний", RecordKind::Man, 50, 30))};
    ASSERT_TRUE(WriteArchive(archive_));
  }

  // The input with the settings as the shell hands them in.
  ChartOpenInput input() {
    ChartOpenInput in;
    in.houses = values_.houseSystemFiles();
    in.design = values_.design();
    return in;
  }

  // Opens by archive id: the id has to stand in the current chart before the call, as the input
  // built here does not carry it.
  ArchiveChartOpening open(const std::string& id, CallerMode mode = CallerMode::OpenChart) {
    chart().archiveId = id;
    ChartOpenInput in = input();
    in.callerMode = mode;
    in.chartPosition = 1;
    return ReturnToRadix(context(), in);
  }

  ChartSettingsValues values_;
  Lines archive_;
};

TEST_F(ChartOpeningTest, ArchiveChartBecomesTheCurrentRadix) {
  const ArchiveChartOpening r = open("0002");
  ASSERT_EQ(r.status, ArchiveOpenStatus::Opened);
  const ChartData& c = chart();
  EXPECT_EQ(c.name, Ru("Южный"));
  EXPECT_EQ(c.coordinates.latDeg, -33);
  EXPECT_EQ(c.coordinates.latMin, -30);
  EXPECT_EQ(c.coordinates.lonDeg, -70);
  EXPECT_EQ(c.coordinates.lonMin, -15);
  EXPECT_EQ(c.offsetSeconds, 14400);
  EXPECT_DOUBLE_EQ(c.sunShift, 0.5);
  EXPECT_EQ(c.archiveId, "0002");

  const ChartOpening& o = r.opening;
  EXPECT_EQ(o.mode.kind, ChartKind::Natal);
  EXPECT_EQ(store().houseSystemInUse, HouseSystem::Placidus);
  EXPECT_EQ(o.mode.polarHouseSystem, HouseSystem::EqualMc);
  EXPECT_EQ(o.redrawRequest, RedrawRequest::Requested);
  EXPECT_EQ(o.colourMode, 1);
  EXPECT_EQ(o.strengthColumnAllowed, true);
  EXPECT_EQ(o.sunShiftApplies, true);
  EXPECT_EQ(o.caption, Ru("Южный - радикс"));
  EXPECT_EQ(o.aspectTableTitle, Ru("Аспекты натального гороскопа -- Южный"));

  const ChartStore& s = store();
  EXPECT_DOUBLE_EQ(s.currentChartT, JulianCenturiesET(15, 6, 1990, 9, 5, 7));
  EXPECT_DOUBLE_EQ(s.chartArmc, ArmcOfDateTime(15, 6, 1990, 9, 5, 7, EarthPlace{-33, -30, -70, -15}));
  EXPECT_EQ(s.houseSystemInUse, HouseSystem::Placidus);
  EXPECT_NE(s.positions.cusp[1], 0.0001);
  EXPECT_EQ(s.positions.drawnCusp.values, s.positions.cusp.values);
  // Orientation 1 with houses puts the Ascendant at the left.
  EXPECT_DOUBLE_EQ(o.wheelRotation, -180 - s.positions.drawnCusp[1]);
}

// The event, at 59°30', takes the first line of Z; ZH would have given Regiomontanus. The
// question, at 70°30', takes the second line of ZH; Z would have given EqualMc. Both titles add
// date and time, which the natal title leaves out.
TEST_F(ChartOpeningTest, KindLetterChoosesModeHouseFileAndTitles) {
  struct Case {
    const char* id;
    const char* mode;
    HouseSystem houseSystem;
    const char* caption;
    const char* title;
  } cases[] = {
      {"0003", "XE", HouseSystem::Placidus, "Событие - гороскоп события",
       "Аспекты гороскопа события -- Событие -- 15.06.1990 9:05:07 GMT"},
      // Horary: ZH, and above the polar line its second line.
      {"0004", "XH", HouseSystem::Morinus, "Вопрос - хорарный гороскоп",
       "Аспекты хорарного гороскопа -- Вопрос -- 15.06.1990 9:05:07 GMT"},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.id);
    const ArchiveChartOpening r = open(k.id);
    ASSERT_EQ(r.status, ArchiveOpenStatus::Opened);
    EXPECT_EQ(r.opening.mode.kind, KindOfModeText(k.mode));
    EXPECT_EQ(store().houseSystemInUse, k.houseSystem);
    EXPECT_EQ(r.opening.caption, Ru(k.caption));
    EXPECT_EQ(r.opening.aspectTableTitle, Ru(k.title));
  }
}

TEST_F(ChartOpeningTest, UnknownIdOpensNothingAndSaysSo) {
  open("0001");
  const ChartStore before = store();
  const ArchiveChartOpening r = open("0777");
  EXPECT_EQ(r.status, ArchiveOpenStatus::NotInArchive);
  EXPECT_NE(r.message.utf8().find("0777"), std::string::npos);
  EXPECT_NE(r.message.utf8().find("не найден"), std::string::npos);
  // Not the last chart of the file: the chart shown stays.
  EXPECT_EQ(chart().name, Ru("Первый"));
  EXPECT_DOUBLE_EQ(store().currentChartT, before.currentChartT);
  EXPECT_EQ(r.opening.mode.kind, ChartKind::None);
}

TEST_F(ChartOpeningTest, LineTooShortToHoldAChartOpensNothing) {
  // Cut to exactly the limit: a line of this length still counts as damaged, so a loadable one
  // must be longer.
  archive_[1] = archive_[1].substr(0, kArchiveShortestLoadable);
  ASSERT_TRUE(WriteArchive(archive_));
  // open() itself touches nothing but the archive id, so a changed name would mean that loading
  // had begun to overwrite the chart.
  chart().name = "kept";
  EXPECT_EQ(open("0002").status, ArchiveOpenStatus::DamagedLine);
  EXPECT_EQ(chart().name, "kept");
}

TEST_F(ChartOpeningTest, OtherCallerModesKeepTheChartTheCallerFilled) {
  // Id 0009 is not in the archive, yet the status is Opened, so this mode does not depend on
  // finding the chart there. The blanks around the name are trimmed on the way.
  ChartData filled = archiveChart("0009", "  Новый  ", RecordKind::Man, 66, 10);
  filled.coordinates.latMin = 33;  // 66°33' is below the polar line
  chart() = filled;
  ChartOpenInput in = input();
  in.callerMode = CallerMode::CommittedChart;
  const ArchiveChartOpening r = ReturnToRadix(context(), in);
  ASSERT_EQ(r.status, ArchiveOpenStatus::Opened);
  EXPECT_EQ(chart().name, Ru("Новый"));
  EXPECT_EQ(store().houseSystemInUse, HouseSystem::Placidus);
}

TEST_F(ChartOpeningTest, HouseSystemAtThePolarLine) {
  const HouseSystemChoice z{HouseSystem::Placidus, HouseSystem::EqualMc};
  // The library's polar circle of the year 2000 (T 1.0) lies at 66.561 degrees.
  EXPECT_EQ(HouseSystemAtLatitude(z, EarthPlace{66, 33}, 1.0), HouseSystem::Placidus);
  // 33 minutes make 66.550 degrees and 34 make 66.567, on either side of 66.561. The southern case
  // shows that the size of the latitude counts and not its sign.
  EXPECT_EQ(HouseSystemAtLatitude(z, EarthPlace{66, 34}, 1.0), HouseSystem::EqualMc);
  EXPECT_EQ(HouseSystemAtLatitude(z, EarthPlace{-70, 0}, 1.0), HouseSystem::EqualMc);
}

TEST_F(ChartOpeningTest, ReturnsTakeTheirModeFlagsAndCaptions) {
  chart() = archiveChart("0001", "Первый", RecordKind::Man, 55, 37);
  ChartOpenInput in = input();
  // The label decides the kind of return, and the caption follows it: the lunar return shows the
  // full date, the solar return the year.
  in.mode.returnKindLabel = Ru("лунар");
  ChartOpening lunar = PrepareReturnChart(context(), in);
  EXPECT_EQ(lunar.mode.kind, ChartKind::LunarReturn);
  EXPECT_EQ(lunar.sunShiftApplies, false);
  EXPECT_EQ(lunar.strengthColumnAllowed, false);
  EXPECT_EQ(lunar.caption, Ru("Первый - лунар 15.06.1990"));
  EXPECT_TRUE(lunar.isReturn);
  EXPECT_EQ(lunar.returnPlace.lonDeg, "037");
  EXPECT_EQ(store().radix.moment.year, 1990);

  in.mode.returnKindLabel = Ru("соляр");
  // With this view the aspect table title names the return and the radix together.
  in.mode.twoChartView = 2;
  ChartOpening solar = PrepareReturnChart(context(), in);
  EXPECT_EQ(solar.mode.kind, ChartKind::SolarReturn);
  EXPECT_EQ(solar.sunShiftApplies, true);
  EXPECT_EQ(solar.caption, Ru("Первый - соляр 1990"));
  EXPECT_EQ(solar.aspectTableTitle, Ru("Взаимные аспекты соляра 1990 и радикса -- Первый"));
}

}  // namespace
}  // namespace vm
