#pragma once
// The month-options dialog. One modal dialog serves three kinds of work, chosen by an
// explicit role: the options of a month forecast (house systems and the eleven options of
// `CONT-M`); the calendars of aspects and ingresses and of elections, written one day per
// tick with a progress bar and "Отмена"; and the conception calendar page. It also owns the
// choice of the clock (local time of a region or GMT) that all of them convert times with.
#include <QDialog>
#include <array>
#include <filesystem>
#include <functional>
#include <string>

#include "forecast/month/aspectcalendar.h"
#include "forecast/month/monthoptions.h"
#include "core/utf8text.h"

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;
class QRadioButton;
class QTabWidget;
class QTimer;
class QVBoxLayout;
class QWidget;

namespace vm {

class ChartSettingsValues;

class CalendarPump;

// What the dialog is open for.
enum class MonthOptionsRole {
  MonthForecast,       // caption: the chart owner's name; "Применить" starts the month forecast
  AspectCalendar,      // "Аспекты и ингрессии"
  ElectionMarriage,    // "Элекция - Брак"
  ElectionBusiness,    // "Элекция - Бизнес"
  ElectionRealEstate,  // "Элекция - Недвижимость"
  Conception,          // "Календарь зачатия -- " and the name; the page is made at once
};

// The calendar kind of a calendar role (aspects for every other role).
CalendarKind CalendarKindOfRole(MonthOptionsRole role);

// What the month-options dialog asks of the shell.
class MonthOptionsShell {
 public:
  virtual ~MonthOptionsShell() = default;
  // The time-region window for a place line holding the region from column 28.
  virtual void showTimeRegions(const std::string& placeLine) = 0;
  virtual void openTransitOrbs() = 0;      // "транзитов"
  virtual void openProgressionOrbs() = 0;  // "прогрессий"
  virtual void openElectRules() = 0;       // "Исходные формулы"
  // "Из архива": the saved documents of the role (the month role: the saved months).
  virtual void openArchive(MonthOptionsRole role) = 0;
  // The month forecast role's "Применить", after its house systems (HOUSES) and options
  // (CONT-M) are handed to the settings values.
  virtual void startMonthForecast(int month, int year, bool localTime, const std::string& region) = 0;
  virtual void resetHighlighting() = 0;  // the month page's highlighted life area to none
  // Opens a finished document or page with the desktop's program.
  virtual void openDocument(const std::filesystem::path& file) = 0;
  virtual void openHelpTopic(const Utf8Text& title) = 0;
};

// The natal chart of the conception calendar, as the archive window hands it over.
struct ConceptionChart {
  std::string name;  // Windows-1251, as the archive holds it
  std::string archiveId;
  std::string line;  // its archive line
};

class MonthOptionsDialog : public QDialog {
  Q_OBJECT

 public:
  // `settings` are the shell's values: the month forecast's house systems (HOUSES) and
  // options (CONT-M), the election options (ELECT), and the election calendars' orbs (XI)
  // and colours (ZR). The dialog hands its changes there and takes the values held.
  MonthOptionsDialog(MonthOptionsShell& shell, ChartSettingsValues& settings, QWidget* parent = nullptr);
  ~MonthOptionsDialog() override;

  // Prepare the dialog for a role (the callers then show it with exec()).
  void prepareCalendar(CalendarKind kind);
  void prepareMonthForecast(const std::string& ownerName);  // Windows-1251
  void prepareConception(const ConceptionChart& chart);

  // The month and year the boxes show (the month 1..12, the year 1..3000).
  void setMonth(int month, int year);

  MonthOptionsRole role() const { return role_; }
  // "Применить": checks the clock and the year, then does the role's work.
  void apply();

  // The values of the controls.
  int chosenMonth() const { return chosenMonth_; }
  int chosenYear() const { return chosenYear_; }
  bool localTime() const;
  std::string regionName() const;  // Windows-1251, trimmed; empty for none
  MonthOptions monthForecastOptions() const;
  ElectionOptions electionOptions() const;
  AspectCalendarOptions aspectCalendarOptions() const;
  std::array<std::string, 4> houseSystems() const;  // Windows-1251, as written to HOUSES
  // The minutes to add to a clock time of the chosen clock to get universal time.
  RegionCorrection regionCorrection() const;

