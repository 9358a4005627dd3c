#include "core/cp1251.h"
#include "core/points.h"
#include "core/bodies.h"
#include "core/bodytables.h"
#include "core/timebase.h"
#include "core/utf8text.h"
#include "forecast/longterm/equatorialarcs.h"
#include "forecast/longterm/longtermpagewriter.h"


#include <gtest/gtest.h>

#include <regex>
#include <set>

namespace vm {
namespace {

// A chart born 15.06.1980 whose points all stand at 0° unless a test moves them.
LongTermPageChart bareChart() {
  LongTermPageChart c;
  c.name = Ru("Проба");
  c.birthT = JulianCenturiesET(15, 6, 1980, 8, 30, 0);
  c.birthMonth = 6;
  c.birthYear = 1980;
  c.harmoniousColour = 0x008000;
  c.tenseColour = 0x0000FF;
  return c;
}

OrbTable orbsOfRow(int row, int minutes) {
  OrbTable t;
  for (int slot = 1; slot <= OrbTable::kSlots; ++slot) t.at(row, slot) = minutes;
  return t;
}

// The month columns of a row and the lines of each.
std::vector<std::string> monthColumns(const std::string& row) {
  std::vector<std::string> columns;
  const std::string open = "<td valign=top>";
  for (std::size_t at = row.find(open); at != std::string::npos;) {
    const std::size_t next = row.find(open, at + 1);
    columns.push_back(row.substr(at, next == std::string::npos ? std::string::npos : next - at));
    at = next;
  }
  return columns;
}
std::vector<std::string> linesOf(const std::string& column) {
  std::vector<std::string> lines;
  const std::string gap = "<tr height=2><td><img src=6.gif></td></tr>";
  std::size_t from = column.find("9px\">") + 5;
  for (std::size_t at; (at = column.find(gap, from)) != std::string::npos; from = at + gap.size())
    lines.push_back(column.substr(from, at - from));
  const std::size_t end = column.rfind("</table></td>");
  lines.push_back(column.substr(from, end - from));
  return lines;
}

// The fake ephemeris: Jupiter stands still in the middle of the second month of 2026
// (a parabola around 100°), every other body at 0°.
double gStationT = 0;
double fakeLongitude(LibraryBody b, double T) {
  if (b != LibraryBody::Jupiter) return 0;
  const double dt = T - gStationT;
  return 100 + 48000 * dt * dt;
}
double fakeLatitude(LibraryBody, double) { return 0; }
const EphemerisSource kFake{fakeLongitude, fakeLatitude};

// A progression within orb for the whole period: symbols in the first and the last month,
// the red day in the month it is exact, bars between, all on one line.
TEST(LongTermPageRows, ProgressionKeepsItsLineAndShowsTheExactDay) {
  LongTermPageChart c = bareChart();
  const double exact = JulianCenturiesET(10, 2, 2026, 12, 0, 0);
  c.longitudes[body::Venus] = EphemerisLongitude(body::Sun, c.birthT + (exact - c.birthT) / 365.25);  // Venus
  const OrbTable xg = orbsOfRow(1, 60);  // the progressed Sun's orbs only
  const auto columns = monthColumns(ProgressionRowColumns(c, {1, 2026, 4}, xg, LibraryEphemeris()));
  ASSERT_EQ(columns.size(), 4u);
  const std::string symbols = "<img src=image/suny.gif><font style=\"font-size:4px\">&nbsp;</font>" + Ru("п") +
                              "<img src=image/cnjy.gif><img src=image/veny.gif>";
  const std::string bar = "<tr><td align=center height=16 bgcolor=#e0f0e0>&nbsp;</td></tr>";
  std::size_t line = 99;
  for (int i = 0; i < 4; ++i) {
    const auto lines = linesOf(columns[i]);
    std::size_t found = 99;
    for (std::size_t l = 0; l < lines.size(); ++l)
      if (lines[l].find(symbols) != std::string::npos || lines[l] == bar) found = l;
    ASSERT_NE(found, 99u) << "month " << i + 1;
    if (i > 0) {
      EXPECT_EQ(found, line) << "month " << i + 1;
    }
    line = found;
    const std::string& cell = lines[found];
    if (i == 0 || i == 3) {
      EXPECT_NE(cell.find(symbols), std::string::npos);
      EXPECT_NE(cell.find("red></td>"), std::string::npos);
    } else if (i == 1) {
      EXPECT_NE(cell.find("<font color=red>10</td>"), std::string::npos) << cell;
    } else {
      EXPECT_EQ(cell, bar);
    }
  }
  // With one month that month is first and last: no bare bar.
  const std::string single = ProgressionRowColumns(c, {3, 2026, 1}, xg, LibraryEphemeris());
  EXPECT_EQ(single.find(bar), std::string::npos);
  EXPECT_NE(single.find(symbols), std::string::npos);
}

// A transit that turns within orb in a middle month shows its symbols there without a day;
// the months between are bars; the edges show symbols.
TEST(LongTermPageRows, TransitTurningInAMiddleMonth) {
  LongTermPageChart c = bareChart();
  gStationT = JulianCenturiesET(15, 2, 2026, 0, 0, 0);
  c.longitudes[body::Sun] = 99.5;                                                    // the natal Sun, never reached by the fake Jupiter
  OrbTable xz = orbsOfRow(3, 60);                                            // Jupiter
  for (int slot = 1; slot <= OrbTable::kSlots; ++slot) xz.at(1, slot) = 60;  // the Sun
  const auto columns = monthColumns(TransitRowColumns(body::Jupiter, c, {1, 2026, 5}, xz, kFake));
  ASSERT_EQ(columns.size(), 5u);
  const std::string symbols = "<img src=image/jupy.gif><font style=\"font-size:4px\">&nbsp;</font>" + Ru("т") +
                              "<img src=image/cnjy.gif><img src=image/suny.gif><font style=\"font-size:6px\" "
                              "face=arial>&nbsp;</font>" +
                              Ru("н") + "</td></tr>";
  const std::string bar = "<tr><td align=center height=16 bgcolor=#e0f0e0>&nbsp;</td></tr>";
  const bool symbolMonth[5] = {true, true, false, false, true};
  for (int i = 0; i < 5; ++i) {
    const auto lines = linesOf(columns[i]);
    ASSERT_EQ(lines.size(), 1u) << columns[i];
    EXPECT_EQ(lines[0], symbolMonth[i] ? "<tr><td align=center height=16 bgcolor=#e0f0e0>" + symbols : bar)
        << "month " << i + 1;
  }
}

// A transit over a natal point names the day it passes it.
TEST(LongTermPageRows, TransitCrossingNamesItsDay) {
  LongTermPageChart c = bareChart();
  gStationT = JulianCenturiesET(1, 1, 2026, 0, 0, 0);
  // The fake Jupiter rises from 100° after its station; find where it is on 20.03 0:00.
  const double mid = fakeLongitude(LibraryBody::Jupiter, JulianCenturiesET(20, 3, 2026, 12, 0, 0));
  c.longitudes[body::Mercury] = Norm360(mid - 90);  // Mercury, squared from below
  OrbTable xz = orbsOfRow(3, 60);
  for (int slot = 1; slot <= OrbTable::kSlots; ++slot) xz.at(2, slot) = 60;
  const auto columns = monthColumns(TransitRowColumns(body::Jupiter, c, {3, 2026, 1}, xz, kFake));
  ASSERT_EQ(columns.size(), 1u);
  EXPECT_NE(columns[0].find("bgcolor=#ffe3e0><img src=image/jupy.gif>" + Ru("т") +
                            "<img src=image/kvay.gif><img src=image/mery.gif>"),
            std::string::npos)
      << columns[0];
  EXPECT_NE(columns[0].find("<font color=red>20</td>"), std::string::npos) << columns[0];
}

// A natal point aspected by its own profection shows all nine aspects over twelve years; a
// cusp is reached only by the conjunction.
TEST(LongTermPageRows, ProfectionsOfOwnPlaceAndOfCusps) {
  LongTermPageChart c = bareChart();
  c.houseSystem = HouseSystem::Placidus;
  for (BodyIndex b : body::Planets()) c.longitudes[b] = 7.0 + 27.3 * b.value;
  c.longitudes[body::Chiron] = 3.3;
  for (int n = 1; n <= 12; ++n) c.cusps[n] = Norm360(13.0 + 31.0 * n);
  std::set<std::string> ownAspects, cuspAspects;
  const std::regex cell(
      "image/([a-z]+)y\\.gif><font style=\"font-size:4px\">&nbsp;</font>.<img "
      "src=image/([a-z]+)y\\.gif><img src=image/([a-z]+)y\\.gif>");
  for (int year = 1980; year < 1993; ++year) {
    const std::string row = ProfectionRowColumns(c, {1, year, 12});
    for (std::sregex_iterator it(row.begin(), row.end(), cell), end; it != end; ++it) {
      const std::string moving = (*it)[1], aspect = (*it)[2], natal = (*it)[3];
      if (moving == "sun" && natal == "sun") ownAspects.insert(aspect);
      if (natal == "asc" || natal == "mc" || natal == "vi") cuspAspects.insert(aspect);
    }
  }
  EXPECT_EQ(ownAspects, (std::set<std::string>{"cnj", "psx", "pkv", "sxt", "kva", "trn", "ptk", "kvi", "opp"}));
  EXPECT_EQ(cuspAspects, std::set<std::string>{"cnj"});
}

// The equatorial-arc row holds exactly the month events of the long-term run over the
// same chart and period, the nodes with conjunctions only.
TEST(LongTermPageRows, EquatorialArcsMatchTheLongTermRun) {
  LongTermPageChart c = bareChart();
  c.houseSystem = HouseSystem::Placidus;
  c.birthPlace = EarthPlace{55, 2};
  c.birthArmc = 211.4;
  // The Sun .. Pluto.
  const BodyValues<double> planets =
      BodyValuesFrom<double>(body::Sun, {84.2, 311.7, 140.5, 320.5, 70.1, 101.9, 152.6, 160.3, 200.8, 229.4, 260.1, 199.7});
  for (BodyIndex b : body::Planets()) c.longitudes[b] = planets[b];
  c.latitudes[body::Moon] = -4.1;
  for (int n = 1; n <= 12; ++n) c.cusps[n] = Norm360(120.0 + 30 * n);
  const double T0 = JulianCenturiesET(1, 1, 2026, 0, 0, 0);
  const auto cells = PageEquatorialArcCells(c, T0, 12);

  EquatorialArcChart run;
  run.birthT = c.birthT;
  run.birthArmc = c.birthArmc;
  run.birthPlace = c.birthPlace;
  run.longitudes = c.longitudes;
  run.latitudes = c.latitudes;
  run.marks = SignificanceChart{c.longitudes, c.cusps, c.sex};
  const EquatorialArcEvents events = ComputeEquatorialArcs(run, T0, JulianCenturiesET(1, 1, 2027, 0, 0, 0));
  int total = 0;
  for (int k = 1; k <= 12; ++k) {
    std::size_t entries = 0;
    for (std::size_t at = cells[k - 1].find("<tr><td align=center>"); at != std::string::npos;
         at = cells[k - 1].find("<tr><td align=center>", at + 1))
      ++entries;
    EXPECT_EQ(entries, events.months[k].size()) << "month " << k;
    total += static_cast<int>(entries);
    const std::size_t separators = entries ? entries - 1 : 0;
    std::size_t seen = 0;
    for (std::size_t at = cells[k - 1].find("6h.gif"); at != std::string::npos; at = cells[k - 1].find("6h.gif", at + 1))
      ++seen;
    EXPECT_EQ(seen, separators);
  }
  EXPECT_GT(total, 0);
  const std::regex nodeEntry("(suz|yuz)\\.gif><img src=image/([a-z]+)\\.gif|image/([a-z]+)\\.gif><img src=image/(suz|yuz)\\.gif");
  for (const std::string& cell : cells)
    for (std::sregex_iterator it(cell.begin(), cell.end(), nodeEntry), end; it != end; ++it) {
      const std::string aspect = (*it)[2].matched ? (*it)[2].str() : (*it)[3].str();
      EXPECT_EQ(aspect, "cnj");
    }
  // One month still covers every planet: its cell is the first month's of the year.
  const auto single = PageEquatorialArcCells(c, T0, 1);
  EXPECT_EQ(single[0], cells[0]);
  EXPECT_TRUE(single[1].empty());
}

TEST(LongTermPage, WholePageLayout) {
  LongTermPageChart c = bareChart();
  c.name = Ru("Ли <b>\"Тест\"</b> & Ко");
  const OrbTable xg = orbsOfRow(1, 60), xz = orbsOfRow(3, 60);
  const std::string page = Utf8FromCp1251(LongTermPageHtml(c, {12, 2026, 3}, xg, xz, kFake)).utf8();
  EXPECT_EQ(page.rfind("<html><head><title>Таблица долгосрочных астрологических влияний</title>", 0), 0u);
  EXPECT_EQ(page.substr(page.size() - 22), "</div></body></html>\r\n");
  EXPECT_NE(page.find("<B>Ли &lt;b&gt;&quot;Тест&quot;&lt;/b&gt; &amp; Ко</B>"), std::string::npos);
  EXPECT_EQ(page.find("<b>\"Тест\""), std::string::npos);
  // December with three months: into the next year in the header and in the footer.
  for (const char* head : {"&nbsp;декабрь&nbsp;</font><br>2026", "&nbsp;январь&nbsp;</font><br>2027",
                           "&nbsp;февраль&nbsp;</font><br>2027"})
    EXPECT_NE(page.find(head), std::string::npos) << head;
  for (const char* foot : {"декабрь&nbsp;</font><font face=tahoma style=\"font-size:13px\"><br>2026",
                           "февраль&nbsp;</font><font face=tahoma style=\"font-size:13px\"><br>2027"})
    EXPECT_NE(page.find(foot), std::string::npos) << foot;
  // Without houses: no arc row and no cusp anywhere.
  EXPECT_EQ(page.find("Экв. дуги"), std::string::npos);
  for (const char* cusp : {"/ascy.gif", "/dvay.gif", "/icy.gif", "/mcy.gif", "/viy.gif"})
    EXPECT_EQ(page.find(cusp), std::string::npos) << cusp;
  std::size_t transits = 0;
  for (std::size_t at = page.find("Транзиты<br>"); at != std::string::npos; at = page.find("Транзиты<br>", at + 1))
    ++transits;
  EXPECT_EQ(transits, 6u);
  EXPECT_NE(page.find("Плутона</td>"), std::string::npos);

  c.houseSystem = HouseSystem::Placidus;
  for (int n = 1; n <= 12; ++n) c.cusps[n] = 30.0 * n;
  EXPECT_NE(Utf8FromCp1251(LongTermPageHtml(c, {12, 2026, 3}, xg, xz, kFake)).utf8().find("<td valign=top>Экв. дуги</td>"),
            std::string::npos);
}

// Every body of the standing ephemeris stays at 100° all the time.
double standingLongitude(LibraryBody, double) { return 100; }
const EphemerisSource kStanding{standingLongitude, fakeLatitude};

// The natal pictures of a row's cells of one moving point and one aspect ("cnj", "kva" ..).
std::set<std::string> picturedNatal(const std::string& row, const std::string& moving, const std::string& aspect) {
  static const std::regex cell(
      "image/([a-z]+)y\\.gif>(?:<font style=\"font-size:4px\">&nbsp;</font>)?.<img src=image/([a-z]+)y\\.gif><img "
      "src=image/([a-z]+)y\\.gif>");
  std::set<std::string> natal;
  for (std::sregex_iterator it(row.begin(), row.end(), cell), end; it != end; ++it)
    if ((*it)[1] == moving && (*it)[2] == aspect) natal.insert((*it)[3]);
  return natal;
}

OrbTable orbsOfRows(std::initializer_list<int> rows, int minutes) {
  OrbTable t;
  for (int row : rows)
    for (int slot = 1; slot <= OrbTable::kSlots; ++slot) t.at(row, slot) = minutes;
  return t;
}

void placeEveryPoint(LongTermPageChart& c, double longitude) {
  c.houseSystem = HouseSystem::Placidus;
  for (BodyIndex b : body::Planets()) c.longitudes[b] = longitude;
  c.longitudes[body::Chiron] = longitude;
  for (int n = 1; n <= 12; ++n) c.cusps[n] = longitude;
}

// The orb-table classes: 1 the Sun and the Moon, 2 Mercury .. Mars, 3 Jupiter, 4 Saturn,
// 5 Uranus .. Pluto, 6 Chiron, 9 the nodes, 12 Ascendant, 13 Descendant, 14 MC, 15 IC,
// 16 the other cusps.
const std::set<std::string> kIntermediateCusps = {"dva", "iii", "v", "vi", "viii", "ix", "xi", "xii"};

// A transit needs the orbs of both the transiting body's class and the natal point's. Every
// natal point stands where the transiting Jupiter stands; with Jupiter's row and one other
// row open, Jupiter meets its own place and the natal points of that other class only (the
// transit row reads the Sun, Mercury .. Pluto, Chiron, the nodes and cusps I, II and VI).
TEST(LongTermPageOrbRows, TransitsReadTheRowOfTheNatalPointsClass) {
  LongTermPageChart c = bareChart();
  placeEveryPoint(c, 100);
  const std::pair<int, std::set<std::string>> cases[] = {
      {1, {"sun"}},
      {2, {"mer", "ven", "mar"}},
      {3, {}},
      {4, {"sat"}},
      {5, {"urn", "nep", "plu"}},
      {6, {"hir"}},
      {7, {}},
      {9, {"suz", "yuz"}},
      {12, {"asc"}},
      {13, {}},
      {14, {}},
      {15, {}},
      {16, {"dva", "vi"}},
  };
  for (const auto& [row, natal] : cases) {
    std::set<std::string> expected = natal;
    expected.insert("jup");
    const std::string columns = TransitRowColumns(body::Jupiter, c, {3, 2026, 1}, orbsOfRows({3, row}, 60), kStanding);
    EXPECT_EQ(picturedNatal(columns, "jup", "cnj"), expected) << "row " << row;
  }
}

// The transiting body reads its own class: with its row and the Sun's open it meets the
// natal Sun; with every row but its own open it shows nothing.
TEST(LongTermPageOrbRows, TransitsReadTheRowOfTheTransitingBodysClass) {
  LongTermPageChart c = bareChart();
  placeEveryPoint(c, 100);
  struct Case {
    BodyIndex body;
    const char* code;
    int row;
  };
  const Case cases[] = {{body::Jupiter, "jup", 3}, {body::Saturn, "sat", 4}, {body::Chiron, "hir", 6},
                        {body::Uranus, "urn", 5},  {body::Neptune, "nep", 5}, {body::Pluto, "plu", 5}};
  OrbTable allRows;
  for (int row = 1; row <= OrbTable::kClasses; ++row)
    for (int slot = 1; slot <= OrbTable::kSlots; ++slot) allRows.at(row, slot) = 60;
  for (const Case& k : cases) {
    const std::string own = TransitRowColumns(k.body, c, {3, 2026, 1}, orbsOfRows({1, k.row}, 60), kStanding);
    EXPECT_EQ(picturedNatal(own, k.code, "cnj").count("sun"), 1u) << k.code;
    OrbTable others = allRows;
    for (int slot = 1; slot <= OrbTable::kSlots; ++slot) others.at(k.row, slot) = 0;
    const std::string none = TransitRowColumns(k.body, c, {3, 2026, 1}, others, kStanding);
    EXPECT_EQ(none.find("<img"), std::string::npos) << k.code;
  }
}

// Within a transit a natal body, the nodes included, is met within the transiting body's
// orb and a cusp within its own: Jupiter at 100° with 1° of orb, the nodes' and the
// Ascendant's rows at 5°, every natal point at 102°: only the Ascendant is met.
TEST(LongTermPageOrbRows, TransitsTakeTheTransitingBodysOrbForNatalBodiesAndTheirOwnForCusps) {
  LongTermPageChart c = bareChart();
  placeEveryPoint(c, 102);
  OrbTable xz = orbsOfRows({9, 12}, 300);
  for (int slot = 1; slot <= OrbTable::kSlots; ++slot) xz.at(3, slot) = 60;
  const std::string columns = TransitRowColumns(body::Jupiter, c, {3, 2026, 1}, xz, kStanding);
  EXPECT_EQ(picturedNatal(columns, "jup", "cnj"), std::set<std::string>{"asc"});
}

// Directions read the first row for every natal body, whatever its class, and the cusps'
// own rows. Venus, the South Node and the cusps stand where the directed bodies (all the
// others, at 0°) arrive in March 2026; the directed Venus and South Node reach nothing.
TEST(LongTermPageOrbRows, DirectionsReadTheFirstRowForEveryBody) {
  LongTermPageChart c = bareChart();
  c.birthT = JulianCenturiesET(15, 3, 2016, 0, 0, 0);
  c.houseSystem = HouseSystem::Placidus;
  const double mid = JulianCenturiesET(15, 3, 2026, 0, 0, 0);
  const std::pair<PageDirection, double> kinds[] = {
      {PageDirection::OneDegree, 100 * (mid - c.birthT)},                                              // 10°
      {PageDirection::SolarArc, Norm180(EphemerisLongitude(body::Sun, c.birthT + (mid - c.birthT) / 365.25))},  // 5°
  };
  const std::pair<int, std::set<std::string>> cases[] = {
      {1, {"ven", "yuz"}},
      {2, {}},
      {3, {}},
      {5, {}},
      {6, {}},
      {9, {}},
      {12, {"asc"}},
      {13, {"dsc"}},
      {14, {"mc"}},
      {15, {"ic"}},
      {16, kIntermediateCusps},
  };
  for (const auto& [kind, arc] : kinds) {
    for (int n = 1; n <= 12; ++n) c.cusps[n] = arc;
    c.longitudes[body::Venus] = c.longitudes[body::SouthNode] = arc;
    for (const auto& [row, expected] : cases) {
      const std::string columns = DirectionRowColumns(kind, c, {3, 2026, 1}, orbsOfRows({row}, 60));
      std::set<std::string> natal;
      for (const char* moving : {"lun", "sun", "mer", "mar", "jup", "sat", "hir", "urn", "nep", "plu", "suz"}) {
        const auto hit = picturedNatal(columns, moving, "cnj");
        natal.insert(hit.begin(), hit.end());
      }
      EXPECT_EQ(natal, expected) << "arc " << arc << ", row " << row;
      EXPECT_TRUE(picturedNatal(columns, "ven", "cnj").empty()) << "arc " << arc << ", row " << row;
    }
  }
}

// Progressions read, for the natal planets, the row of the progressed planet's class in the
// moving charts' orbs (1 the Sun, 2 the Moon, 3 Mercury .. Mars, 4 Jupiter and Saturn);
// the natal cusps and Chiron read their own rows. Every natal point stands where every
// progressed planet of the standing ephemeris is.
TEST(LongTermPageOrbRows, ProgressionsReadTheRowOfTheProgressedPlanet) {
  LongTermPageChart c = bareChart();
  struct Case {
    const char* code;
    double longitude;
    int row;
  };
  const Case cases[] = {
      {"sun", 100, 1},
      {"lun", 100, 2},
      {"mer", 100, 3},
      {"ven", 100, 3},
      {"mar", 100, 3},
      {"jup", 100, 4},
      {"sat", 100, 4},
  };
  const std::set<std::string> planets = {"sun", "lun", "mer", "ven", "mar", "jup",
                                         "sat", "urn", "nep", "plu", "suz", "yuz"};
  for (const Case& k : cases) {
    placeEveryPoint(c, k.longitude);
    for (int row = 1; row <= 5; ++row) {
      std::set<std::string> shown = picturedNatal(ProgressionRowColumns(c, {3, 2026, 1}, orbsOfRows({row}, 30), kStanding), k.code, "cnj");
      EXPECT_EQ(shown, row == k.row ? planets : std::set<std::string>{}) << k.code << ", row " << row;
    }
  }
  placeEveryPoint(c, 100);
  const std::pair<int, std::set<std::string>> cusps[] = {
      {12, {"asc"}},
      {13, {"dsc"}},
      {14, {"mc"}},
      {15, {"ic"}},
      {16, kIntermediateCusps},
      {6, {"hir"}},
      {9, {}},
  };
  for (const auto& [row, expected] : cusps)
    EXPECT_EQ(picturedNatal(ProgressionRowColumns(c, {3, 2026, 1}, orbsOfRows({row}, 30), kStanding), "sun", "cnj"),
              expected)
        << "row " << row;
}

// An aspect colour outside the sixteen standard ones leaves the background empty.
TEST(LongTermPage, NonStandardColourLeavesTheBackgroundEmpty) {
  LongTermPageChart c = bareChart();
  c.tenseColour = 0x123456;
  c.longitudes[body::Mars] = 90;  // Mars, square the fake ephemeris's Sun at 0°
  const std::string row = ProgressionRowColumns(c, {5, 2026, 1}, orbsOfRow(1, 60), kFake);
  EXPECT_NE(row.find("bgcolor=#><img src=image/suny.gif>"), std::string::npos) << row;
}

}  // namespace
}  // namespace vm

