#include "app/applicationsetup.h"

#include "app/startup.h"
#include "ui/windowrules.h"

#include <QApplication>
#include <QLibraryInfo>
#include <QTranslator>

#include <clocale>

namespace vm {

QString QtTranslationsFolder() { return QLibraryInfo::path(QLibraryInfo::TranslationsPath); }

bool ConfigureApplication(QApplication& application) {
  // Numbers in files and tables use '.' whatever the user's locale; QApplication has just
  // taken the locale from the environment, so the C library's numeric part goes back to C.
  std::setlocale(LC_NUMERIC, "C");
  QApplication::setApplicationName(ApplicationTitle());
  // Every window fits its screen and has the Alt letters of its menu bar.
  KeepWindowRules(application);
  auto* translator = new QTranslator(&application);
  if (!translator->load(QLatin1String(kQtRussianTranslation), QtTranslationsFolder())) {
    delete translator;
    return false;
  }
  QApplication::installTranslator(translator);
  return true;
}

}  // namespace vm
