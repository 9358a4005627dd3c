#pragma once
// The windows of chart data and places as the main window opens them: the birth-data
// window, the archive window, the place chooser and the atlas window, with the links
// through which they reach the chart engine and the main window.
#include <memory>

class QWidget;

namespace vm {

class ArchiveWindow;
class AtlasWindow;
class BirthDataWindow;
class ChartDataLinks;
class PlaceChooserWindow;

class ChartDataWindows {
 public:
  explicit ChartDataWindows(QWidget* mainWindow);
  ~ChartDataWindows();

  // "Новый..." of "Радикс".
  void newRadixChart();
  // "Изменить..." of "Радикс", "Хорар" ('H') and "Поиск" ('D').
  void editCurrentChart(char presetKind = '0');
  // "Новый..." of "Хорар", "Поиск", "Элекция" and the save-as commands of "Актуал"
  // (kind 'H', 'D', 'I'; 'E' for "Сохранить как гороскоп события...").
  void newChartOfKind(char kind, bool presentTime, bool saveTicked);
  // The commands that open the archive window: family letter, list kind, CallerMode.
  void openArchive(char familyLetter, char listKind, int callerMode, bool clearChoice);
  // "Координаты..." (the live chart) and "Новые координаты..." / "Релокация...".
  void openAtlasWindow(bool livePlace);
  // The place chooser with a caption and a question, for CallerMode as set.
  void openPlaceChooser(int callerMode, const char* utf8Caption, const char* utf8Question);

  BirthDataWindow& birthData() { return *birthData_; }
  ArchiveWindow& archive() { return *archive_; }
  PlaceChooserWindow& placeChooser() { return *placeChooser_; }
  AtlasWindow& atlas() { return *atlas_; }

 private:
  QWidget* main_;
  std::unique_ptr<ChartDataLinks> links_;
  BirthDataWindow* birthData_ = nullptr;
  ArchiveWindow* archive_ = nullptr;
  PlaceChooserWindow* placeChooser_ = nullptr;
  AtlasWindow* atlas_ = nullptr;
};

}  // namespace vm
