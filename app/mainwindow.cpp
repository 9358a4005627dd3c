#include "app/mainwindow.h"

#include "app/startup.h"

namespace vm {

MainWindow::MainWindow(QWidget* parent) : QMainWindow(parent) {
  setWindowTitle(applicationTitle());
  resize(1024, 720);
}

}  // namespace vm
