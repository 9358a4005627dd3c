#include "chart/chartaccessors.h"
#include "chart/combinedchart.h"
#include "chartdata/archive.h"
#include "chart/derivedpoints.h"
#include "chart/longitudetext.h"
#include "chart/mutualreception.h"
#include "chart/planetrows.h"
#include "chart/pointtables.h"
#include "chart/settingsloaders.h"
#include "computefixture.h"
#include "tests/chart/libraryephemeris.h"
#include "core/cp1251.h"
#include "core/ephemeris.h"
#include "core/glyphs.h"
#include "core/houses.h"

#include <swephexp.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace vm {
namespace {

using fixture::ComputeFixture;

double ephemerisLongitude(double T, int body) { return eph::Calc(JulianDayET(T), body).longitude; }

class ChartCompute : public ComputeFixture {};

TEST_F(ChartCompute, RealChartAgreesWithTheEphemerisAndTheHouseRoutines) {
  ChartComputeOutcome out = compute("XR");
  const ChartStore& s = store();
  const ChartData& c = chart();
  const double T = s.currentChartT;

  struct {
    BodyIndex b;
    int eph;
  } bodies[] = {
      {body::Sun, eph::Sun}, {body::Moon, eph::Moon}, {body::Mercury, eph::Mercury}, {body::Venus, eph::Venus}, {body::Mars, eph::Mars}, {body::Jupiter, eph::Jupiter}, {body::Saturn, eph::Saturn}, {body::Uranus, eph::Uranus}, {body::Neptune, eph::Neptune}, {body::Pluto, eph::Pluto}, {body::Ceres, eph::Ceres}, {body::Chiron, eph::Chiron}};
  for (auto [b, e] : bodies) {
    SCOPED_TRACE(b.value);
    EXPECT_DOUBLE_EQ(pos().longitude[b], ephemerisLongitude(T, e));
    // A moment later: moved on by the library's speed, within a hundred-millionth of a degree
    // of the library's place at the later moment.
    double x[6];
    char err[256];
    swe_calc(JulianDayET(T), e, SEFLG_SPEED, x, err);
    EXPECT_NEAR(pos().laterLongitude[b], Norm360(x[0] + x[3] * kLaterT * 36525), 1e-12);
    EXPECT_NEAR(pos().laterLongitude[b], ephemerisLongitude(T + kLaterT, e), 1e-8);
    // The declination as the library turns the place to the equator.
    swe_calc(JulianDayET(T), e, SEFLG_EQUATORIAL, x, err);
    EXPECT_NEAR(pos().declination[b], x[1], 4e-4);  // the Sun's latitude of a second of arc is taken as 0
  }
  // The Sun near 24 degrees of Gemini; the Moon moves some 12 to 15 degrees a day.
  EXPECT_NEAR(pos().longitude[body::Sun], 83.7, 0.5);
  EXPECT_EQ(pos().retrogradeMark[body::Mercury],
            pos().longitude[body::Mercury] > pos().laterLongitude[body::Mercury] ? 'R' : ' ');

  ChartObliquity ob(T);
  for (int n = 1; n <= 6; ++n) {
    double cusp = HouseCusp(ob, c.coordinates, n, s.chartArmc, HouseSystem::Placidus);
    std::string text;
    LongitudeInSignDmsText(text, cusp);
    EXPECT_EQ(results().cuspRowTexts[n], text) << n;
    EXPECT_EQ(results().cuspSignGlyphs[n], SignGlyph(cusp)) << n;
    EXPECT_NEAR(Norm180(pos().drawnCusp[n] - cusp), 0, 1e-4) << n;  // the opener's ARMC of T
  }
  EXPECT_DOUBLE_EQ(pos().vertex, VertexOfArmc(ob, c.coordinates, s.chartArmc));
  EXPECT_DOUBLE_EQ(results().chartDeltaT, DeltaT(T));
  EXPECT_NEAR(results().chartDeltaT, 56.9, 1.0);

  // Sidereal time, the planet table and the body list.
  const std::string& st = results().siderealTimeText;
  ASSERT_EQ(st.size(), 8u);
  double hours = std::stoi(st.substr(0, 2)) + std::stoi(st.substr(3, 2)) / 60.0 + std::stoi(st.substr(6, 2)) / 3600.0;
  EXPECT_NEAR(hours * 15, s.chartArmc, 0.01);
  EXPECT_EQ(results().planetRowCount, 33);
  EXPECT_EQ(results().houseSystemCaption, Ru("  Плацидус"));
  std::string sunText;
  LongitudeInSignDmsText(sunText, pos().longitude[body::Sun]);
  const std::string& sunRow = results().bodyRowTexts[body::Sun];
  EXPECT_EQ(sunRow.substr(0, 11), sunText);
  EXPECT_EQ(sunRow.substr(11, 3), std::string(" ") + char(SignGlyph(pos().longitude[body::Sun])) + "+");
  EXPECT_EQ(sunRow.substr(14, 4), "0.95");
  EXPECT_NE(sunRow.find("[+0.9856]"), std::string::npos);
  // The Sun's columns after its speeds, from the library's place on the equator: latitude
  // (0 for the Sun), right ascension and declination, each to the rounded minute.
  {
    double x[6];
    char err[256];
    ASSERT_GE(swe_calc(JulianDayET(T), eph::Sun, SEFLG_EQUATORIAL, x, err), 0) << err;
    auto degreesMinutes = [](double v, const char* format) {
      const double a = std::fabs(v);
      const int minutes = std::min(59, static_cast<int>(std::lround((a - std::trunc(a)) * 60)));
      char text[32];
      std::snprintf(text, sizeof text, format, static_cast<int>(a), minutes);
      return std::string(text);
    };
    ASSERT_EQ(sunRow.substr(20, 9), "[+0.9856]");
    EXPECT_EQ(sunRow.substr(29, 7), "00\xB0" "00'\xF1");
    EXPECT_EQ(sunRow.substr(36, 7), degreesMinutes(x[0], "%03d\xB0%02d'"));
    EXPECT_EQ(sunRow.substr(43, 7), degreesMinutes(x[1], "%02d\xB0%02d'") + (x[1] >= 0 ? "\xF1" : "\xFE"));
  }

  EXPECT_EQ(out.callerMode, CallerMode::OpenChart);
}

// The entries of a planet-table row: each ends with ','; an aspect or parallel reads
// "label partner  (w.tX)" with X one of a, s, p, i, a reception "ВР-?  partner".
std::vector<std::string> rowEntries(const std::string& row) {
  std::vector<std::string> entries;
  size_t from = 0;
  for (size_t comma; (comma = row.find(',', from)) != std::string::npos; from = comma + 1)
    entries.push_back(row.substr(from, comma - from));
  EXPECT_EQ(from, row.size()) << "a row ends with ','";
  return entries;
}

bool isAspectEntry(const std::string& e) {
  const size_t open = e.find("  (");
  if (open == std::string::npos || e.size() < open + 8 || e.back() != ')') return false;
  const std::string orb = e.substr(open + 3, e.size() - open - 4);  // "w.tX"
  const char letter = orb.back();
  const size_t dot = orb.find('.');
  // ' ': two cusps, which neither apply nor separate.
  return std::string("aspi ").find(letter) != std::string::npos && dot != std::string::npos &&
         dot + 3 == orb.size() && orb[dot + 1] >= '0' && orb[dot + 1] <= '9' && orb[dot + 1] != '8';
}

// A committed chart is saved by the window that commits it: the computation that follows
// leaves the archive as it is and only turns the caller mode.
// Beyond the polar circle the chart takes the polar house system, whose first cusp is not the
// Ascendant: Murmansk (68°59' N 33°06' E), 10.03.2024 10:00 universal time, with "М-Дома"
// puts cusp 1 at MC + 90 (20°56' Gemini) while the library's Ascendant is 12°22' Leo. The
// chart keeps that Ascendant beside cusp 1, and the tables' "Asc" and "Dsc" are it; in
// Moscow at the same moment cusp 1 is the Ascendant. Values from the library's swe_houses.
TEST_F(ChartCompute, PolarFirstCuspAndTheAscendantBesideIt) {
  struct Case {
    const char* name;
    EarthPlace place;
    HouseSystem system;
    bool polar;
  } const cases[] = {
      {"Murmansk", {68, 59, 33, 6}, HouseSystem::EqualMc, true},
      {"Moscow", {55, 45, 37, 37}, HouseSystem::Placidus, false},
  };
  constexpr double kArcSecond = 1 / 3600.0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    double cusps[13], angles[10];
    swe_houses(swe_julday(2024, 3, 10, 10.0, SE_GREG_CAL), c.place.latitude(), c.place.longitude(), 'E', cusps,
               angles);
    const double ascendant = angles[0], midheaven = angles[1];
    setChart(10, 3, 2024, 10, 0, 0, c.place, c.system);
    compute("XR");
    EXPECT_EQ(pos().polarFirstCusp, c.polar);
    EXPECT_NEAR(Norm180(pos().ascendant - ascendant), 0, 30 * kArcSecond);
    const double firstCusp = c.polar ? midheaven + 90 : ascendant;
    EXPECT_NEAR(Norm180(pos().cusp[1] - firstCusp), 0, 30 * kArcSecond);
    std::string text;
    LongitudeInSignDmsText(text, pos().ascendant);
    EXPECT_EQ(results().ascendantRowText, text);
    EXPECT_EQ(results().ascendantSignGlyph, SignGlyph(pos().ascendant));
    EXPECT_EQ(MidpointPointLongitude(store(), 14), c.polar ? pos().ascendant : pos().cusp[1]);
    EXPECT_EQ(MidpointPointLongitude(store(), 15), Norm360(MidpointPointLongitude(store(), 14) + 180));
  }
  // What the issue reads off the chart: 20°56' Gemini on cusp 1, the Ascendant 12°22' Leo.
  setChart(10, 3, 2024, 10, 0, 0, {68, 59, 33, 6}, HouseSystem::EqualMc);
  compute("XR");
  EXPECT_NEAR(pos().cusp[1], 60 + 20 + 56 / 60.0, 1 / 60.0);
  EXPECT_NEAR(pos().ascendant, 120 + 12 + 22 / 60.0, 1 / 60.0);
}

