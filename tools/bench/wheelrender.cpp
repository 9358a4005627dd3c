// Renders the test chart's single wheel into a picture file and times the drawing.
// Usage: bench_wheelrender [picture.png] [colour mode 1|2] [repeats] [--short]  (--short: 2 drawings)
#include "core/programfolder.h"
#include "tools/bench/benchrun.h"
#include "tools/bench/shippedfolder.h"
#include "tests/wheel/wheelfixture.h"
#include "drawing/qpaintersink.h"
#include "wheel/singlewheel.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <cstdio>
#include <filesystem>

// Draws the fixture wheel over and over into one image and reports the mean time of a drawing. The
// drawing state and the image are shared by all passes, while painter, sink and primitives are
// made anew in each, so their set-up counts in the time. The saved picture is what the last pass
// left.
int main(int argc, char** argv) {
  const bool shortRun = vm::bench::TakeShortFlag(argc, argv);
  QGuiApplication app(argc, argv);
  vm::bench::UseShippedProgramFolder();

  const QString out = argc > 1 ? argv[1] : "/tmp/wheel.png";
  const int colourMode = argc > 2 ? std::atoi(argv[2]) : 1;
  const int repeats = argc > 3 ? std::atoi(argv[3]) : vm::bench::CountFor(shortRun, 20, 2);
  // Text that is no number becomes 0 in atoi and stops here, before the count is used as a
  // divisor.
  vm::bench::Require(repeats > 0, "the repeats must be a whole number above 0");

  vm::WheelInputs inputs = vm::test::FixtureWheelInputs();
  vm::DrawingState state;
  state.geometry.rotation = vm::test::kFixtureAscendant;
  state.colourMode = colourMode;
  state.requestedTarget = vm::kTargetOffscreen;

  QImage picture(960, 1420, QImage::Format_RGB32);
  vm::WheelPictureLayout layout;
  QElapsedTimer timer;
  timer.start();
  for (int i = 0; i < repeats; ++i) {
    // Declared before the sink that draws through it, so it is destroyed after it; its end
    // releases the image for the next pass.
    QPainter painter(&picture);
    vm::QPainterSink sink(painter);
    vm::DrawingPrimitives draw(state);
    draw.setSink(vm::kTargetOffscreen, &sink);
    layout = vm::DrawSingleWheelUnguarded(draw, state, inputs);
  }
  // For example, 40,000,000 ns over 20 drawings gives 2.00 ms.
  const double ms = static_cast<double>(timer.nsecsElapsed()) / 1e6 / repeats;
  vm::bench::Require(layout.pictureHeight > 0, "the wheel drew nothing");
  vm::bench::Require(picture.save(out), "the picture could not be saved as " + out.toStdString());
  std::printf("%s: %.2f ms per wheel over %d drawings; picture height %d\n", qPrintable(out), ms, repeats,
              layout.pictureHeight);
  return 0;
}
