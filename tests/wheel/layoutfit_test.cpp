// What the wheel writes beside the chart must not run into other writing or the quadrant
// cross: the picture is drawn with the real fonts and every text's box is compared.
#include "core/cp1251.h"
#include "core/glyphs.h"
#include "core/programfolder.h"
#include "core/utf8text.h"
#include "tests/wheel/doublewheelfixture.h"
#include "tests/wheel/wheelfixture.h"
#include "wheel/doublewheel.h"
#include "wheel/housetables.h"
#include "drawing/qpaintersink.h"
#include "wheel/singlewheel.h"

#include <QDir>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QFontMetrics>
#include <QImage>
#include <QPainter>
#include <QRegularExpression>
#include <algorithm>
#include <cmath>
#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace vm {
namespace {

struct Box {
  int left, top, right, bottom;
  std::string text;  // UTF-8, for the failure message
  bool overlaps(const Box& o) const {
    return left < o.right && o.left < right && top < o.bottom && o.top < bottom;
  }
};

// Draws as on the screen and keeps the box of every text and every line.
class BoxSink : public QPainterSink {
 public:
  explicit BoxSink(QPainter& painter) : QPainterSink(painter) {}
  void setFont(const FontChoice& font, QColor colour) override {
    metrics_ = QFontMetrics(CellSizedFont(font.family, font.height, font.width));
    QPainterSink::setFont(font, colour);
  }
  void drawText(int x, int y, const QString& given) override {
    // Each stretch of writing, from its origin to its advance and from the top to the
    // bottom of its ink: blanks paint only the background, and a gap of two blanks or more
    // is left for something else (the sign glyph of a longitude).
    QString text = given;
    text.replace(QLatin1Char('\t'), QLatin1Char(' '));
    QRegularExpression words(QStringLiteral("\\S+(?: \\S+)*"));
    for (auto it = words.globalMatch(text); it.hasNext();) {
      const auto m = it.next();
      const int left = x + metrics_.horizontalAdvance(text.left(m.capturedStart()));
      const QRect ink = metrics_.boundingRect(m.captured());
      const int baseline = y + metrics_.ascent();
      texts.push_back({left, baseline + ink.top(), left + metrics_.horizontalAdvance(m.captured()),
                       baseline + ink.bottom() + 1, m.captured().toStdString()});
    }
    QPainterSink::drawText(x, y, given);
  }
  // A filled rectangle hides the writing and the rules it covers whole.
  void drawRectangle(int x1, int y1, int x2, int y2) override {
    const Box fill{std::min(x1, x2), std::min(y1, y2), std::max(x1, x2), std::max(y1, y2), ""};
    auto covered = [&](const Box& b) {
      return b.left >= fill.left && b.right <= fill.right && b.top >= fill.top && b.bottom <= fill.bottom;
    };
    texts.erase(std::remove_if(texts.begin(), texts.end(), covered), texts.end());
    lines.erase(std::remove_if(lines.begin(), lines.end(), covered), lines.end());
    QPainterSink::drawRectangle(x1, y1, x2, y2);
  }
  void drawLine(int x1, int y1, int x2, int y2) override {
    lines.push_back({std::min(x1, x2), std::min(y1, y2), std::max(x1, x2) + 1, std::max(y1, y2) + 1, "line"});
    QPainterSink::drawLine(x1, y1, x2, y2);
  }
  std::vector<Box> texts;
  std::vector<Box> lines;

 private:
  QFontMetrics metrics_{QFont()};
};

class LayoutFit : public ::testing::Test {
 protected:
  void SetUp() override {
    saved_ = ProgramFolder::root();
    ProgramFolder::setRoot(std::filesystem::path(VELMORA_SOURCE_DIR) / "data");
    // The glyph faces the program registers at start, so glyphs are measured as drawn.
    static const bool fontsLoaded = [] {
      const QDir fonts(QString::fromUtf8(VELMORA_SOURCE_DIR "/data/Fonts"));
      bool all = true;
      for (const QString& f : fonts.entryList({"*.ttf"}, QDir::Files))
        all = QFontDatabase::addApplicationFont(fonts.filePath(f)) >= 0 && all;
      return all;
    }();
    ASSERT_TRUE(fontsLoaded);
  }
  void TearDown() override { ProgramFolder::setRoot(saved_); }

