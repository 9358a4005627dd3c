#pragma once
// The forecasts saved for one chart under LONG: open one back into the work files,
// delete one or all, or start a new forecast.
#include <QDialog>
#include <filesystem>
#include <functional>
#include <string>

class QListWidget;
class QPushButton;

namespace vm {

struct SavedForecast;

class SavedLongTermForecastsWindow : public QDialog {
  Q_OBJECT

 public:
  explicit SavedLongTermForecastsWindow(QWidget* parent = nullptr);

  // Called after a saved forecast was copied into DOLP, PRED and POSLE (item: the file
  // name, Windows-1251).
  std::function<void(const std::string& item, const SavedForecast& saved)> onOpened;
  std::function<void()> onCreate;  // "Создать"

  // Shows the chart's folder (caption UTF-8).
  void showFolder(const QString& caption, const std::filesystem::path& folder);
  void refill();
  QListWidget* list() const { return list_; }

  void openSelected();
  void deleteSelected();
  void deleteAll();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  QListWidget* list_;
  std::filesystem::path folder_;
};

}  // namespace vm
