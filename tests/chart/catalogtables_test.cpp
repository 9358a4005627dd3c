#include "chart/catalogtables.h"

#include "chart/chartaccessors.h"
#include "chart/tablesearch.h"
#include "computefixture.h"
#include "core/bodies.h"
#include "core/ephemeris.h"
#include "core/fixedstars.h"
#include "core/cp1251.h"
#include "core/textfile.h"
#include "core/angletext.h"
#include "core/timebase.h"
#include "core/utf8text.h"
#include "core/fields.h"
#include "core/words.h"

#include <swephexp.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <optional>

namespace vm {
namespace {

class CatalogueTables : public fixture::ComputeFixture {
 protected:
  std::vector<std::string> shipped(const char* name) {
    return *ReadLines(shippedData() / name);
  }
  // The chart of the asteroid list's epoch, 17 October 2024, at noon.
  void atEpoch() {
    setChart(17, 10, 2024, 12, 0, 0, {55, 45, 37, 37}, HouseSystem::Placidus);
    computeNatal();
  }
  void computeNatal() {
    ChartComputeInput in;
    in.mode.kind = ChartKind::Natal;
    in.callerMode = CallerMode::OpenChart;
    compute(in);
  }
};

// The position text of a longitude as the tables write it: degrees in the sign, the sign,
// minutes cut and seconds rounded (a half to the even second).
std::string positionText(double longitude) {
  const double within = std::fmod(longitude, 30.0);
  const int degrees = static_cast<int>(within);
  const double minutesExact = (within - degrees) * 60;
  const int minutes = static_cast<int>(minutesExact);
  int seconds = static_cast<int>(std::nearbyint((minutesExact - minutes) * 60));
  if (seconds == 60) seconds = 59;
  std::string sign;
  SignAbbrev(sign, longitude);
  char text[32];
  std::snprintf(text, sizeof text, "%02d %s %02d'%02d\"", degrees, sign.c_str(), minutes, seconds);
  return text;
}

// Таблицы › Астероиды for 15.12.2026 22:32 GMT: each body the ephemeris library has stands
// where the library puts it, to the second, and where the chart puts it; the library's
// answers are taken here straight from it.
TEST_F(CatalogueTables, AsteroidsTheLibraryHasStandWhereItAndTheChartPutThem) {
  setChart(15, 12, 2026, 22, 32, 0, {55, 45, 37, 37}, HouseSystem::Placidus);
  ChartComputeInput in;
  in.mode.kind = ChartKind::Natal;
  in.callerMode = CallerMode::OpenChart;
  compute(in);
  const CatalogueTable t = AsteroidTable(store(), shipped("ASTEROID.INI"));
  ASSERT_TRUE(t.badLines.empty());
  ASSERT_GE(t.shown.size(), 6u);
  EXPECT_EQ(t.shown.size(), 6u);  // no note: every shipped body is the library's
  EXPECT_EQ(t.searchForm, t.shown);

  const double jdUt = swe_julday(2026, 12, 15, 22 + 32 / 60.0, SE_GREG_CAL);
  const double jdEt = jdUt + swe_deltat(jdUt);
  const struct {
    const char* name;
    int library;
    std::optional<BodyIndex> chartBody;  // nothing for a body the chart does not show
  } cases[] = {{"Церера", SE_CERES, body::Ceres}, {"Паллада", SE_PALLAS, body::Pallas}, {"Юнона", SE_JUNO, body::Juno}, {"Веста", SE_VESTA, body::Vesta}, {"Хирон", SE_CHIRON, body::Chiron}, {"Фол", SE_PHOLUS, std::nullopt}};
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    SCOPED_TRACE(cases[i].name);
    double xx[6];
    char error[AS_MAXCH];
    ASSERT_GE(swe_calc(jdEt, cases[i].library, 0, xx, error), 0) << error;
    const std::string& row = t.shown[i];
    EXPECT_EQ(row.rfind(Ru(cases[i].name), 0), 0u) << Utf8FromCp1251(row).utf8();
    EXPECT_EQ(row.substr(21, 3), "   ");  // no mark: the library's position
    EXPECT_EQ(Utf8FromCp1251(row.substr(24, 13)).utf8(), Utf8FromCp1251(positionText(xx[0])).utf8());
    EXPECT_EQ(Utf8FromCp1251(row.substr(40, AngleTextDegMinNS(xx[1]).size())).utf8(), Utf8FromCp1251(AngleTextDegMinNS(xx[1])).utf8());
    if (cases[i].chartBody) {
      const double chart = ChartBodyLongitude(store(), *cases[i].chartBody);
      EXPECT_LT(AngularDistance(chart - xx[0]) * 3600, 0.5);
      EXPECT_EQ(positionText(chart), positionText(xx[0]));
    }
  }
  // Ceres as the ephemeris gives it: 21°59'53" Cancer.
  EXPECT_EQ(Utf8FromCp1251(t.shown[0].substr(24, 13)).utf8(), "21 Рак 59'53\"");
  // The search reads the degrees, the sign and the minutes where they stood.
  const auto read = TableLineLongitude(PointTableKind::Asteroids, t.shown[0]);
  ASSERT_TRUE(read);
  EXPECT_NEAR(*read, 90 + 21 + 59 / 60.0, 1e-9);
}

// The asteroid table over the years 1 to 3000 (two dates a year asked): every row the
// library can give stands where swe_calc puts it, to the second, with its latitude; every row
// it cannot give (Chiron before 675) says «нет в эфемеридах», lists no conjunction, and the
// reason stands once below the table, outside the search form. Nothing is worked out from
// the catalogue's orbital elements (Chiron on 01.07.500 read «14 Рыб 57′ *»).
TEST_F(CatalogueTables, EveryAsteroidRowIsTheLibrarysPlaceOrSaysItHasNone) {
  const std::vector<std::string> ini = shipped("ASTEROID.INI");
  const int libraryBodies[] = {SE_CERES, SE_PALLAS, SE_JUNO, SE_VESTA, SE_CHIRON, SE_PHOLUS};
  int placed = 0, missing = 0;
  for (int year : {1, 300, 500, 674, 676, 1000, 1300, 1500, 1800, 1900, 2024, 2200, 2500, 2800, 2999})
    for (int month : {1, 7}) {
      SCOPED_TRACE(std::to_string(month) + "." + std::to_string(year));
      setChart(1, month, year, 12, 0, 0, {55, 45, 37, 37}, HouseSystem::Placidus);
      computeNatal();
      const CatalogueTable t = AsteroidTable(store(), ini);
      ASSERT_TRUE(t.badLines.empty());
      ASSERT_EQ(t.searchForm.size(), 6u);
      const double jdUt = swe_julday(year, month, 1, 12, SE_GREG_CAL);
      const double jdEt = jdUt + swe_deltat(jdUt);
      bool anyMissing = false;
      for (std::size_t i = 0; i < 6; ++i) {
        const std::string& row = t.searchForm[i];
        EXPECT_EQ(t.shown[i], row);
        double xx[6];
        char error[AS_MAXCH];
        if (swe_calc(jdEt, libraryBodies[i], 0, xx, error) < 0) {
          EXPECT_EQ(Utf8FromCp1251(row.substr(21)).utf8(), "   нет в эфемеридах") << Utf8FromCp1251(row).utf8();
          EXPECT_FALSE(TableLineLongitude(PointTableKind::Asteroids, row));
          anyMissing = true;
          ++missing;
          continue;
        }
        EXPECT_EQ(row.substr(21, 3), "   ");
        EXPECT_EQ(Utf8FromCp1251(row.substr(24, 13)).utf8(), Utf8FromCp1251(positionText(xx[0])).utf8());
        EXPECT_EQ(Utf8FromCp1251(row.substr(40, AngleTextDegMinNS(xx[1]).size())).utf8(),
                  Utf8FromCp1251(AngleTextDegMinNS(xx[1])).utf8());
        ++placed;
      }
      if (anyMissing) {
        ASSERT_EQ(t.shown.size(), 8u);
        EXPECT_EQ(t.shown[6], "");
        EXPECT_EQ(Utf8FromCp1251(t.shown[7]).utf8().rfind("Хирон: библиотека эфемерид знает его положение только с 675", 0), 0u)
            << Utf8FromCp1251(t.shown[7]).utf8();
      } else {
        EXPECT_EQ(t.shown.size(), 6u);
      }
    }
  // Chiron before 675 in six charts (years 1, 300, 500, 674).
  EXPECT_EQ(missing, 8);
  EXPECT_EQ(placed, 15 * 2 * 6 - 8);
}

// Without the asteroid files all six rows say «нет в эфемеридах» with no conjunction list, and
// one notice names them and the file the library asked for; no row is worked out otherwise (they
// were 1.4° to 3.8° off and starred «в эфемеридах этого тела нет»). In a child process, so
// that the library's folder stays as it is for the other tests.
TEST_F(CatalogueTables, WithoutTheAsteroidFilesNoRowHasAPlace) {
  atEpoch();
  const std::vector<std::string> ini = shipped("ASTEROID.INI");
  const auto withoutAsteroidFiles = [&] {
    const std::filesystem::path empty = std::filesystem::temp_directory_path() / "velmora-no-asteroids-table";
    std::filesystem::create_directories(empty);
    eph::CloseEphemeris();
    swe_set_ephe_path(empty.string().c_str());
    const CatalogueTable t = AsteroidTable(store(), ini);
    int faults = 0;
    if (t.searchForm.size() != 6) std::fprintf(stderr, "%zu rows\n", t.searchForm.size()), ++faults;
    for (const std::string& row : t.searchForm)
      if (row.size() < 21 || Utf8FromCp1251(row.substr(21)).utf8() != "   нет в эфемеридах")
        std::fprintf(stderr, "row with a place: %s\n", Utf8FromCp1251(row).utf8().c_str()), ++faults;
    // All six from one file of the library: one notice names them and the file.
    const std::vector<std::string> notes(t.shown.begin() + std::min<std::size_t>(7, t.shown.size()), t.shown.end());
    const std::string expected = "Церера, Паллада, Юнона, Веста, Хирон, Фол: нет файла эфемерид «seas_18.se1»";
    if (notes.size() != 1 || Utf8FromCp1251(notes[0]).utf8().rfind(expected, 0) != 0)
      std::fprintf(stderr, "notices: %zu %s\n", notes.size(), notes.empty() ? "" : Utf8FromCp1251(notes[0]).utf8().c_str()),
          ++faults;
    std::exit(faults == 0 ? 0 : 1);
  };
  EXPECT_EXIT(withoutAsteroidFiles(), testing::ExitedWithCode(0), "");
}

// A number the library has no file for shows «нет в эфемеридах» and the file it asked for.
TEST_F(CatalogueTables, ANumberWithoutItsFileHasNoPlace) {
  atEpoch();
  const std::vector<std::string> ini = {
      "header", Ru("Церера 1,0,0,145.84924,73.28567,80.60042,10.58791,0.0791838,2.7666200,60600"),
      Ru("Проба 99999,0,0,145.84924,73.28567,80.60042,10.58791,0.0791838,2.7666200,60600")};
  const CatalogueTable t = AsteroidTable(store(), ini);
  ASSERT_TRUE(t.badLines.empty());
  ASSERT_EQ(t.shown.size(), 4u);
  EXPECT_EQ(t.shown[0].substr(16, 8), "    1   ");
  EXPECT_TRUE(TableLineLongitude(PointTableKind::Asteroids, t.shown[0]));
  EXPECT_EQ(Utf8FromCp1251(t.shown[1]).utf8(), "Проба           99999   нет в эфемеридах");
  EXPECT_EQ(t.shown[2], "");
  EXPECT_EQ(Utf8FromCp1251(t.shown[3]).utf8().rfind("Проба: нет файла эфемерид «", 0), 0u) << Utf8FromCp1251(t.shown[3]).utf8();
  EXPECT_NE(t.shown[3].find("99999"), std::string::npos);
  EXPECT_EQ(t.searchForm, TableLines(t.shown.begin(), t.shown.begin() + 2));
  EXPECT_EQ(AsteroidLibraryBody(5145), SE_PHOLUS);
  EXPECT_EQ(AsteroidLibraryBody(433), SE_AST_OFFSET + 433);
}

TEST_F(CatalogueTables, UnreadableAsteroidLinesAreCountedNotGuessed) {
  atEpoch();
  const CatalogueTable t = AsteroidTable(store(), {"header", "CERES 1,0,0,145.8,73.3,80.3,10.6,0.079,2.77,60600",
                                                   "BROKEN x7,0,0,1,1,1,1,0.1,2,60600", "NOCOMMAS",
                                                   "NEGATIVE -9,0,0,1,1,1,1,0.5,2,60600", "NONE 0,0"});
  EXPECT_EQ(t.shown.size(), 1u);
  EXPECT_EQ(t.badLines, (std::vector<int>{3, 4, 5, 6}));
}

TEST_F(CatalogueTables, ConjunctionsCountBelowNineAndAHalfDegrees) {
  store().houseSystemInUse = HouseSystem::NoHouses;
  ChartPositions& p = store().positions;
  for (BodyIndex b = body::First; b <= body::Last; ++b) p.longitude[b] = 200;
  p.longitude[body::Sun] = 10;
  EXPECT_EQ(ConjunctionList(store(), 19.5), "");
  EXPECT_EQ(ConjunctionList(store(), 19.4), Ru("Сц(9) "));
  EXPECT_EQ(ConjunctionList(store(), 10.5), Ru("Сц(0) "));  // a half rounds to the even number
}

// The 62 stars of FIXSTARS.INI in sixteen years from 1 to 3000 (992 star-years): each stands
// where swe_fixstar2 puts it by its designation, to the second in longitude, latitude, right
// ascension and declination, and the chart's stars take the same place (one star, one place).
// The table's own precession was more than 1′ off in 329 of them (Canopus 1.3′ in 2026).
TEST_F(CatalogueTables, EveryStarStandsWhereTheLibraryPutsIt) {
  const std::vector<std::string> ini = shipped("FIXSTARS.INI");
  int compared = 0, sameAsChart = 0;
  for (int year : {1, 200, 400, 600, 800, 1000, 1200, 1400, 1600, 1800, 2026, 2200, 2400, 2600, 2800, 3000}) {
    SCOPED_TRACE(year);
    const double T = JulianCenturiesET(1, 7, year, 12, 0, 0);
    const CatalogueTable t = FixedStarTable(ini, T);
    ASSERT_TRUE(t.badLines.empty());
    ASSERT_EQ(t.shown.size(), 62u);
    ASSERT_EQ(t.searchForm.size(), 62u);
    const double jdUt = swe_julday(year, 7, 1, 12, SE_GREG_CAL);
    const double jdEt = jdUt + swe_deltat(jdUt);
    std::size_t row = 0;
    for (const std::string& line : ini) {
      if (Trim(line).empty() || line[0] == '#') continue;
      const std::string designation = line.substr(line.find(',') + 1, line.find(',', line.find(',') + 1) - line.find(',') - 1);
      char name[SE_MAX_STNAME * 2 + 1];
      std::snprintf(name, sizeof name, ",%s", designation.c_str());
      double ecl[6], equ[6];
      char error[AS_MAXCH];
      ASSERT_GE(swe_fixstar2(name, jdEt, 0, ecl, error), 0) << error;
      std::snprintf(name, sizeof name, ",%s", designation.c_str());
      ASSERT_GE(swe_fixstar2(name, jdEt, SEFLG_EQUATORIAL, equ, error), 0) << error;
      const std::string& shown = t.shown[row++];
      SCOPED_TRACE(designation);
      const std::string expected = positionText(ecl[0]) + "  " + AngleTextDegMinSecNS(ecl[1]) + "  " +
                                   AngleTextDddMinSec(equ[0]) + "  " + AngleTextDegMinSecNS(equ[1]);
      EXPECT_EQ(Utf8FromCp1251(shown.substr(22)).utf8(), Utf8FromCp1251(expected).utf8());
      ++compared;
      // The chart's major stars by their names.
      const std::string starName = Utf8FromCp1251(Trim(shown.substr(0, 14))).utf8();
      const double chart = MajorStarLongitude(starName, T);
      if (!std::isnan(chart)) {
        EXPECT_LT(AngularDistance(chart - ecl[0]) * 3600, 0.5) << starName;
        ++sameAsChart;
      }
    }
  }
  EXPECT_EQ(compared, 992);
  EXPECT_GT(sameAsChart, 16 * 10);
}

// A star the library does not know shows «нет в эфемеридах» in both forms, and one line below
// the table names it; the search reads no place from it.
TEST_F(CatalogueTables, AStarTheLibraryDoesNotKnowHasNoPlace) {
  const double T = 1.0;
  const CatalogueTable t = FixedStarTable(
      {Ru("Альдебаран,alTau,2000,04,35,55.239,+16,30,33.49,0.4,-18.9,0, 0.86"),
       Ru("Выдумка,xxZzz,2000,04,35,55.239,+16,30,33.49,0.4,-18.9,0, 0.86")}, T);
  ASSERT_EQ(t.shown.size(), 4u);
  ASSERT_EQ(t.searchForm.size(), 2u);
  EXPECT_EQ(Utf8FromCp1251(t.shown[1]).utf8(), "Выдумка       0.86    нет в эфемеридах");
  EXPECT_FALSE(TableLineLongitude(PointTableKind::FixedStars, t.searchForm[1]));
  EXPECT_TRUE(TableLineLongitude(PointTableKind::FixedStars, t.searchForm[0]));
  EXPECT_EQ(t.shown[2], "");
  EXPECT_EQ(Utf8FromCp1251(t.shown[3]).utf8(), "Нет в каталоге звезд библиотеки эфемерид (место не вычислить): Выдумка.");
}

TEST_F(CatalogueTables, AStarWithoutANameIsListedByItsDesignation) {
  const double T = 1.0;
  const CatalogueTable t = FixedStarTable(
      {"# comment", "", ",alTau,2000,04,35,55.239,+16,30,33.49,0.4,-18.9,0, 0.86", "Bad,line"}, T);
  ASSERT_EQ(t.shown.size(), 1u);
  EXPECT_EQ(t.shown[0].substr(0, 14), "  al Tau      ");
  EXPECT_EQ(t.badLines, std::vector<int>{4});
  // The search form keeps the designation; its degrees stand in columns 33 and 34.
  EXPECT_TRUE(TableLineLongitude(PointTableKind::FixedStars, t.searchForm[0]));
}

TEST_F(CatalogueTables, AStarSearchResultIsShownAsTheTableShowsIt) {
  const double T = 1.0;
  const CatalogueTable t =
      FixedStarTable({Ru("Альдебаран,alTau,2000,04,35,55.239,+16,30,33.49,0.4,-18.9,0, 0.86")}, T);
  ASSERT_EQ(t.shown.size(), 1u);
  EXPECT_EQ(FixedStarResultLine(t.searchForm[0]), t.shown[0]);
}

TEST(PadFivePlaces, RightAlignsShortNumbers) {
  EXPECT_EQ(PadFivePlaces("1"), "    1");
  EXPECT_EQ(PadFivePlaces("12345"), "12345");
  EXPECT_EQ(PadFivePlaces("123456"), "123456");
}

}  // namespace
}  // namespace vm
