// Times the double wheel with both charts' side table beside the single wheel of the same
// outer chart, and saves the double picture.
// Usage: bench_double_wheel [picture.png] [repeats] [--short]  (--short: 3 drawings)
#include "core/programfolder.h"
#include "tools/bench/benchrun.h"
#include "tools/bench/shippedfolder.h"
#include "tests/wheel/doublewheelfixture.h"
#include "wheel/doublewheel.h"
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

namespace {

// Mean milliseconds of one drawing into the picture. Painter, sink, state and primitives are built
// anew in each repeat, so no drawing starts from what the last one left, and building them is part
// of the measured time.
template <typename Draw>
double millisecondsPerDrawing(QImage& picture, int repeats, Draw drawOnce) {
  QElapsedTimer timer;
  timer.start();
  for (int i = 0; i < repeats; ++i) {
    // Only one painter may be active on an image: this one ends with the loop body, before the
    // next repeat opens its own.
    QPainter painter(&picture);
    vm::QPainterSink sink(painter);
    vm::DrawingState state;
    state.geometry.rotation = vm::test::kFixtureAscendant;
    state.requestedTarget = vm::kTargetOffscreen;
    vm::DrawingPrimitives draw(state);
    draw.setSink(vm::kTargetOffscreen, &sink);
    drawOnce(draw, state);
  }
  // Nanoseconds to milliseconds, then per drawing: 150,000,000 ns over 50 repeats give 3 ms. The
  // caller has to keep repeats above 0.
  return static_cast<double>(timer.nsecsElapsed()) / 1e6 / repeats;
}

}  // namespace

int main(int argc, char** argv) {
  // Taken out before the positions are read, so "--short a.png 5" and "a.png 5 --short" give the
  // same picture and count.
  const bool shortRun = vm::bench::TakeShortFlag(argc, argv);
  QGuiApplication app(argc, argv);
  vm::bench::UseShippedProgramFolder();

  const QString out = argc > 1 ? argv[1] : "/tmp/double_wheel.png";
  // A count given by hand wins over --short. Text that is no number becomes 0 here and is refused
  // by the next check, before anything is divided by it.
  const int repeats = argc > 2 ? std::atoi(argv[2]) : vm::bench::CountFor(shortRun, 50, 3);
  vm::bench::Require(repeats > 0, "the repeats must be a whole number above 0");

  const vm::WheelInputs single = vm::test::FixtureWheelInputs();
  const vm::WheelInputs pair = vm::test::FixtureDoubleWheelInputs();
  QImage picture(960, 1420, QImage::Format_RGB32);
  const double singleMs = millisecondsPerDrawing(picture, repeats, [&](auto& draw, auto& state) {
    vm::DrawSingleWheelUnguarded(draw, state, single);
  });
  QImage doublePicture(960, 700, QImage::Format_RGB32);
  const double doubleMs = millisecondsPerDrawing(doublePicture, repeats, [&](auto& draw, auto& state) {
    vm::DrawDoubleWheel(draw, state, pair);
  });
  // Qt picks the format from the file name's ending; if the saving fails, the run ends with status
  // 1 and no times are printed.
  vm::bench::Require(doublePicture.save(out), "the picture could not be saved as " + out.toStdString());
  std::printf("single wheel: %.2f ms, double wheel with both tables: %.2f ms (over %d drawings); %s\n",
              singleMs, doubleMs, repeats, qPrintable(out));
  return 0;
}
