#pragma once
// The forecasts saved for one chart under LONG: open one back into the work files,
// delete one or all, or start a new forecast.
#include "chartdata/ui/savedfileswindow.h"
#include "forecast/longterm/longtermfiles.h"

#include <string>

namespace vm {

// What opening a saved forecast asks of the long-term forecast.
class SavedForecastOpening {
 public:
  virtual ~SavedForecastOpening() = default;
  // A saved forecast was copied into DOLP, PRED and POSLE (item: the file name, Windows-1251).
  virtual void savedForecastOpened(const std::string& item, const SavedForecast& saved) = 0;
};

class SavedLongTermForecastsWindow : public SavedFilesWindow {
  Q_OBJECT

 public:
  SavedLongTermForecastsWindow(SavedForecastOpening& opening, QWidget* parent = nullptr);

 protected:
  std::vector<std::string> names() const override;
  QString shownText(const std::string& name) const override;
  std::filesystem::path pathOf(const std::string& name) const override;
  bool load(const std::string& name) override;
  void opened(const std::string& name) override;

 private:
  SavedForecastOpening& opening_;
  SavedForecast restored_;
};

}  // namespace vm
