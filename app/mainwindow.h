#pragma once
// The main window: the menu bar, the chart picture and the 100 ms dispatcher. Creating it
// prepares the program folder; closing it writes the main settings and backs up the main
// files.
#include <QMainWindow>
#include <array>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/chartengineadapter.h"
#include "app/chartpicks.h"
#include "app/chartinteraction.h"
#include "app/chartviewswitches.h"
#include "app/dispatcher.h"
#include "app/helpcommands.h"
#include "app/mainpictureshell.h"
#include "app/mainsettings.h"
#include "app/mainshell.h"
#include "app/menuitems.h"
#include "core/utf8text.h"

class QAction;
class QPrinter;
class QLabel;
class QScrollArea;
class QSpinBox;
class QPushButton;
class QTimer;

namespace vm {

class ChartEngineAdapter;
class DispatcherKick;
class ChartPicture;
class WheelFailureHost;
class ChartDataWindowSet;
class DocumentHooks;
class DocumentWindowSet;
class PointTableWindowSet;
class SpeechWindowSet;
class PictureExportCommands;
class PageSetupWindow;
class DailyForecastWindowSet;
class WheelPrintCommands;
class ChartDesignWindow;
class MenuCommandRunner;
class SettingsWindowSet;
class SettingsWindowLinks;
class CommandHost;
class ToolWindowSet;
class CompanionWindowSet;
class RectificationWindowSet;
class LongTermWindowSet;
class SynastryWindowSet;
class MainPictureShell;

class MainWindow : public QMainWindow,
                   public MainShell,
                   private MainPictureParts,
                   private DispatcherHost,
                   private ChartEngineHost,
                   private ChartViewSwitchesShell,
                   private ChartInteractionShell,
                   private HelpTopicViewer {
  Q_OBJECT

 public:
  explicit MainWindow(QWidget* parent = nullptr);
  ~MainWindow() override;

  // MainShell
  QWidget& topWindow() override { return *this; }
  QAction* action(MenuItemId id) const override { return actions_[static_cast<int>(id)]; }
  void applyMenuState(const MenuRuleOutput& rules) override { applyMenuRules(rules); }
  Dispatcher& dispatcher() override { return *dispatcher_; }
  ChartDataWindows& chartDataWindows() override;
  PlaceChooserWindow& placeChooser() override;
  DocumentWindowSet& documentWindowSet() override { return *documents_; }
  SpeechReaderWindow& reader() override;
  HelpViewerWindow& helpViewer() override;
  SettingsWindowSet& settingsWindows() override { return *settingsWindows_; }
  ToolWindowSet& tools() override { return *tools_; }
  // The daily forecast's date dialog and window.
  DailyForecastWindowSet& daily() override { return *daily_; }
  RectificationWindowSet& rectification() override { return *rectification_; }
  ChartPicks& chartPicks() override { return chartPicks_; }
  void runMenuCommand(MenuItemId id) override;
  // The return and combination switches over the chart picture.
  ChartViewSwitches& viewSwitches() override { return *switches_; }
  PictureExportCommands& pictureExport() override { return *pictureExport_; }
  void setHelpViewer(QWidget* window) override { helpViewer_ = window; }

  // A failure while drawing the wheel starts the program again with the chart (set by the
  // program itself; a window made for a test only records the failure).
  void restartOnWheelFailure();
  // What the preparation of the program folder did that the user is told once.
  const std::vector<Utf8Text>& startNotices() const { return startNotices_; }
  ChartDataWindowSet& chartDataWindowSet() { return *chartData_; }
  // The long-term forecast with its table, and the synastry window's part of the shell.
  LongTermWindowSet& longTerm() { return *longTerm_; }
  SynastryWindowSet& synastry() { return *synastry_; }
  PointTableWindowSet& pointTables() { return *tables_; }
  ChartPicture& chartPicture() { return *picture_; }
  // The one page setup every printout goes through, and the printer it prints on.
  PageSetupWindow& pageSetup() { return *pageSetup_; }
  QPrinter& printer() override { return *printer_; }
  WheelPrintCommands& printCommands() { return *print_; }
  ChartDesignWindow& designWindow() { return *design_; }
  // "Дизайн гороскопа": Design loaded into the design window, shown modally.
  void openDesignWindow(bool modal = true);
  SpeechWindowSet& speech() { return *speech_; }
  // The first of the derived houses (the spin box shown while "Производные дома" is ticked).
  QSpinBox* derivedHouseSpin() const override { return derivedHouseSpin_; }
  // "Вернуться к радиксу", shown while a relocation chart is shown.
  QPushButton* backToRadixButton() const { return backToRadix_; }

  // Windows of other subsystems that give way to the main window while it is active: page
  // windows are minimised, the help viewer only yields its normal state when inactive.
  // `keepNormal` tells when a page window keeps its normal state all the same.
  void addPageWindow(QWidget* window, std::function<bool()> keepNormal = {});

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  void buildMenus();
  void connectCommands();
  void applyStartupSettings();
  void registerChartServices();
  void connectPictureCommands();
  void onDispatcherTick();
  void connectDerivedHouses();

  // DispatcherHost
  void makeProgramFolderCurrent() override;
  void applySavedWindowState() override;
  MenuTicks menuTicks() const override;
  void applyMenuRules(const MenuRuleOutput& rules) override;
  void scrollToTop() override;
  void showAspectFilterLabel(const Utf8Text& label) override;
  void hideReturnSwitch() override;
  void mirrorViewSwitches() override;
  void keepPageWindowsOutOfTheWay() override;
  int logicalDpiX() const override;
  void showResolutionWarning(const Utf8Text& text) override;
  bool drawingOnScreen() const override;

  // ChartEngineHost (hideChartSwitches also for ChartInteractionShell)
  void setCaption(const QString& caption) override;
  void showMessage(const QString& text) override;
  void hideChartSwitches() override;
  void showReturnSwitch() override;

  // ChartViewSwitchesShell
  int pictureLeft() const override;
  void runSwitchCommand(const std::function<void(CommandContext&)>& command) override;

  // MainPictureParts
  ChartEngineAdapter* chartEngineMade() const override { return chartEngine_.get(); }
  PageSetupWindow* pageSetupMade() const override { return pageSetup_; }
  ChartViewSwitches* viewSwitchesMade() const override { return switches_; }

  // HelpTopicViewer
  void openHelpTopic(const Utf8Text& title) override;

  std::filesystem::path folder_;
  MainWindowSettings settings_;
  std::vector<Utf8Text> startNotices_;
  std::array<QAction*, kMenuItemCount> actions_{};
  ChartPicks chartPicks_;  // outlives the window sets that subscribe to it
  std::unique_ptr<Dispatcher> dispatcher_;
  std::unique_ptr<ChartDataWindowSet> chartData_;
  std::unique_ptr<DocumentHooks> documentHooks_;  // outlives the documents
  std::unique_ptr<DocumentWindowSet> documents_;
  std::unique_ptr<PointTableWindowSet> tables_;
  std::unique_ptr<SettingsWindowLinks> settingsLinks_;
  std::unique_ptr<SettingsWindowSet> settingsWindows_;
  std::unique_ptr<SpeechWindowSet> speech_;
  std::unique_ptr<ToolWindowSet> tools_;
  std::unique_ptr<DailyForecastWindowSet> daily_;
  std::unique_ptr<CompanionWindowSet> companions_;
  std::unique_ptr<RectificationWindowSet> rectification_;
  std::unique_ptr<LongTermWindowSet> longTerm_;
  std::unique_ptr<SynastryWindowSet> synastry_;
  MenuCommandRunner* menuCommands_ = nullptr;  // owned by the window
  QTimer* dispatcherTimer_ = nullptr;
  DispatcherKick* dispatcherKick_ = nullptr;  // owned by the window
  QScrollArea* chartArea_ = nullptr;
  std::unique_ptr<MainPictureShell> pictureShell_;  // outlives the commands below
  ChartPicture* picture_ = nullptr;
  ChartInteraction* interaction_ = nullptr;  // owned by the picture
  std::unique_ptr<PictureExportCommands> pictureExport_;
  PageSetupWindow* pageSetup_ = nullptr;  // owned by the window
  std::unique_ptr<QPrinter> printer_;
  std::unique_ptr<WheelPrintCommands> print_;
  ChartDesignWindow* design_ = nullptr;    // owned by the window
  ChartViewSwitches* switches_ = nullptr;  // owned by the picture
  std::unique_ptr<CommandHost> switchCommandHost_;
  std::unique_ptr<ChartEngineAdapter> chartEngine_;
  std::unique_ptr<WheelFailureHost> wheelFailureHost_;
  QLabel* filterLabel_ = nullptr;
  QSpinBox* derivedHouseSpin_ = nullptr;
  QPushButton* backToRadix_ = nullptr;
  struct PageWindow {
    QWidget* window;
    std::function<bool()> keepNormal;
  };
  std::vector<PageWindow> pageWindows_;
  QWidget* helpViewer_ = nullptr;
};

}  // namespace vm
