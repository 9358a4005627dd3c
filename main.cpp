#include <QApplication>
#include <QMessageBox>

#include "app/fonts.h"
#include "app/mainwindow.h"
#include "app/startup.h"
#include "core/ephemeris.h"
#include "core/programfolder.h"

#include <filesystem>

int main(int argc, char* argv[]) {
  QApplication application(argc, argv);
  QApplication::setApplicationName(vm::applicationTitle());
  QApplication::setApplicationDisplayName(vm::applicationTitle());
  vm::ProgramFolder::setRoot(std::filesystem::current_path());
  for (const QString& failure : vm::loadGlyphFonts(vm::ProgramFolder::path("Fonts")))
    qWarning("%s", qPrintable(failure));

  vm::MainWindow window;
  window.show();

  auto missing = vm::eph::missingAsteroidFiles();
  if (!missing.empty()) {
    QString names;
    for (const auto& m : missing) names += QString::fromStdString(m) + QLatin1Char(' ');
    QMessageBox::warning(&window, vm::applicationTitle(),
                         QStringLiteral("Не найдены файлы астероидов эфемерид: %1").arg(names.trimmed()));
  }

  int code = application.exec();
  vm::eph::close();
  return code;
}