TEST_F(ChartCompute, NeverWritesTheArchive) {
  ChartData other;
  other.name = "Other";
  other.archiveId = "0004";
  const Lines archive = {FormatArchiveLine(other)};
  ASSERT_TRUE(WriteArchive(archive));
  chart().archiveId = "0002";
  ChartComputeInput in;
  in.mode.kind = ChartKind::Natal;
  in.callerMode = CallerMode::CommittedChart;
  EXPECT_EQ(compute(in).callerMode, CallerMode::OpenChart);
  EXPECT_EQ(*ReadArchive(), archive);
}

TEST_F(ChartCompute, AspectsRowsAndGlyphsOfTheRealChart) {
  compute("XR");
  const ChartResults& r = results();

  // The aspect drawing: pens, marks, lines and glyphs, every line's ends just inside the
  // aspect circle (reception lines drawn one unit aside).
  const AspectDrawing& list = r.aspectDrawing;
  ASSERT_GT(list.count(), 4);
  EXPECT_EQ(list.records()[0].kind, AspectMarkKind::Pen);
  int lines = 0;
  ASSERT_EQ(static_cast<int>(list.records().size()), list.count());
  for (int i = 0; i < list.count(); ++i) {
    const AspectMark& rec = list.records()[i];
    EXPECT_TRUE(rec.kind >= AspectMarkKind::Pen && rec.kind <= AspectMarkKind::Glyph) << i;
    if (rec.kind != AspectMarkKind::Line) continue;
    ++lines;
    EXPECT_EQ(rec.radiusStep1, -2) << i;
    EXPECT_EQ(rec.radiusStep2, -2) << i;
  }
  EXPECT_GT(lines, 0);
  const int count = list.count();
  compute("XR");
  EXPECT_EQ(r.aspectDrawing.count(), count);  // emptied before every search
  ChartComputeInput in;
  in.mode.kind = ChartKind::Natal;
  in.callerMode = CallerMode::OpenChart;
  in.aspects.familyFilter = 'H';  // the menu's family filter reaches the search
  compute(in);
  EXPECT_GT(r.aspectDrawing.count(), 0);
  EXPECT_LT(r.aspectDrawing.count(), count);
  compute("XR");

  // Planet-table rows in their entry format, every aspect in the rows of both its points.
  int aspects = 0;
  for (int row = 1; row <= r.planetRowCount; ++row) {
    SCOPED_TRACE(row);
    for (const std::string& e : rowEntries(r.planetRowTexts[row])) {
      if (e.rfind(Ru("ВР-"), 0) == 0) continue;
      ASSERT_TRUE(isAspectEntry(e)) << e;
      ++aspects;
      // A planet partner: its one-character label stands before "  (".
      const std::string partner = e.substr(0, e.find("  ("));
      for (int other = 1; other <= 12; ++other) {
        if (other == row || partner.back() != RowPointLabel(other)[0] || row > 12) continue;
        const std::string label = RowPointLabel(row) + "  (";
        EXPECT_NE(r.planetRowTexts[other].find(label), std::string::npos) << e;
      }
    }
  }
  EXPECT_GT(aspects, 10);
  EXPECT_FALSE(r.planetRowTexts[TableRowOfBody(body::Sun).value].empty());
}

