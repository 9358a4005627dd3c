/*
 * Feeds the forecast text writer short table lines, made of glyphs, house numerals and marks, and
 * compares the Russian sentences it builds from them. A sentence draws on three sources: the line
 * itself, the sample chart (houses, scores, sex) and the text files, which add the forms an event
 * may take. The fixture starts with every text file blank; a test fills the ones it needs and
 * changes the chart before it makes a writer. Each case uses a new writer with a mode letter,
 * because the lines are read back from the writer as a whole.
 */
#include "interp/forecasttexts.h"

#include "core/bodytables.h"
#include "core/cp1251.h"
#include "core/glyphs.h"
#include "core/utf8text.h"
#include "textsfixture.h"

#include <gtest/gtest.h>

namespace vm {
namespace {

using test::TextsFolder;

// The codes used below, as the expected sentences name them: 1 Sun, 2 Moon, 3 North Node, 6 Venus,
// 7 Mars, 8 Jupiter, 9 Saturn.
std::string g(int objectCode) { return std::string(1, static_cast<char>(GlyphOfObjectCode(ObjectCode{objectCode}))); }
std::string a(unsigned char aspect) { return std::string(1, static_cast<char>(aspect)); }

// Ends each line with "\n" and converts it to UTF-8, so the result compares directly with the
// literals in this file; an empty line shows as a bare newline.
std::string shown(const ForecastTextWriter& w) {
  std::string out;
  for (const std::string& l : w.lines()) out += Utf8FromCp1251(l).utf8() + "\n";
  return out;
}

// Equal houses from 0° Aries; Jupiter signifies the fifth house, every body scores 3.
ForecastChart fixtureForecastChart() {
  ForecastChart c;
  c.sex = ChartSex::Female;
  c.name = Ru("Иван Петров");
  c.moment.day = 1;
  c.moment.month = 7;
  c.moment.year = 1985;
  c.moment.hour = 0;
  c.moment.minute = 30;
  c.place = Ru("Новосибирск");
  c.coordinates.latDeg = 55;
  c.coordinates.latMin = 2;
  c.coordinates.lonDeg = 82;
  c.coordinates.lonMin = 55;
  // House k runs from 30·(k-1)° for 30°, so house II is 30° to 60° and house VIII 210° to 240°.
  // Index 0 is not used.
  for (int k = 1; k <= 12; ++k) c.cuspsA[k] = c.cuspsC[k] = 30.0 * (k - 1);
  // The values run in body order from the Sun. The sixth, 50, puts Venus in house II, and the
  // seventh, 215, puts Mars in house VIII; sentences below depend on both.
  c.natal = BodyValuesFrom<double>(body::Sun, {15, 100, 200, 20, 40, 50, 215, 5, 300, 250, 260, 220});
  c.signifiesHouse = [](int house, ObjectCode point) { return point == ObjectCode(8) && house == 5; };
  // Jupiter scores 5.0, the other points 3.0.
  c.planetScore = [](ObjectCode point) { return point == ObjectCode(8) ? 5.0 : 3.0; };
  // The answer is the same for whatever point is asked, which is why "I, VIII домами" follows
  // Venus and Mars alike.
  c.housesRuledText = [](ObjectCode) { return Ru("Управляет I, VIII домами."); };
  c.housesRuledTextAlt = [](ObjectCode) { return Ru("Управляет I, VIII домами."); };
  c.transitHouseSystem = HouseSystem::Placidus;
  c.elementsHouseSystem = HouseSystem::Placidus;
  return c;
}

class ForecastTexts : public ::testing::Test {
 protected:
  TextsFolder folder;
  InterpretationTexts texts = folder.texts();
  ForecastChart chart = fixtureForecastChart();
  // A missing file makes the writer throw, so each one is created with a single empty line. The
  // tests then overwrite the files whose text they check.
  ForecastTexts() {
    for (const char* f : {"E-arcs.txt", "NS-arcs.txt", "Progress.txt", "DIRG.txt", "DIRS.txt", "PREF.txt",
                          "Transits.txt", "Trans-C.txt", "PHASES.txt", "MOONDAYS.txt", "MOONSIGN.txt", "R-TR-PL.txt"})
      folder.write(f, {""});
  }
  ForecastTextWriter writer(char mode) { return ForecastTextWriter(chart, texts, mode); }
};

TEST(HouseOfLongitude, ACuspOpensItsHouseAndNoHouseGivesZero) {
  std::array<double, 13> c{};
  for (int k = 1; k <= 12; ++k) c[k] = 30.0 * (k - 1) + 10;
  // The cusps stand at 10°, 40°, 70° and so on. Exactly 70 already belongs to house 3, and 69.9999
  // still to house 2. House 12 runs from 340° over 0° to 10°, so it holds 5°.
  EXPECT_EQ(HouseOfLongitude(c, 70), 3);
  EXPECT_EQ(HouseOfLongitude(c, 69.9999), 2);
  EXPECT_EQ(HouseOfLongitude(c, 5), 12);
  std::array<double, 13> flat{};  // every cusp at 0°: no house is narrower than 180°
  EXPECT_EQ(HouseOfLongitude(flat, 90), 0);
}

TEST_F(ForecastTexts, PointPlacementSentences) {
  ForecastTextWriter w = writer('D');
  // The strength printed is the 4.5 of the line, not the 3.0 that planetScore gives for Venus.
  w.pointPlacement(g(6) + " (4.5)", true);  // Venus at 50°: house II
  EXPECT_EQ(shown(w),
            "Венера\n\nРасположена во II доме натального гороскопа.\n\nУправляет I, VIII домами.\n\n"
            "Имеет силу 4.5 балла.\n\n");
  // Without houses there is no house sentence.
  for (int k = 1; k <= 12; ++k) chart.cuspsA[k] = 0;
  ForecastTextWriter none = writer('D');
  none.pointPlacement(g(1), false);
  EXPECT_EQ(shown(none).find("Расположен"), std::string::npos);
}

TEST_F(ForecastTexts, EquatorialArcSentencesVerdictsAndForms) {
  // The key is the house, the aspect and the planet; the lines under it are the forms. "Ж" marks a
  // form for a woman: it is printed without the mark in her chart and left out of a man's. A form
  // ending in "*" brings in the footnote about relatives.
  const std::string key = Ru(" VII ") + a(kGlyphSquare) + " " + g(7) + " ";
  {
    Lines lines = {key, Ru("• Ссора с партнёром*"), Ru("Ж Разлад в браке 5 "), "$"};
    ASSERT_TRUE(WriteLines(folder.root() / "TEXTS" / "E-arcs.txt", lines));
  }
  ForecastTextWriter weak = writer('E');
  // The first character of the line gives the verdict: "-" a weak arc here, "*" a strong one in
  // the second case.
  weak.equatorialArc("-  " + a(kGlyphSquare) + " " + g(7) + Ru(" VII "), true);
  EXPECT_EQ(shown(weak),
            "Экваториальная дуга квадрата Марса к вершине седьмого дома.\n\nПериод влияния:  ± 6 месяцев.\n\n"
            "Дуга слабая, резонансные факторы отсутствуют.\n\nВозможные формы проявления:\n• Ссора с партнёром*\n"
            "Разлад в браке 5 \n\n *)  События, отмеченные звездочкой, могут произойти только в том случае, если на "
            "их возможность в это же время указывают гороскопы всех родственников и близких, имеющих отношение к "
            "данному событию или его участникам.\n");
  chart.sex = ChartSex::Male;
  ForecastTextWriter strong = writer('E');
  strong.equatorialArc("* " + g(1) + a(kGlyphSquare) + " " + g(7) + Ru(" VII "), false);
  const std::string s = shown(strong);
  // rfind with position 0 can match only at the very start, so comparing it with 0 checks a
  // prefix. It is used below wherever the text goes on after the part that matters.
  EXPECT_EQ(s.rfind("Обратная экваториальная дуга квадрата Марса к вершине седьмого дома.\n\n"
                    "Дуга сильная, резонансные факторы указывают на возможность следующих событий:\n\n"
                    "Менее значимые формы проявления:\n• Ссора с партнёром*\n",
                    0),
            0u)
      << s;
  EXPECT_EQ(s.find("Разлад"), std::string::npos);
}

TEST_F(ForecastTexts, ProgressionDirectionAndPrefectionSentences) {
  Lines progress = {std::string(" ") + g(1) + " " + a(kGlyphConjunction) + " " + g(7), Ru("• Успех в спорте"), "",
                    std::string(" ") + g(3) + " " + a(kGlyphTrine) + " " + g(1), Ru("• Удачная встреча"), ""};
  // Only the key in the file gets the '"'. The line given to the writer below keeps the Node's own
  // glyph, so the lookup has to match the two spellings.
  for (char& c : progress[3])
    if (c == static_cast<char>(GlyphOfObjectCode(ObjectCode{3}))) c = '"';
  ASSERT_TRUE(WriteLines(folder.root() / "TEXTS" / "Progress.txt", progress));
  ForecastTextWriter p = writer('P');
  // A leading "=" makes the aspect exact ("в точном соединении"); the lines that begin with a
  // blank get no such word.
  p.progression("=" + g(1) + a(kGlyphConjunction) + "  " + g(7) + "      ");
  EXPECT_EQ(shown(p),
            "Прогрессивное Солнце в точном соединении с натальным Марсом.\n\nВозможные формы "
            "реализации:\n• Успех в спорте\n");
  ForecastTextWriter opp = writer('P');
  // The aspect governs the grammar: a conjunction takes "с" and the instrumental ("с натальным
  // Марсом"), while the opposition, trine and square here take "к" and the dative.
  opp.progression("=" + g(2) + a(kGlyphOpposition) + "  " + g(6) + "      ");
  EXPECT_EQ(shown(opp).rfind("Прогрессивная Луна в точной оппозиции к натальной Венере.\n", 0), 0u) << shown(opp);
  // '"' in the key line stands for the North Node; a '-' in the line marks the converse.
  ForecastTextWriter node = writer('P');
  node.progression(" " + g(3) + a(kGlyphTrine) + "  " + g(1) + "   -  ");
  EXPECT_EQ(shown(node),
            "Прогрессивный Северный Лунный Узел в трине к натальному Солнцу.\n\n"
            "Прогрессия обратная, в большей степени проявляется психологически, чем событийно.\n\n"
            "Возможные формы реализации:\n• Удачная встреча\n");
  ForecastTextWriter d = writer('P');
  d.degreeDirection(" " + g(2) + a(kGlyphSquare) + " " + g(1) + "       ");
  EXPECT_EQ(shown(d).rfind("Дирекционная Луна в квадрате к натальному Солнцу.\n", 0), 0u) << shown(d);
  ForecastTextWriter f = writer('P');
  // A prefection line has no mark in front: its first character is already the moving planet's
  // glyph.
  f.prefection(g(9) + a(kGlyphConjunction) + "   " + g(6) + "      ");
  EXPECT_EQ(shown(f).rfind("Префекционный Сатурн в соединении с натальной Венерой.\n(указан день точного аспекта)\n", 0),
            0u)
      << shown(f);
}

TEST_F(ForecastTexts, HouseArcProportionsAndVerdicts) {
  // Set before the writer is made. Mars then gets the proportion 5:95, whereas Jupiter below gets
  // 95:5.
  chart.marsAfflicted = true;
  ForecastTextWriter mars = writer('N');
  mars.chartArc(Ru("VIII*") + g(7), true);
  EXPECT_NE(shown(mars).find("составляет 5:95, без учета \"проработки\" или \"запущенности\" планеты."), std::string::npos)
      << shown(mars);
  ForecastTextWriter jupiter = writer('S');
  // "Aе." stands where other lines have a house numeral and is read as the cusp of the first
  // house.
  jupiter.chartArc(Ru("Aе.") + g(8) + "{2}", false);
  const std::string j = shown(jupiter);
  EXPECT_NE(j.find("Солярная дуга Юпитера к вершине первого дома ("), std::string::npos) << j;
  EXPECT_NE(j.find("Дуга сильная, не точная.\n"), std::string::npos) << j;
  EXPECT_NE(j.find("составляет 95:5"), std::string::npos) << j;
  ForecastTextWriter daily = writer('N');
  daily.chartArc("d[", false);
  EXPECT_EQ(shown(daily).rfind("СТЭ-конъюнкция (не точная).\n\nПроявляется как натальная дуга, указывающая на любое "
                               "событие жизни.\nЭффективнa в сочетании с транзитами.\n",
                               0),
            0u);
  ForecastTextWriter month = writer('N');
  // The line and the mode are those of the case above; the second argument alone removes "(не
  // точная)" from the title.
  month.chartArc("d[", true);
  EXPECT_EQ(Utf8FromCp1251(month.lines().front()).utf8(), "СТЭ-конъюнкция");
}

TEST_F(ForecastTexts, BirthDataHeader) {
  ForecastTextWriter w = writer('I');
  w.birthDataHeader();
  // Day and hour are printed without a leading zero, month and minutes with one; the longitude is
  // filled to three digits, so 82°55' becomes 082°55'.
  EXPECT_EQ(shown(w),
            "Иван Петров\n\nВремя рождения:  1.07.1985  0:30:00 GMT\n\n"
            "Место рождения:  Новосибирск   55°02'с - 082°55'в\n");
}

TEST_F(ForecastTexts, MissingFileRaisesAndTheHouseSystemsComeBack) {
  // Undoes what the fixture did for this one file, which an arc in mode 'N' needs.
  std::filesystem::remove(folder.root() / "TEXTS" / "NS-arcs.txt");
  HouseSystem natalArcs = HouseSystem::Placidus;
  {
    // Must be made before the value changes, since it has to remember Placidus. EXPECT_THROW
    // catches the exception, so the block ends normally and the value comes back at the closing
    // brace.
    HouseSystemsRestored restore({&natalArcs});
    natalArcs = HouseSystem::Porphyry;
    ForecastTextWriter w = writer('N');
    EXPECT_THROW(w.chartArc(Ru("VIII*") + g(7), false), ForecastTextFileError);
  }
  EXPECT_EQ(natalArcs, HouseSystem::Placidus);
}

TEST_F(ForecastTexts, TransitSentencesAndCategories) {
  ForecastTextWriter t = writer('T');
  // The transiting planet comes first, then the aspect, then the natal point.
  t.transit(g(9) + a(kGlyphSquare) + g(1), 1);
  EXPECT_EQ(shown(t).rfind("Транзит Сатурна через квадрат к натальному Солнцу.\n\nТранзит третьей категории, "
                           "самостоятельно проявляется слабо.\n\nВозможные формы реализации:\n",
                           0),
            0u)
      << shown(t);
  ForecastTextWriter own = writer('T');
  // The same planet on both sides is worded as its own natal position, and "[0]" at the end makes
  // the transit exact.
  own.transit(g(9) + a(kGlyphSquare) + g(9) + " [0]", 1);
  EXPECT_EQ(shown(own).rfind("Точный транзит Сатурна через квадрат к своему натальному положению.\n\n"
                             "Транзит первой категории.\n",
                             0),
            0u)
      << shown(own);
  // The same line runs with the flag both ways: with periods the sentence says "в этот день",
  // without them "в это время".
  for (auto [withPeriods, ending] : {std::pair{true, " именно в этот день."}, std::pair{false, " именно в это время."}}) {
    ForecastTextWriter c = writer('T');
    c.transit(g(7) + a(kGlyphConjunction) + g(6) + " [0]", withPeriods);
    EXPECT_NE(shown(c).find(std::string("Транзит второй категории, наиболее эффективно проявляется") + ending),
              std::string::npos)
        << shown(c);
  }
  ForecastTextWriter moon = writer('T');
  moon.transit(g(2) + a(kGlyphConjunction) + g(7), true);
  EXPECT_NE(shown(moon).find("Продолжительность влияния: ± 8 часов относительно указанного времени."), std::string::npos);
  // Jupiter signifies the fifth house: a trine promises a lasting acquaintance, but not in
  // the long-term table.
  ForecastTextWriter love = writer('T');
  love.transit(g(8) + a(kGlyphTrine) + g(6), false);
  EXPECT_NE(shown(love).find("Однако если в этот день имеются дуги"), std::string::npos);
  ForecastTextWriter table = writer('Y');
  // The line and the flag are the same as above, so the mode 'Y' alone drops the "Однако"
  // sentence. The fifth house then enters through signifiesHouse, which holds for Jupiter and
  // house 5 only.
  table.transit(g(8) + a(kGlyphTrine) + g(6), false);
  EXPECT_EQ(shown(table).find("Однако"), std::string::npos);
  EXPECT_NE(shown(table).find("\nКроме того, влияние транзитного Юпитера как элемента V дома ("), std::string::npos)
      << shown(table);
}

TEST_F(ForecastTexts, LunarKinds) {
  folder.write("PHASES.txt", {"[M] Луна без курса", "Не начинайте нового.", "", "[H]", "Час.", ""});
  ForecastTextWriter k = writer('T');
  // A one-letter line selects a kind. "k" takes its title and text from the "[M]" section and
  // stops at the blank line before "[H]"; "d" gives only its title.
  k.transit("k", false);
  EXPECT_EQ(shown(k), "Луна без курса\n[в скобках указан последний аспект Луны]\n\nНе начинайте нового.\n");
  ForecastTextWriter d = writer('T');
  d.transit("d", false);
  EXPECT_EQ(shown(d), "Управитель дня\n\n");
  folder.write("MOONDAYS.txt", {"[01] 1-й лунный день", "Первый.", "", "[02] 2-й лунный день", "Второй.", "",
                                "[05] 5-й лунный день", "Пятый.", "", "[06] 6-й лунный день", "Шестой.", ""});
  ForecastTextWriter two = writer('T');
  // The days are split at "/" and the times lie between them, one fewer than the days: day 5 lasts
  // until 12:30 and day 6 begins then. The single digit finds the two-digit key "[05]".
  two.transit("G5/6 (12:30)", false);
  EXPECT_EQ(shown(two), "5-й лунный день (до 12:30)\n\nПятый.\n___________________\n\n6-й лунный день (с 12:30)\n\nШестой.\n");
  // Beyond the polar circles a day may hold a moonrise, the new moon and another moonrise.
  ForecastTextWriter four = writer('T');
  // Four days need three times. The first day gets only "до", the last only "с", the middle ones
  // both. The days keep the order of the line, so 1 follows 6.
  four.transit(Ru("G5/6/1/2 л.д. (0:32,14:10,23:53)"), false);
  EXPECT_EQ(shown(four),
            "5-й лунный день (до 0:32)\n\nПятый.\n___________________\n\n"
            "6-й лунный день (с 0:32 до 14:10)\n\nШестой.\n___________________\n\n"
            "1-й лунный день (с 14:10 до 23:53)\n\nПервый.\n___________________\n\n"
            "2-й лунный день (с 23:53)\n\nВторой.\n");
  ForecastTextWriter one = writer('T');
  one.transit(Ru("G5-й "), false);
  EXPECT_EQ(shown(one), "5-й лунный день\n\nПятый.\n");
  folder.write("MOONSIGN.txt", {"[01] Луна в Овне", "Порыв.", "", "[12] Луна в Рыбах", "Грёзы.", ""});
  ForecastTextWriter sign = writer('T');
  // After the Moon's glyph come two signs; each brings its own section, with a rule between them.
  sign.transit(g(2) + "\xF7\xA5", false);
  EXPECT_EQ(shown(sign), "Луна в Овне\n\nПорыв.\n___________________\n\nЛуна в Рыбах\n\nГрёзы.\n");
  folder.write("R-TR-PL.txt", {"[07] Марс", "Пересмотр планов.", ""});
  ForecastTextWriter r = writer('T');
  r.retrogradeTransit(Ru("Р ") + g(7));
  EXPECT_EQ(shown(r), "Марс в ретроградной фазе движения.\n\nПересмотр планов.\n");
}

TEST_F(ForecastTexts, CuspTransitSupplement) {
  // Mars is 05 in the keys of this file, although its object code is 7 and R-TR-PL.txt files it
  // under "[07]".
  folder.write("Trans-C.txt", {"[05.05] Марс через V", "Творческий порыв.", ""});
  ForecastTextWriter w = writer('T');
  // A house numeral in place of the second glyph makes this a transit over a cusp. The text from
  // the file then stands without the "Возможные формы" heading.
  w.transit(g(7) + a(kGlyphConjunction) + Ru("V "), false);
  const std::string s = shown(w);
  EXPECT_EQ(s.rfind("Транзит Марса через куспид V дома (", 0), 0u) << s;
  EXPECT_EQ(s.find("Возможные формы"), std::string::npos) << s;
  EXPECT_NE(s.find("Творческий порыв.\n_______________________\n"), std::string::npos) << s;
  // House VIII follows from the natal Mars at 215°, the houses it rules from the fixed text of the
  // sample chart.
  EXPECT_NE(s.find("Марс расположен в VIII доме натального гороскопа, управляет I, VIII домами ("), std::string::npos) << s;
}

}  // namespace
}  // namespace vm