  CalendarPump& pump() { return *pump_; }
  // The document or page last written (program-folder path), empty before the first.
  const std::filesystem::path& lastDocument() const { return lastDocument_; }

  // Controls reached by tests and the help (never by caption text).
  QComboBox* monthBox() const { return month_; }
  QComboBox* yearBox() const { return year_; }
  QComboBox* regionBox() const { return region_; }
  QCheckBox* wholeYearBox() const { return wholeYear_; }
  QRadioButton* localButton() const { return local_; }
  QRadioButton* gmtButton() const { return gmt_; }
  QPushButton* applyButton() const { return apply_; }
  QTabWidget* pages() const { return pages_; }
  QWidget* aspectPanel() const { return aspectPanel_; }
  QWidget* electionPanel() const { return electionPanel_; }
  QWidget* conceptionPanel() const { return conceptionPanel_; }
  QComboBox* houseBox(int i) const { return houses_[static_cast<std::size_t>(i)]; }
  QCheckBox* monthOptionBox(int i) const { return monthBoxes_[static_cast<std::size_t>(i)]; }
  QCheckBox* electionBox(int i) const { return electBoxes_[static_cast<std::size_t>(i)]; }
  QCheckBox* aspectBox(int i) const { return aspectBoxes_[static_cast<std::size_t>(i)]; }

  // The region list again from TR and Actual, ELECT as the settings values hold it into the
  // election boxes.
  void reloadSettings();
  // Hands the election boxes to the settings values, which write ELECT (as the dialog
  // closes, and at the program's shut-down).
  [[nodiscard]] bool writeElectionOptions() const;
  // The looks that follow the clock, the role and "весь год".
  void updateControls();

 protected:
  void keyPressEvent(QKeyEvent* event) override;

 private:
  void build();
  // The steps of build(), in order.
  void buildMonthAndYear(QVBoxLayout* left);
  void buildTimeAndRegion(QVBoxLayout* left);
  void buildCommandButtons(QVBoxLayout* left);
  void buildHousesPage();
  void buildMorePage();
  QWidget* buildAspectPanel();
  QWidget* buildElectionPanel();
  QWidget* buildConceptionPanel();
  void prepareMonthRoles(const QString& caption);
  void setYear(int year);
  void switchToGmt(const QString& message);
  bool checkClock();
  void applyMonthForecast();
  void startCalendar();
  void writeConception();
  void fromArchive();
  void recommendedHouses();
  void leaveYearBox();
  void showProblem(const std::string& cp1251Text);

  MonthOptionsShell& shell_;
  ChartSettingsValues& settings_;
  MonthOptionsRole role_ = MonthOptionsRole::AspectCalendar;
  ConceptionChart conception_;
  int chosenMonth_ = 1, chosenYear_ = 2000;
  std::filesystem::path lastDocument_;

  QComboBox* month_ = nullptr;
  QComboBox* year_ = nullptr;
  QCheckBox* wholeYear_ = nullptr;
  QRadioButton* local_ = nullptr;
  QRadioButton* gmt_ = nullptr;
  QLabel* regionLabel_ = nullptr;
  QComboBox* region_ = nullptr;
  QPushButton* regionParameters_ = nullptr;
  QPushButton* apply_ = nullptr;
  QTabWidget* pages_ = nullptr;
  QWidget* aspectPanel_ = nullptr;
  QWidget* electionPanel_ = nullptr;
  QWidget* conceptionPanel_ = nullptr;
  QLabel* conceptionName_ = nullptr;
  std::array<QComboBox*, 4> houses_{};
  std::array<QCheckBox*, 11> monthBoxes_{};  // CONT-M line order
  std::array<QCheckBox*, 8> electBoxes_{};   // ELECT line order
  std::array<QCheckBox*, 8> aspectBoxes_{};  // AspectCalendarOptions field order
  QTimer* looks_ = nullptr;
  CalendarPump* pump_ = nullptr;
};

}  // namespace vm
