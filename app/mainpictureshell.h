#pragma once
// What the chart picture, its save and print commands, the page setup's "Настройка" and
// the design window ask of the main window: one adapter over the main window's menu, its
// chart engine, its view switches and its dialogs.
#include "app/chartpicture.h"
#include "app/pictureexportcommands.h"
#include "app/printcommands.h"
#include "wheel/ui/designwindow.h"
#include "drawing/ui/pagesetupwindow.h"
#include "core/utf8text.h"

class QPrinter;
class QSpinBox;

namespace vm {

class ChartEngineAdapter;
class ChartViewSwitches;
class MainShell;

// What the picture shell reads of the main window beside its shell: the parts made after
// the picture (the chart engine, the page setup, the view switches) are null until then.
class MainPictureParts {
 public:
  virtual ChartEngineAdapter* chartEngineMade() const = 0;
  virtual PageSetupWindow* pageSetupMade() const = 0;
  virtual ChartViewSwitches* viewSwitchesMade() const = 0;
  // The first of the derived houses (shown while "Производные дома" is ticked).
  virtual QSpinBox* derivedHouseSpin() const = 0;
  virtual QPrinter& printer() = 0;

 protected:
  ~MainPictureParts() = default;
};

class MainPictureShell : public ChartPictureShell,
                         public PictureExportShell,
                         public WheelPrintShell,
                         public PrinterSetupShell,
                         public ChartDesignShell {
 public:
  MainPictureShell(MainShell& main, MainPictureParts& parts);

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
  void openHelp(const Utf8Text& title) override;
  void reportDesignFailure(const QString& russianText) override;

 private:
  MainShell& main_;
  MainPictureParts& parts_;
  DesktopPictureExportDesk desk_;
};

}  // namespace vm
