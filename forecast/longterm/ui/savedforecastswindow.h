#pragma once
// The forecasts saved for one chart under LONG: open one back into the work files,
// delete one or all, or start a new forecast.
#include "forecast/longterm/longtermfiles.h"
#include "forecast/longterm/ui/savedforecastfileswindow.h"

#include <string>

namespace vm {

// What opening a saved forecast asks of the long-term forecast.
class SavedForecastOpening {
 public:
  virtual ~SavedForecastOpening() = default;
  // A saved forecast was copied into DOLP, PRED and POSLE (item: the file name, Windows-1251).
  virtual void savedForecastOpened(const std::string& item, const SavedForecast& saved) = 0;
};

// The forecasts saved for one chart, the one being opened restored from its file.
using SavedLongTermForecastsWindow = SavedForecastFilesWindow<SavedForecastOpening, SavedForecast>;

}  // namespace vm
