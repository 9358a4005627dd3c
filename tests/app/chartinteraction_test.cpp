#include "app/chartinteraction.h"

#include "app/appservices.h"
#include "app/chartpicture.h"
#include "app/modestate.h"
#include "wheel/chartclickreader.h"

#include <QScrollArea>
#include <QScrollBar>
#include <gtest/gtest.h>

#include "tests/app/testapplication.h"

namespace vm {
namespace {

struct RecordingReader : ChartClickReader {
  int presses = 0, closes = 0;
  bool right = false;
  void chartPressed(const WheelInputs&, const ChartPress& p) override {
    ++presses;
    right = p.rightButton;
  }
  void closeReader() override { ++closes; }
};

struct InteractionScene {
  QApplication& app = testsupport::testApplication();  // before any widget
  QWidget window;
  QScrollArea* area = new QScrollArea(&window);
  ChartPicture* picture = new ChartPicture(1400, 2000);
  ModeState state;
  ChartInteraction* interaction = nullptr;

  InteractionScene() {
    area->setWidget(picture);
    area->resize(600, 600);
    window.resize(600, 600);
    interaction = new ChartInteraction(*picture, *area, state, appServices(), window);
    area->verticalScrollBar()->setValue(500);
    area->horizontalScrollBar()->setValue(300);
  }
  int top() const { return area->verticalScrollBar()->value(); }
  int left() const { return area->horizontalScrollBar()->value(); }
};

TEST(ChartInteraction, KeysAndTheMouseWheelScrollThePicture) {
  InteractionScene s;
  EXPECT_TRUE(s.interaction->key(Qt::Key_Down));
  EXPECT_EQ(s.top(), 550);
  s.interaction->key(Qt::Key_Up);
  EXPECT_EQ(s.top(), 500);
  s.interaction->key(Qt::Key_Right);
  EXPECT_EQ(s.left(), 350);
  s.interaction->key(Qt::Key_Left);
  EXPECT_EQ(s.left(), 300);
  s.interaction->wheel(120);  // one notch up: 48 units
  EXPECT_EQ(s.top(), 452);
  s.interaction->key(Qt::Key_End);
  EXPECT_EQ(s.top(), s.area->verticalScrollBar()->maximum());  // clamped by the scroll bar
  s.interaction->key(Qt::Key_Home);
  EXPECT_EQ(s.top(), 0);
  EXPECT_FALSE(s.interaction->key(Qt::Key_A));
}

TEST(ChartInteraction, EscClosesTheReaderOnlyForSingleChartKinds) {
  InteractionScene s;
  RecordingReader reader;
  setChartClickReader(&reader);
  s.state.chart.chartModeString = "XR";
  EXPECT_TRUE(s.interaction->key(Qt::Key_Escape));
  EXPECT_EQ(reader.closes, 1);
  for (const char* mode : {"XS", "XU", "XV", "XC", "XA"}) {
    s.state.chart.chartModeString = mode;
    EXPECT_FALSE(s.interaction->key(Qt::Key_Escape)) << mode;
  }
  EXPECT_EQ(reader.closes, 1);
  s.interaction->press(true, 10, 10);
  EXPECT_EQ(reader.presses, 1);
  EXPECT_TRUE(reader.right);
  setChartClickReader(nullptr);
}

}  // namespace
}  // namespace vm
