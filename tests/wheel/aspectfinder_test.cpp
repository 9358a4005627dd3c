#include "chart/aspectfinder.h"
#include "tests/support/modetext.h"
#include "chart/chartstore.h"
#include "core/aspects.h"
#include "wheel/aspectlayout.h"
#include "tests/chart/aspectfixture.h"

#include <array>
#include <functional>
#include <optional>
#include <ostream>
#include <thread>
#include <vector>

namespace vm {
namespace {

using fixture::AspectChartFixture;
using fixture::kHarmonious;
using fixture::kParallel;
using fixture::kTense;

// A record as kind and its values: pen style, width, colour; mark x, y, size; line ends;
// glyph x, y, code.
struct Rec {
  int kind;
  long a, b, c, d;
  bool operator==(const Rec&) const = default;
};
std::ostream& operator<<(std::ostream& os, const Rec& r) {
  return os << "{" << r.kind << ", " << r.a << ", " << r.b << ", " << r.c << ", " << r.d << "}";
}

Rec pen(int style, long colour) { return {1, style, 1, colour, 0}; }
Rec mark(int x, int y, int size) { return {2, x, y, size, 0}; }
Rec line(int x1, int y1, int x2, int y2) { return {3, x1, y1, x2, y2}; }
Rec glyph(int x, int y, int code) { return {4, x, y, code, 0}; }

std::vector<Rec> records(const DisplayList& list) {
  std::vector<Rec> out;
  for (int i = 0; i < list.count(); ++i) {
    const DisplayRecord& r = list.records()[i];
    switch (r.kind) {
      case kDisplayPen: out.push_back({1, r.style, r.width, r.colour, 0}); break;
      case kDisplayPoint: out.push_back(mark(r.x1, r.y1, r.size)); break;
      case kDisplayLine: out.push_back(line(r.x1, r.y1, r.x2, r.y2)); break;
      case kDisplayGlyph: out.push_back(glyph(r.x1, r.y1, r.glyph)); break;
      default: out.push_back({r.kind, 0, 0, 0, 0}); break;
    }
  }
  return out;
}

class AspectFinder : public AspectChartFixture {
 protected:
  AspectSearchSettings menu;
  WheelGeometry geometry;  // aspect circle 190 around (404, 330), no rotation

