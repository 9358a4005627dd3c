#pragma once
// What the chart picture, its save and print commands, the page setup's "Настройка" and
// the design window ask of the main window: one adapter over the main window's menu, its
// chart engine, its view switches and its dialogs.
#include "app/chartpicture.h"
#include "app/pictureexportcommands.h"
#include "app/printcommands.h"
#include "wheel/ui/designwindow.h"
#include "wheel/ui/pagesetupwindow.h"

namespace vm {

class MainWindow;

class MainPictureShell : public ChartPictureShell,
                         public PictureExportShell,
                         public WheelPrintShell,
                         public PrinterSetupShell,
                         public ChartDesignShell {
 public:
  explicit MainPictureShell(MainWindow& main);

  // The desk of the save commands: the desktop's dialogs, opener and clipboard.
  PictureExportDesk& desk() { return desk_; }

  // ChartPictureShell
  ChartFlagsForWheel wheelFlags() const override;
  bool chartReady() const override;
  void wheelPlaced(const WheelPictureLayout& layout) override;
  // PictureExportShell
  PictureExportChoices exportChoices() const override;
  void toggleClockPause() override;
  // WheelPrintShell
  void reportPrintFailure(const QString& russianText) override;
  bool timeDynamicsVisible() const override;
  // PrinterSetupShell: the printer's own dialog on the main window's printer.
  void setUpPrinter() override;
  // ChartDesignShell
  void designApplied() override;
  void openHelp(const char* utf8Title) override;
  void reportDesignFailure(const QString& russianText) override;

 private:
  MainWindow& main_;
  DesktopPictureExportDesk desk_;
};

}  // namespace vm