TEST_F(ChartCompute, WithoutHousesTheLightsStayGeocentricAndTheTableHasTwentyRows) {
  changeKindSettings("XR", [](KindSettings& k) { k.horizontalParallax = 1; });
  setChart(15, 6, 1990, 9, 30, 0, {55, 45, 37, 37}, HouseSystem::NoHouses);
  compute("XR");
  const double T = store().currentChartT;
  EXPECT_DOUBLE_EQ(pos().longitude[body::Moon], ephemerisLongitude(T, eph::Moon));
  EXPECT_DOUBLE_EQ(pos().longitude[body::Sun], ephemerisLongitude(T, eph::Sun));
  EXPECT_EQ(results().planetRowCount, 20);
  EXPECT_FALSE(IsBodyShown(store(), body::PartOfFortune, store().houseSystemInUse));

  // With houses the parallax moves the Moon by up to a degree.
  setChart(15, 6, 1990, 9, 30, 0, {55, 45, 37, 37}, HouseSystem::Placidus);
  compute("XR");
  double shift = std::fabs(Norm180(pos().longitude[body::Moon] - ephemerisLongitude(T, eph::Moon)));
  EXPECT_GT(shift, 0.1);
  EXPECT_LT(shift, 1.1);
}

TEST_F(ChartCompute, OrdinarySolarReturnPutsTheSunOnTheNatalSun) {
  store().radix.T = JulianCenturiesET(15, 6, 1960, 3, 0, 0);
  const double natalSun = ephemerisLongitude(store().radix.T, eph::Sun);
  ChartComputeInput in;
  in.mode.kind = ChartKind::SolarReturn;
  compute(in);
  EXPECT_EQ(pos().longitude[body::Sun], natalSun);

  in.mode.steConjunctionFlag = 1;  // "СТЭ-конъюнкции" keeps the computed Sun
  compute(in);
  EXPECT_NE(pos().longitude[body::Sun], natalSun);

  in.mode.kind = ChartKind::LunarReturn;
  compute(in);
  EXPECT_EQ(pos().longitude[body::Moon], ephemerisLongitude(store().radix.T, eph::Moon));
}

