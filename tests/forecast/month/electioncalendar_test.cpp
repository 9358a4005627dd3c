// The election calendars: the rule text, the day's lines over the ephemeris, their comments
// and colours, and the shipped rule text.
#include "core/cp1251.h"
#include "core/textfile.h"
#include "forecast/month/electioncalendar.h"

#include <gtest/gtest.h>
#include <swephexp.h>

#include <algorithm>
#include <cmath>

#include <filesystem>
#include <set>
#include <vector>

namespace vm {
namespace {

std::string u(const std::string& cp1251) { return ToQString(cp1251).toStdString(); }

ElectionOrbTable uniformOrbs(int minutes) {
  ElectionOrbTable t;
  t.minutes.fill(minutes);
  return t;
}

ElectionCalendarSetup setupFor(CalendarKind kind, ElectionOptions options, Lines rules = {},
                               Lines texts = {}) {
  ElectionCalendarSetup s;
  s.kind = kind;
  s.month = 12;
  s.year = 2020;
  s.options = options;
  s.place.name = Ru("Москва");
  s.place.coordinates.latDeg = 55;
  s.place.coordinates.latMin = 45;
  s.place.coordinates.lonDeg = 37;
  s.place.coordinates.lonMin = 35;
  s.region = [](int, int, int, int, int) { return 0; };
  s.orbs = uniformOrbs(480);  // 8 degrees
  s.rules = std::move(rules);
  s.aspectTexts = std::move(texts);
  s.colours = {0x0000FF, 0xFF0000};
  return s;
}

// Options in ELECT order: signs, lunar days, Chiron, declination, retrograde, void, comments,
// exact only.
ElectionOptions allOptions() { return {true, true, true, true, true, true, true, false}; }

TEST(ElectRulesTest, ReadsTheFourFormsAndStopsAtTheEndMark) {
  const Lines lines = {
      Ru("Пояснение без скобки"),
      Ru("[Б+  З04]Луна в Раке."),
      Ru("[В-  Д09]Девятый день."),
      Ru("[В- ЛУНАБКС]Луна без курса."),
      Ru("[З+ 03 ГС 06]$Меркурий и Юпитер."),
      Ru("[Н- 07.РЕТ]Сатурн назад."),
      Ru("[Б? З04]неизвестная оценка"),
      Ru("[Б+ 03]короткая"),
      "^",
      Ru("[Б+  З05]после конца"),
  };
  const std::vector<ElectRule> rules = ParseElectRules(lines);
  ASSERT_EQ(rules.size(), 5u);
  EXPECT_EQ(rules[0].form, ElectRule::Form::Factor);
  EXPECT_EQ(rules[0].factor, Ru("З")[0]);
  EXPECT_EQ(rules[0].number, 4);
  EXPECT_EQ(rules[0].mark, '+');
  EXPECT_EQ(u(rules[0].comment), "Луна в Раке.");
  EXPECT_EQ(rules[1].factor, Ru("Д")[0]);
  EXPECT_EQ(rules[1].theme, Ru("В")[0]);
  EXPECT_EQ(rules[2].form, ElectRule::Form::VoidMoon);
  EXPECT_EQ(rules[3].form, ElectRule::Form::Aspect);
  EXPECT_EQ(rules[3].planet1, 3);
  EXPECT_EQ(rules[3].planet2, 6);
  EXPECT_EQ(rules[3].aspectClass, Ru("Г")[0]);
  EXPECT_EQ(rules[3].state, Ru("С")[0]);
  EXPECT_TRUE(rules[3].fromAspectText);
  EXPECT_EQ(rules[4].form, ElectRule::Form::Retrograde);
  EXPECT_EQ(rules[4].number, 7);
}

TEST(ElectRulesTest, TheShippedRuleTextIsWholeForEveryTheme) {
  const auto lines = ReadLines(std::filesystem::path(VELMORA_SOURCE_DIR) / "data" / "TEXTS" / "Elect.txt");
  ASSERT_TRUE(lines);
  std::size_t ruleLines = 0;
  for (const std::string& l : *lines) ruleLines += !l.empty() && l[0] == '[';
  const std::vector<ElectRule> rules = ParseElectRules(*lines);
  EXPECT_EQ(rules.size(), ruleLines) << "a rule line of Elect.txt fits no form";
  for (const char* theme : {"Б", "З", "Н"}) {
    std::set<int> signs;
    for (const ElectRule& r : rules)
      if (r.form == ElectRule::Form::Factor && r.factor == Ru("З")[0] && r.theme == Ru(theme)[0]) {
        signs.insert(r.number);
        EXPECT_GT(r.comment.size(), 30u);
      }
    EXPECT_EQ(signs.size(), 12u) << theme;
  }
}

// One line of the calendar, its comment and colour.
TEST(ElectDecorationTest, CommentsAndColoursFollowTheRules) {
  const Lines rules = {
      Ru("[Б+ 04 ГС 06]$Венера и Юпитер."),
      Ru("[Б- 00 НВ 00] Любой напряжённый аспект."),
      Ru("[Б0  Д17]Свадебный день."),
      Ru("[Б- ЛУНАБКС]Пустая Луна."),
      Ru("[З+ 03 ГС 06] Для бизнеса."),
      Ru("[Б+  З02]Луна в Тельце."),
  };
  const Lines texts = {Ru("[04.060.06] Венера - секстиль - Юпитер"), Ru("Щедрый союз."), "$"};
  const ElectionCalendarSetup s = setupFor(CalendarKind::Marriage, allOptions(), rules, texts);
  const std::vector<ElectRule> parsed = ParseElectRules(rules);
  struct Case {
    const char* line;
    const char* text;
    int colour;
  } cases[] = {
      // The aspect text of the theme for a "$" rule, the planets in either order.
      {"b  060°  j  –  2° сход.", "b  060°  j  –  2° сход.  –  Щедрый союз.", 0x0000FF},
      {"j  060°  b  –  0° точн.", "j  060°  b  –  0° точн.  –  Щедрый союз.", 0x0000FF},
      // A quincunx gets no comment but the colour of the harmonious rule.
      {"b  150°  j  –  1° сход.", "b  150°  j  –  1° сход.", 0x0000FF},
      // A rule with the planets 00 comments every aspect of its class; it colours none.
      {"f  090°  m  –  3° расх.", "f  090°  m  –  3° расх.  Любой напряжённый аспект.", 0xB4B4B4},
      // The lunar-day rule fits the number in any of its places.
      {"17-й лунный день", "17-й лунный день  Свадебный день.", 0x00B400},
      {"16-17 лунные дни (9:41)", "16-17 лунные дни (9:41)  Свадебный день.", 0x00B400},
      {"7-8 лунные дни (9:41)", "7-8 лунные дни (9:41)", 0xB4B4B4},
      {"_  б/к  17:20 – 24:00", "_  б/к  17:20 – 24:00  Пустая Луна.", 0xFF0000},
      {"_ в Тельце", "_ в Тельце  Луна в Тельце.", 0x0000FF},
      // Another theme's rule neither comments nor colours.
      {"`  120°  j  –  1° сход.", "`  120°  j  –  1° сход.", 0xB4B4B4},
  };
  for (const Case& c : cases) {
    const ElectPrintedLine p = DecorateElectLine(Ru(c.line), s, parsed);
    EXPECT_EQ(u(p.text), c.text) << c.line;
    EXPECT_EQ(p.colour, c.colour) << c.line;
  }
}

// The aspect texts number Chiron 93 and the North Node 11, while the rules and the printed
// lines know Chiron as the eleventh planet: a Chiron line reads Chiron's paragraph, never the
// Node's, whichever planet the line names first; with no Chiron paragraph it keeps the rule's
// own comment. The keys stand in the shipped order (the Node's before Chiron's).
TEST(ElectDecorationTest, ChironLinesReadChironsParagraphs) {
  const Lines rules = {Ru("[Б+ 01 ГС 11]$Солнце и Хирон."), Ru("[Б+ 10 ГС 11]$Плутон и Хирон.")};
  const Lines texts = {Ru("[01.060.11] Солнце - секстиль - Северный Узел"), Ru("Абзац об Узле."),
                       Ru("[01.060.93] Солнце - секстиль - Хирон"), Ru("Абзац о Хироне."),
                       Ru("[10.060.11] Плутон - секстиль - Северный Узел"), Ru("Абзац об Узле и Плутоне."),
                       "$"};
  const ElectionCalendarSetup s = setupFor(CalendarKind::Marriage, allOptions(), rules, texts);
  const std::vector<ElectRule> parsed = ParseElectRules(rules);
  struct Case {
    const char* line;
    const char* text;
  } const cases[] = {
      {"[  060°  x  –  2° сход.", "[  060°  x  –  2° сход.  –  Абзац о Хироне."},
      {"x  060°  [  –  1° точн.", "x  060°  [  –  1° точн.  –  Абзац о Хироне."},
      {"w  060°  x  –  3° сход.", "w  060°  x  –  3° сход.  Плутон и Хирон."},
  };
  for (const Case& c : cases) EXPECT_EQ(u(DecorateElectLine(Ru(c.line), s, parsed).text), c.text) << c.line;
}

TEST(ElectDecorationTest, WithoutCommentsOnlyTheColourIsSet) {
  ElectionOptions o = allOptions();
  o[6] = false;
  const Lines rules = {Ru("[Б+ 04 ГС 06]Венера и Юпитер.")};
  const ElectPrintedLine p =
      DecorateElectLine(Ru("b  060°  j  –  2° сход."), setupFor(CalendarKind::Marriage, o, rules), ParseElectRules(rules));
  EXPECT_EQ(u(p.text), "b  060°  j  –  2° сход.");
  EXPECT_EQ(p.colour, 0x0000FF);
}

// 21 December 2020: the great conjunction of Jupiter and Saturn, exact at about 18:20 UT.
TEST(ElectionDayTest, JupiterConjunctSaturnIsListedByThePairRuleAndTheMoonMakesNoAspect) {
  const ElectionCalendarDay day = ComputeElectionCalendarDay(21, 12, 2020, setupFor(CalendarKind::Business, allOptions()));
  bool jupiterSaturn = false;
  for (const std::string& line : day.aspects) {
    ASSERT_GT(line.size(), 14u);
    EXPECT_EQ(line.substr(0, 4), "0000");
    EXPECT_NE(line[4], '_') << u(line);  // the Moon is never in an aspect line
    if (line.substr(4, 10) == Ru("j  000°  m")) {
      jupiterSaturn = true;
      EXPECT_NE(line.find(Ru("0° точн.")), std::string::npos) << u(line);
    }
  }
  EXPECT_TRUE(jupiterSaturn);
  EXPECT_NE(day.lunarDay.find(Ru("лунн")), std::string::npos);
}

// A pair is examined only when both bodies' orb classes have an orb: with the conjunction
// orb wider than half the circle in the open rows every such pair is listed, whatever the
// sky. The classes: 1 the Sun, 2 Mercury .. Mars, 3 Jupiter, 4 Saturn, 5 Uranus .. Pluto,
// 6 Chiron (the Moon makes no aspect lines).
TEST(ElectionDayTest, AspectPairsReadTheRowsOfTheirBodiesClasses) {
  ElectionOptions o = allOptions();
  o[3] = false;  // no declinations
  ElectionCalendarSetup s = setupFor(CalendarKind::Marriage, o);
  // Glyphs: [ Sun, ` Mercury, b Venus, f Mars, j Jupiter, m Saturn, o Uranus, r Neptune,
  // w Pluto, x Chiron; each pair first body first, in that order.
  const std::pair<std::vector<int>, std::set<std::string>> cases[] = {
      {{1, 2}, {"[`", "[b", "[f", "`b", "`f", "bf"}},
      {{1, 3}, {"[j"}},
      {{1, 4}, {"[m"}},
      {{3, 4}, {"jm"}},
      {{1, 5}, {"[o", "[r", "[w", "or", "ow", "rw"}},
      {{2, 6}, {"`b", "`f", "`x", "bf", "bx", "fx"}},
      {{1, 9, 12, 16}, {}},
  };
  for (const auto& [rows, pairs] : cases) {
    s.orbs = ElectionOrbTable{};
    for (int row : rows) s.orbs.minutes[row - 1] = 181 * 60;  // column 1, the conjunction
    std::set<std::string> listed;
    for (const std::string& line : ComputeElectionCalendarDay(10, 12, 2020, s).aspects)
      if (line.substr(7, 3) == "000") listed.insert(std::string{line[4], line[13]});
    EXPECT_EQ(listed, pairs) << "rows " << *rows.begin() << ", " << *(rows.begin() + 1);
  }
}

TEST(ElectionDayTest, ExactOnlyKeepsOnlyExactLines) {
  ElectionOptions o = allOptions();
  o[7] = true;
  for (int d : {5, 21}) {
    const ElectionCalendarDay day = ComputeElectionCalendarDay(d, 12, 2020, setupFor(CalendarKind::Marriage, o));
    for (const std::string& line : day.aspects) {
      const std::string tail = line.size() >= 8 ? line.substr(line.size() - 8) : line;
      EXPECT_TRUE(tail == Ru("0° точн.") || tail == Ru("0' точн.")) << u(line);
    }
  }
}

// Mercury turns on 9.10.1994 a few hundredths of a degree from its trine to Saturn and meets
// it twice within the day's window (23:00 of the evening before to 1:00 of the next day,
// universal time): the line is exact on each day whose window holds one of the library's
// exact moments, found here on its longitudes.
TEST(ElectionDayTest, ATurnThatMeetsTheAngleTwiceInTheWindowIsExact) {
  const auto trineOff = [](double jd) {
    double mercury[6] = {}, saturn[6] = {};
    char error[AS_MAXCH] = {};
    swe_calc_ut(jd, SE_MERCURY, SEFLG_SWIEPH, mercury, error);
    swe_calc_ut(jd, SE_SATURN, SEFLG_SWIEPH, saturn, error);
    return std::fabs(std::remainder(saturn[0] - mercury[0], 360.0)) - 120;
  };
  ElectionOptions o = allOptions();
  o[3] = false;
  for (int d = 8; d <= 10; ++d) {
    const double from = swe_julday(1994, 10, d, -1, SE_GREG_CAL), to = from + 26.0 / 24;
    int moments = 0;
    for (double t = from; t < to; t += 1.0 / 1440) moments += trineOff(t) * trineOff(std::min(t + 1.0 / 1440, to)) < 0;
    if (d == 9) {
      EXPECT_EQ(moments, 2);  // the case itself: two passes in one window
    }
    bool exact = false, listed = false;
    for (const std::string& line : ComputeElectionCalendarDay(d, 10, 1994, setupFor(CalendarKind::Marriage, o)).aspects)
      if (line.substr(4, 10) == Ru("`  120°  m")) {
        listed = true;
        exact = line.find(Ru("0° точн.")) != std::string::npos;
      }
    EXPECT_TRUE(listed) << d;
    EXPECT_EQ(exact, moments > 0) << d << ".10.1994";
  }
}

TEST(ElectionDayTest, DeclinationsThatTurnAndMeetTwiceInTheWindowAreExact) {
  // Mercury and Uranus on either side of the equator: their declinations' sum turns within
  // 6.05.1989 and is zero twice in that day's window, never at its ends.
  const auto contra = [](double jd) {
    double mercury[6] = {}, uranus[6] = {};
    char error[AS_MAXCH] = {};
    swe_calc_ut(jd, SE_MERCURY, SEFLG_SWIEPH | SEFLG_EQUATORIAL, mercury, error);
    swe_calc_ut(jd, SE_URANUS, SEFLG_SWIEPH | SEFLG_EQUATORIAL, uranus, error);
    return uranus[1] + mercury[1];
  };
  // The library's moments of equal and opposite declinations, by bisection of hourly samples.
  std::vector<double> moments;
  for (double t = swe_julday(1989, 5, 4, 22, SE_GREG_CAL); t < swe_julday(1989, 5, 8, 2, SE_GREG_CAL); t += 1.0 / 24) {
    double lo = t, hi = t + 1.0 / 24;
    if (!(contra(lo) * contra(hi) < 0)) continue;
    while (hi - lo > 1.0 / 86400) ((contra(lo) * contra((lo + hi) / 2) < 0) ? hi : lo) = (lo + hi) / 2;
    moments.push_back(lo);
  }
  ElectionOptions o = allOptions();
  o[2] = false;
  for (int d = 5; d <= 7; ++d) {
    const double from = swe_julday(1989, 5, d, -1, SE_GREG_CAL), to = from + 26.0 / 24;
    const auto inside = std::count_if(moments.begin(), moments.end(), [&](double t) { return t > from && t < to; });
    if (d == 6) {
      EXPECT_EQ(inside, 2);  // the case itself: two moments in one window
      EXPECT_GT(contra(from) * contra(to), 0);
    }
    bool exact = false, listed = false;
    for (const std::string& line : ComputeElectionCalendarDay(d, 5, 1989, setupFor(CalendarKind::Marriage, o)).aspects)
      if (line.find("=|=") != std::string::npos && line.substr(4, 1) == "`" && line.substr(13, 1) == "o") {
        listed = true;
        exact = line.find(Ru("0' точн.")) != std::string::npos;
      }
    EXPECT_TRUE(listed) << d;
    EXPECT_EQ(exact, inside > 0) << d << ".05.1989";
  }
}

TEST(ElectionDayTest, ChironAndTheMoonsIngressFollowTheirBoxes) {
  ElectionOptions o = allOptions();
  o[2] = false;
  bool ingress = false;
  for (int d = 1; d <= 4; ++d) {
    const ElectionCalendarDay day = ComputeElectionCalendarDay(d, 12, 2020, setupFor(CalendarKind::Marriage, o));
    for (const std::string& line : day.aspects) EXPECT_EQ(line.find('x'), std::string::npos) << u(line);
    for (BodyIndex b : day.retrograde) EXPECT_NE(b, body::Chiron);
    if (!day.moonIngress.empty()) {
      ingress = true;
      EXPECT_EQ(day.moonIngress.substr(4, 3), Ru("_ в"));
    }
  }
  EXPECT_TRUE(ingress);  // the Moon changes sign every two or three days
}

TEST(ElectionRunTest, AMonthIsOneDayPerStepAndEndsWithTheLegend) {
  const Lines rules = {Ru("[В- ЛУНАБКС]Пустая Луна.")};
  ElectionCalendarSetup s = setupFor(CalendarKind::RealEstate, allOptions(), rules);
  s.month = 2;
  s.year = 2024;
  ElectionCalendarRun run(s);
  int steps = 0;
  while (run.step()) ++steps;
  EXPECT_EQ(steps, 29);
  EXPECT_EQ(run.dayTotal(), 29);
  EXPECT_TRUE(run.finished());
  std::string text;
  for (const RtfParagraph& p : run.document().paragraphs) text += p.text() + "\n";
  const std::string plain = u(text);
  EXPECT_NE(plain.find("Февраль - 2024"), std::string::npos);
  EXPECT_NE(plain.find("Четверг  29.02.2024"), std::string::npos);
  EXPECT_NE(plain.find(" • Малозначительные факторы - серым цветом."), std::string::npos);
  EXPECT_NE(plain.find("Для расчета лунных дней использованы координаты:  55°45'с - 37°35'в  Москва."),
            std::string::npos);
  EXPECT_EQ(plain.find("0000"), std::string::npos);  // no key is printed
}

}  // namespace
}  // namespace vm
