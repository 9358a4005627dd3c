#pragma once
// The questions for a file or a folder: always Qt's own dialog, whose words Qt's Russian
// translation gives, never the desktop's, which speaks the desktop's language. Its list
// shows the dates of change in Russian («17.12.2026 08:55», not «17 Dec 2026») whatever the
// environment's locale, and each column is as wide as its longest text. Only the dialog's
// dates change: numbers in the program's fields keep the '.' the files use.
#include <QFileDialog>
#include <QString>

class QWidget;

namespace vm {

// The file chosen to open; empty when cancelled.
QString AskFileToOpen(QWidget* parent, const QString& caption, const QString& start, const QString& filter = {});

// The file named to save into; empty when cancelled. An existing file is asked about
// unless `options` holds QFileDialog::DontConfirmOverwrite.
QString AskFileToSave(QWidget* parent, const QString& caption, const QString& start, const QString& filter = {},
                      QFileDialog::Options options = {});

// The folder chosen; empty when cancelled.
QString AskFolder(QWidget* parent, const QString& caption, const QString& start = {});

}  // namespace vm
