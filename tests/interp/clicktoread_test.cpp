/*
 * Presses on a chart are checked here in two halves: what is written for a given click target, and
 * which target a press at x, y gives. The fixture tests write small text files into a folder,
 * adjust a shared chart and compare the click text, headings and fallbacks included, with the
 * expected UTF-8. The files are written after the reader of the texts is made, and one rewritten
 * in the middle of a test counts at the next write. The paragraph search is tested on plain lines,
 * and the press test needs only wheel inputs, with no text files.
 */
#include "interp/clicktoread.h"

#include "core/cp1251.h"
#include "core/glyphs.h"
#include "core/ownplaceholder.h"
#include "core/utf8text.h"
#include "textsfixture.h"

#include <gtest/gtest.h>

namespace vm {
namespace {

using test::FixtureChart;
using test::TextsFolder;

// The click text in UTF-8, lines joined with '\n'.
std::string shown(const ClickText& t) {
  // Every line gets its '\n', the last one too, so an expected text has to end in "\n" as well.
  std::string out;
  for (const std::string& l : t.lines) out += Utf8FromCp1251(l).utf8() + "\n";
  return out;
}

// Same form as shown(), so the placeholder block can be appended to an expected text as it stands.
std::string placeholder() {
  std::string out;
  for (const std::string& l : OwnTextPlaceholderLines()) out += Utf8FromCp1251(l).utf8() + "\n";
  return out;
}

class ClickToRead : public ::testing::Test {
 protected:
  TextsFolder folder;
  // Initialised from folder, so folder has to be declared before it.
  InterpretationTexts texts = folder.texts();
  DocumentChart chart = FixtureChart();
  ClickText write(const ClickTarget& t, bool ste = false) {
    // The context is made anew for each call, so a test may change chart between two writes and
    // see the effect.
    return WriteClickText(ClickContext{chart, texts, ste}, t);
  }
  // Sign and house count from 1: sign 7 is Libra and house 7 the VII. The other fields of the
  // target keep their defaults.
  static ClickTarget bodyTarget(BodyIndex b, int sign, int house) {
    ClickTarget t;
    t.kind = ClickKind::Body;
    t.body = b;
    t.sign = sign;
    t.house = house;
    return t;
  }
};

// The Sun at 15°30' Aries pressed with the left button: the 16th degree of Aries, its
// paragraph and the antiscion at 14°30' Virgo.
TEST_F(ClickToRead, LeftPressOnTheSunGivesItsDegreeAndAntiscion) {
  // The neighbouring keys 15 and 17 show that exactly one paragraph is taken, up to its blank
  // line. The leading "Ж " and "М " are expected to be gone from the lines shown.
  folder.write("DEGREE-R.txt", {"[01.15]", "Пятнадцатый.", "", "[01.16] 16 Овна", "Градус первопроходца.",
                                "Ж Смелая женщина.", "М Смелый мужчина.", "", "[01.17]", "Дальше."});
  // The same key with another text, so that the result tells which of the two files was read.
  folder.write("DEGREE-A.txt", {"[01.16]", "Текст для прочих карт.", ""});
  ClickTarget t;
  t.kind = ClickKind::Degree;
  t.body = body::Sun;
  // 15.5° lies in the 16th degree, since the first runs from 0° to 1°. The antiscion mirrors the
  // longitude to 180 - 15.5 = 164.5, which is 150 + 14.5, or 14°30' Virgo.
  t.longitude = 15.5;
  t.sign = 1;
  t.degree = 16;
  t.antiscion = true;
  EXPECT_EQ(shown(write(t)),
            "16-й градус Овна\n\nГрадус первопроходца.\nСмелая женщина.\n" + std::string(26, '_') +
                "\n\nАнтис Солнца:  14 Дев 30' 00\"\n");
  chart.chartKind = ChartKind::Live;
  const ClickText live = write(t);
  EXPECT_EQ(Utf8FromCp1251(live.lines.at(2)).utf8(), "Текст для прочих карт.");
  EXPECT_EQ(live.readerTextFile, "Texts\\DEGREE-A.txt");
  t.antiscion = false;  // a cusp of the house table
  EXPECT_EQ(shown(write(t)), "16-й градус Овна\n\nТекст для прочих карт.\n");
}

TEST_F(ClickToRead, NorthNodeOfANatalChartGivesBothNodesAndItsParagraphs) {
  // House keys before sign keys: each search reads the whole file.
  folder.write("P-SG-HS.txt", {"[h11.07] Узел в VII доме", "Путь через союзы.", "",
                               "[11.07] Узел в Весах", "Путь через партнёрство.", ""});
  // The South Node is named from the opposite sign and house: 7 gives 1, Aries and house I.
  EXPECT_EQ(shown(write(bodyTarget(body::NorthNode, 7, 7))),
            "Северный Лунный Узел в Весах в VII доме,\n"
            "Южный Лунный Узел в Овне в I доме\n" +
                std::string(38, '_') +
                "\n\nСеверный Лунный Узел в Весах, Южный - в Овне.\n\nПуть через партнёрство.\n" +
                std::string(38, '_') +
                "\n\nСеверный Лунный Узел в VII доме, Южный - в I доме.\n\nПуть через союзы.\n");
}

TEST_F(ClickToRead, RetrogradeHeadingsAgreeWithTheBodyAndAMissingKeyGivesThePlaceholder) {
  // Three kinds of key for one body: "[04.02]" for the sign, "[h04.02]" for the house and "$04"
  // for the retrograde phase.
  folder.write("P-SG-HS.txt", {"[04.02] Венера в Тельце", "Любит уют.", "", "[h04.02]", "Деньги.", "",
                               "$04 Венера ретроградная", "Пересматривает чувства.", ""});
  chart.motionLetter[body::Venus] = 'R';
  chart.motionLetter[body::Mars] = 'R';
  const std::string venus = shown(write(bodyTarget(body::Venus, 2, 2)));
  // rfind with position 0 tests only the beginning of the text; the heading must be its first
  // line.
  EXPECT_EQ(venus.rfind("Ретроградная Венера в Тельце во II доме\n", 0), 0u) << venus;
  EXPECT_NE(venus.find("Венера в ретроградной фазе движения\n\nПересматривает чувства.\n"), std::string::npos);
  const std::string mars = shown(write(bodyTarget(body::Mars, 7, 7)));
  EXPECT_EQ(mars.rfind("Ретроградный Марс в Весах в VII доме\n", 0), 0u) << mars;
  // Mars has no key of its own: every lookup ends in the placeholder block.
  EXPECT_NE(mars.find("\nМарс в Весах\n\n" + placeholder()), std::string::npos) << mars;
  // The file for the reader is named even when none of its keys matched.
  EXPECT_EQ(write(bodyTarget(body::Mars, 7, 7)).readerTextFile, "Texts\\P-SG-HS.txt");
}

TEST_F(ClickToRead, CuspWritesItsSignAndItsRuler) {
  // Venus stands in house II, so the paragraph for the ruler in house VII must not be taken; the
  // placeholder follows the ruler's heading instead.
  folder.write("H-Sign.txt", {"[107.07] Десцендент в Весах", "Партнёр уравновешен.", "",
                              "[u07->07] Управитель VII дома в VII доме", "Брак как цель.", ""});
  ClickTarget t;
  t.kind = ClickKind::Cusp;
  t.cusp = 7;
  t.sign = 7;
  // Libra: ruled by Venus at 50°, house II.
  EXPECT_EQ(shown(write(t)), "Десцендент в Весах\n\nПартнёр уравновешен.\n" + std::string(24, '_') +
                                 "\n\nУправитель VII дома - Венера - во II доме.\n\n" + placeholder());
}

// With the second rulers the co-ruler of the cusp's sign follows the ruler, with its own
// paragraph found from the start of the file; the other systems name the ruler alone.
TEST_F(ClickToRead, CoRulerFollowsTheRulerUnderTheSystemOfSecondRulers) {
  ClickTarget t;
  t.kind = ClickKind::Cusp;
  t.cusp = 8;
  t.sign = 8;  // Scorpio: Pluto rules, Mars co-rules
  // The houses come from the fixture chart, and 0 would leave no house to build a key from. Mars
  // and Pluto must also stand in different houses, or the paragraph written for Mars would answer
  // for Pluto too.
  const int plutoHouse = chart.houseOfBody(body::Pluto), marsHouse = chart.houseOfBody(body::Mars);
  ASSERT_NE(plutoHouse, 0);
  ASSERT_NE(marsHouse, 0);
  const std::string mars = "[u08->" + std::string(marsHouse < 10 ? "0" : "") + std::to_string(marsHouse) + "]";
  // A named string, because the list below holds only a pointer into it while the file is written.
  const std::string key = mars + " Управитель VIII дома";
  folder.write("H-Sign.txt", {key.c_str(), "Смелость в кризисе.", ""});
  for (int system : {1, 2}) {
    chart.rulershipSystem = system;
    const std::string text = shown(write(t));
    EXPECT_NE(text.find("Управитель VIII дома - Плутон"), std::string::npos) << system;
    // Under system 2 both searches must give the same place, so no other planet's co-ruler heading
    // may come first. Under system 1 the heading of Mars must be absent.
    EXPECT_EQ(text.find("Соуправитель VIII дома - Марс"), system == 2 ? text.find("Соуправитель") : std::string::npos)
        << system;
    EXPECT_EQ(text.find("Смелость в кризисе.") != std::string::npos, system == 2) << text;
  }
}

TEST_F(ClickToRead, LunarDayAndMoonSignAndStar) {
  // The day number in the chart's text picks key 11, not the first entry. A bracketed line that is
  // no key stays part of the paragraph.
  folder.write("MOONDRDX.txt", {"[01] 1-й лунный день", "Начало.", "", "[11] 11-й лунный день",
                                "Сила.", "[не ключ]", ""});
  chart.lunarDayText = Ru("11-й лунный день");
  ClickTarget t;
  t.kind = ClickKind::LunarDay;
  EXPECT_EQ(shown(write(t)), "11-й лунный день\n\nСила.\n[не ключ]\n");
  folder.write("Moonsign.txt", {"[04] Луна в Раке", "Чуткость.", ""});
  // The target is given no sign; Cancer comes from the chart itself.
  t.kind = ClickKind::MoonSign;
  EXPECT_EQ(shown(write(t)), "Луна в Раке\n\nЧуткость.\n");
  folder.write("Stars.txt", {"[Альдебаран]", "Глаз Быка.", ""});
  t.kind = ClickKind::Star;
  // The name before the bracket is the key in Stars.txt. Inside the bracket, 1 becomes "первой
  // величины" and the glyph of Mars gives the star's nature.
  t.star = Ru("Альдебаран (1 ") + static_cast<char>(GlyphOfObjectCode(ObjectCode{7})) + ")";
  const std::string star = shown(write(t));
  EXPECT_EQ(star.rfind("Альдебаран\nЗвезда первой величины, имеет природу Марса.\n\nГлаз Быка.\n", 0), 0u) << star;
}

TEST(AspectParagraphs, EndMarkFindsNothingAndTheLastLineIsTested) {
  const Lines lines = {"[01.090.07]", "Квадрат.", "", "$", "После метки.", "[01.120.05]", "Трин."};
  EXPECT_EQ(FindAspectParagraphs(lines, 1, "090", 7), Lines{"Квадрат."});
  // Keys behind the end mark are not reached, and its lines never answer a missing key.
  EXPECT_TRUE(FindAspectParagraphs(lines, 1, "120", 5).empty());
  EXPECT_TRUE(FindAspectParagraphs(lines, 2, "060", 3).empty());
  const Lines lastKey = {"[01.000.02]", "Союз.", "[01.180.02]"};
  // A key on the very last line has no paragraph under it and gives an empty result.
  EXPECT_TRUE(FindAspectParagraphs(lastKey, 1, "180", 2).empty());
  // A paragraph that ends with the file, without a closing blank line, is still found whole.
  EXPECT_EQ(FindAspectParagraphs({"[01.000.02]", "Союз."}, 1, "000", 2), Lines{"Союз."});
}

class ReturnClicks : public ClickToRead {
 protected:
  void SetUp() override {
    chart.chartKind = ChartKind::SolarReturn;
    chart.returnKindLabel = Ru("соляр");
    // Return and radix cusps coincide, so return cusp n falls in radix house n, and cusp 8 looks
    // up "[08.08]". Index 0 is not used.
    for (int n = 1; n <= 12; ++n) chart.radixCusp[n] = chart.cusp[n];
  }
};

// A semisextile in the return grid looks its own code up first, then the sextile's.
TEST_F(ReturnClicks, SemisextileFallsBackOnTheSextile) {
  folder.write("s-asp-R.txt", {"[01.060.05] Солнце соляра в секстиле к Марсу радикса", "Удачный шанс.", ""});
  ClickTarget t;
  t.kind = ClickKind::ReturnAspect;
  t.gridLine = 1;
  // The partner stands in the entry as a glyph, that of object code 7 for Mars, while the file's
  // key numbers Mars 05.
  t.entry = std::string(1, static_cast<char>(kGlyphSemisextile)) + " " +
            static_cast<char>(GlyphOfObjectCode(ObjectCode{7})) + " (1a),";
  const std::string text = shown(write(t));
  EXPECT_NE(text.find("\n\nУдачный шанс.\n"), std::string::npos) << text;
  // The heading keeps the aspect of the entry, the semisextile, even though the paragraph came
  // from the sextile's key.
  EXPECT_EQ(text.rfind("Солнце соляра в полусекстиле к Марсу радикса.\n", 0), 0u) << text;
  folder.write("s-asp-R.txt", {"[01.030.05]", "Свой текст.", "", "[01.060.05]", "Удачный шанс.", ""});
  EXPECT_NE(shown(write(t)).find("Свой текст."), std::string::npos);
  // The СТЭ-conjunction return writes the heading only.
  EXPECT_EQ(write(t, true).lines.size(), 1u);
}

// Cusps VII..XII of the side table read their opposite cusps I..VI with defined rows.
TEST_F(ReturnClicks, ReturnCuspReadsItsOppositeCuspToo) {
  folder.write("HS-SOL-R.txt", {"[08.08] Куспид VIII в VIII", "Восьмой.", "", "[02.02] Куспид II во II",
                                "Второй.", ""});
  ClickTarget t;
  t.kind = ClickKind::ReturnCusp;
  t.cusp = 8;
  // Cusp VIII comes first, then its opposite: 8 - 6 = 2 for the cusp and likewise for the radix
  // house, hence "[02.02]".
  EXPECT_EQ(shown(write(t)), "Куспид VIII дома соляра в VIII доме радикса\n\nВосьмой.\n\nВторой.\n");
}

// Hit areas of the single wheel.
TEST(ChartPressTargets, TableRowsHouseTableAndAspectCircle) {
  WheelInputs in;
  in.modes.displayedChartKind = ChartKind::Natal;
  in.positions.houseSystemInUse = HouseSystem::Placidus;
  // drawnCusp counts from 0, so cusp VIII is entry 7 at 210.5°, in Scorpio, sign 8. The half
  // degree keeps each cusp clear of the sign boundary.
  for (int k = 0; k < 12; ++k) in.positions.drawnCusp[k] = 30.0 * k + 0.5;
  in.positions.longitude[body::Sun] = 15.5;
  in.positions.bodyHouse[body::Sun] = 1;
  in.positions.longitude[body::NorthNode] = 200;
  in.positions.bodyHouse[body::NorthNode] = 7;
  in.positions.longitude[body::SouthNode] = 20;
  ChartPress p;
  p.x = 100;
  // Rows are 21 high and counted from 672: (700 - 672) / 21 gives row 1, the Sun.
  p.y = 700;  // planet-table row 1
  ClickTarget t = ChartPressTarget(in, p);
  EXPECT_EQ(t.kind, ClickKind::Degree);
  EXPECT_EQ(t.sign, 1);
  EXPECT_EQ(t.degree, 16);
  EXPECT_TRUE(t.antiscion);
  p.rightButton = true;
  p.y = 672 + 21 * 4 + 5;  // row 4 reads the North Node with the right button
  t = ChartPressTarget(in, p);
  EXPECT_EQ(t.kind, ClickKind::Body);
  EXPECT_EQ(t.body, body::NorthNode);
  EXPECT_EQ(t.sign, 7);
  EXPECT_EQ(t.house, 7);
  p.x = 800;
  p.y = 445;  // house table, cusp VIII
  t = ChartPressTarget(in, p);
  EXPECT_EQ(t.kind, ClickKind::Cusp);
  EXPECT_EQ(t.cusp, 8);
  EXPECT_EQ(t.sign, 8);
  // The same place with the left button asks for the cusp's degree, and a cusp gets no antiscion.
  p.rightButton = false;
  t = ChartPressTarget(in, p);
  EXPECT_EQ(t.kind, ClickKind::Degree);
  EXPECT_FALSE(t.antiscion);
  p.rightButton = true;
  p.x = 404;
  p.y = 330;
  EXPECT_EQ(ChartPressTarget(in, p).kind, ClickKind::AspectTable);
  // While a combination is shown, a right press on the planet table's row 1 gives no target.
  in.combination.shown = true;
  p.x = 100;
  p.y = 700;
  EXPECT_EQ(ChartPressTarget(in, p).kind, ClickKind::Nothing);
}

}  // namespace
}  // namespace vm