// A moment later the Part of Fortune keeps its distance from the Ascendant as the Moon moves
// from the Sun (by the library's speeds of the lights, as the chart moves every body on to its
// later place), and moves on with the Ascendant by the cusps' step, in the horary chart by
// none: in every kind, so that its aspects are judged by real motion.
TEST_F(ChartCompute, LaterPartOfFortuneMovesWithTheLightsInEveryKind) {
  setChart(9, 12, 1982, 3, 44, 37, {-21, -9, 22, 4}, HouseSystem::Placidus);
  for (const auto& [mode, step] : {std::pair{"XR", kCuspLaterStep}, std::pair{"XH", 0.0}, std::pair{"XE", kCuspLaterStep}}) {
    SCOPED_TRACE(mode);
    compute(mode);
    const double T = store().currentChartT;
    const double sun = ephemerisLongitude(T, eph::Sun);
    auto speed = [&](int body) {
      double x[6];
      char err[256];
      swe_calc(JulianDayET(T), body, SEFLG_SPEED, x, err);
      return x[3];
    };
    double lights = (speed(SE_MOON) - speed(SE_SUN)) * kLaterT * 36525;
    // Within a hundred-millionth of a degree of the lights' places at the later moment, as the
    // bodies' later places are.
    double placed = Norm180(ephemerisLongitude(T + kLaterT, eph::Moon) - ephemerisLongitude(T, eph::Moon)) -
                    Norm180(ephemerisLongitude(T + kLaterT, eph::Sun) - sun);
    // The night formula (Ascendant + Sun - Moon) turns the lights' motion round.
    if (store().settings.kind.partOfFortuneFormula != 0 && Norm360(pos().cusp[1] - sun) > 180) {
      lights = -lights;
      placed = -placed;
    }
    const double moved = Norm180(pos().laterLongitude[body::PartOfFortune] - pos().longitude[body::PartOfFortune]);
    EXPECT_NEAR(moved, step + lights, 1e-11);
    EXPECT_NEAR(moved, step + placed, 1e-8);
  }
}

