#pragma once
// "Печать" of the menu "Изображение": the colour and the black-and-white printout of the
// chart picture through the page setup, and the printer's own setup. From the command
// until the print is done or the page setup is closed the screen shows the printed look.
#include "drawing/ui/pagesetupwindow.h"

#include <QString>

#include <string>

class QPrinter;
class QWidget;

namespace vm {

class ChartPicture;

// What the print commands ask of the main window.
class WheelPrintShell {
 public:
  virtual ~WheelPrintShell() = default;
  // A print that failed tells why (Russian).
  virtual void reportPrintFailure(const QString& russianText) = 0;
  // Whether the time-dynamics window shows the picture (the drawing target it takes back).
  virtual bool timeDynamicsVisible() const = 0;
};

class WheelPrintCommands : private PageSetupJob {
 public:
  WheelPrintCommands(ChartPicture& picture, PageSetupWindow& setup, QPrinter& printer, WheelPrintShell& shell);

  // "Цветная..." and "Черно-белая...": prepare and show the page setup modally.
  void printColour() {
    prepare(false);
    showSetup();
  }
  void printBlackAndWhite() {
    prepare(true);
    showSetup();
  }
  // The steps before the page setup is shown: PAGE read, the printed look drawn on screen,
  // the page setup's print job set.
  void prepare(bool blackAndWhite);
  // The print job of "ОК": the picture drawn onto the printer, scaled to the page.
  void printJob(const PageValues& page, int proportion);

 private:
  void showSetup();
  void restoreScreen();
  // PageSetupJob
  void print(const PageValues& page, int proportion) override { printJob(page, proportion); }
  void closed() override { restoreScreen(); }

  ChartPicture& picture_;
  PageSetupWindow& setup_;
  QPrinter& printer_;
  WheelPrintShell& shell_;
  bool blackAndWhite_ = false;
};

}  // namespace vm
