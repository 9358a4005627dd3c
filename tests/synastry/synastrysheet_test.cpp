#include "core/cp1251.h"
#include "synastry/sheethighlight.h"
#include "synastry/synastrysheet.h"
#include "synastryapplication.h"
#include "tests/drawing/recordingsink.h"
#include "drawing/fonttable.h"
#include "drawing/qpaintersink.h"

#include <QImage>
#include <QPainter>
#include <gtest/gtest.h>

namespace vm {
namespace {

const SynastryColours kColours{1000, 2000};
constexpr RecordKind kMan = RecordKind::Man, kWoman = RecordKind::Woman;

// --- Topics ------------------------------------------------------------------------------

TEST(SynastryHighlight, NoTopicIsBlackAndUnselectedLinesAreGrey) {
  EXPECT_EQ(ArcLineColour(SynastryTopic::None, "V *f", true, kColours).colour, kSheetBlack);
  EXPECT_EQ(ElementLineColour(SynastryTopic::None, "[ (2.1) \x97 5 \x97> 7 ", kColours), kSheetBlack);
  EXPECT_EQ(AspectLineColour(SynastryTopic::None, "0[ \xCA _", kMan, kWoman, kColours), kSheetBlack);
  EXPECT_EQ(ArcLineColour(SynastryTopic::Love, "IX *f", true, kColours).colour, kSheetGrey);
  EXPECT_EQ(ElementLineColour(SynastryTopic::Love, "[ (2.1) \x97 5 \x97> 9 ", kColours), kSheetGrey);
  EXPECT_EQ(AspectLineColour(SynastryTopic::Business, "Pm \xCA b", kMan, kWoman, kColours), kSheetGrey);
}

TEST(SynastryHighlight, ArcsToTheFifthCuspByTopicAndSex) {
  // Mars to cusp V: harmonious; in a man's chart its '*' is shown as '.'.
  ColouredLine man = ArcLineColour(SynastryTopic::Love, "V *f", true, kColours);
  EXPECT_EQ(man.colour, kColours.harmonious);
  EXPECT_EQ(man.text, "V .f");
  ColouredLine woman = ArcLineColour(SynastryTopic::Love, "V *f", false, kColours);
  EXPECT_EQ(woman.text, "V *f");
  // The cusp label is a whole word: "VI" is not "V".
  EXPECT_EQ(ArcLineColour(SynastryTopic::Love, "VI *f", true, kColours).colour, kSheetGrey);
  // Family: every planet to cusp V loses its star; Saturn is tense, Neptune green.
  EXPECT_EQ(ArcLineColour(SynastryTopic::Family, "V *b", false, kColours).text, "V .b");
  EXPECT_EQ(ArcLineColour(SynastryTopic::Family, "VII *m", false, kColours).colour, kColours.tense);
  EXPECT_EQ(ArcLineColour(SynastryTopic::Family, "VII *r  {3}", false, kColours).colour, kSheetGreen);
  // Business: only VII; Mars green.
  EXPECT_EQ(ArcLineColour(SynastryTopic::Business, "VII *f", true, kColours).colour, kSheetGreen);
  EXPECT_EQ(ArcLineColour(SynastryTopic::Friendship, "XI .m", true, kColours).colour, kSheetGreen);
}

TEST(SynastryHighlight, ElementRulesLaterWins) {
  struct Case {
    SynastryTopic topic;
    const char* line;
    int colour;
  } cases[] = {
      {SynastryTopic::Love, "[ (2.1) \x97 5 \x97> 7 ", kColours.harmonious},
      {SynastryTopic::Love, "m (2.1) \x97 5 \x97> 1 ", kColours.tense},
      {SynastryTopic::Love, "f (2.1) \x97 5 \x97> 5 ", kSheetGreen},
      {SynastryTopic::Love, "` (2.1) \x97 5 \x97> 7 ", kSheetGrey},  // Mercury: family only
      {SynastryTopic::Family, "` (2.1) \x97 5 \x97> 7 ", kColours.harmonious},
      {SynastryTopic::Friendship, "m (2.1) \x97 5 \x97> 11", kColours.tense},
      {SynastryTopic::Business, "w (2.1) \x97 5 \x97> 10", kSheetGreen},
      {SynastryTopic::Business, "_ (2.1) \x97 5 \x97> 1 ", kSheetGrey},  // the Moon in I
  };
  for (const Case& c : cases)
    EXPECT_EQ(ElementLineColour(c.topic, c.line, kColours), c.colour) << c.line;
}

TEST(SynastryHighlight, AspectSelectionAndColours) {
  struct Case {
    SynastryTopic topic;
    const char* line;
    RecordKind first, second;
    int colour;
  } cases[] = {
      // Business: Saturn with MC selected, Saturn with Venus not.
      {SynastryTopic::Business, "Pm \xCD MC", kMan, kWoman, kColours.tense},
      {SynastryTopic::Business, "Pm \xCD b", kMan, kWoman, kSheetGrey},
      // Love: Sun and Moon always; Sun with cusp I only from a woman's chart.
      {SynastryTopic::Love, "P[ \xCF _", kMan, kWoman, kColours.harmonious},
      {SynastryTopic::Love, "P[ \xCF A\xE5", kMan, kWoman, kSheetGrey},
      {SynastryTopic::Love, "P[ \xCF A\xE5", kWoman, kMan, kColours.harmonious},
      // Conjunctions: Neptune green, Neptune with Saturn tense; a quintile stays grey.
      {SynastryTopic::Love, "0r \xCA b", kMan, kWoman, kSheetGreen},
      {SynastryTopic::Love, "Pb \xCA m", kMan, kWoman, kColours.tense},
      {SynastryTopic::Love, "Pb 72\xB0 r", kMan, kWoman, kSheetGrey},
      // Cusp V is found as a whole label.
      {SynastryTopic::Love, "Pj \xD1 V", kMan, kWoman, kColours.tense},
      {SynastryTopic::Love, "Pj \xD1 VI", kMan, kWoman, kSheetGrey},
      // A parallel counts as a conjunction.
      {SynastryTopic::Family, "Sb \xE6 b", kWoman, kMan, kColours.harmonious},
  };
  for (const Case& c : cases)
    EXPECT_EQ(AspectLineColour(c.topic, c.line, c.first, c.second, kColours), c.colour) << c.line;
}

// --- The sheet ---------------------------------------------------------------------------

SynastrySheetInput fixturePair() {
  SynastrySheetInput in;
  in.pairReady = true;
  in.first.name = Ru("Иван");
  in.first.kind = kMan;
  in.second.name = Ru("Мария");
  in.second.kind = kWoman;
  for (SynastrySheetChart* c : {&in.first, &in.second}) {
    c->elementsSystem = c->natalArcSystem = c->solarArcSystem = HouseSystem::Placidus;
    c->arcs[0] = {"d", "VII *b"};
    c->arcs[1] = {"V .f  {3}"};
    c->arcs[2] = {"X .m"};
    c->arcs[3] = {};
    for (int i = 0; i < 12; ++i) c->elements.push_back("[ (2.1) \x97 5 \x97> 7 ");
  }
  in.sv = {"0[ \xCA _", "0.3\xB0", "Pf \xCF b", "1.2\xB0", "P\xC5 \xE6 [", "12'"};
  in.colours = kColours;
  return in;
}

QStringList textsOf(const QStringList& calls) {
  QStringList out;
  for (const QString& c : calls)
    if (c.startsWith("text ")) out << c;
  return out;
}

bool drawsText(const QStringList& calls, const QString& text) {
  for (const QString& c : calls)
    if (c.startsWith("text ") && c.endsWith(" " + text)) return true;
  return false;
}

TEST(SynastrySheet, AFixturePairDrawsBothColumnsAndTheAspects) {
  test::RecordingSink sink;
  SynastrySheetDevice device;
  device.sink = &sink;
  const std::optional<int> height = DrawSynastrySheet(fixturePair(), device);
  ASSERT_TRUE(height);
  // Each column: arcs down to 22·2 + 93 = 137, rules 22 lower, the element list 326 more.
  EXPECT_EQ(*height, 137 + 326 + 50);
  EXPECT_TRUE(drawsText(sink.calls, QString::fromUtf8("Дуги на момент рождения партнера")));
  EXPECT_TRUE(drawsText(sink.calls, QString::fromUtf8("Планеты как элементы домов")));
  EXPECT_TRUE(sink.calls.contains("text 143 30 " + QString::fromUtf8("Иван")));
  EXPECT_TRUE(sink.calls.contains("text 579 30 " + QString::fromUtf8("Мария")));
  // The approaching arc: its years at x 135 as "[3]", the rest at 85.
  EXPECT_TRUE(sink.calls.contains("text 132 115 [")) << textsOf(sink.calls).join("\n").toStdString();
  EXPECT_TRUE(drawsText(sink.calls, QString::fromUtf8("       строке для получения трактовки.")));
  // The orbs of the aspects, one row of 21 units each.
  EXPECT_TRUE(sink.calls.contains("text 398 26 0.3\u00B0"));
  EXPECT_TRUE(sink.calls.contains("text 398 68 12'"));
  // The Part of Fortune in the aspect column is the symbol face's circled plus.
  EXPECT_TRUE(drawsText(sink.calls, QString(QChar(0x2295))));
}

// A name stays inside its box over the column (20..300, the second column 440 further), however
// long: one that fits keeps its place (159 - 4 * length); a longer one is centred and set
// smaller until it fits. The sink's letters are half as wide as the font is high.
TEST(SynastrySheet, EveryNameStaysInsideItsBox) {
  struct FontSizedSink : test::RecordingSink {
    int textWidth(const QString& text) override { return font.height * static_cast<int>(text.size()) / 2; }
  };
  struct Case {
    const char* first;
    const char* second;
  };
  const Case cases[] = {{"Иван", "Мария"},
                        {"Иванова Мария Степановна", "Шереметьева Алла Юрьевна"},
                        {"Иванова-Петрова Мария-Анна Степановна", "Константинопольская Александра Вячеславовна"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.first);
    FontSizedSink sink;
    SynastrySheetDevice device;
    device.sink = &sink;
    SynastrySheetInput in = fixturePair();
    in.first.name = Ru(c.first);
    in.second.name = Ru(c.second);
    ASSERT_TRUE(DrawSynastrySheet(in, device));
    int height = 0, found = 0;
    for (const QString& call : sink.calls) {
      if (call.startsWith("font ")) height = call.section(' ', -3, -3).toInt();  // family, height, width, colour
      for (int column = 0; column < 2; ++column) {
        const QString name = QString::fromUtf8(column == 0 ? c.first : c.second);
        if (!call.startsWith("text ") || call.section(' ', 3) != name || call.section(' ', 2, 2) != "30") continue;
        const int x = call.section(' ', 1, 1).toInt(), o = 440 * column;
        const int width = height * static_cast<int>(name.size()) / 2;
        EXPECT_GE(x, 20 + o) << call.toStdString();
        EXPECT_LE(x + width, 300 + o) << call.toStdString();
        if (width <= 272 && 159 - 4 * name.size() + o >= 24 && 159 - 4 * name.size() + o + width <= 296 && height == 17) {
          EXPECT_EQ(x, 159 - 4 * static_cast<int>(name.size()) + o);
        }
        ++found;
      }
    }
    EXPECT_EQ(found, 2);
  }
}

TEST(SynastrySheet, BeforeThePairIsReadyOnlyTheEmptyColumnsAreDrawn) {
  test::RecordingSink sink;
  SynastrySheetDevice device;
  device.sink = &sink;
  SynastrySheetInput in = fixturePair();
  in.pairReady = false;
  EXPECT_FALSE(DrawSynastrySheet(in, device));
  EXPECT_TRUE(textsOf(sink.calls).isEmpty());
  EXPECT_TRUE(sink.calls.contains("rectangle 20 20 300 69"));
  EXPECT_TRUE(sink.calls.contains("rectangle 460 20 740 69"));
}

TEST(SynastrySheet, PersonWithEventAndAChartWithoutHouses) {
  test::RecordingSink sink;
  SynastrySheetDevice device;
  device.sink = &sink;
  SynastrySheetInput in = fixturePair();
  in.second.kind = RecordKind::Event;
  in.personsOnly = false;
  in.second.arcs = {Lines{"   "}, Lines{}, Lines{}, Lines{}};
  in.second.elementsSystem = HouseSystem::NoHouses;
  const std::optional<int> height = DrawSynastrySheet(in, device);
  ASSERT_TRUE(height);
  EXPECT_TRUE(drawsText(sink.calls, QString::fromUtf8("Дуги на момент события")));
  EXPECT_TRUE(drawsText(sink.calls, QString::fromUtf8("К О С М О Г Р А М М А")));
  // The event's column: its blank natal-arc row ends at 115, the rules 22 below.
  EXPECT_TRUE(sink.calls.contains("line 460 137 740 137"));
  EXPECT_TRUE(sink.calls.contains("text 510 155 " + QString::fromUtf8("К О С М О Г Р А М М А")));
  EXPECT_TRUE(drawsText(sink.calls, QString::fromUtf8("       аспекту для получения трактовки.")));
}

TEST(SynastrySheet, PicturesHaveNoHintsAndTheChartPictureIsShifted) {
  SynastrySheetInput in = fixturePair();
  in.topic = SynastryTopic::Love;
  test::RecordingSink screen, picture, below;
  SynastrySheetDevice d;
  d.sink = &screen;
  DrawSynastrySheet(in, d);
  EXPECT_TRUE(drawsText(screen.calls, QString::fromUtf8("Нажмите Esc или дважды щелкните")));
  d.sink = &picture;
  d.target = SynastrySheetTarget::Picture;
  DrawSynastrySheet(in, d);
  EXPECT_FALSE(drawsText(picture.calls, QString::fromUtf8("Нажмите Esc или дважды щелкните")));
  EXPECT_FALSE(drawsText(picture.calls, QString::fromUtf8("       строке для получения трактовки.")));
  d.sink = &below;
  d.target = SynastrySheetTarget::PictureBelowChart;
  DrawSynastrySheet(in, d);
  EXPECT_TRUE(below.calls.contains("text 398 576 0.3\u00B0"));
  EXPECT_TRUE(picture.calls.contains("text 398 26 0.3\u00B0"));
}

TEST(SynastrySheet, ThePrinterGetsTheWholeSheetScaledWithoutFills) {
  test::RecordingSink paper;
  SynastrySheetDevice d;
  d.sink = &paper;
  d.target = SynastrySheetTarget::Printer;
  d.printScale = 2;
  d.printProportion = 1.5;
  d.printOffsetX = 10;
  d.printOffsetY = 20;
  ASSERT_TRUE(DrawSynastrySheet(fixturePair(), d));
  for (const QString& c : paper.calls) EXPECT_FALSE(c.startsWith("rectangle")) << c.toStdString();
  // The orb of the first aspect at (398, 26): x 2·398 + 10, y 26·3 + 20.
  EXPECT_TRUE(paper.calls.contains("text 806 98 0.3\u00B0"));
  // The approaching arc printed whole with round brackets.
  const QString years = TextForFace(QStringLiteral("ZIDEREVA"), "(3)");
  bool round = false;
  for (const QString& c : paper.calls) round = round || c.endsWith(" " + years);
  EXPECT_TRUE(round) << paper.calls.join("\n").toStdString();
}

// The aspect column (314 to 446) keeps label and orb apart whatever the fonts draw.
TEST(SynastrySheet, AspectRowsMoveTheOrbAndThenTheLabelToKeepThemApart) {
  struct Case {
    int label, orb;
    AspectRowPlaces at;
  } cases[] = {
      {50, 30, {326, 398, 45}},   // room enough: the places of the Part
      {80, 30, {326, 411, 32}},   // the orb moves right, after the label
      {80, 40, {318, 403, 40}},   // the orb at the column's edge, the label moved left
      {110, 40, {318, 433, 10}},  // still too wide: the orb gets what is left
  };
  for (const Case& c : cases) {
    const AspectRowPlaces at = PlaceAspectRow(c.label, c.orb);
    EXPECT_EQ(at.labelX, c.at.labelX) << c.label;
    EXPECT_EQ(at.orbX, c.at.orbX) << c.label;
    EXPECT_EQ(at.orbRoom, c.at.orbRoom) << c.label;
    EXPECT_GE(at.orbX, at.labelX + c.label + 5) << c.label;
  }
}

TEST(SynastrySheet, DrawsIntoAnImage) {
  synastrytest::SharedTestApplication();
  QImage image(780, 600, QImage::Format_RGB32);
  image.fill(Qt::white);
  {
    QPainter painter(&image);
    QPainterSink sink(painter);
    SynastrySheetDevice d;
    d.sink = &sink;
    d.target = SynastrySheetTarget::Picture;
    SynastrySheetInput in = fixturePair();
    in.tableBackground = 0xFFFFFF;
    in.windowColour = 0xFFFFFF;
    ASSERT_TRUE(DrawSynastrySheet(in, d));
  }
  // The outline of the first column is black.
  auto blackNear = [&](int x, int y) {
    for (int dx = -1; dx <= 1; ++dx)
      if (image.pixelColor(x + dx, y) == QColor(Qt::black)) return true;
    return false;
  };
  EXPECT_TRUE(blackNear(20, 300));
  EXPECT_TRUE(blackNear(160, 100));
  EXPECT_FALSE(blackNear(380, 590));  // below the aspect column: cleared
}

}  // namespace
}  // namespace vm
