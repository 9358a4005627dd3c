#include "chart/aspectfinder.h"
#include "chart/chartstore.h"
#include "chart/planetrowresults.h"
#include "chart/planetrows.h"
#include "chart/planetrowtable.h"
#include "core/cp1251.h"
#include "tests/chart/aspectfixture.h"

#include <string>

namespace vm {
namespace {

using fixture::AspectChartFixture;

std::string rowText(const ChartContext& ctx, int row, int chart = kRowCurrentChart,
                    RowMotionFilter filter = RowMotionFilter::All) {
  std::string text = "old";
  PlanetTableRowText(ctx, row, chart, text, filter);
  return text;
}

using PlanetRows = AspectChartFixture;

TEST_F(PlanetRows, EveryRowOfTheFixtureChart) {
  FillPlanetRowTexts(context());
  const ChartResults& r = results();
  EXPECT_EQ(r.planetRowCount, 20);
  const std::string expected[34] = {
      "",
      "\xCD _  (0.5i),\xCA`  (6.0s),\xE6 `  (0.5p),\xCF"
      "f  (0.0i),",  // Sun
      "\xCD [  (0.5i),\xD5"
      "f  (0.5i),\xE7 f  (0.4p),",                                             // Moon
      "", "",                                                                  // nodes
      "\xCA[  (6.0s),\xE6 [  (0.5p),",                                         // Mercury
      "",                                                                      // Venus
      "\xCF[  (0.0i),\xD5_  (0.5i),\xE7 _  (0.4p)," + Ru("ВР-П  j,ВР-У  l,"),  // Mars
      Ru("ВР-П  f,"),                                                          // Jupiter
      Ru("ВР-У  f,"),                                                          // Saturn
  };
  for (int row = 1; row <= kPlanetTableRows; ++row)
    EXPECT_EQ(r.planetRowTexts[row], expected[row]) << "row " << row;
}

// A row is made when it is first read, from the store and chart as the computation left
// them: a table kept (as the wheel's inputs keep it) reads the rows of its own chart after
// the store has moved on, and a row changed in one table stays as it was in the others.
TEST_F(PlanetRows, RowsReadLaterAreThoseOfTheirOwnComputation) {
  const std::string sunRow =
      "\xCD _  (0.5i),\xCA`  (6.0s),\xE6 `  (0.5p),\xCF"
      "f  (0.0i),";
  const std::string marsRow = "\xCF[  (0.0i),\xD5_  (0.5i),\xE7 _  (0.4p)," + Ru("ВР-П  j,ВР-У  l,");
  FillPlanetRowTexts(context());
  const PlanetRowTable kept = results().planetRowTexts;
  // The next chart: the Moon on the Sun, Mars a sign further on, no orbs beyond the minor.
  place(body::Moon, 41.0, 13.0);
  place(body::Mars, 310.0, 0.5);
  setOrbs(1, 60, 60, 60);
  ASSERT_NE(rowText(context(), 1), sunRow);
  EXPECT_EQ(kept[1], sunRow);
  EXPECT_EQ(kept[7], marsRow);
  EXPECT_EQ(results().planetRowTexts[1], sunRow);
  EXPECT_EQ(kept[0], "");
  EXPECT_EQ(kept[34], "");

  PlanetRowTable changed = kept;
  changed.set(1, "x");
  changed[7] += "y";
  EXPECT_EQ(changed[1], "x");
  EXPECT_EQ(changed[7], marsRow + "y");
  EXPECT_EQ(kept[1], sunRow);
  EXPECT_EQ(kept[7], marsRow);
  EXPECT_EQ(changed.texts()[7], marsRow + "y");
}

TEST_F(PlanetRows, NegativeOrbIsListedButNotDrawn) {
  kind().orbTable.at(2, 6) = -300;  // Mercury, Venus, Mars: square -5 degrees
  kind().orbTable.at(1, 6) = -300;
  EXPECT_EQ(rowText(context(), 1).substr(0, 12), "\xCD _  (0.5i),");
  AspectSearchSettings menu;
  menu.familyFilter = 'H';
  results().aspectDrawing.clear();
  FindAspects(context(), menu, 0.0);
  EXPECT_EQ(results().aspectDrawing.count(), 0);
}

TEST_F(PlanetRows, MotionFilterOfTheHoraryJudgement) {
  // The Sun's row: the square to the Moon and the conjunction and trine separate, the
  // parallel to Mercury applies and stays whatever the filter.
  EXPECT_EQ(rowText(context(), 1, kRowCurrentChart, RowMotionFilter::ApplyingOnly), "\xE6 `  (0.5p),");
  EXPECT_EQ(rowText(context(), 1, kRowCurrentChart, RowMotionFilter::SeparatingOnly),
            "\xCD _  (0.5i),\xCA`  (6.0s),\xE6 `  (0.5p),\xCF"
            "f  (0.0i),");
}

TEST_F(PlanetRows, SignRuleOfMajorAspects) {
  kind().signsForMajorAspects = 1;
  place(body::Venus, 29.0);  // 29 Aries; Mars to 1 Virgo: a trine out of its signs
  place(body::Mars, 151.0);
  kind().orbTable.at(2, 4) = 300;
  EXPECT_EQ(rowText(context(), 6).find("\xCF"
                                       "f"),
            std::string::npos);
  store().mode.kind = ChartKind::CombinedWithEvent;
  EXPECT_NE(rowText(context(), 6).find("\xCF"
                                       "f  (2.0"),
            std::string::npos);
}

TEST_F(PlanetRows, EqualArcsNowAndLaterAreSeparating) {
  place(body::Sun, 40.0, 0.0);
  place(body::Mercury, 45.0, 0.0);
  EXPECT_EQ(rowText(context(), 5).substr(0, 11), "\xCA[  (5.0s),");
}

TEST_F(PlanetRows, ComparedWithTheRadix) {
  // A solar return shown alone: the current Sun against the radix points, which stand
  // still; the radix keeps no declinations, so no parallels; receptions by the radix sign.
  store().mode.kind = ChartKind::SolarReturn;
  store().mode.twoChartView = 1;
  pos().radixLongitude[body::Sun] = 40.3;
  pos().radixLongitude[body::Moon] = 160.0;
  pos().radixLongitude[body::Saturn] = 5.0;
  for (BodyIndex b : {body::NorthNode, body::SouthNode, body::Mercury, body::Venus, body::Mars, body::Jupiter, body::Uranus, body::Neptune, body::Pluto}) pos().radixLongitude[b] = 55.0 + 0.1 * b.value;
  EXPECT_EQ(rowText(context(), 1, kRowRadixChart), "\xCA[  (0.3p),\xCF_  (0.0i),");
  EXPECT_NE(rowText(context(), 7, kRowRadixChart).find(Ru("ВР-У  l,")), std::string::npos);
  pos().radixLongitude[body::Saturn] = 35.0;
  EXPECT_EQ(rowText(context(), 7, kRowRadixChart).find(Ru("ВР-У")), std::string::npos);
}

TEST(OneDecimal, TenthIsNeverEightAndNeverCarries) {
  struct Case {
    double x;
    const char* text;
  };
  for (Case c : {Case{2.97, "2.9"}, Case{0.84, "0.9"}, Case{0.78, "0.7"}, Case{3.25, "3.2"},
                 Case{5.0, "5.0"}, Case{0.0, "0.0"}, Case{6.99, "6.9"}, Case{4.85, "4.9"}}) {
    std::string text;
    OneDecimalText(c.x, text);
    EXPECT_EQ(text, c.text) << c.x;
  }
}

TEST(PlanetRowMaps, OrbRowsBodiesAndMoieties) {
  EXPECT_EQ(TableRowToBodyIndex(13), body::Chiron);
  EXPECT_EQ(TableRowToBodyIndex(14), body::Proserpina);
  EXPECT_EQ(TableRowToBodyIndex(20), body::Vesta);
  EXPECT_EQ(TableRowToBodyIndex(21), body::PartOfFortune);
  EXPECT_EQ(TableRowToBodyIndex(25).value, 25);
  const int orbRow[34] = {0, 1, 1, 9, 9, 2, 2, 2, 3, 4, 5, 5, 5, 6, 8, 10, 11,
                          7, 7, 7, 7, 17, 12, 16, 16, 15, 16, 16, 13, 16, 16, 14, 16, 16};
  for (int row = 1; row <= 33; ++row) EXPECT_EQ(OrbClassOfRow(row), orbRow[row]) << row;
  EXPECT_EQ(HoraryOrbLineOfRow(22), 12);
  EXPECT_EQ(HoraryOrbLineOfRow(31), 13);
  EXPECT_EQ(HoraryOrbLineOfRow(28), 15);
  EXPECT_EQ(HoraryOrbLineOfRow(25), 16);
  EXPECT_EQ(HoraryOrbLineOfRow(12), 10);
  EXPECT_EQ(HoraryOrbLineOfRow(4), 11);
  EXPECT_EQ(HoraryOrbLineOfRow(21), 21);
  EXPECT_EQ(RowPointLabel(22), "A\xE5");
  EXPECT_EQ(RowPointLabel(28), "D\xE5");
  EXPECT_EQ(RowPointLabel(9), "l");
}

// A chart with houses: equal cusps from 100, every orb class 1 degree in every slot.
class RowsWithHouses : public fixture::ChartFixture {
 protected:
  void SetUp() override {
    ChartFixture::SetUp();
    store().mode.kind = ChartKind::Natal;
    setEqualCusps(100.0);
    KindSettings& k = store().settings.kind;
    k.showPartOfFortune = 1;
    for (int cls = 1; cls <= 17; ++cls)
      for (int s = 1; s <= 20; ++s) k.orbTable.at(cls, s) = 60;
    // Bodies half a degree off the cusps' whole degrees; nodes exactly opposite.
    for (BodyIndex b : body::Planets()) place(b, 100.0 + 30.0 * b.value + 0.5);
    place(body::NorthNode, 10.5);
    place(body::SouthNode, 190.5);
    place(body::PartOfFortune, 222.0);
    for (BodyIndex b : body::Planets()) pos().declination[b] = 3.0 * b.value;  // no parallels
  }
  KindSettings& kind() { return store().settings.kind; }
};

TEST_F(RowsWithHouses, PairsNeverListed) {
  EXPECT_EQ(rowText(context(), 3).find('\x96'), std::string::npos);  // North Node: no South Node
  EXPECT_EQ(rowText(context(), 4).find('\x94'), std::string::npos);
  EXPECT_EQ(rowText(context(), 22).find("MC"), std::string::npos);  // Ascendant: no MC
  EXPECT_EQ(rowText(context(), 31).find("A\xE5"), std::string::npos);
  // Cusp II lists the Ascendant (a semisextile) but no other cusp.
  std::string second = rowText(context(), 23);
  EXPECT_NE(second.find("\xD3"
                        "A\xE5  (0.0"),
            std::string::npos)
      << second;
  for (const char* cusp : {"III", "IC", "VI", "D\xE5", "IX", "MC", "XI"})
    EXPECT_EQ(second.find(cusp), std::string::npos) << cusp;
  EXPECT_EQ(rowText(context(), 1).find('['), std::string::npos);  // never against itself
}

// Two cusps of the chart turn together: their entries neither apply nor separate, wherever
// the cusps stand (across 0 Aries the later places' rounding differs most) and whether they
// move (a natal chart) or stand (a horary one); no motion filter lists them.
TEST_F(RowsWithHouses, TwoCuspsNeitherApplyNorSeparate) {
  for (const ChartKind kind : {ChartKind::Natal, ChartKind::Horary})
    for (const double first : {100.0, 359.998, 0.001, 29.9999, 180.00001, 331.0037}) {
      store().mode.kind = kind;
      setEqualCusps(first);
      SCOPED_TRACE(testing::Message() << "cusp I at " << first << (kind == ChartKind::Horary ? ", horary" : ""));
      for (int row : {22, 23, 24, 25}) {
        const std::string text = rowText(context(), row);
        // The bodies stand half a degree or more off the cusps' aspects: an arc of 0.0 is
        // between two cusps.
        int cuspEntries = 0;
        for (std::size_t at = text.find("(0.0"); at != std::string::npos; at = text.find("(0.0", at + 1)) {
          EXPECT_EQ(text.substr(at, 7), "(0.0 ),") << "row " << row << ": " << text;
          ++cuspEntries;
        }
        if (row == 23 && kind == ChartKind::Natal) {
          EXPECT_GT(cuspEntries, 0) << text;
        }
        for (RowMotionFilter filter : {RowMotionFilter::ApplyingOnly, RowMotionFilter::SeparatingOnly})
          EXPECT_EQ(rowText(context(), row, kRowCurrentChart, filter).find(" ),"), std::string::npos)
              << "row " << row;
      }
    }
}

TEST_F(RowsWithHouses, BodyWithCuspOrPartOfFortuneTakesTheSmallerOrb) {
  // Sun at 130.5: 0.5 past cusp II; the Part of Fortune 91.5 away.
  kind().orbTable.at(16, 1) = 20;
  EXPECT_EQ(rowText(context(), 1).find("\xCAII  "), std::string::npos);
  kind().orbTable.at(16, 1) = 40;
  EXPECT_NE(rowText(context(), 1).find("\xCAII  (0.5p),"), std::string::npos);
  kind().orbTable.at(1, 6) = 120;
  kind().orbTable.at(17, 6) = 60;
  EXPECT_EQ(rowText(context(), 1).find("\xCD \xC5"), std::string::npos);
  kind().orbTable.at(17, 6) = 100;
  EXPECT_NE(rowText(context(), 1).find("\xCD \xC5  (1.5"), std::string::npos);
}

TEST_F(RowsWithHouses, RelocationListsOnlyTheAscendantAndTheMidheaven) {
  store().mode.kind = ChartKind::Relocation;
  kind().orbTable.at(12, 1) = 0;  // the Ascendant has no conjunction orb
  place(body::Sun, 100.6);        // 0.6 from the Ascendant: the Sun's orb stands
  EXPECT_EQ(rowText(context(), 1),
            "\xCA"
            "A\xE5  (0.6p),\xCD MC  (0.6p),");
  EXPECT_EQ(rowText(context(), 2),
            "\xCB"
            "A\xE5  (0.5p),\xD5MC  (0.5p),");  // nothing with the Sun
  store().mode.kind = ChartKind::Natal;
  EXPECT_EQ(rowText(context(), 1).find("A\xE5"), std::string::npos);
}

TEST_F(RowsWithHouses, HoraryRowsSkipTheSouthNode) {
  store().mode.kind = ChartKind::Horary;
  place(body::Sun, 191.0);  // conjunct the South Node
  for (int row : {1, 3, 5, 22})
    EXPECT_EQ(rowText(context(), row).find('\x96'), std::string::npos) << row;
}

// The horary chart: moieties of the Sun (10 degrees) and Mars (7); every other body at 27
// degrees into a 30-degree step, clear of the Sun and its antiscion.
class HoraryRows : public fixture::ChartFixture {
 protected:
  void SetUp() override {
    ChartFixture::SetUp();
    store().mode.kind = ChartKind::Horary;
    setEqualCusps(117.0);
    KindSettings& k = store().settings.kind;
    k.orbTable.at(1, 1) = 600;
    k.orbTable.at(5, 1) = 420;
    k.showPartOfFortune = 1;
    k.aspectsToAntiscia = 1;
    k.parallelsShown = 1;
    double at = 57.0;
    for (BodyIndex b : {body::Moon, body::NorthNode, body::Mercury, body::Venus, body::Jupiter, body::Saturn, body::Uranus, body::Neptune, body::Pluto}) {
      place(b, at, 0.2);
      at += 30.0;
    }
    place(body::Jupiter, 147.0);  // Leo: no reception with the Sun in Taurus
    place(body::Venus, 177.0);
    place(body::Sun, 40.0, 1.0);
    place(body::Mars, 135.0, 0.5);  // antiscion 5 from the Sun, square 5 off
    pos().declination[body::Sun] = pos().laterDeclination[body::Sun] = 10.0;
    pos().declination[body::Mars] = pos().laterDeclination[body::Mars] = 10.3;
  }
};

TEST_F(HoraryRows, AntisciaMoietiesAndTheMotionFilter) {
  EXPECT_EQ(rowText(context(), 1),
            "\xCA"
            "f A  (5.0a),\xCD f  (5.0a),\xE6 f  (0.3i),");
  EXPECT_EQ(rowText(context(), 1, kRowCurrentChart, RowMotionFilter::ApplyingOnly),
            "\xCD f  (5.0a),\xE6 f  (0.3i),");
  EXPECT_EQ(rowText(context(), 1, kRowCurrentChart, RowMotionFilter::SeparatingOnly), "\xE6 f  (0.3i),");
  store().settings.kind.parallelsShown = 0;
  store().settings.kind.aspectsToAntiscia = 0;
  EXPECT_EQ(rowText(context(), 1), "\xCD f  (5.0a),");
}

TEST_F(HoraryRows, DescendantAndImumCoeliTakeHalfTheBodysMoiety) {
  KindSettings& k = store().settings.kind;
  k.orbTable.at(1, 1) = 60;  // the Sun: 60', so 30' to the Descendant and the IC
  place(body::Sun, 297.4);   // 0.4 past the Descendant
  EXPECT_NE(rowText(context(), 1).find("\xCA"
                                       "D\xE5  (0.4"),
            std::string::npos);
  place(body::Sun, 297.6);
  EXPECT_EQ(rowText(context(), 1).find("D\xE5"), std::string::npos);
  k.orbTable.at(12, 1) = 60;  // the Ascendant's own moiety: 60' with the Sun's
  place(body::Sun, 117.9);
  EXPECT_NE(rowText(context(), 1).find("\xCA"
                                       "A\xE5  (0.9"),
            std::string::npos);
}

TEST_F(HoraryRows, MoonTimingWithoutMotionHasNoMomentOfExactness) {
  for (BodyIndex b : body::Planets()) place(b, pos().longitude[b], 0.0);
  place(body::Moon, 17.0, 0.0);  // 23 from the Sun, both standing still
  results().moonAspectText = "";
  rowText(context(), 2);
  EXPECT_EQ(results().moonAspectText, "");
}

class SearchChartRows : public fixture::ChartFixture {
 protected:
  void SetUp() override {
    ChartFixture::SetUp();
    store().mode.kind = ChartKind::SearchHorary;
    FindSettings& f = store().settings.find;
    f.line[17] = 1;  // the last conjunctions as arcs
    f.line[18] = 1;  // planets standing still
    for (BodyIndex b : body::Planets()) place(b, 200.0 + b.value, 0.5);
    place(body::Moon, 42.5, 13.0);
    place(body::Mercury, 30.0, 1.0);  // the Moon 12.5 past Mercury
  }
};

TEST_F(SearchChartRows, LastConjunctionsAndTheMoonsAspects) {
  rowText(context(), 2);
  const ChartResults& r = results();
  // Sun 201, Mercury 30, Venus 206 ... Pluto 212: arcs gone since each conjunction.
  EXPECT_EQ(r.moonConjunctionText,
            "[0201500`0012500b0196500f0195500j0194500l0193500o0192500r0191500w0190500");
  // Mercury in the Moon's sign: its conjunction counts, 12.5 degrees past.
  EXPECT_EQ(r.moonAspectText.substr(0, 10), "` \xCA-012500");
}

// The Moon's row of a search chart fills the Moon's lists as it is made: the rows' step
// makes it at once, and reading it again appends nothing.
TEST_F(SearchChartRows, TheRowsStepFillsTheMoonsListsOnce) {
  FillPlanetRowTexts(context());
  const ChartResults& r = results();
  const std::string conjunctions = "[0201500`0012500b0196500f0195500j0194500l0193500o0192500r0191500w0190500";
  EXPECT_EQ(r.moonConjunctionText, conjunctions);
  EXPECT_EQ(r.moonAspectText.substr(0, 10), "` \xCA-012500");
  const std::string aspects = r.moonAspectText;
  for (int row = 1; row <= kPlanetTableRows; ++row) (void)r.planetRowTexts[row];
  EXPECT_EQ(r.moonConjunctionText, conjunctions);
  EXPECT_EQ(r.moonAspectText, aspects);
}

TEST_F(SearchChartRows, LastConjunctionWithoutMotionIsLeftOut) {
  store().settings.find.line[17] = 0;
  for (BodyIndex b : body::Planets()) place(b, pos().longitude[b], 0.0);
  rowText(context(), 2);
  EXPECT_EQ(results().moonConjunctionText, "");
}

}  // namespace
}  // namespace vm
