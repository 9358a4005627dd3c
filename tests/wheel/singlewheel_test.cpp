#include "core/cp1251.h"
#include "drawing/fonttable.h"
#include "core/programfolder.h"
#include "core/textfile.h"
#include "tests/drawing/recordingsink.h"
#include "tests/wheel/wheelfixture.h"
#include "drawing/qpaintersink.h"
#include "wheel/singlewheel.h"

#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace vm {
namespace {

// The program folder for one test: the shipped data (with the wheel's pictures) or another.
class ProgramFolderScope {
 public:
  explicit ProgramFolderScope(const std::filesystem::path& folder) : previous_(ProgramFolder::root()) {
    ProgramFolder::setRoot(folder);
  }
  ~ProgramFolderScope() { ProgramFolder::setRoot(previous_); }

 private:
  std::filesystem::path previous_;
};

const std::filesystem::path kShippedData = std::filesystem::path(VELMORA_SOURCE_DIR) / "data";

struct RecordedWheel {
  ProgramFolderScope folder{kShippedData};
  DrawingState state;
  test::RecordingSink sink;
  DrawingPrimitives draw{state};
  WheelInputs in = test::FixtureWheelInputs();

  explicit RecordedWheel(int target = kTargetScreen) {
    state.geometry.rotation = test::kFixtureAscendant;
    state.requestedTarget = target;
    draw.setSink(target, &sink);
  }
  WheelPictureLayout run() { return DrawSingleWheelUnguarded(draw, state, in); }
  bool has(const QString& call) const { return sink.calls.contains(call); }
  int count(const QString& call) const { return static_cast<int>(sink.calls.count(call)); }
  int indexOf(const QString& call) const { return static_cast<int>(sink.calls.indexOf(call)); }
};

// Text written in the astrological font, as the font table hands it to the device.
QString glyphText(const std::string& cp1251) { return TextForFace(QStringLiteral("ZIDEREVA"), cp1251); }
QString glyphOfCode(unsigned char code) { return glyphText(std::string(1, static_cast<char>(code))); }

// Positions below are worked out by hand from the fixture: Ascendant 190° at the left,
// centre (404, 330), ring 258..286, aspect circle 214.
TEST(SingleWheel, CuspsGlyphsAndSignsStandWhereTheirLongitudesPutThem) {
  RecordedWheel w;
  WheelPictureLayout layout = w.run();
  EXPECT_TRUE(layout.drawn);
  EXPECT_EQ(layout.pictureHeight, 616 + 590);
  EXPECT_EQ(w.state.target, kTargetScreen);

  EXPECT_TRUE(w.has("line 108 330 117 330"));  // Ascendant, outer part from ro + 10 to ro + 1
  EXPECT_TRUE(w.has("line 404 34 404 43"));    // Midheaven straight up
  EXPECT_TRUE(w.has("line 147 330 195 330"));  // Ascendant, inner part from ri - 1 to ra - 5
  EXPECT_TRUE(w.has("image 88 320 21x21"));    // the Ascendant's badge at ro + 20, less (10, 10)
  // The Sun at 15.25° is drawn at 231 from the centre: (634, 309), its glyph 6 left and 8 up.
  EXPECT_TRUE(w.has("text 628 301 " + glyphOfCode(91)));
  // Aries: badge and glyph around the sign's middle at radius 272, (674, 307).
  EXPECT_TRUE(w.has("image 663 296 23x23"));
  EXPECT_TRUE(w.has("text 670 301 " + glyphOfCode(165)));
  // The Vertex 2° before the Descendant: its label 4° beyond, at 6° and radius 301.
  EXPECT_TRUE(w.has("text 699 344 Vx"));
  EXPECT_TRUE(w.has(QStringLiteral("text 531 130 ") + QChar(0x2295)));  // Part of Fortune at 65°
  // Sagittarius (middle at (290, 576)) shows the glyph of its badge picture only.
  EXPECT_TRUE(w.has("image 279 565 23x23"));
  EXPECT_FALSE(w.has("text 283 568 " + glyphOfCode(190)));
}

TEST(SingleWheel, GlyphsStandAtTheirPlacedAnglesAndRows) {
  RecordedWheel w;
  // Sorted by longitude, hidden bodies negated in front, the spare place last.
  const GlyphLayout& layout = w.in.glyphLayout;
  EXPECT_EQ(layout.sortedLongitude[0], -7.7);
  EXPECT_EQ(layout.sortedLongitude[7], 15.25);
  EXPECT_EQ(layout.placedGlyph[7], 15.25);
  EXPECT_EQ(layout.sortedLongitude[kGlyphEntries - 1], kGlyphUnused);
  w.run();
  // Uranus (33.0) in row 1 beside Mercury: glyph at radius 249, (633, 233), and a connector
  // to its place on the aspect circle (600, 247).
  EXPECT_TRUE(w.has("text 627 225 " + glyphOfCode(111)));
  EXPECT_TRUE(w.has("line 633 233 600 247"));
  // A glyph pushed to a fractional angle: the Sun moved to 17.5 draws there, not at 17 or 18.
  RecordedWheel pushed;
  pushed.in.glyphLayout.placedGlyph[7] = 17.5;
  pushed.run();
  const WheelPoint g = WheelPointAt(pushed.state.geometry, 17.5, 231);
  EXPECT_TRUE(pushed.has(QStringLiteral("text %1 %2 ").arg(g.x - 6).arg(g.y - 8) + glyphOfCode(91)));
}

TEST(SingleWheel, BlackAndWhiteDrawsGreyPensAndBlackText) {
  RecordedWheel w;
  w.state.colourMode = 2;
  w.run();
  EXPECT_TRUE(w.has("pen 0 2 #fafafa"));  // innermost ring circle: mean of 243, 253, 255
  EXPECT_TRUE(w.has("pen 0 2 #000000"));  // angles in black
  EXPECT_TRUE(w.has("image 88 320 21x21"));
  const QStringList aspectPens = {"#ff0000", "#00ffff", "#0000ff"};  // replayed as recorded
  for (const QString& call : w.sink.calls) {
    const QStringList parts = call.split(' ');
    if (parts[0] == "font") { EXPECT_EQ(parts.last(), "#000000") << call.toStdString(); }
    if (parts[0] == "pen" || parts[0] == "brush") {
      const QColor c(parts.last());
      EXPECT_TRUE((c.red() == c.green() && c.green() == c.blue()) || aspectPens.contains(parts.last()))
          << call.toStdString();
    }
  }
}

TEST(SingleWheel, AspectsReplayAquaLinesFirstAndGlyphsOnTop) {
  RecordedWheel w;
  w.run();
  const DisplayRecord* square = nullptr;
  const DisplayRecord* trine = nullptr;
  const DisplayRecord* glyph = nullptr;
  for (const DisplayRecord& r : w.in.displayList.records()) {
    if (r.kind == kDisplayLine && !square) square = &r;
    else if (r.kind == kDisplayLine && !trine) trine = &r;
    if (r.kind == kDisplayGlyph && !glyph) glyph = &r;
  }
  ASSERT_TRUE(square && trine && glyph);
  auto lineCall = [](const DisplayRecord* r) {
    return QStringLiteral("line %1 %2 %3 %4").arg(r->x1).arg(r->y1).arg(r->x2).arg(r->y2);
  };
  const int squareAt = w.indexOf(lineCall(square)), trineAt = w.indexOf(lineCall(trine));
  ASSERT_GE(squareAt, 0);
  ASSERT_GE(trineAt, 0);
  EXPECT_LT(trineAt, squareAt);  // the aqua trine under the red square, though recorded later
  EXPECT_EQ(w.count(QStringLiteral("text %1 %2 %3").arg(glyph->x1).arg(glyph->y1).arg(glyphOfCode(glyph->glyph))), 2);
  EXPECT_EQ(w.count(QStringLiteral("ellipse %1 %2 %3 %4")
                        .arg((square->x1 + square->x2) / 2 - 7)
                        .arg((square->y1 + square->y2) / 2 - 8)
                        .arg((square->x1 + square->x2) / 2 + 8)
                        .arg((square->y1 + square->y2) / 2 + 7)),
            1);
}

TEST(SingleWheel, PrintedLookDrawsNoPicturesAndDashesStyledAspects) {
  RecordedWheel w(kTargetPrinter);
  w.run();
  EXPECT_TRUE(w.sink.calls.filter(QRegularExpression("^image ")).isEmpty());
  EXPECT_TRUE(w.has("ellipse 89 321 107 339"));  // the Ascendant's circle at ro + 20
  EXPECT_TRUE(w.has("line 98 330 117 330") == false);
  EXPECT_TRUE(w.has("line 80 330 117 330"));               // angle lines start at ro + 38 in print
  EXPECT_TRUE(w.has("ellipse 663 296 685 318"));           // a badge circle in place of the picture
  EXPECT_TRUE(w.has("text 283 568 " + glyphOfCode(190)));  // and Sagittarius written
  // The dotted Mars - Neptune aspect is drawn in short strokes, not as one line.
  const DisplayRecord* dotted = nullptr;
  int lines = 0;
  for (const DisplayRecord& r : w.in.displayList.records())
    if (r.kind == kDisplayLine && ++lines == 3) dotted = &r;
  ASSERT_TRUE(dotted);
  EXPECT_FALSE(w.has(QStringLiteral("line %1 %2 %3 %4").arg(dotted->x1).arg(dotted->y1).arg(dotted->x2).arg(dotted->y2)));
  const bool leftFirst = dotted->x1 <= dotted->x2;
  EXPECT_TRUE(w.has(QStringLiteral("line %1 %2 %3 ")
                        .arg(leftFirst ? dotted->x1 : dotted->x2)
                        .arg(leftFirst ? dotted->y1 : dotted->y2)
                        .arg((leftFirst ? dotted->x1 : dotted->x2) + 4) +
                    QString::number((leftFirst ? dotted->y1 : dotted->y2) +
                                    static_cast<int>(4.0 * (dotted->y2 - dotted->y1) / (dotted->x2 - dotted->x1)))));
}

// Beyond the polar circles the first cusp is the polar house system's: it keeps its numeral
// and an ordinary cusp's thin line, and the Ascendant's and the Descendant's badges stand at
// the Ascendant (235°, 45° below the left) and opposite it, on the screen and on paper. The
// place of a longitude worked out by hand: 190° at the left, longitudes counterclockwise.
TEST(SingleWheel, PolarChartMarksTheAscendantWhereItIs) {
  auto pointAt = [](double longitude, double r) {
    const double a = (180 + longitude - 190) * M_PI / 180;
    return QPointF(404 + r * std::cos(a), 330 - r * std::sin(a));
  };
  // The one text call of a label, and whether it stands within a pixel of where it belongs.
  auto labelNear = [](const RecordedWheel& w, const QString& label, QPointF at) {
    const QStringList calls = w.sink.calls.filter(QRegularExpression("^text -?\\d+ -?\\d+ " + label + "$"));
    if (calls.size() != 1) return false;
    const QStringList parts = calls[0].split(' ');
    return std::abs(parts[1].toInt() - at.x()) <= 1 && std::abs(parts[2].toInt() - at.y()) <= 1;
  };
  for (const int target : {kTargetScreen, kTargetPrinter}) {
    SCOPED_TRACE(target);
    RecordedWheel w(target);
    w.in.positions.polarFirstCusp = true;
    w.in.positions.ascendant = 235;
    w.run();
    const double r = 286 + 20;  // the badges at ro + 20
    const QPointF as = pointAt(235, r), ds = pointAt(55, r);
    const QPointF shift = target == kTargetScreen ? QPointF(-6, -6) : QPointF(-5, -6);
    EXPECT_TRUE(labelNear(w, "AS", as + shift));
    EXPECT_TRUE(labelNear(w, "DS", ds + shift));
    // Cusp 1 at the left: no badge there, its line from ro + 30 as for any cusp.
    EXPECT_FALSE(w.has(target == kTargetScreen ? "image 88 320 21x21" : "ellipse 89 321 107 339"));
    EXPECT_TRUE(w.has("line 88 330 117 330"));
    // The Midheaven (cusp 10, straight up) keeps its label.
    EXPECT_TRUE(w.has("text 399 18 MC"));
  }
}

// A horary chart keeps the South Node off the wheel but not out of the planet table: its
// row 4 (y = Y0 + 56 + 21·4, Y0 = 330 + 286) names it, so no empty line follows the North
// Node; a natal chart without the node shown leaves the row out as before.
TEST(SingleWheel, AHoraryChartsTableHasNoEmptyRowAfterTheNorthNode) {
  const QString nameAt = QStringLiteral("text 45 %1 ").arg(616 + 56 + 21 * 4 - 1);
  auto named = [&](const RecordedWheel& w) {
    for (const QString& call : w.sink.calls)
      if (call.startsWith(nameAt)) return true;
    return false;
  };
  RecordedWheel horary;
  horary.in.modes.displayedChartKind = ChartKind::Horary;
  horary.in.flags.bodyShown[body::SouthNode] = false;
  horary.run();
  EXPECT_TRUE(named(horary));
  RecordedWheel natal;
  natal.in.flags.bodyShown[body::SouthNode] = false;
  natal.run();
  EXPECT_FALSE(named(natal));
}

// The horary Moon panel answers «Последнее соединение Луны:» with «нет» when the Moon made
// none, and with the body's glyph when it did: the line is never left without an answer.
TEST(SingleWheel, TheHoraryMoonPanelNamesTheLastConjunctionOrSaysNone) {
  auto answerLine = [](const RecordedWheel& w) {
    QStringList at20;
    for (const QString& call : w.sink.calls)
      if (call.startsWith(QStringLiteral("text 10 20 "))) at20 << call.mid(11);
    return at20;
  };
  RecordedWheel none;
  none.in.modes.displayedChartKind = ChartKind::Horary;
  none.in.header.lastMoonConjunctionCode = 0;
  none.run();
  EXPECT_EQ(answerLine(none), QStringList{QStringLiteral("нет")});
  RecordedWheel ascendant;
  ascendant.in.modes.displayedChartKind = ChartKind::Horary;
  ascendant.in.header.lastMoonConjunctionCode = 13;
  ascendant.run();
  EXPECT_EQ(answerLine(ascendant), QStringList{QStringLiteral("Асцендент")});
}

TEST(SingleWheel, WithoutHousesNoCuspsButTheTimeCorrection) {
  RecordedWheel w;
  w.in.positions.houseSystemInUse = HouseSystem::NoHouses;
  w.run();
  EXPECT_FALSE(w.has("line 108 330 117 330"));
  EXPECT_FALSE(w.has("text 699 344 Vx"));
  EXPECT_TRUE(w.sink.calls.filter(QRegularExpression("^text \\d+ 212 " + QRegularExpression::escape(glyphText(Ru("ПT  "))) + "$")).size() == 1);
  EXPECT_TRUE(w.sink.calls.filter("Asc").isEmpty());
  // The Part of Fortune (65°, drawn at 231: (536, 141)) is not shown without houses.
  EXPECT_FALSE(w.has(QStringLiteral("text 531 130 ") + QChar(0x2295)));
}

TEST(SingleWheel, ABodyNotPlacedDrawsNothingOnTheWheel) {
  RecordedWheel all;
  all.run();
  RecordedWheel w;
  GlyphLayout& layout = w.in.glyphLayout;
  for (int i = 0; i < kGlyphEntries; ++i)
    if (layout.sortedLongitude[i] == w.in.positions.longitude[body::Saturn]) layout.placedGlyph[i] = kGlyphUnused;  // Saturn, retrograde
  w.run();
  auto retrogradeMarks = [](const RecordedWheel& r) {
    return r.sink.calls.filter(QRegularExpression("^text \\d+ \\d+ R$")).size();
  };
  EXPECT_EQ(retrogradeMarks(w), retrogradeMarks(all) - 1);
  EXPECT_TRUE(w.sink.calls.filter(QRegularExpression("^(text|ellipse|line) -")).isEmpty());
}

TEST(SingleWheel, AReturnWithItsRadixLeavesTheRestToTheDoubleWheel) {
  RecordedWheel w;
  w.in.modes.displayedChartKind = ChartKind::SolarReturn;
  w.in.modes.twoChartView = 2;
  WheelPictureLayout layout = w.run();
  EXPECT_TRUE(w.sink.calls.filter(ToQString(Ru("Планета"))).isEmpty());
  EXPECT_TRUE(w.sink.calls.filter(QRegularExpression("^text ")).isEmpty());
  EXPECT_EQ(layout.returnSwitchLeft, 588);
  EXPECT_EQ(layout.viewSwitchLeft, 588);
}

TEST(SingleWheel, ExportWithTheAspectTableDrawsTheGrid) {
  RecordedWheel w(kTargetOffscreen);
  w.sink.charWidth = 7;  // about the grid fonts' widths: every fixture entry fits its cell
  w.in.flags.aspectTableTicked = true;
  WheelPictureLayout layout = w.run();
  // 33 rows, one of them with 23 entries on three lines: 35 lines of 22 units.
  EXPECT_EQ(layout.gridPictureHeight, 22 * 35 + 1064);
  EXPECT_TRUE(w.has(ToQString("text 269 1014 " + Ru("ТАБЛИЦА АСПЕКТОВ РАДИКСА"))));
  // The mutual reception: its partner glyph 34 units right of its "ВР-У".
  EXPECT_TRUE(w.has(ToQString("text 66 " + std::to_string(1014 + 22 * 7) + " " + Ru("ВР-У"))));
  RecordedWheel screen;
  screen.in.flags.aspectTableTicked = true;
  EXPECT_EQ(screen.run().gridPictureHeight, 0);  // the screen shows the hints instead
}

class FakeHost : public WheelFailureHost {
 public:
  int restarts = 0, shown = 0;
  void restartProgram() override { ++restarts; }
  void showWheelFailure(const std::string&) override { ++shown; }
};

TEST(SingleWheel, AMissingPictureRestartsOnceThenShowsTheFailure) {
  QTemporaryDir dir;
  ProgramFolderScope folder(dir.path().toStdString());
  DrawingState state;
  state.geometry.rotation = test::kFixtureAscendant;
  test::RecordingSink sink;
  DrawingPrimitives draw(state);
  draw.setSink(kTargetScreen, &sink);
  WheelInputs in = test::FixtureWheelInputs();
  FakeHost host;

  EXPECT_TRUE(DrawSingleWheel(draw, state, in, &host).failed);
  EXPECT_EQ(host.restarts, 1);
  auto open = ReadLines(ProgramFolder::path("OPEN"));
  ASSERT_TRUE(open);
  EXPECT_EQ(*open, Lines{"0042"});

  // The new instance fails on the same chart at once: no second restart.
  EXPECT_TRUE(DrawSingleWheel(draw, state, in, &host).failed);
  EXPECT_EQ(host.restarts, 1);
  EXPECT_EQ(host.shown, 1);
  EXPECT_EQ(state.geometry.centreY, 330);  // the large set is left in place

  in.chart.chart.archiveId = "0043";
  DrawSingleWheel(draw, state, in, &host);
  EXPECT_EQ(host.restarts, 2);
}

TEST(WheelFailure, RestartAtMostOnceAMinuteForOneChart) {
  struct Case {
    WheelRestartRecord last;
    std::string id;
    long long now;
    WheelFailureAction expected;
  };
  const Case cases[] = {
      {{}, "0042", 1000, WheelFailureAction::Restart},
      {{"0042", 1000, true}, "0042", 1030, WheelFailureAction::ShowFailure},
      {{"0042", 1000, true}, "0042", 1059, WheelFailureAction::ShowFailure},
      {{"0042", 1000, true}, "0042", 1060, WheelFailureAction::Restart},
      {{"0042", 1000, true}, "0043", 1001, WheelFailureAction::Restart},
      {{"0042", 1000, true}, "0042", 900, WheelFailureAction::ShowFailure},  // clock went back
  };
  for (const Case& c : cases)
    EXPECT_EQ(DecideWheelFailureAction(c.last, c.id, c.now), c.expected) << c.id << " at " << c.now;
}

// The picture itself: colours where the geometry puts the rings, the Earth, an aspect line,
// a badge and a glyph.
TEST(SingleWheel, ThePictureHasItsRingsAndGlyphsWhereTheGeometryPutsThem) {
  int argc = 0;
  QGuiApplication app(argc, nullptr);
  ProgramFolderScope folder(kShippedData);
  QImage image(960, 1420, QImage::Format_RGB32);
  image.fill(Qt::black);
  DrawingState state;
  state.geometry.rotation = test::kFixtureAscendant;
  state.requestedTarget = kTargetOffscreen;
  const WheelInputs in = test::FixtureWheelInputs();
  {
    QPainter painter(&image);
    QPainterSink sink(painter);
    DrawingPrimitives draw(state);
    draw.setSink(kTargetOffscreen, &sink);
    ASSERT_TRUE(DrawSingleWheelUnguarded(draw, state, in).drawn);
  }
  const WheelGeometry g = WheelSetOfDesign(state.geometry, 0, false);
  auto pixelAt = [&](double longitude, double r) {
    WheelPoint p = WheelPointAt(g, longitude, r);
    return image.pixelColor(p.x, p.y);
  };
  auto anyIn = [&](int x0, int y0, int x1, int y1, auto test) {
    for (int y = y0; y <= y1; ++y)
      for (int x = x0; x <= x1; ++x)
        if (test(image.pixelColor(x, y))) return true;
    return false;
  };
  const QColor fire = pixelAt(3, 282), earth = pixelAt(33, 282), page = image.pixelColor(5, 1300);
  EXPECT_GT(fire.red(), fire.green() + 60) << fire.name().toStdString();              // Aries in the fire colour
  EXPECT_LT(std::abs(earth.red() - earth.blue()), 12) << earth.name().toStdString();  // Taurus grey
  EXPECT_GT(pixelAt(3, 260).green(), fire.green());                                   // lighter at the inner edge
  EXPECT_EQ(page, QColor(Qt::white));
  EXPECT_EQ(image.pixelColor(404, 200), QColor(Qt::white));  // inside the aspect circle
  const QColor earthCentre = image.pixelColor(404, 330);
  EXPECT_GT(earthCentre.green(), earthCentre.red() + 80);  // the Earth's green band
  // The aqua trine between Venus (350.2°) and Jupiter (120.3°), a quarter of the way along.
  const WheelPoint v = WheelPointAt(g, 350.2, 214), j = WheelPointAt(g, 120.3, 214);
  const int qx = v.x + (j.x - v.x) / 4, qy = v.y + (j.y - v.y) / 4;
  EXPECT_TRUE(anyIn(qx - 1, qy - 1, qx + 1, qy + 1,
                    [](QColor c) { return c.red() < 60 && c.green() > 200 && c.blue() > 200; }));
  // The Ascendant's yellow badge at ro + 20, and the Sun's glyph in dark ink at (628, 302).
  EXPECT_TRUE(anyIn(88, 320, 108, 340, [](QColor c) { return c.red() > 200 && c.green() > 200 && c.blue() < 80; }));
  EXPECT_TRUE(anyIn(628, 302, 642, 318, [](QColor c) { return c.value() < 90; }));
  EXPECT_FALSE(anyIn(108, 318, 111, 322, [](QColor c) { return c == QColor(255, 0, 255); }));  // key colour gone
}

// A wheel drawn again and again keeps its shaded ring and lays it down: the picture is the
// one drawn in full, in every colour mode, and a turned wheel gets its own ring.
TEST(SingleWheel, AKeptRingGivesThePictureDrawnInFull) {
  int argc = 0;
  QGuiApplication app(argc, nullptr);
  ProgramFolderScope folder(kShippedData);
  const WheelInputs in = test::FixtureWheelInputs();
  auto drawn = [&](int colourMode, double rotation, LayerCache* layers) {
    QImage image(960, 1420, QImage::Format_RGB32);
    image.fill(Qt::black);
    DrawingState state;
    state.geometry.rotation = rotation;
    state.colourMode = colourMode;
    state.requestedTarget = kTargetScreen;
    QPainter painter(&image);
    SizedFontCache fonts;
    QPainterSink sink(painter, &fonts, layers);
    DrawingPrimitives draw(state);
    draw.setSink(kTargetScreen, &sink);
    EXPECT_TRUE(DrawSingleWheelUnguarded(draw, state, in).drawn);
    return image;
  };
  LayerCache layers;
  for (const int colourMode : {1, 2}) {
    for (const double rotation : {test::kFixtureAscendant, 250.0, -190.0}) {
      const QImage full = drawn(colourMode, rotation, nullptr);
      EXPECT_TRUE(drawn(colourMode, rotation, &layers) == full) << colourMode << " " << rotation << " kept first";
      EXPECT_TRUE(drawn(colourMode, rotation, &layers) == full) << colourMode << " " << rotation << " laid down";
    }
  }
}

}  // namespace
}  // namespace vm