TEST_F(ChartCompute, ExchangeOfMutualReceptionMovesPlanetsButNotDeclinations) {
  ChartComputeInput in;
  in.mode.kind = ChartKind::Horary;
  compute(in);
  const BodyValues<double> plain = pos().longitude, plainDeclination = pos().declination;
  in.swapAtMutualReception = true;
  compute(in);
  const int system = store().settings.kind.rulershipSystem;
  for (BodyIndex b : body::Planets()) {
    SCOPED_TRACE(b.value);
    EXPECT_EQ(pos().declination[b], plainDeclination[b]);
    bool inReception = false;
    for (BodyIndex k = body::Sun; k <= body::Pluto; ++k) inReception |= InMutualReception(b, k, plain, system);
    if (!inReception) { EXPECT_EQ(pos().longitude[b], plain[b]); }
    // The degree within the sign never changes.
    EXPECT_NEAR(std::fmod(pos().longitude[b], 30), std::fmod(plain[b], 30), 1e-9);
  }
}

TEST(MutualReception, PlanetsTakeEachOthersSignAndKeepTheirDegree) {
  BodyValues<double> L;
  for (BodyIndex b : body::Planets()) L[b] = 5.0 + 30 * ((b.value + 6) % 12) + 0.5;
  L[body::Venus] = 10.0;  // Aries, ruled by Mars
  L[body::Mars] = 200.0;  // 20 Libra, ruled by Venus
  L[body::Sun] = 125.0;   // the Sun in its own sign stays
  const BodyValues<double> out = ExchangedByReception(L, L, 0);
  EXPECT_DOUBLE_EQ(out[body::Venus], 190.0);
  EXPECT_DOUBLE_EQ(out[body::Mars], 20.0);
  EXPECT_DOUBLE_EQ(out[body::Sun], 125.0);
  // Under the modern rulers of system 1 Mars and Venus rule the same signs.
  EXPECT_DOUBLE_EQ(ExchangedByReception(L, L, 1)[body::Venus], 190.0);
  // The nodes never take part.
  EXPECT_FALSE(InMutualReception(body::NorthNode, body::Mars, L, 2));
}

