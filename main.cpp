#include <QApplication>

#include "app/clock.h"
#include "app/fonts.h"
#include "app/mainwindow.h"
#include "app/startup.h"
#include "core/programfolder.h"

#include <clocale>
#include <filesystem>

int main(int argc, char* argv[]) {
  QApplication application(argc, argv);
  // Numbers in files and tables use '.' whatever the user's locale; QApplication has just
  // taken the locale from the environment, so the C library's numeric part goes back to C.
  std::setlocale(LC_NUMERIC, "C");
  QApplication::setApplicationName(vm::applicationTitle());
  QApplication::setApplicationDisplayName(vm::applicationTitle());
  vm::ProgramFolder::setRoot(std::filesystem::current_path());
  vm::initializeMainUnit(vm::SystemClock().now());
  for (const QString& failure : vm::loadGlyphFonts(vm::ProgramFolder::path("Fonts")))
    qWarning("%s", qPrintable(failure));

  QApplication::setOverrideCursor(Qt::WaitCursor);
  vm::MainWindow window;
  window.restartOnWheelFailure();
  window.show();
  QApplication::restoreOverrideCursor();
  vm::warnOfMissingAsteroidFiles(&window);
  vm::warnOfDataStoreProblems(&window);

  // The shut-down runs in the main window's close event.
  return application.exec();
}