namespace vm {
namespace {

// The page's chart is taken from the store and chart data it is given: the Sun and the
// nodes lie flat on the ecliptic whatever the store holds for them.
TEST(LongTermPageChartOfAStore, TakesTheChartAndFlattensTheSunAndTheNodes) {
  ChartStore s;
  s.currentChartT = -0.195;
  s.chartArmc = 123.5;
  s.houseSystemInUse = HouseSystem::Koch;
  for (int b = 1; b <= 12; ++b) {
    s.positions.longitude[BodyIndex(b)] = 10.0 * b;
    s.positions.latitude[BodyIndex(b)] = 0.1 * b;
  }
  s.positions.longitude[body::Chiron] = 130;
  for (int n = 1; n <= 12; ++n) s.positions.cusp[n] = 30.0 * n - 5;
  s.settings.colours.harmonious = 0x008000;
  s.settings.colours.tense = 0x0000FF;
  ChartData d;
  d.name = Ru("Проба");
  d.moment = CivilDateTime{15, 6, 1980, 8, 30, 0};
  d.coordinates.latDeg = 55, d.coordinates.latMin = 45;
  d.recordKind = RecordKind::Woman;

  const LongTermPageChart c = LongTermPageChartOf(s, d);
  EXPECT_EQ(c.name, d.name);
  EXPECT_EQ(c.birthT, -0.195);
  EXPECT_EQ(c.birthArmc, 123.5);
  EXPECT_EQ(c.birthPlace.latDeg, 55);
  EXPECT_EQ(c.birthPlace.latMin, 45);
  EXPECT_EQ(c.birthMonth, 6);
  EXPECT_EQ(c.birthYear, 1980);
  EXPECT_EQ(c.sex, ChartSex::Female);
  EXPECT_EQ(c.houseSystem, HouseSystem::Koch);
  for (BodyIndex p : body::Planets()) {
    const int b = p.value;
    EXPECT_EQ(c.longitudes[p], 10.0 * b) << b;
    const bool flat = p == body::Sun || body::IsNode(p);
    EXPECT_EQ(c.latitudes[p], flat ? 0.0 : 0.1 * b) << b;
    EXPECT_EQ(c.cusps[b], 30.0 * b - 5) << b;
  }
  EXPECT_EQ(c.longitudes[body::Chiron], 130);
  EXPECT_EQ(c.harmoniousColour, 0x008000);
  EXPECT_EQ(c.tenseColour, 0x0000FF);
}

}  // namespace
}  // namespace vm
