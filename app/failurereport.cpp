#include "app/failurereport.h"

#include "app/startup.h"

#include <QMessageBox>
#include <cstdlib>

namespace vm {

QString failureBoxText() {
  return QStringLiteral(
      "Произошел сбой в системе, приложение будет закрыто.  \n\n"
      "Если это сообщение будет появляться в дальнейшем,  \n"
      "инсталлируйте программу заново.  ");
}

void showFailureAndExit(QWidget* parent) {
  QMessageBox::critical(parent, applicationTitle(), failureBoxText(), QMessageBox::Ok);
  // Every data file is written through a temporary file and a rename, so ending here
  // leaves no file half written.
  std::_Exit(EXIT_FAILURE);
}

void reportUnhandledFailure(QWidget* parent, const QString& what) {
  QMessageBox::critical(parent, applicationTitle(), what, QMessageBox::Ok);
}

}  // namespace vm
