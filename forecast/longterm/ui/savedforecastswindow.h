#pragma once
// The forecasts saved for one chart under LONG: open one back into the work files,
// delete one or all, or start a new forecast.
#include "chartdata/ui/savedfileswindow.h"
#include "forecast/longterm/longtermfiles.h"

#include <functional>
#include <string>

namespace vm {

class SavedLongTermForecastsWindow : public SavedFilesWindow {
  Q_OBJECT

 public:
  explicit SavedLongTermForecastsWindow(QWidget* parent = nullptr);

  // Called after a saved forecast was copied into DOLP, PRED and POSLE (item: the file
  // name, Windows-1251).
  std::function<void(const std::string& item, const SavedForecast& saved)> onOpened;

 protected:
  std::vector<std::string> names() const override;
  QString shownText(const std::string& name) const override;
  std::filesystem::path pathOf(const std::string& name) const override;
  bool load(const std::string& name) override;
  void opened(const std::string& name) override;

 private:
  SavedForecast restored_;
};

}  // namespace vm