TEST_F(ChartCompute, CuspTextsOfHoraryKindsCarryTheCriticalMark) {
  compute("XH");
  for (int n = 1; n <= 13; ++n) EXPECT_EQ(results().cuspRowTexts[n].size(), 12u) << n;
  compute("XR");
  for (int n = 1; n <= 13; ++n) EXPECT_EQ(results().cuspRowTexts[n].size(), 11u) << n;
}

TEST_F(ChartCompute, UniversalWeekdayIsThatOfEveryChart) {
  compute("XA");  // 15 June 1990, a Friday
  EXPECT_EQ(results().utWeekday, 5);
  setChart(12, 4, 1961, 6, 7, 0, {55, 45, 37, 37}, HouseSystem::Placidus);  // a Wednesday
  compute("XR");
  EXPECT_EQ(results().utWeekday, 3);
  setChart(31, 12, 2023, 23, 30, 0, {55, 45, 37, 37}, HouseSystem::Placidus);  // a Sunday
  compute("XH");
  EXPECT_EQ(results().utWeekday, 0);
}

TEST_F(ChartCompute, MissingSettingsFileReachesTheCaller) {
  std::filesystem::remove(ProgramFolder::path("XE"));
  EXPECT_THROW(compute("XE"), SettingsFileError);
}

}  // namespace
}  // namespace vm

namespace vm {
namespace {

// A chart computed from values alone: the settings are given (here parsed from the shipped
// files, not read from the program folder) and the program folder, also the current
// directory, is empty. The positions agree with the ephemeris library asked directly for
// the same moment of universal time, and the folder stays empty: nothing was read, mended
// or written.
class ChartFromValues : public fixture::ComputeFixture {
 protected:
  void SetUp() override {
    ChartFolderFixture::SetUp();  // an empty program folder, no shipped files copied
    savedCwd_ = std::filesystem::current_path();
    std::filesystem::current_path(folder());
    setChart(15, 6, 1990, 9, 30, 0, {55, 45, 37, 37}, HouseSystem::Placidus);  // Moscow
  }
  void TearDown() override {
    std::filesystem::current_path(savedCwd_);
    ComputeFixture::TearDown();
  }

  // The natal settings as the shipped files give them.
  static ChartSettings shippedNatalSettings() {
    const std::filesystem::path data = shippedData();
    ChartSettings settings;
    ReadKindSettingsLines(*ReadLines(data / "XR"), settings.kind, "XR");
    ReadDesignLines(*ReadLines(data / "Design"), settings.design, "Design");
    ReadAspectColourLines(*ReadLines(data / "ZR"), settings.colours, "ZR");
    return settings;
  }