  void draw(const WheelInputs& in, int target) {
    QImage image(1240, 2400, QImage::Format_RGB32);
    QPainter painter(&image);
    BoxSink sink(painter);
    DrawingState state;
    state.geometry.rotation = test::kFixtureAscendant;
    state.requestedTarget = target;
    DrawingPrimitives primitives(state);
    primitives.setSink(target, &sink);
    const bool twoCharts = in.combination.shown || in.modes.returnWithRadix();
    ASSERT_TRUE(twoCharts ? DrawDoubleWheel(primitives, state, in).drawn
                          : DrawSingleWheelUnguarded(primitives, state, in).drawn);
    texts_ = sink.texts;
    lines_ = sink.lines;
  }
  std::vector<Box> textsWithin(int left, int top, int right, int bottom) const {
    std::vector<Box> out;
    for (const Box& b : texts_)
      if (b.left >= left && b.left < right && b.top >= top && b.top < bottom) out.push_back(b);
    return out;
  }
  static void expectApart(const std::vector<Box>& boxes) {
    for (size_t i = 0; i < boxes.size(); ++i)
      for (size_t j = i + 1; j < boxes.size(); ++j)
        EXPECT_FALSE(boxes[i].overlaps(boxes[j]))
            << "\"" << boxes[i].text << "\" at " << boxes[i].left << "," << boxes[i].top << " and \""
            << boxes[j].text << "\" at " << boxes[j].left << "," << boxes[j].top;
  }

