#pragma once
#include <QMainWindow>

namespace vm {

// The application's main window: the chart picture and the main menus.
class MainWindow : public QMainWindow {
  Q_OBJECT
 public:
  explicit MainWindow(QWidget* parent = nullptr);
};

}  // namespace vm