  std::filesystem::path savedCwd_;
};

TEST_F(ChartFromValues, ComputesInAnEmptyFolderAndAgreesWithTheLibrary) {
  const double jdUt = swe_julday(1990, 6, 15, 9.5, SE_GREG_CAL);
  auto libraryLongitude = [jdUt](int body) { return testsupport::LibraryLongitude(jdUt, body); };
  double cusps[13], angles[10];
  swe_houses(jdUt, 55 + 45 / 60.0, 37 + 37 / 60.0, 'P', cusps, angles);

  // The node of the settings value: 0 the mean node, 1 the true node.
  struct Case {
    int nodeKind;
    int libraryNode;
  } const cases[] = {{0, SE_MEAN_NODE}, {1, SE_TRUE_NODE}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.nodeKind);
    ChartComputeInput in;
    in.mode.kind = ChartKind::Natal;
    in.callerMode = CallerMode::OpenChart;
    ChartComputeFiles files;
    files.settings = shippedNatalSettings();
    files.settings.kind.horizontalParallax = 0;  // the lights as the library gives them
    files.settings.kind.nodeKind = c.nodeKind;
    ASSERT_NO_THROW(ComputeChart(context(), in, files));

    constexpr double kTolerance = 2 / 3600.0;  // two seconds of arc
    const struct {
      BodyIndex b;
      int library;
    } bodies[] = {{body::Sun, SE_SUN}, {body::Moon, SE_MOON}, {body::Mars, SE_MARS},
                  {body::Saturn, SE_SATURN}, {body::NorthNode, c.libraryNode}};
    for (auto [b, library] : bodies)
      EXPECT_NEAR(Norm180(pos().longitude[b] - libraryLongitude(library)), 0, kTolerance) << b.value;
    EXPECT_NEAR(Norm180(pos().cusp[1] - angles[0]), 0, 30 / 3600.0);   // the Ascendant
    EXPECT_NEAR(Norm180(pos().cusp[10] - angles[1]), 0, 30 / 3600.0);  // the Midheaven
    EXPECT_EQ(results().houseSystemCaption, Ru("  Плацидус"));
    EXPECT_GT(results().planetRowCount, 0);
  }
  EXPECT_TRUE(std::filesystem::is_empty(folder()));
}

// A return shown with its radix takes the radix's record from the values too.
TEST_F(ChartFromValues, ReturnWithItsRadixTakesTheRecordGiven) {
  ChartComputeInput in;
  in.mode.kind = ChartKind::SolarReturn;
  in.mode.twoChartView = 2;  // shown with its radix
  in.mode.returnKindLabel = Ru("соляр");
  in.callerMode = CallerMode::OpenChart;
  ChartComputeFiles files;
  files.settings = shippedNatalSettings();
  EXPECT_THROW(ComputeChart(context(), in, files), std::invalid_argument);

  RadixRecord record;  // born 1 January 1980, 12:00 universal time, in Moscow
  record.moment = {1, 1, 1980, 12, 0, 0};
  record.coordinates = {55, 45, 37, 37};
  record.T = JulianCenturiesET(1, 1, 1980, 12, 0, 0);
  record.laterT = record.T + kLaterT;
  record.armc = ArmcOfDateTime(1, 1, 1980, 12, 0, 0, record.coordinates);
  files.radixRecord = record;
  ASSERT_NO_THROW(ComputeChart(context(), in, files));
  double x[6];
  char err[256];
  ASSERT_GE(swe_calc_ut(swe_julday(1980, 1, 1, 12.0, SE_GREG_CAL), SE_SUN, 0, x, err), 0) << err;
  EXPECT_NEAR(Norm180(pos().radixLongitude[body::Sun] - x[0]), 0, 2 / 3600.0);
  // An ordinary solar return puts the Sun on the natal Sun.
  EXPECT_DOUBLE_EQ(pos().longitude[body::Sun], pos().radixLongitude[body::Sun]);
  EXPECT_TRUE(std::filesystem::is_empty(folder()));
}

// The combined chart is computed from values alone too: both charts' bodies as the library
// gives them, each chart's house system by its latitude from the choice given.
TEST_F(ChartFromValues, CombinedChartInAnEmptyFolder) {
  CombinationPair pair;
  pair.first = {{15, 6, 1990, 9, 30, 0}, {55, 45, 37, 37}, Ru("Первая"), RecordKind::Man, "0001"};
  pair.second = {{3, 2, 1975, 6, 15, 0}, {59, 57, 30, 19}, Ru("Вторая"), RecordKind::Woman, "0002"};
  pair.chosen = true;
  CombinedChartFiles files;
  files.settings = shippedNatalSettings();
  files.settings.kind.horizontalParallax = 0;
  files.houses.system = HouseSystem::Koch;
  files.houses.polarSystem = HouseSystem::EqualMc;
  const CombinedChartOutcome out = ComputeCombinedChart(context(), pair, CombinedChartInput{1, false, {}}, files);
  EXPECT_EQ(store().houseSystemInUse, HouseSystem::Koch);
  EXPECT_EQ(out.radixHouseSystem, HouseSystem::Koch);
  double x[6];
  char err[256];
  ASSERT_GE(swe_calc_ut(swe_julday(1990, 6, 15, 9.5, SE_GREG_CAL), SE_MARS, 0, x, err), 0) << err;
  EXPECT_NEAR(Norm180(pos().longitude[body::Mars] - x[0]), 0, 2 / 3600.0);
  ASSERT_GE(swe_calc_ut(swe_julday(1975, 2, 3, 6.25, SE_GREG_CAL), SE_MARS, 0, x, err), 0) << err;
  EXPECT_NEAR(Norm180(pos().radixLongitude[body::Mars] - x[0]), 0, 2 / 3600.0);
  EXPECT_TRUE(std::filesystem::is_empty(folder()));
}

}  // namespace
}  // namespace vm

