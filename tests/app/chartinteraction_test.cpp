/*
 * Drives ChartInteraction through keys, the mouse wheel, presses and releases, and checks what
 * reaches the scroll bars, the mode state and the shell. Each test builds its own
 * InteractionScene. Those that look at presses or at the closing of the reader also register a
 * RecordingReader, which reports chosen effects and may alter the state during the press. The
 * release is then expected to undo no more than the press reported.
 */
#include "app/chartinteraction.h"
#include "app/programstate.h"
#include "tests/support/modetext.h"

#include "app/appservices.h"
#include "app/chartpicture.h"
#include "app/modestate.h"
#include "wheel/chartclickreader.h"

#include <QFrame>
#include <QScrollArea>
#include <functional>
#include <QScrollBar>
#include <gtest/gtest.h>

#include "tests/app/testapplication.h"
#include "tests/app/appservicefakes.h"

namespace vm {
namespace {

struct RecordingReader : ChartClickReader {
  int presses = 0, closes = 0;
  bool right = false;
  ChartPressEffects effects;  // what the next press reports
  std::function<void()> onPress;
  ChartPressEffects chartPressed(const WheelInputs&, const ChartPress& p) override {
    ++presses;
    right = p.rightButton;
    // The hook runs before the effects are returned, so its changes to the state are already in
    // place when the interaction receives them.
    if (onPress) onPress();
    return effects;
  }
  void closeReader() override { ++closes; }
};

// The picture drawn with the flags of a fresh chart; where the switches go is not asked.
struct PlainPictureShell : ChartPictureShell {
  ChartFlagsForWheel wheelFlags() const override { return {}; }
  bool chartReady() const override { return true; }
  void wheelPlaced(const WheelPictureLayout&) override {}
};

// Builds the widgets in dependency order: the window before its child area, the state before the
// interaction that refers to it. Qt's parent links own the two widgets: the window deletes the
// area, and the area deletes the picture handed to setWidget.
struct InteractionScene {
  QApplication& app = testsupport::SharedTestApplication();  // before any widget
  testsupport::FakeAppServices services;
  QWidget window;
  QScrollArea* area = new QScrollArea(&window);
  PlainPictureShell pictureShell;
  ChartPicture* picture = new ChartPicture(pictureShell, 1400, 2000);
  ModeState state;
  testsupport::FakeChartInteractionShell shell;
  ChartInteraction* interaction = nullptr;

  InteractionScene() {
    area->setWidget(picture);
    area->resize(600, 600);
    window.resize(600, 600);
    interaction = new ChartInteraction(*picture, *area, state, SharedAppServices(), window, shell);
    // Both bars start away from their ends, so a step in either direction shows as a change and
    // not as a clamp.
    area->verticalScrollBar()->setValue(500);
    area->horizontalScrollBar()->setValue(300);
  }
  int top() const { return area->verticalScrollBar()->value(); }
  int left() const { return area->horizontalScrollBar()->value(); }
};

// An arrow key moves the view by 50 and one wheel notch by 48, so 500 - 48 gives 452. The return
// value tells whether the key was used: Down gives true, A gives false.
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
  SetChartClickReader(&reader);
  s.state.chart.kind = ChartKind::Natal;
  EXPECT_TRUE(s.interaction->key(Qt::Key_Escape));
  EXPECT_EQ(reader.closes, 1);
  // For these kinds Esc is refused and the reader left alone, so the count of closes stays at 1.
  for (const char* mode : {"XS", "XU", "XV", "XC", "XA"}) {
    s.state.chart.kind = KindOfModeText(mode);
    EXPECT_FALSE(s.interaction->key(Qt::Key_Escape)) << mode;
  }
  EXPECT_EQ(reader.closes, 1);
  s.interaction->press(true, 10, 10);
  EXPECT_EQ(reader.presses, 1);
  EXPECT_TRUE(reader.right);
  // The reader is a local object, so the shared pointer must be cleared before it goes out of
  // scope.
  SetChartClickReader(nullptr);
}

TEST(ChartInteraction, EscOnASingleChartHidesTheViewSwitches) {
  InteractionScene s;
  s.state.chart.kind = ChartKind::SolarReturn;
  s.interaction->key(Qt::Key_Escape);
  EXPECT_EQ(s.shell.count("hideChartSwitches"), 0);
  s.state.chart.kind = ChartKind::Event;
  s.interaction->key(Qt::Key_Escape);
  EXPECT_EQ(s.shell.count("hideChartSwitches"), 1);
}

// The release takes back what the press showed only while the button was held.
TEST(ChartInteraction, ReleaseTakesBackTheLegendFilterAndTheCoordinatesPanel) {
  InteractionScene s;
  RecordingReader reader;
  SetChartClickReader(&reader);
  struct Case {
    LegendFilterClick click;
    int view;
    // True when the filter that the press switched on is expected to survive the release.
    bool familyLeft, motionLeft;
  } cases[] = {
      {LegendFilterClick::Family, 1, false, true},
      {LegendFilterClick::Motion, 1, true, false},
      {LegendFilterClick::None, 1, true, true},
      {LegendFilterClick::Family, 2, true, true},  // a return with its radix has no legend
  };
  for (const Case& c : cases) {
    s.state.chart.kind = ChartKind::Horary;
    s.state.chart.twoChartView = c.view;
    reader.effects = {c.click, false};
    // Both filters are switched on whatever click is reported, which shows that the release resets
    // only the reported one. After a Family click in view 1, tense turns false and aspectFamily
    // goes back to 'L', while applying stays true.
    reader.onPress = [&] {  // the reader switches the legend's filter on
      s.state.chart.aspectFilters.tense = true;
      s.state.chart.aspectFamily = 'H';
      s.state.chart.aspectFilters.applying = true;
    };
    s.interaction->press(false, 30, 700);
    EXPECT_EQ(s.interaction->legendFilterClick(), c.click);
    s.interaction->release();
    EXPECT_EQ(s.interaction->legendFilterClick(), LegendFilterClick::None);
    EXPECT_EQ(s.state.chart.aspectFilters.tense, c.familyLeft) << static_cast<int>(c.click);
    EXPECT_EQ(s.state.chart.aspectFamily, c.familyLeft ? 'H' : 'L');
    EXPECT_EQ(s.state.chart.aspectFilters.applying, c.motionLeft) << static_cast<int>(c.click);
  }

  // The coordinates panel stops the live clock until the button is released, whatever
  // view the last return left.
  reader.onPress = nullptr;
  reader.effects = {LegendFilterClick::None, true};
  s.state.chart.kind = ChartKind::Live;
  s.state.chart.twoChartView = 2;
  s.interaction->press(false, 700, 300);
  EXPECT_TRUE(s.state.panel.liveRefreshHold);
  s.interaction->release();
  EXPECT_FALSE(s.state.panel.liveRefreshHold);
  EXPECT_FALSE(s.interaction->infoPanel()->isVisible());
  SetChartClickReader(nullptr);
}

}  // namespace
}  // namespace vm
