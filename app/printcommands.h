#pragma once
// "Печать" of the menu "Изображение": the colour and the black-and-white printout of the
// chart picture through the page setup, and the printer's own setup. From the command
// until the print is done or the page setup is closed the screen shows the printed look.
#include <QString>

#include <functional>
#include <string>

class QPrinter;
class QWidget;

namespace vm {

class ChartPicture;
class PageSetupWindow;
struct PageValues;

class WheelPrintCommands {
 public:
  WheelPrintCommands(ChartPicture& picture, PageSetupWindow& setup, QPrinter& printer);

  // "Цветная..." and "Черно-белая...": prepare and show the page setup modally.
  void printColour() { prepare(false); showSetup(); }
  void printBlackAndWhite() { prepare(true); showSetup(); }
  // The steps before the page setup is shown: PAGE read, the printed look drawn on screen,
  // the page setup's print job and close action set.
  void prepare(bool blackAndWhite);
  // The print job of "ОК": the picture drawn onto the printer, scaled to the page.
  void printJob(const PageValues& page, int proportion);
  // A print that failed tells why (Russian); the window shows it.
  void setFailureReport(std::function<void(const QString&)> report) { report_ = std::move(report); }
  // Whether the time-dynamics window shows the picture (the drawing target it takes back).
  void setTimeDynamicsVisible(std::function<bool()> visible) { timeDynamics_ = std::move(visible); }

 private:
  void showSetup();
  void restoreScreen();

  ChartPicture& picture_;
  PageSetupWindow& setup_;
  QPrinter& printer_;
  bool blackAndWhite_ = false;
  std::function<void(const QString&)> report_;
  std::function<bool()> timeDynamics_;
};

}  // namespace vm
