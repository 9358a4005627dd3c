#include "interp/sectionwriters.h"

#include "core/cp1251.h"
#include "core/glyphs.h"
#include "core/utf8text.h"
#include "textsfixture.h"

#include <gtest/gtest.h>

namespace vm {
namespace {

using test::FixtureChart;
using test::TextsFolder;

// The document's text in UTF-8, lines joined with '\n'; bold lines marked with '*'.
std::string shown(const InterpretationDocument& d) {
  std::string out;
  for (const RtfParagraph& p : d.rich().paragraphs) {
    bool bold = !p.runs.empty() && p.runs.front().bold;
    out += (bold ? "*" : "") + Utf8FromCp1251(p.text()).utf8() + "\n";
  }
  return out;
}

// One planet-table entry: the aspect glyph byte, then the partner's label and orb.
std::string entry(unsigned char glyph, const char* utf8Rest) {
  return std::string(1, static_cast<char>(glyph)) + Ru(utf8Rest);
}

class SectionWriters : public ::testing::Test {
 protected:
  TextsFolder folder;
  InterpretationTexts texts = folder.texts();
  DocumentChart chart = FixtureChart();
  InterpretationDocument doc;
  SectionContext ctx() { return {chart, texts, doc}; }
};

TEST_F(SectionWriters, PlanetInSignHouseAndRetrogradePhaseWithHeadingsAndSexLines) {
  folder.write("P-SG-HS.txt", {"[01.01] Солнце в Овне", "Солнце в Овне: первым начинает.",
                               "Ж Для женщины: смелость в выборе.", "М Для мужчины: напор.", "",
                               "[03.01] Меркурий в Овне", "Быстрая речь.", "",
                               "[11.07] Узел в Весах", "Путь через партнёрство.", "",
                               "[h01.01] Солнце в I доме", "Заметная личность.", "",
                               "[h03.01] Меркурий в I доме", "", "",
                               "$03 Меркурий ретроградный", "Обдумывает дважды.", ""});
  for (BodyIndex b : {body::Sun, body::Mercury, body::NorthNode})
    WritePlanetSignHouse(ctx(), b, PlanetSectionMode::Radix);
  EXPECT_EQ(shown(doc),
            "\n*Солнце в Овне\nСолнце в Овне: первым начинает.\nДля женщины: смелость в выборе.\n"
            "\n*Солнце в I доме\nЗаметная личность.\n"
            "\n*Меркурий в Овне\nБыстрая речь.\n"
            "\n*Меркурий в ретроградной фазе движения\nОбдумывает дважды.\n"
            "\n*Северный Лунный Узел в Весах\n*Южный Лунный Узел в Овне\nПуть через партнёрство.\n");
}

TEST_F(SectionWriters, AChartWithoutHousesWritesSignAndRetrogradeOnly) {
  folder.write("P-SG-HS.txt", {"[03.01]", "Быстрая речь.", "", "[h03.01]", "Дом.", "", "$03",
                               "Обдумывает дважды.", ""});
  chart.houseSystemInUse = HouseSystem::NoHouses;
  WritePlanetSignHouse(ctx(), body::Mercury, PlanetSectionMode::Radix);
  EXPECT_EQ(shown(doc),
            "\n*Меркурий в Овне\nБыстрая речь.\n"
            "\n*Меркурий в ретроградной фазе движения\nОбдумывает дважды.\n");
}

TEST_F(SectionWriters, RelocatedHouseHeadingStandsWithoutText) {
  folder.write("P-Rel-Hs.txt", {"[h01.01]", "[не ключ, а первая строка]", "вторая строка", "",
                                "[h02.04]"});
  WritePlanetSignHouse(ctx(), body::Sun, PlanetSectionMode::Relocation);
  WritePlanetSignHouse(ctx(), body::Moon, PlanetSectionMode::Relocation);  // key is last line
  EXPECT_EQ(shown(doc),
            "\n*Солнце в I доме\n[не ключ, а первая строка]\nвторая строка\n"
            "\n*Луна в IV доме\n");
}

TEST_F(SectionWriters, CuspsInSignsAndHouseRulers) {
  folder.write("H-Sign.txt", {"[101.01] Асцендент в Овне", "Порывистый старт.", "",
                              "[u01->07] управитель I в VII", "Жизнь через другого.", "",
                              "[u02->02]", "Сам себе опора.", ""});
  WriteCuspSigns(ctx());
  std::string text = shown(doc);
  EXPECT_EQ(text.substr(0, text.find("*Куспид II")),
            "\n*Асцендент в Овне\nПорывистый старт.\n\n");
  EXPECT_NE(text.find("\n*IС в Раке\n"), std::string::npos);  // heading without a text
  EXPECT_NE(text.find("\n*Вертекс в Стрельце, Антивертекс в Близнецах\n"), std::string::npos);

  doc.clear();
  chart.longitude[body::Mars] = 185;  // ruler of I (Aries) in VII
  chart.longitude[body::Venus] = 40;  // ruler of II (Taurus) in II
  WriteHouseRulers(ctx());
  text = shown(doc);
  EXPECT_EQ(text.substr(0, text.find("*Управитель II")),
            "\n*Управитель I дома - Марс - в VII доме\nЖизнь через другого.\n"
            "\n*Соуправитель I дома - Плутон - в XI доме\n\n");
  EXPECT_NE(text.find("\n*Управитель II дома - Венера - во II доме\nСам себе опора.\n"),
            std::string::npos);
}

TEST_F(SectionWriters, AspectsAreWrittenOnceWithFallbacksBothKeyOrdersAndReceptions) {
  folder.write("Aspects.txt", {"[02.120.01] ключ в обратном порядке", "Солнце и Луна в согласии.",
                               "", "[01.060.04]", "Солнце и Венера: лёгкость.", "",
                               "[01.000.05]", "Воля и действие заодно.", "", "[01.000.13]",
                               "Яркая внешность.", "Ж Женская строка.", "М Мужская строка.", "",
                               "[03.ВРЭ.04]", "Меркурий и Венера помогают друг другу.", "",
                               "[01.090.07]", ""});
  chart.rowTexts[1] = entry(kGlyphTrine, "_  (1.5a),") + entry(kGlyphSemisextile, "b  (2.0s),") +
                      entry(kGlyphParallel, " f  (0.5a),") + entry(kGlyphConjunction, "Aе  (1.0a),") +
                      entry(kGlyphSquare, "l  (3.0a),");
  chart.rowTexts[2] = entry(kGlyphTrine, "[  (1.5a),");  // the same trine from the Moon's row
  chart.rowTexts[5] = Ru("ВР-Э  b,");
  WriteAspectSection(ctx(), "Texts\\Aspects.txt", AspectList::Chart);
  EXPECT_EQ(shown(doc),
            "\n*Солнце в трине к Луне\nСолнце и Луна в согласии.\n"
            "\n*Солнце в полусекстиле к Венере\nСолнце и Венера: лёгкость.\n"
            "\n*Солнце в параллели с Марсом\nВоля и действие заодно.\n"
            "\n*Солнце в соединении с Асцендентом\nЯркая внешность.\nЖенская строка.\n"
            "\n*Меркурий и Венера во взаимной рецепции по экзальтации\n"
            "Меркурий и Венера помогают друг другу.\n");
}

// Points that stand opposite in every chart form no aspect: the Ascendant's opposition to
// the Descendant is left out even when a file keys it.
TEST_F(SectionWriters, TheAscendantOppositeTheDescendantIsNoAspect) {
  folder.write("Aspects.txt", {"[13.180.15]", "Асцендент против Десцендента.", "", "[01.120.13]",
                               "Солнце в трине к Асценденту.", ""});
  chart.rowTexts[1] = entry(kGlyphTrine, "Aе  (1.5a),");
  chart.rowTexts[22] = entry(kGlyphTrine, "[  (1.5a),") + entry(kGlyphOpposition, "Dе  (0.0p),");
  WriteAspectSection(ctx(), "Texts\\Aspects.txt", AspectList::Chart);
  EXPECT_EQ(shown(doc), "\n*Солнце в трине к Асценденту\nСолнце в трине к Асценденту.\n");
}

// The relocation document interprets each body's aspect to the Ascendant or MC once, from
// the body's row; the angles' rows repeat those aspects or pair the angles with the cusps.
TEST_F(SectionWriters, TheRelocationInterpretsEachBodyToAngleAspectOnce) {
  folder.write("Rel-asp.txt", {"[01.120.13]", "Солнце в трине к Асценденту этого места.", "",
                               "[13.180.15]", "Асцендент против Десцендента.", "", "[16.090.13]",
                               "IC в квадрате к Асценденту.", ""});
  chart.chartKind = ChartKind::Relocation;
  chart.rowTexts[1] = entry(kGlyphTrine, "Aе  (1.5a),");
  chart.rowTexts[22] = entry(kGlyphTrine, "[  (1.5a),") + entry(kGlyphOpposition, "Dе  (0.0p),") +
                       entry(kGlyphSquare, "IC  (2.0s),");
  chart.rowTexts[25] = entry(kGlyphSquare, "Aе  (2.0s),");
  chart.rowTexts[28] = entry(kGlyphOpposition, "Aе  (0.0p),");
  WriteAspectSection(ctx(), "Texts\\Rel-asp.txt", AspectList::Chart);
  EXPECT_EQ(shown(doc), "\n*Солнце в трине к Асценденту\nСолнце в трине к Асценденту этого места.\n");
}

TEST_F(SectionWriters, EndMarkAnswersMissingKeysWithTheLinesAfterIt) {
  folder.write("sol-asp.txt", {"[01.120.02]", "Трин.", "", "$", "Общий текст для всех.", "",
                               "[01.090.07]", "Не найдётся: после метки."});
  chart.rowTexts[1] = entry(kGlyphTrine, "_  (1.5a),") + entry(kGlyphSquare, "l  (3.0a),");
  WriteAspectSection(ctx(), "Texts\\sol-asp.txt", AspectList::Chart);
  // Both orders of each pair are looked up: the order without a key meets the end mark too.
  EXPECT_EQ(shown(doc),
            "\n*Солнце в трине к Луне\nТрин.\n"
            "\n*Солнце в трине к Луне\nОбщий текст для всех.\n"
            "\n*Солнце в квадрате к Сатурну\nОбщий текст для всех.\n"
            "\n*Солнце в квадрате к Сатурну\nОбщий текст для всех.\n");
}

TEST_F(SectionWriters, LunarDayFindsDayOneBeforeElevenAndStarsTheirNames) {
  folder.write("MOONDRDX.txt", {"[01] 1-й лунный день", "Начало цикла.", "[не конец]", "",
                                "[11] 11-й лунный день", "Сила.", ""});
  chart.lunarDayText = Ru("1-й лунный день");
  WriteLunarDaySection(ctx());
  EXPECT_EQ(shown(doc), "\n*1-й лунный день\nНачало цикла.\n[не конец]\n");

  // No lunar day: nothing at all, no empty heading, south of the polar circles and beyond.
  doc.clear();
  chart.lunarDayText.clear();
  WriteLunarDaySection(ctx());
  EXPECT_EQ(shown(doc), "");
  chart.chart.coordinates = {68, 58, 33, 5};  // Мурманск
  WriteLunarDaySection(ctx());
  EXPECT_EQ(shown(doc), "");

  doc.clear();
  folder.write("Stars.txt", {"[Алголь]", "Звезда страсти.", "", "[Регул]", "Звезда царей.", ""});
  chart.risingStarText = Ru("Восходит: Регул (1  f j), Алголь (V  m j)");
  chart.starLabels[body::Moon] = Ru("Алголь (V  m j)");
  WriteFixedStarsSection(ctx());
  EXPECT_EQ(shown(doc),
            "\n*НЕПОДВИЖНЫЕ  ЗВЕЗДЫ:\n\n*Регул (восходит)\nЗвезда царей.\n"
            "\n*Алголь (в соединении с Луной)\nЗвезда страсти.\n");
}

// A star beside two bodies, and a rising star beside a third, is described once under a
// heading that names every place it takes.
TEST_F(SectionWriters, EachStarIsDescribedOnceWithEveryPlaceItTakes) {
  folder.write("Stars.txt", {"[Изидис]", "Звезда тайного знания.", "", "[Регул]", "Звезда царей.", ""});
  chart.risingStarText = Ru("Восходит: Регул (1  f j)");
  chart.starLabels[body::Sun] = Ru("Регул (1  f j)");
  chart.starLabels[body::Venus] = Ru("Изидис (3  l m)");
  chart.starLabels[body::Neptune] = Ru("Изидис (3  l m)");
  WriteFixedStarsSection(ctx());
  EXPECT_EQ(shown(doc),
            "\n*НЕПОДВИЖНЫЕ  ЗВЕЗДЫ:\n\n*Регул (восходит; в соединении с Солнцем)\nЗвезда царей.\n"
            "\n*Изидис (в соединении с Венерой и Нептуном)\nЗвезда тайного знания.\n");
}

// The paragraph of a house's ruler names no planet: a ruler and a co-ruler in one house are
// headed together and their paragraph is written once.
TEST_F(SectionWriters, ARulerAndCoRulerInOneHouseShareOneHeadingAndParagraph) {
  folder.write("H-Sign.txt", {"[u01->07] управитель I в VII", "Жизнь через другого.", ""});
  chart.longitude[body::Mars] = 185;   // ruler of I (Aries) in VII
  chart.longitude[body::Pluto] = 200;  // its co-ruler in VII too
  WriteHouseRulers(ctx());
  const std::string text = shown(doc);
  EXPECT_EQ(text.substr(0, text.find("*Управитель II")),
            "\n*Управитель I дома - Марс - и соуправитель - Плутон - в VII доме\nЖизнь через другого.\n\n");
}

// Beyond the polar circles cusps 1 and 7 of the polar house system are not the angles: the
// Ascendant and the Descendant are written in the signs of the place's Ascendant.
TEST_F(SectionWriters, APolarChartNamesThePlacesAscendantNotCuspOne) {
  folder.write("H-Sign.txt", {"[101.01] Асцендент в Овне", "Ранний старт.", "", "[101.09] Асцендент в Стрельце",
                              "Широкий взгляд.", "", "[107.03] Десцендент в Близнецах", "Партнёр-собеседник.", ""});
  chart.polarFirstCusp = true;
  chart.ascendant = 245;  // 5° Sagittarius; cusp 1 stays at 0°30' Aries
  WriteCuspSigns(ctx());
  const std::string text = shown(doc);
  EXPECT_EQ(text.substr(0, text.find("*Куспид II")), "\n*Асцендент в Стрельце\nШирокий взгляд.\n\n");
  EXPECT_NE(text.find("\n*Десцендент в Близнецах\nПартнёр-собеседник.\n"), std::string::npos);
  EXPECT_EQ(text.find("Овне"), std::string::npos);
}

TEST_F(SectionWriters, MidpointOnTheAscendantWithinTheOrbOnly) {
  folder.write("Rel-midp.txt", {"[01.02.000.13]", "Мидпойнт Солнца и Луны на восходе.", "   ",
                                "вторая строка", "", "[02.01.000.13]", "Ещё абзац.", ""});
  chart.chartKind = ChartKind::Relocation;
  chart.cusp[1] = 57.5;  // Sun 15, Moon 100: midpoint 57.5
  chart.cusp[10] = 300;
  chart.orbs.at(12, 1) = 60;
  chart.orbs.at(14, 1) = 60;
  for (BodyIndex b = body::Mercury; b <= body::Pluto; ++b) chart.longitude[b] = 200 + b.value;
  WriteMidpointsOnAngles(ctx());
  std::string text = shown(doc);
  EXPECT_EQ(text.substr(0, text.find("\n*Мидпойнт", 1)),
            "\n*Мидпойнт Солнце-Луна на Асценденте\nМидпойнт Солнца и Луны на восходе.\n   \n"
            "вторая строка\nЕщё абзац.\n");
}

// Where the orbs of two angles overlap, the midpoint is read in the nearer aspect only.
TEST_F(SectionWriters, AMidpointInTwoOrbsTakesTheNearerAngle) {
  folder.write("Rel-midp.txt", {"[01.02.036.13]", "Дециль.", "", "[01.02.040.13]", "Нонагон.", ""});
  chart.chartKind = ChartKind::Relocation;
  chart.cusp[1] = 96;  // the midpoint 57.5 stands 38.5° from it: 2.5° from 36, 1.5° from 40
  chart.cusp[10] = 300;
  chart.orbs.at(12, 11) = 180;  // decile 3°
  chart.orbs.at(12, 14) = 180;  // novile 3°
  for (BodyIndex b = body::Mercury; b <= body::Pluto; ++b) chart.longitude[b] = 200 + b.value;
  WriteMidpointsOnAngles(ctx());
  const std::string text = shown(doc);
  EXPECT_NE(text.find("\n*Мидпойнт Солнце-Луна в нонагоне к Асценденту\nНонагон.\n"), std::string::npos) << text;
  EXPECT_EQ(text.find("Дециль"), std::string::npos) << text;

  // A biquintile without a key of its own reads the quintile row's paragraph.
  doc.clear();
  folder.write("Rel-midp.txt", {"[01.02.072.13]", "Квинтильный ряд.", ""});
  chart.cusp[1] = 273.5;  // 144° before the midpoint
  chart.orbs.at(12, 12) = 60;  // biquintile 1°
  WriteMidpointsOnAngles(ctx());
  EXPECT_NE(shown(doc).find("\n*Мидпойнт Солнце-Луна в биквинтиле к Асценденту\nКвинтильный ряд.\n"),
            std::string::npos) << shown(doc);
}

TEST_F(SectionWriters, ReturnSectionsNameTheReturnAndTheRadixHouses) {
  chart.chartKind = ChartKind::SolarReturn;
  chart.returnKindLabel = Ru("соляр");
  for (int n = 1; n <= 12; ++n) chart.radixCusp[n] = 30.0 * (n - 1) + 10;  // Sun 15 in I
  folder.write("SOL-P-HS.txt", {"[01.01]", "Год на виду.", ""});
  folder.write("SOL-P-HR.txt", {"[01.01]", "Солнце соляра в I доме радикса.", "", "[22.09]",
                                "Вертекс.", ""});
  folder.write("HS-SOL-R.txt", {"[01.12] ", "Асцендент соляра в XII радикса.", ""});
  WriteReturnPlanetHouse(ctx(), body::Sun);
  WriteReturnPlanetRadixHouse(ctx(), TableRowOfBody(body::Sun).value);
  WriteReturnPlanetRadixHouse(ctx(), radixHouseRow::Vertex);
  WriteReturnCuspsRadixHouses(ctx());
  std::string text = shown(doc);
  EXPECT_EQ(text,
            "\n*Солнце в I доме соляра\nГод на виду.\n"
            "\n*Солнце соляра в I доме радикса\nСолнце соляра в I доме радикса.\n"
            "\n*Вертекс соляра в IX доме радикса\n*Антивертекс соляра в III доме радикса\nВертекс.\n"
            "\n*Куспид I дома соляра в XII доме радикса\nАсцендент соляра в XII радикса.\n");
}

}  // namespace
}  // namespace vm
