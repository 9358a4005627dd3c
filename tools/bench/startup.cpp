// Time from start to the first drawn chart: the start-up path of the program run off
// screen in a fresh program folder prepared from data/: the module defaults, the glyph
// fonts, the main window (which prepares the folder) and the first dispatcher tick, which
// opens, computes and draws the live chart. Then the cost of one live-clock tick.
// Usage: bench_startup [picture.png] [--short]  (--short: 5 ticks)
#include "benchrun.h"
#include "ui/fonts.h"
#include "app/mainwindow.h"
#include "app/startup.h"
#include "core/programfolder.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <cstdio>
#include <filesystem>

int main(int argc, char** argv) {
  const bool shortRun = vm::bench::TakeShortFlag(argc, argv);
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  namespace fs = std::filesystem;
  const fs::path data = vm::bench::ShippedDataFolder();
  QTemporaryDir dir;
  std::error_code copied;
  fs::copy(data, dir.path().toStdString(), fs::copy_options::recursive, copied);
  vm::bench::Require(dir.isValid() && !copied, "the shipped data folder could not be copied from " + data.string());
  fs::current_path(dir.path().toStdString());

  QElapsedTimer timer;
  timer.start();
  vm::ProgramFolder::setRoot(fs::current_path());
  vm::InitializeMainUnit();
  vm::LoadGlyphFonts(vm::ProgramFolder::path("Fonts"));
  const qint64 fonts = timer.elapsed();
  vm::MainWindow window;
  const qint64 created = timer.elapsed();
  window.dispatcher().tick();
  const qint64 drawn = timer.elapsed();

  QElapsedTimer tick;
  tick.start();
  const int ticks = vm::bench::CountFor(shortRun, 50, 5);
  for (int i = 0; i < ticks; ++i) window.dispatcher().tick();
  const double perTick = static_cast<double>(tick.nsecsElapsed()) / 1e6 / ticks;

  std::printf(
      "fonts %lld ms, main window %lld ms, first chart drawn %lld ms after start; "
      "%.2f ms per dispatcher tick\n",
      static_cast<long long>(fonts), static_cast<long long>(created),
      static_cast<long long>(drawn), perTick);
  vm::bench::Require(argc < 2 || window.grab().save(argv[1]), "the picture could not be saved");
  return 0;
}
