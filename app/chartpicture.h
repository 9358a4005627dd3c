#pragma once
// The main window's chart picture: the image the wheel is drawn on and the widget that
// shows it. It is the wheel renderer of the main window: it gathers the inputs of the last
// computation, draws the single wheel, the live clock's refresh and the pause mark onto
// the image. What a failure while drawing the wheel does is the failure host's: the
// program sets one that starts it again; without one the failure is only recorded.
#include "app/appservices.h"
#include "wheel/wheelinputsource.h"
#include "drawing/qpaintersink.h"
#include "wheel/singlewheel.h"
#include "wheel/wheelfailure.h"

#include "wheel/singlewheel.h"

#include <QImage>
#include <QWidget>

namespace vm {

struct ModeState;

// The wheel's inputs under the shell's mode state, as the main window draws them.
WheelInputs GatherWheelInputs(const ModeState& state, const ChartFlagsForWheel& flags);

// What the chart picture asks of the main window around each drawing.
class ChartPictureShell {
 public:
  virtual ~ChartPictureShell() = default;
  // The flags of the chart engine and the main menu, read before each drawing.
  virtual ChartFlagsForWheel wheelFlags() const = 0;
  // Whether the last computation gave a chart to draw; while it says no, the picture keeps
  // what it showed last.
  virtual bool chartReady() const = 0;
  // The layout of every wheel drawn (where the view switches stand).
  virtual void wheelPlaced(const WheelPictureLayout& layout) = 0;
};

class ChartPicture : public QWidget, public WheelRenderer {
 public:
  ChartPicture(ChartPictureShell& shell, int width, int height, QWidget* parent = nullptr);

  void setFailureHost(WheelFailureHost* host) { failureHost_ = host; }
  const QImage& image() const { return image_; }
  // The inputs of the last wheel drawn: what the mouse handlers test against.
  const WheelInputs& lastInputs() const { return lastInputs_; }
  bool wheelDrawn() const { return wheelDrawn_; }  // WheelDrawnFlag
  // PictureHeight of the last wheel drawn on the screen.
  int pictureHeight() const { return lastLayout_.pictureHeight; }

  // Draws the wheel of the last computation (the double wheel where the inputs ask for
  // it) onto a painter for the printer or the off-screen target; the drawing state's
  // requested target must already name that target.
  WheelPictureLayout drawFor(QPainter& painter, int target);

  void drawSingleWheel() override;
  void drawDoubleWheel() override;
  void drawPauseMark(bool paused) override;
  void drawLiveClockHeader() override;
  // The coordinates panel of a press inside the aspect circle; on release it is painted
  // over and the house tables drawn again.
  void drawCoordinatesPanel();
  void eraseCoordinatesPanel();

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  WheelInputs gather() const;
  void setPictureHeight(int height);

  QImage image_;
  WheelInputs lastInputs_;
  WheelPictureLayout lastLayout_;
  bool wheelDrawn_ = false;
  bool ready() const { return shell_.chartReady(); }

  SizedFontCache fonts_;  // the fonts of the screen picture, kept between drawings
  LayerCache layers_;     // the parts of the screen picture kept between drawings
  ChartPictureShell& shell_;
  WheelFailureHost* failureHost_ = nullptr;
};

// The failure host of the running program: it starts the program file again and closes
// the main window, or shows the failure.
class ProgramRestartHost : public WheelFailureHost {
 public:
  explicit ProgramRestartHost(QWidget* mainWindow) : mainWindow_(mainWindow) {}
  void restartProgram() override;
  void showWheelFailure(const std::string& reason) override;

 private:
  QWidget* mainWindow_;
};

}  // namespace vm