  int argc_ = 0;
  QGuiApplication app_{argc_, nullptr};
  std::filesystem::path saved_;
  std::vector<Box> texts_;
  std::vector<Box> lines_;
};

// What the panels beside the wheel write keeps clear of other writing, of the labels
// outside the zodiac ring, of the ring itself and of the rules of the tables, for the
// kinds of charts and pictures whose panels differ, with the cusps turned all round.
TEST_F(LayoutFit, NoPanelTextRunsIntoAnotherTextTheRingOrARule) {
  int cx = 404;
  constexpr int cy = 330, ro = 286;
  auto distance = [&](double x, double y) { return std::hypot(x - cx, y - cy); };
  // A text of the wheel: its centre within the labels' circle outside the ring.
  auto onWheel = [&](const Box& b) { return distance((b.left + b.right) / 2.0, (b.top + b.bottom) / 2.0) < ro + 50; };
  // The nearest point of a box to the wheel's centre.
  auto nearest = [&](const Box& b) {
    return distance(std::clamp(cx, b.left, b.right), std::clamp(cy, b.top, b.bottom));
  };
  struct Case {
    const char* name;
    std::function<void(WheelInputs&)> set;
    int target = kTargetScreen;
  };
  auto allBodies = [](WheelInputs& in) {
    for (BodyIndex b : Range(body::First, body::Pluto)) in.flags.bodyShown[b] = true;
    for (BodyIndex b : Range(body::First, body::Ceres)) in.rows.bodyRowTexts[b] = in.rows.bodyRowTexts[body::Sun];
  };
  const Case cases[] = {
      {"natal", [](WheelInputs&) {}},
      {"natal, every body in the table", allBodies},
      {"export with the grid", [&](WheelInputs& in) {
         allBodies(in);
         in.flags.aspectTableTicked = true;
       },
       kTargetOffscreen},
      {"horary", [](WheelInputs& in) {
         in.modes.displayedChartKind = ChartKind::Horary;
         for (BodyIndex b : {body::Sun, body::Moon, body::Mercury, body::Venus, body::Mars, body::Jupiter, body::Saturn}) in.rows.bodyRowTexts[b] = in.rows.bodyRowTexts[b].substr(0, 54) + "+16[ -10 ]";
       }},
      {"progressions", [](WheelInputs& in) {
         in.modes.secondChartKind = SecondChartKind::Progressions;
         in.chart.movingPointCode = 5;
         in.chart.movingMoment = {15, 12, 2026, 12, 0, 0};
         in.chart.progressedMoment = {26, 4, 1985, 1, 23, 58};
         in.positions.movingPointLongitude = 40.5;
         in.positions.movingPointLaterLongitude = 40.6;
       }},
      {"cosmogram", [](WheelInputs& in) { in.positions.houseSystemInUse = HouseSystem::NoHouses; }},
      {"return beside its radix", [](WheelInputs& in) {
         in = test::FixtureDoubleWheelInputs();
         in.combination = WheelCombination{};
         in.modes.displayedChartKind = ChartKind::SolarReturn;
         in.modes.twoChartView = 2;
         in.chart.returnKindLabel = Ru("соляр");
         for (int r = 1; r <= 33; ++r) in.rows.planetRowRadixTexts[r - 1] = in.rows.planetRowTexts[r];
       }},
      {"two charts combined", [](WheelInputs& in) { in = test::FixtureDoubleWheelInputs(); }},
  };
  for (const Case& k : cases)
    for (int turn = 0; turn < 360; turn += 20) {
      WheelInputs in = test::FixtureWheelInputs();
      k.set(in);
      cx = in.combination.shown || in.modes.returnWithRadix() ? 354 : 404;  // the double wheel stands 50 left
      for (double& cusp : in.positions.drawnCusp) cusp = std::fmod(cusp + turn, 360.0);
      in.positions.drawnVertex = std::fmod(in.positions.drawnVertex + turn, 360.0);
      draw(in, k.target);
      const std::string where = std::string(k.name) + ", cusps turned by " + std::to_string(turn);
      std::vector<Box> panel;
      for (const Box& b : texts_)
        if (!onWheel(b)) panel.push_back(b);
      for (size_t i = 0; i < panel.size(); ++i) {
        EXPECT_GT(nearest(panel[i]), ro) << where << ": \"" << panel[i].text << "\" runs into the ring";
        for (size_t j = i + 1; j < panel.size(); ++j)
          EXPECT_FALSE(panel[i].overlaps(panel[j]))
              << where << ": \"" << panel[i].text << "\" at " << panel[i].left << "," << panel[i].top << " and \""
              << panel[j].text << "\" at " << panel[j].left << "," << panel[j].top;
        // The angles' badges stand on their axes and are left out: an orientation that puts
        // an angle into the lower left corner lets its badge touch the legend.
        auto badge = [](const Box& w) { return w.text == "AS" || w.text == "DS" || w.text == "IC" || w.text == "MC"; };
        for (const Box& w : texts_) {
          if (onWheel(w) && !badge(w)) {
            EXPECT_FALSE(panel[i].overlaps(w)) << where << ": \"" << panel[i].text << "\" and the wheel's \"" << w.text
                                               << "\" at " << w.left << "," << w.top;
          }
        }
        for (const Box& l : lines_) {
          if (nearest(l) > ro + 40) {
            EXPECT_FALSE(panel[i].overlaps(l)) << where << ": \"" << panel[i].text << "\" at " << panel[i].left << ","
                                               << panel[i].top << " on a rule " << l.left << "," << l.top << "-"
                                               << l.right << "," << l.bottom;
          }
        }
      }
      if (HasFailure()) return;  // one case's report is enough to read
    }
}

TEST_F(LayoutFit, HoraryMoonPanelKeepsClearOfTheQuadrantCross) {
  WheelInputs in = test::FixtureWheelInputs();
  in.modes.displayedChartKind = ChartKind::Horary;
  const std::string items[] = {"` \xCD", "b \xCB", "f \xCF", "j \xD1", "m \xCA", "[ \xCD", "l \xCB"};
  in.header.moonSeparatingAspects.assign(items, items + 3);
  in.header.moonApplyingAspects.assign(items + 3, items + 7);
  in.header.voidMoonMark = "VOC _.";
  draw(in, kTargetScreen);

  // The left column between the sign line and the aspect legend.
  const std::vector<Box> panel = textsWithin(0, 75, 110, 400);
  ASSERT_GE(panel.size(), 7u + 3u + 8u);  // items, markers, the cross's letters and counts
  expectApart(panel);
  // The cross's two rules cross no text.
  for (const Box& rule : {Box{22, 120, 78, 121, "rule"}, Box{50, 96, 51, 144, "rule"}})
    for (const Box& b : panel) EXPECT_FALSE(b.overlaps(rule)) << b.text << " at " << b.top;
}

TEST_F(LayoutFit, PlanetNamesStayInTheirColumn) {
  WheelInputs in = test::FixtureWheelInputs();
  for (BodyIndex b : body::All()) in.flags.bodyShown[b] = true;
  draw(in, kTargetScreen);
  const std::vector<Box> names = textsWithin(45, 616 + 56, 46, 616 + 56 + 21 * 21);
  ASSERT_GE(names.size(), 13u);
  for (const Box& b : names) EXPECT_LE(b.right, 140) << b.text;
}

TEST_F(LayoutFit, AspectGridEntriesStayInTheirCells) {
  WheelInputs in = test::FixtureWheelInputs();
  in.flags.aspectTableTicked = true;
  in.rows.planetRowTexts[1] =
      "144\xB0 f  (0.2s),100\xB0 \xC5  (0.1a),80\xB0 Ds  (0.1a),"
      "108\xB0 As  (0.0a),\xCDj  (1.7a),36\xB0 IX  (0.2s),72\xB0 MC  (1.1a),"
      "\xCB"
      "b  (2.9a),20\xB0 IC  (0.3s),51\xB0 III  (0.0a),\xCFm  (4.9a),";
  draw(in, kTargetOffscreen);
  // The entries of the first grid row, on its lines.
  std::vector<Box> row = textsWithin(60, 1014 + 22, 960, 1014 + 22 * 4);
  ASSERT_GE(row.size(), 40u);
  expectApart(row);
  for (const Box& b : row) EXPECT_LE(b.right, 690 + 254) << b.text;
}

// A retrograde body's "R" keeps clear of the glyphs around it: Jupiter retrograde with the
// South Node two degrees on, all round the wheel, on the cosmogram and on either ring of the
// double wheel (the second chart's ring inside).
TEST_F(LayoutFit, TheRetrogradeMarkKeepsClearOfTheGlyphsBesideIt) {
  enum class Ring { Single,
                    DoubleOuter,
                    DoubleInner };
  for (Ring ring : {Ring::Single, Ring::DoubleOuter, Ring::DoubleInner}) {
    int marks = 0;
    for (double jupiter = 0; jupiter < 360; jupiter += 10) {
      WheelInputs in = ring == Ring::Single ? test::FixtureWheelInputs() : test::FixtureDoubleWheelInputs();
      if (ring == Ring::Single) in.positions.houseSystemInUse = HouseSystem::NoHouses;
      const bool inner = ring == Ring::DoubleInner;
      BodyValues<double>& longitude = inner ? in.inner.longitude : in.positions.longitude;
      const BodyValues<bool>& shown = inner ? in.inner.bodyShown : in.flags.bodyShown;
      longitude[body::Jupiter] = jupiter;
      longitude[body::SouthNode] = std::fmod(jupiter + 2, 360.0);
      longitude[body::NorthNode] = std::fmod(jupiter + 182, 360.0);
      std::array<double, kGlyphEntries> entries;
      entries.fill(kGlyphUnused);
      for (BodyIndex b : body::All()) entries[b - body::First] = shown[b] ? longitude[b] : -longitude[b];
      (inner ? in.inner.glyphLayout : in.glyphLayout) = PlaceGlyphs(entries, inner ? 5.0 : 4.0, 2);
      in.inner.bodyMotionLetters.values.fill(' ');
      in.rows.bodyMotionLetters.values.fill(' ');
      (inner ? in.inner.bodyMotionLetters : in.rows.bodyMotionLetters)[body::Jupiter] = 'R';
      draw(in, kTargetScreen);
      // The wheel's mark is written small; the tables' motion columns write "R" at full height.
      const auto mark = std::find_if(texts_.begin(), texts_.end(), [](const Box& b) {
        return b.text == "R" && b.right - b.left <= 9 && b.bottom - b.top <= 9;
      });
      // A few places put the mark under another picture's ground (none there to touch).
      if (mark == texts_.end()) continue;
      ++marks;
      for (const Box& other : texts_) {
        if (&other == &*mark || std::abs(other.top - mark->top) > 40 || std::abs(other.left - mark->left) > 40)
          continue;
        EXPECT_FALSE(mark->overlaps(other))
            << "ring " << static_cast<int>(ring) << ", Jupiter at " << jupiter << ": R at " << mark->left << ","
            << mark->top << " and \"" << other.text << "\" at " << other.left << "," << other.top << "-"
            << other.right << "," << other.bottom;
      }
    }
    EXPECT_GE(marks, 30) << "ring " << static_cast<int>(ring);
  }
}

// The grid of a return beside its radix: an aspect named by its angle takes the room it
// needs, and the entry after it starts clear of it, a blank gap apart that reads as the
// break between two entries. The rows are those of a solar return of 1972 seen on the
// screen, where "108° ☽ (0.6)" fitted its cell to within a few points and "40° ⚷" stood
// right at its closing bracket, and those of the report ("108° ☽ (0.4)", then "⊻☊").
TEST_F(LayoutFit, ReturnGridEntriesNamedByTheirAngleLeaveRoomForTheNext) {
  const std::string moon(1, static_cast<char>(GlyphOfObjectCode(ObjectCode{2})));
  const std::string node(1, static_cast<char>(GlyphOfObjectCode(ObjectCode{3})));
  const std::string semisextile(1, static_cast<char>(kGlyphSemisextile));
  const std::string rows[] = {
      "108\xB0 " + moon + "  (0.4a)," + semisextile + node + "  (0.9s),144\xB0 " + moon + "  (1.2a),\xCD" + node +
          "  (2.0a),",
      "108\xB0 _  (0.6s),40\xB0 x  (0.1a),",
      "20\xB0 `  (0.4s),108\xB0 j  (0.6s),144\xB0 x  (0.5s),\xCB\x98  (1.7s),",
  };
  for (const std::string& row : rows) {
    WheelInputs in = test::FixtureDoubleWheelInputs();
    in.combination = WheelCombination{};
    in.modes.displayedChartKind = ChartKind::SolarReturn;
    in.modes.twoChartView = 2;
    in.chart.returnKindLabel = Ru("соляр");
    in.flags.aspectTableTicked = true;
    for (std::string& t : in.rows.planetRowRadixTexts) t = row;
    draw(in, kTargetScreen);
    // The first grid row: the texts on the line of the first "108°", drawn a character at a time.
    const auto first =
        std::find_if(texts_.begin(), texts_.end(), [](const Box& b) { return b.left >= 60 && b.text == "8"; });
    ASSERT_NE(first, texts_.end());
    std::vector<Box> line;
    for (const Box& b : texts_)
      if (b.left >= 60 && std::abs(b.top - first->top) < 12 && std::abs(b.bottom - first->bottom) < 12)
        line.push_back(b);
    ASSERT_GE(line.size(), 8u);
    expectApart(line);
    // Each entry begins a cell of 88 points from 66 on; the writing before it ends 10 or more
    // points earlier.
    std::sort(line.begin(), line.end(), [](const Box& a, const Box& b) { return a.left < b.left; });
    int entries = 0, end = 0;
    for (const Box& b : line) {
      if (b.left > 66 && (b.left - 66) % 88 == 0) {
        ++entries;
        EXPECT_GE(b.left - end, 10) << Utf8FromCp1251(row).utf8() << ": \"" << b.text << "\" at " << b.left << ", the writing before it ends at "
                                    << end;
      }
      end = std::max(end, b.right);
    }
    EXPECT_GE(entries, 1) << Utf8FromCp1251(row).utf8();
  }
}

// A press inside the aspect circle and its release leave the house table's place as the
// wheel drew it, the time-correction line included.
TEST_F(LayoutFit, ThePanelOfAPressLeavesTheHouseTableAsItWasOnRelease) {
  const WheelInputs in = test::FixtureWheelInputs();
  ASSERT_TRUE(HasHouses(in.positions.houseSystemInUse));
  QImage image(1240, 2400, QImage::Format_RGB32);
  image.fill(Qt::white);
  DrawingState state;
  state.geometry.rotation = test::kFixtureAscendant;
  state.requestedTarget = kTargetScreen;
  {
    QPainter painter(&image);
    QPainterSink sink(painter);
    DrawingPrimitives primitives(state);
    primitives.setSink(kTargetScreen, &sink);
    ASSERT_TRUE(DrawSingleWheelUnguarded(primitives, state, in).drawn);
  }
  const QImage drawn = image.copy();
  {
    QPainter painter(&image);
    QPainterSink sink(painter);
    DrawingPrimitives primitives(state);
    primitives.setSink(kTargetScreen, &sink);
    WheelCanvas canvas(primitives, state, in);
    DrawCoordinatesPanel(canvas);
    EraseCoordinatesPanel(canvas);
  }
  const int X0 = state.geometry.centreX + state.geometry.ringOuter;
  const QRect panel(X0 + 94, 205, 164, 438);
  int differing = 0;
  for (int y = panel.top(); y <= panel.bottom(); ++y)
    for (int x = panel.left(); x <= panel.right(); ++x)
      if (image.pixel(x, y) != drawn.pixel(x, y)) ++differing;
  EXPECT_EQ(differing, 0) << "pixels of the house table that the release did not restore";
}

// The side table's header of two charts holds both names whole, each inside its cell, drawn
// with the real font: «Петров Алексей» and «Иванова Мария» are not cut; a name no narrower
// font holds ends in "…" and stays inside its cell too.
TEST_F(LayoutFit, TheDoubleChartHeaderHoldsBothNamesInTheirCells) {
  const int X = 640;  // the side table of the fixture's double wheel
  const struct {
    const char* first;
    const char* second;
    bool whole;
  } cases[] = {
      {"Петров Алексей", "Иванова Мария", true},
      {"Дюбуа Жан-Пьер", "Смирнова Ольга", true},
      {"Константинопольская Александра", "Иванова Мария", false},
  };
  for (const auto& c : cases) {
    WheelInputs in = test::FixtureDoubleWheelInputs();
    in.combination.name1 = Ru(c.first);
    in.combination.name2 = Ru(c.second);
    draw(in, kTargetScreen);
    const std::vector<Box> header = textsWithin(X + 64, 0, X + 306, 26);
    const auto find = [&](const QString& start) -> const Box* {
      for (const Box& b : header)
        if (QString::fromStdString(b.text).startsWith(start)) return &b;
      return nullptr;
    };
    const QString first = QString::fromUtf8(c.first), second = QString::fromUtf8(c.second);
    const Box* a = find(first.left(6));
    const Box* b = find(second.left(6));
    ASSERT_TRUE(a && b) << c.first;
    if (c.whole) {
      EXPECT_EQ(QString::fromStdString(a->text), first);
    } else {
      EXPECT_TRUE(QString::fromStdString(a->text).endsWith(QStringLiteral("\u2026"))) << a->text;
    }
    EXPECT_EQ(QString::fromStdString(b->text), second);
    EXPECT_GE(a->left, X + 91) << a->text;
    EXPECT_LE(a->right, X + 198) << a->text;
    EXPECT_GE(b->left, X + 198) << b->text;
    EXPECT_LE(b->right, X + 303) << b->text;
  }
}

}  // namespace
}  // namespace vm
