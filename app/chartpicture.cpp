/*
 * Keeps the main window's wheel as an image and repaints the widget from it. A full drawing
 * gathers the inputs, draws through a sink bound to the image, fits the image height to the layout
 * that comes back, and then records the layout and reports it to the shell. The smaller drawings,
 * such as the clock header, the coordinates panel and the pause mark, go over the existing image
 * and change no layout. Printer and off-screen output takes the same inputs but leaves the image
 * alone.
 */
#include "app/chartpicture.h"

#include "app/programstate.h"
#include "ui/messages.h"
#include "app/modestate.h"
#include "app/startup.h"
#include "chart/combinedchart.h"
#include "chart/livechart.h"
#include "drawing/drawingprimitives.h"
#include "wheel/doublewheel.h"
#include "wheel/drawingstate.h"
#include "wheel/housetables.h"
#include "wheel/liveclockheader.h"
#include "drawing/qpaintersink.h"
#include "wheel/singlewheel.h"

#include <QCoreApplication>
#include <QMessageBox>
#include <QPaintEvent>
#include <QPainter>
#include <QProcess>

namespace vm {
namespace {

// Drawing onto the picture: the primitives route the screen target to it.
template <typename Draw>
void drawOnto(QImage& image, SizedFontCache& fonts, LayerCache& layers, Draw draw) {
  // The painter lives only for this call, so it has let go of the image before a caller replaces
  // or crops it. The sink and the primitives are declared after it and are destroyed first.
  QPainter painter(&image);
  QPainterSink sink(painter, &fonts, &layers);
  DrawingPrimitives primitives(SharedDrawingState());
  primitives.setSink(kTargetScreen, &sink);
  draw(primitives);
}

}  // namespace

ChartPicture::ChartPicture(ChartPictureShell& shell, int width, int height, QWidget* parent)
    : QWidget(parent), image_(width, height, QImage::Format_RGB32), shell_(shell) {
  // A new QImage has undefined pixels until it is filled.
  image_.fill(Qt::white);
  setFixedSize(width, height);
}

WheelInputs GatherWheelInputs(const ModeState& state, const ChartFlagsForWheel& flags) {
  const ChartKindState& c = state.chart;
  WheelModeReading mode;
  mode.chart = c.mode();
  mode.legacyWindowsFlag = state.flags.legacyWindowsFlag;
  mode.screenLook = state.flags.screenLook;
  return GatherWheelInputs({ProgramChartContext(), SharedDrawingState(), SharedLiveChart(), SharedCombinationPair()},
                           mode, flags);
}

WheelInputs ChartPicture::gather() const {
  return GatherWheelInputs(SharedModeState(), shell_.wheelFlags());
}

// The old content is not carried over: the new image is blank white, and the caller has to draw
// again. A height of zero or less, or the present one, changes nothing.
void ChartPicture::setPictureHeight(int height) {
  if (height <= 0 || height == image_.height()) return;
  QImage taller(image_.width(), height, QImage::Format_RGB32);
  taller.fill(Qt::white);
  image_ = taller;
  setFixedSize(image_.width(), height);
}

void ChartPicture::drawSingleWheel() {
  if (SharedDrawingState().requestedTarget != kTargetScreen) return;  // other targets have their own
  if (!ready()) return;
  lastInputs_ = gather();
  const WheelInputs& inputs = lastInputs_;
  WheelPictureLayout layout;
  drawOnto(image_, fonts_, layers_, [&](DrawingPrimitives& draw) {
    layout = DrawSingleWheel(draw, SharedDrawingState(), inputs, failureHost_);
  });
  // The picture takes the height of what was drawn: no blank page to scroll into.
  if (layout.drawn && layout.chartImageHeight < image_.height()) {
    image_ = image_.copy(0, 0, image_.width(), layout.chartImageHeight);
    setFixedSize(image_.width(), image_.height());
  } else if (layout.drawn && layout.chartImageHeight > image_.height()) {
    setPictureHeight(layout.chartImageHeight);
    drawOnto(image_, fonts_, layers_, [&](DrawingPrimitives& draw) {
      layout = DrawSingleWheel(draw, SharedDrawingState(), inputs, failureHost_);
    });
  }
  if (layout.drawn) wheelDrawn_ = true;
  if (layout.drawn) lastLayout_ = layout;
  if (layout.drawn) shell_.wheelPlaced(layout);
  update();
}

// Uses a sink without the font and layer caches, which belong to the screen picture, and stores
// neither inputs nor layout, so the mouse handlers go on testing against the wheel on screen.
WheelPictureLayout ChartPicture::drawFor(QPainter& painter, int target) {
  const WheelInputs inputs = gather();
  QPainterSink sink(painter);
  DrawingPrimitives primitives(SharedDrawingState());
  primitives.setSink(target, &sink);
  if (inputs.doubleWheel()) return DrawDoubleWheel(primitives, SharedDrawingState(), inputs);
  return DrawSingleWheel(primitives, SharedDrawingState(), inputs, failureHost_);
}

void ChartPicture::drawDoubleWheel() {
  if (SharedDrawingState().requestedTarget != kTargetScreen) return;  // other targets have their own
  if (!ready()) return;
  lastInputs_ = gather();
  const WheelInputs& inputs = lastInputs_;
  WheelPictureLayout layout;
  // Kept as a lambda because enlarging the image wipes it, and the whole wheel must then be drawn
  // a second time.
  auto draw = [&] {
    drawOnto(image_, fonts_, layers_, [&](DrawingPrimitives& primitives) {
      try {
        layout = DrawDoubleWheel(primitives, SharedDrawingState(), inputs);
      } catch (const std::exception& failure) {
        // The double wheel has no restart path: the failure is shown and the program goes on.
        if (failureHost_) failureHost_->showWheelFailure(failure.what());
      }
    });
  };
  draw();
  // The image only grows here; a double wheel lower than the image leaves the height as it is.
  if (layout.drawn && layout.chartImageHeight > image_.height()) {
    setPictureHeight(layout.chartImageHeight);
    draw();
  }
  if (layout.drawn) wheelDrawn_ = true;
  if (layout.drawn) lastLayout_ = layout;
  if (layout.drawn) shell_.wheelPlaced(layout);
  update();
}

void ChartPicture::drawLiveClockHeader() {
  if (!ready()) return;
  const WheelInputs inputs = gather();
  drawOnto(image_, fonts_, layers_, [&](DrawingPrimitives& draw) {
    WheelCanvas canvas(draw, SharedDrawingState(), inputs);
    DrawLiveClockHeader(canvas, SharedLiveChart());
  });
  update();
}

void ChartPicture::drawCoordinatesPanel() {
  // Before the first wheel there are no stored inputs to place the panel by. The stored ones are
  // used, not fresh ones, so the panel matches the wheel on display even if the mode has changed
  // since.
  if (!wheelDrawn_) return;
  drawOnto(image_, fonts_, layers_, [&](DrawingPrimitives& draw) {
    WheelCanvas canvas(draw, SharedDrawingState(), lastInputs_);
    DrawCoordinatesPanel(canvas);
  });
  update();
}

void ChartPicture::eraseCoordinatesPanel() {
  if (!wheelDrawn_) return;
  // Takes the same stored inputs as the drawing of the panel, so that both work from the same
  // wheel.
  drawOnto(image_, fonts_, layers_, [&](DrawingPrimitives& draw) {
    WheelCanvas canvas(draw, SharedDrawingState(), lastInputs_);
    EraseCoordinatesPanel(canvas);
  });
  update();
}

void ChartPicture::drawPauseMark(bool paused) {
  const WheelInputs inputs = gather();
  drawOnto(image_, fonts_, layers_, [&](DrawingPrimitives& draw) {
    WheelCanvas canvas(draw, SharedDrawingState(), inputs);
    canvas.useLargeSet();
    // The same glyph is painted at the same place in both cases; in the page colour it covers the
    // mark drawn earlier. With the wheel's right edge at 600 it stands at x 672.
    if (paused) canvas.draw.font(1, 24, 14, 255, 0, 0);
    else canvas.fontValue(1, 24, 14, canvas.colours.page);
    canvas.glyph(canvas.wheelRight() + 72, 63, 0xE6);
  });
  update();
}

void ProgramRestartHost::restartProgram() {
  // The new process is started detached, so it outlives this one when the main window closes.
  QProcess::startDetached(QCoreApplication::applicationFilePath(), {});
  mainWindow_->close();
}

void ProgramRestartHost::showWheelFailure(const std::string& reason) {
  // The reason is the program's own text, not written for the user.
  (void)reason;
  ShowMessageBox(mainWindow_, QMessageBox::Warning, ApplicationTitle(),
                 QStringLiteral("Не удалось нарисовать гороскоп: произошел сбой при "
                                "рисовании."));
}

// Only the exposed part is copied. Source and target rectangles are equal because the widget is
// kept at the size of the image.
void ChartPicture::paintEvent(QPaintEvent* event) {
  QPainter painter(this);
  painter.drawImage(event->rect(), image_, event->rect());
}

}  // namespace vm