  std::vector<Rec> find() {
    results().aspectDrawing.clear();
    FindAspects(context(), menu, geometry.rotation);
    return records(LayOutAspects(results().aspectDrawing, geometry));
  }
  // Line ends on radius 188 of the fixture's bodies.
  static constexpr int SunX = 260, SunY = 450, MercuryX = 274, MercuryY = 465;
  static constexpr int MoonX = 526, MoonY = 472, MarsX = 372, MarsY = 145;
};

TEST_F(AspectFinder, AllFamiliesOfTheFixtureChartInReplayOrder) {
  const Rec reception[] = {pen(0, kReceptionColour), line(218, 347, 373, 146)};  // Saturn-Mars
  std::vector<Rec> expected;
  auto add = [&](std::initializer_list<Rec> recs) { expected.insert(expected.end(), recs); };
  // 'P': Mercury-Sun parallel, Mars-Moon contraparallel (applying, drawn dotted).
  add({pen(0, kParallel), line(MercuryX, MercuryY, SunX, SunY)});
  add({pen(2, kParallel), line(MarsX, MarsY, MoonX, MoonY)});
  add({reception[0], reception[1]});
  add({reception[0], reception[1]});  // 'K'
  add({reception[0], reception[1]});  // 'C'
  // 'E': Mars-Sun trine, Mars-Moon quincunx.
  add({pen(0, kHarmonious), line(MarsX, MarsY, SunX, SunY)});
  add({pen(2, kHarmonious), line(MarsX, MarsY, MoonX, MoonY)});
  add({reception[0], reception[1]});
  // 'H': Moon-Sun square.
  add({pen(0, kTense), line(MoonX, MoonY, SunX, SunY)});
  add({reception[0], reception[1]});
  add({reception[0], reception[1]});  // '7'
  // Conjunctions: Mercury-Sun, 6 degrees wide: its pen, marks on radius 190, then the line.
  add({pen(0, kConjunctionColour), mark(273, 466, 7), mark(259, 452, 7),
       pen(0, kConjunctionColour), line(MercuryX, MercuryY, SunX, SunY)});
  add({reception[0], reception[1]});
  EXPECT_EQ(find(), expected);
  EXPECT_EQ(results().drawingDirection, 1);
}

TEST_F(AspectFinder, FamilyFiltersAndColourModes) {
  menu.familyFilter = 'H';
  EXPECT_EQ(find(), (std::vector<Rec>{pen(0, kTense), line(MoonX, MoonY, SunX, SunY)}));

  menu.familyFilter = 'R';  // the mutual reception alone, once
  EXPECT_EQ(find(), (std::vector<Rec>{pen(0, kReceptionColour), line(218, 347, 373, 146)}));

  menu.familyFilter = 'O';  // not a filter of the finder
  EXPECT_TRUE(find().empty());

  // Black and white: no parallels, receptions or minor families; silver harmonious lines
  // and black tense ones; glyphs three fifths of the way only when asked for.
  menu.familyFilter = 'L';
  menu.colourMode = 2;
  std::vector<Rec> bw = {pen(0, kSilver), line(MarsX, MarsY, SunX, SunY),
                         pen(2, kSilver), line(MarsX, MarsY, MoonX, MoonY),
                         pen(0, 0), line(MoonX, MoonY, SunX, SunY),
                         pen(0, kSilver), mark(273, 466, 7), mark(259, 452, 7),
                         pen(0, 0), line(MercuryX, MercuryY, SunX, SunY)};
  EXPECT_EQ(find(), bw);
  menu.aspectGlyphsOnChart = true;
  bw.insert(bw.begin() + 2, glyph(MarsX + (SunX - MarsX) * 3 / 5 - 5, 145 + 183 - 7, 207));
  bw.insert(bw.begin() + 5, glyph(372 + 92 - 5, 145 + 196 - 7, 213));
  bw.insert(bw.begin() + 8, glyph(526 - 159 - 5, 472 - 13 - 7, 205));
  EXPECT_EQ(find(), bw);

  menu.colourMode = 1;  // in colour no glyph records
  for (const Rec& r : find()) EXPECT_NE(r.kind, 4);
}

TEST_F(AspectFinder, WhiteFamilyColourSwitchesTheFamilyOff) {
  store().settings.colours.tense = kWhite;
  menu.familyFilter = 'H';
  EXPECT_TRUE(find().empty());
  store().settings.colours.parallel = kWhite;
  menu.familyFilter = 'P';
  EXPECT_TRUE(find().empty());
}

TEST_F(AspectFinder, TransitPointMeetsEveryNatalPointWithItsOwnOrb) {
  // Transiting Mars at 130.3: a square to the natal Sun, drawn from just outside the aspect
  // circle (191) to just inside it (185), with the moving point's orb.
  store().mode.secondChartKind = SecondChartKind::Transits;
  menu.movingPointCode = body::Mars.value;
  pos().movingPointLongitude = 130.3;
  pos().movingPointLaterLongitude = 130.31;
  menu.familyFilter = 'H';
  kind().orbTable.at(2, 6) = 30;
  EXPECT_EQ(find(), (std::vector<Rec>{pen(0, kTense), line(258, 452, 523, 471)}));
  kind().orbTable.at(2, 6) = 12;  // the Sun's 5 degrees do not count
  EXPECT_TRUE(find().empty());
}

// In the transit, progression and direction charts the natal point stays where it is while
// the moving point goes to its later place: whether an aspect is applying is the moving
// point's alone, however fast the natal body moved at birth. Natal Moon 130.5 (its stored
// later place 0.0146 on either side), the moving point 40.2 going to 40.205 (the square
// closing from 90.3 to 90.295) or to 40.195 (opening to 90.305). The verdict steers the
// «Сходящиеся» and «Расходящиеся» filters and which orb percentage counts.
TEST_F(AspectFinder, TheNatalPointStaysWhileTheMovingPointMoves) {
  const int square = SlotOf(Aspect::Square);
  for (int row = 1; row <= OrbTable::kClasses; ++row) kind().orbTable.at(row, square) = 300;
  menu.familyFilter = 'H';
  menu.movingPointCode = body::Mars.value;
  std::vector<FoundAspect> found;
  menu.found = &found;
  const auto moonSquare = [&]() -> std::optional<bool> {
    found.clear();
    find();
    for (const FoundAspect& f : found)
      if (f.first == body::Moon.value && f.slot == square) return f.applying;
    return std::nullopt;
  };
  const struct {
    double moonSpeed, movingLater;
    bool applying;
  } rows[] = {{1000, 40.205, true}, {-1000, 40.205, true}, {1000, 40.195, false}, {-1000, 40.195, false}};
  for (SecondChartKind k : {SecondChartKind::Transits, SecondChartKind::Progressions, SecondChartKind::DegreeDirections,
                            SecondChartKind::SolarArcDirections, SecondChartKind::Profections})
    for (const auto& r : rows) {
      SCOPED_TRACE(testing::Message() << LetterOf(k) << ", Moon " << r.moonSpeed << "/day, moving to " << r.movingLater);
      store().mode.secondChartKind = k;
      place(body::Moon, 130.5, r.moonSpeed);
      pos().movingPointLongitude = 40.2;
      pos().movingPointLaterLongitude = r.movingLater;
      menu.applyingTicked = menu.separatingTicked = false;
      kind().applyingOrbPercent = kind().separatingOrbPercent = 100;
      EXPECT_EQ(moonSquare(), std::optional<bool>(r.applying));
      // The motion filters.
      menu.applyingTicked = true;
      EXPECT_EQ(moonSquare().has_value(), r.applying);
      menu.applyingTicked = false;
      menu.separatingTicked = true;
      EXPECT_EQ(moonSquare().has_value(), !r.applying);
      menu.separatingTicked = false;
      // The percentage of the verdict's own orb: 1% of 5 degrees lets 0.3 through no more.
      (r.applying ? kind().separatingOrbPercent : kind().applyingOrbPercent) = 1;
      EXPECT_EQ(moonSquare(), std::optional<bool>(r.applying));
      kind().applyingOrbPercent = kind().separatingOrbPercent = 100;
      (r.applying ? kind().applyingOrbPercent : kind().separatingOrbPercent) = 1;
      EXPECT_FALSE(moonSquare().has_value());
    }
}

// The orbs of the pairs of orb classes are kept from one search to the next while the settings
// they depend on stay: each such setting, changed between two searches, gives what a search
// in a thread of its own, with nothing kept, gives. Each step changes what is found.
TEST_F(AspectFinder, OrbsKeptBetweenSearchesFollowTheSettings) {
  const KindSettings fixtureKind = kind();
  auto foundNow = [&] {
    std::vector<FoundAspect> found;
    menu.found = &found;
    const std::vector<Rec> drawn = find();
    menu.found = nullptr;
    std::vector<int> out;
    for (const FoundAspect& f : found) out.insert(out.end(), {f.first, f.second, f.slot, f.applying});
    for (const Rec& r : drawn) out.insert(out.end(), {r.kind, static_cast<int>(r.a), static_cast<int>(r.b)});
    return out;
  };
  struct Step {
    const char* change;
    std::function<void()> apply;
  };
  const Step steps[] = {
      {"the fixture", [] {}},
      {"the square orbs of the table", [&] { kind().orbTable.at(1, 6) = kind().orbTable.at(2, 6) = 20; }},
      {"Точные ticked", [&] { menu.exactTicked = true; }},
      {"the exact percentage", [&] { kind().exactOrbPercent = 80; }},
      {"a transit point",
       [&] {
         store().mode.secondChartKind = SecondChartKind::Transits;
         menu.movingPointCode = body::Mars.value;
         pos().movingPointLongitude = 130.3;
         pos().movingPointLaterLongitude = 130.31;
       }},
      {"the fixture again",
       [&] {
         kind() = fixtureKind;
         menu.exactTicked = false;
         store().mode.secondChartKind = SecondChartKind::None;
         menu.movingPointCode = 0;
       }},
  };
  std::vector<int> before;
  for (const Step& step : steps) {
    step.apply();
    const std::vector<int> kept = foundNow();
    std::vector<int> fresh;
    std::thread([&] { fresh = foundNow(); }).join();
    EXPECT_EQ(kept, fresh) << step.change;
    EXPECT_NE(kept, before) << step.change;
    before = kept;
  }
}

// Jupiter (orb class 3) against Saturn (class 4), the only bodies with orbs.
class AspectPairs : public AspectFinder {
 protected:
  void SetUp() override {
    AspectFinder::SetUp();
    kind().orbTable = OrbTable{};
    kind().receptionByRulership = 0;
  }
  // The same orb for Jupiter's and Saturn's classes.
  void orbs(int slot, int orb) {
    kind().orbTable.at(3, slot) = orb;
    kind().orbTable.at(4, slot) = orb;
  }
  int linesFound() {
    int n = 0;
    for (const Rec& r : find()) n += r.kind == 3;
    return n;
  }
};

TEST_F(AspectPairs, ConjunctionNeedsAnArcAndDrawsItsLineOnlyBeyondFiveDegrees) {
  orbs(1, 480);
  menu.familyFilter = 'L';
  place(body::Jupiter, 40.0, 0.1);
  place(body::Saturn, 40.0, 0.05);  // arc 0 is no conjunction
  EXPECT_TRUE(find().empty());
  // 4 degrees: pen and the marks on radius 190 (Saturn at 44 first, then Jupiter at 40).
  place(body::Saturn, 44.0, 0.05);
  const std::vector<Rec> close = {pen(0, kConjunctionColour), mark(268, 461, 7), mark(259, 452, 7)};
  EXPECT_EQ(find(), close);
  // 6 degrees: the same and a line on radius 188.
  place(body::Saturn, 46.0, 0.05);
  std::vector<Rec> wide = {pen(0, kConjunctionColour), mark(273, 466, 7), mark(259, 452, 7),
                           pen(0, kConjunctionColour), line(MercuryX, MercuryY, SunX, SunY)};
  EXPECT_EQ(find(), wide);
}

TEST_F(AspectPairs, ArcsFromOneEightyToTwoHundredAreNotFolded) {
  place(body::Jupiter, 40.0);
  place(body::Saturn, 230.0);  // Saturn - Jupiter = 190
  orbs(7, 630);                // opposition 10.5 degrees
  orbs(5, 1500);               // quincunx 25: 170 would be found, 190 is not
  menu.familyFilter = 'E';
  EXPECT_EQ(linesFound(), 0);
  menu.familyFilter = 'H';
  EXPECT_EQ(linesFound(), 1);
  orbs(7, 600);  // 10 degrees exactly: not within
  EXPECT_EQ(linesFound(), 0);
}

TEST_F(AspectPairs, MotionFiltersAndOrbPercentages) {
  // Saturn 62 degrees from Jupiter, 2 off a sextile of 3-degree orb; both standing still,
  // so the arc later equals the arc now: applying.
  place(body::Jupiter, 40.0, 0.0);
  place(body::Saturn, 102.0, 0.0);
  orbs(3, 180);
  kind().separatingOrbPercent = 10;
  menu.familyFilter = 'E';
  struct Case {
    bool applying, separating;
    int lines;
  };
  for (Case c : {Case{false, false, 1}, Case{true, false, 1}, Case{false, true, 0},
                 Case{true, true, 1}}) {
    menu.applyingTicked = c.applying;
    menu.separatingTicked = c.separating;
    EXPECT_EQ(linesFound(), c.lines) << c.applying << c.separating;
  }
  menu.applyingTicked = menu.separatingTicked = false;
  kind().applyingOrbPercent = 50;  // 1.5 degrees: 2 off is out
  EXPECT_EQ(linesFound(), 0);
  kind().applyingOrbPercent = 100;
  menu.exactTicked = true;  // 180' at the fixture's 50 % is 90': out
  EXPECT_EQ(linesFound(), 0);
  orbs(3, 300);  // 150': in
  EXPECT_EQ(linesFound(), 1);
}

TEST_F(AspectPairs, PartileNeedsTheSameWholeDegree) {
  orbs(3, 300);
  menu.familyFilter = 'E';
  menu.partileTicked = true;
  place(body::Jupiter, 10.9);
  place(body::Saturn, 70.1);  // 10.1 Gemini
  EXPECT_EQ(linesFound(), 1);
  place(body::Saturn, 71.0);  // 11.0 Gemini
  EXPECT_EQ(linesFound(), 0);
}

TEST_F(AspectPairs, SignRuleOfMajorAspects) {
  orbs(4, 300);
  kind().signsForMajorAspects = 1;
  menu.familyFilter = 'E';
  menu.colourMode = 2;
  menu.aspectGlyphsOnChart = true;
  place(body::Jupiter, 29.0);  // 29 Aries
  place(body::Saturn, 151.0);  // 1 Virgo: a trine out of its signs
  EXPECT_TRUE(find().empty());
  for (const char* mode : {"XC", "XV"}) {
    store().mode.kind = KindOfModeText(mode);
    EXPECT_EQ(linesFound(), 1) << mode;
  }
  store().mode.kind = ChartKind::Natal;
  place(body::Saturn, 149.0);  // 29 Leo: in its signs
  EXPECT_EQ(linesFound(), 1);
}

TEST_F(AspectPairs, ParallelCloseInLongitudeIsShownByMarks) {
  orbs(1, 480);
  orbs(19, 60);
  declination(body::Jupiter, 10.2, 10.2);
  declination(body::Saturn, 10.0, 10.0);
  place(body::Jupiter, 40.0);
  place(body::Saturn, 43.0);  // 3 degrees from Jupiter
  menu.familyFilter = 'P';
  EXPECT_EQ(find(), (std::vector<Rec>{pen(0, kParallel), mark(404 - 138, 330 + 129, 5),
                                      mark(259, 452, 5)}));
}

TEST_F(AspectPairs, RelocationPairTakesTheLargerOrbEvenAgainstZero) {
  store().mode.kind = ChartKind::Relocation;
  setEqualCusps(100.0);  // Ascendant 100, MC 10
  place(body::Saturn, 220.0);
  kind().orbTable.at(4, 4) = 300;  // Saturn: trine 5 degrees
  kind().orbTable.at(12, 4) = 0;   // the Ascendant: none
  menu.familyFilter = 'E';
  EXPECT_EQ(linesFound(), 1);
  store().mode.kind = ChartKind::Natal;  // elsewhere the zero orb wins
  kind().showPartOfFortune = 0;
  EXPECT_EQ(linesFound(), 0);
}

TEST_F(AspectPairs, CuspPairsTakeTheSmallerOrb) {
  setEqualCusps(100.0);
  kind().showPartOfFortune = 0;
  place(body::Saturn, 223.0);  // 3 off a trine to the Ascendant
  kind().orbTable.at(4, 4) = 300;
  kind().orbTable.at(12, 4) = 120;
  menu.familyFilter = 'E';
  EXPECT_EQ(linesFound(), 0);
  kind().orbTable.at(12, 4) = 240;
  EXPECT_EQ(linesFound(), 1);
}

TEST_F(AspectPairs, PartOfFortuneMeetsItselfWithoutAnAspect) {
  setEqualCusps(100.0);
  kind().showPartOfFortune = 1;
  for (int s = 1; s <= 20; ++s) kind().orbTable.at(17, s) = 600;
  place(body::PartOfFortune, 77.0);
  menu.familyFilter = 'L';
  EXPECT_TRUE(find().empty());
}

// The horary chart with moieties for the Sun (10 degrees) and Mars (7) only: every other
// body stands 23 to 23.8 degrees into a 30-degree step from 0 Aries, clear of both.
class HoraryAspects : public AspectFinder {
 protected:
  void SetUp() override {
    AspectFinder::SetUp();
    store().mode.kind = ChartKind::Horary;
    setEqualCusps(100.0);
    KindSettings& k = kind();
    k.orbTable = OrbTable{};
    k.orbTable.at(1, 1) = 600;  // Sun
    k.orbTable.at(5, 1) = 420;  // Mars
    k.showPartOfFortune = 1;
    k.receptionByRulership = 0;
    k.semisextilesAndQuincunxes = 0;
    double at = 23.0;
    for (BodyIndex b : {body::Moon, body::NorthNode, body::Mercury, body::Venus, body::Jupiter, body::Saturn, body::Uranus, body::Neptune, body::Pluto}) {
      place(b, at, 0.1);
      at += 30.1;
    }
    place(body::PartOfFortune, 130.0);
    place(body::Sun, 40.0, 1.0);
    menu.familyFilter = 'L';
  }
  int lines() {
    int n = 0;
    for (const Rec& r : find()) n += r.kind == 3;
    return n;
  }
};

TEST_F(HoraryAspects, MoietiesSemisquaresAndQuincunxes) {
  // Sun and Mars: mean moiety 8.5 degrees.
  place(body::Mars, 88.0, 0.5);  // 48: a semisquare is not searched in the horary chart
  EXPECT_EQ(lines(), 0);
  place(body::Mars, 191.0, 0.5);  // 151: a quincunx draws nothing without its switch
  EXPECT_EQ(lines(), 0);
  kind().semisextilesAndQuincunxes = 1;
  EXPECT_EQ(lines(), 1);
  kind().semisextilesAndQuincunxes = 0;
  place(body::Mars, 228.4, 0.5);  // 188.4: opposite within 8.5
  EXPECT_EQ(lines(), 1);
  place(body::Mars, 228.6, 0.5);
  EXPECT_EQ(lines(), 0);
}

TEST_F(HoraryAspects, SeparatingAspectsAreDottedAndConjunctionsColouredByMotion) {
  place(body::Mars, 158.0, 0.5);  // trine 118, the Sun gaining on Mars: separating
  EXPECT_EQ(find(), (std::vector<Rec>{pen(2, kHarmonious), line(578, 400, SunX, SunY)}));
  place(body::Mars, 47.0, 0.5);  // conjunction 7, the Sun closing in: applying
  EXPECT_EQ(find(), (std::vector<Rec>{pen(0, kApplyingConjunctionColour), mark(275, 468, 7),
                                      mark(259, 452, 7), pen(0, kConjunctionColour),
                                      line(276, 467, SunX, SunY)}));
  place(body::Mars, 33.0, 0.5);  // the Sun leaving Mars behind: silver and dotted
  std::vector<Rec> recs = find();
  ASSERT_EQ(recs.size(), 5u);
  EXPECT_EQ(recs[0], pen(0, kSilver));
  EXPECT_EQ(recs[3], pen(2, kConjunctionColour));
}

TEST_F(HoraryAspects, AscendantIsPairedWithThePartOfFortuneWhichHasNoMoiety) {
  kind().aspectsToAscendant = 1;
  kind().orbTable.at(12, 1) = 300;
  place(body::PartOfFortune, 100.5);  // half a degree from the Ascendant
  place(body::Sun, 300.0);
  place(body::Mars, 258.0);
  EXPECT_TRUE(find().empty());
}

TEST(DisplayListOverflow, TheFiveHundredAndFirstRecordReplacesTheLast) {
  DisplayList list;
  for (int i = 1; i <= 501; ++i) list.addLine(i, i, i, i);
  EXPECT_EQ(list.count(), 500);
  EXPECT_EQ(list.records()[498].x1, 499);
  EXPECT_EQ(list.records()[499].x1, 501);
  list.clear();
  EXPECT_EQ(list.count(), 0);
  EXPECT_TRUE(list.records().empty());
}

}  // namespace
}  // namespace vm