namespace vm {
namespace {

// A body the library cannot give at the chart's moment is missing from every part of the chart,
// with one notice that says why: Chiron in the year 500 (the library refuses it before 675), in a
// natal chart and as the radix of a combined chart; in 1900 it is there.
TEST_F(ChartCompute, ABodyTheLibraryCannotGiveIsMissingEverywhere) {
  changeKindSettings("XR", [](KindSettings& k) {
    k.showChiron = 1;
    for (int cls = 1; cls <= 17; ++cls)
      for (int s = 1; s <= 20; ++s) k.orbTable.at(cls, s) = 600;  // every pair within orb
  });
  (void)TakeSettingsNotices();
  const int chironRow = TableRowOfBody(body::Chiron).value;
  const std::string chironLabel = RowPointLabel(chironRow) + "  (";
  // Told when the reason appears, not again while the next chart keeps it.
  struct Case {
    int year;
    bool missing;
    int told;
  };
  for (const Case& c : {Case{500, true, 1}, Case{400, true, 0}, Case{1900, false, 0}, Case{674, true, 1}}) {
    SCOPED_TRACE(c.year);
    setChart(1, 7, c.year, 12, 0, 0, {55, 45, 37, 37}, HouseSystem::Placidus);
    compute("XR");
    const ChartResults& r = results();
    EXPECT_EQ(pos().missing[body::Chiron], c.missing);
    EXPECT_EQ(IsBodyShown(store(), body::Chiron, store().houseSystemInUse), !c.missing);
    EXPECT_EQ(r.planetRowTexts[chironRow].empty(), c.missing) << r.planetRowTexts[chironRow];
    int rowsWithChiron = 0;
    for (int row = 1; row <= r.planetRowCount; ++row)
      rowsWithChiron += r.planetRowTexts[row].find(chironLabel) != std::string::npos;
    EXPECT_EQ(rowsWithChiron == 0, c.missing);
    EXPECT_EQ(r.bodyRowTexts[body::Chiron] == Ru("нет в эфемеридах"), c.missing);
    int told = 0;
    for (const Utf8Text& n : TakeSettingsNotices()) told += n.utf8().find("675") != std::string::npos;
    EXPECT_EQ(told, c.told);
    // The other bodies stay.
    EXPECT_FALSE(pos().missing[body::Saturn]);
    EXPECT_TRUE(IsBodyShown(store(), body::Saturn, store().houseSystemInUse));
  }
}

}  // namespace
}  // namespace vm
