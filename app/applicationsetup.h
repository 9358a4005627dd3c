#pragma once
// What the program sets on its application object before the first window: numbers with
// '.', the application's name, and Qt's own Russian texts for the standard buttons, dialogs
// and the text fields' context menus.
#include <QString>

class QApplication;

namespace vm {

// Sets the name (not a display name, which Qt would append to every window title), the rules
// every window keeps when shown (ui/windowrules.h) and installs Qt's Russian translation. Returns false when the translation was not found; the
// standard texts then stay in English.
bool ConfigureApplication(QApplication& application);

// The folder and base name of Qt's own Russian translation.
QString QtTranslationsFolder();
inline constexpr const char* kQtRussianTranslation = "qtbase_ru";

}  // namespace vm
