// What the wheel writes beside the chart must not run into other writing or the quadrant
// cross: the picture is drawn with the real fonts and every text's box is compared.
#include "core/cp1251.h"
#include "core/programfolder.h"
#include "tests/wheel/wheelfixture.h"
#include "wheel/qpaintersink.h"
#include "wheel/singlewheel.h"

#include <QGuiApplication>
#include <QImage>
#include <QPainter>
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
    height_ = font.height;
    QPainterSink::setFont(font, colour);
  }
  void drawText(int x, int y, const QString& text) override {
    if (!text.trimmed().isEmpty())
      texts.push_back({x, y, x + textWidth(text), y + height_, text.toStdString()});
    QPainterSink::drawText(x, y, text);
  }
  std::vector<Box> texts;

 private:
  int height_ = 16;
};

class LayoutFit : public ::testing::Test {
 protected:
  void SetUp() override {
    saved_ = ProgramFolder::root();
    ProgramFolder::setRoot(std::filesystem::path(VELMORA_SOURCE_DIR) / "data");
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
    ASSERT_TRUE(DrawSingleWheelUnguarded(primitives, state, in).drawn);
    texts_ = sink.texts;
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
};

TEST_F(LayoutFit, HoraryMoonPanelKeepsClearOfTheQuadrantCross) {
  WheelInputs in = test::FixtureWheelInputs();
  in.modes.chartModeString = "XH";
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
  for (int b = -7; b <= 13; ++b) in.flags.bodyShown[b] = true;
  draw(in, kTargetScreen);
  const std::vector<Box> names = textsWithin(45, 616 + 56, 46, 616 + 56 + 21 * 21);
  ASSERT_GE(names.size(), 13u);
  for (const Box& b : names) EXPECT_LE(b.right, 140) << b.text;
}

TEST_F(LayoutFit, AspectGridEntriesStayInTheirCells) {
  WheelInputs in = test::FixtureWheelInputs();
  in.flags.aspectTableTicked = true;
  in.rows.planetRowTexts[0] = "144\xB0 f  (0.2s),100\xB0 \xC5  (0.1a),80\xB0 Ds  (0.1a),"
                              "108\xB0 As  (0.0a),\xCDj  (1.7a),36\xB0 IX  (0.2s),72\xB0 MC  (1.1a),"
                              "\xCB" "b  (2.9a),20\xB0 IC  (0.3s),51\xB0 III  (0.0a),\xCFm  (4.9a),";
  draw(in, kTargetOffscreen);
  // The entries of the first grid row, on its lines.
  std::vector<Box> row = textsWithin(60, 1014 + 22, 960, 1014 + 22 * 4);
  ASSERT_GE(row.size(), 40u);
  expectApart(row);
  for (const Box& b : row) EXPECT_LE(b.right, 690 + 254) << b.text;
}

}  // namespace
}  // namespace vm
