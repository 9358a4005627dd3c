/*
 * Sets up the Qt application and shows the main window; the startup warnings come after it is
 * shown, so that they can stand over it.
 */
#include <QApplication>

#include "app/applicationsetup.h"
#include "ui/fonts.h"
#include "app/mainwindow.h"
#include "app/startup.h"
#include "core/programfolder.h"

#include <filesystem>

int main(int argc, char* argv[]) {
  QApplication application(argc, argv);
  if (!vm::ConfigureApplication(application))
    qWarning("Qt's Russian translation was not found in %s", qPrintable(vm::QtTranslationsFolder()));
  // The working directory at start becomes the program folder, not the executable's own; it must
  // be set before the font path below is formed.
  vm::ProgramFolder::setRoot(std::filesystem::current_path());
  vm::InitializeMainUnit();
  for (const QString& failure : vm::LoadGlyphFonts(vm::ProgramFolder::path("Fonts")))
    qWarning("%s", qPrintable(failure));

  QApplication::setOverrideCursor(Qt::WaitCursor);
  vm::MainWindow window;
  window.restartOnWheelFailure();
  window.show();
  QApplication::restoreOverrideCursor();
  vm::WarnOfMissingAsteroidFiles(&window);
  vm::WarnOfDataStoreProblems(&window, window.startNotices());

  // The shut-down runs in the main window's close event.
  return application.exec();
}
