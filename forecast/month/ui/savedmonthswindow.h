#pragma once
// The saved months of the month forecast's chart ("Из архива..."): open one onto the month
// page, delete one or all (the score caches stay), or start a new month ("Создать").
#include "forecast/longterm/ui/savedforecastfileswindow.h"
#include "forecast/month/savedmonth.h"

#include <optional>

namespace vm {

// What opening a saved month asks of the month forecast.
class SavedMonthOpening {
 public:
  virtual ~SavedMonthOpening() = default;
  // A month read from its file, the window already closed.
  virtual void savedMonthOpened(const SavedMonth& month, const std::filesystem::path& file) = 0;
};

// The saved months of the chart, the one being opened read from its file.
using SavedMonthsWindow = SavedForecastFilesWindow<SavedMonthOpening, std::optional<SavedMonth>>;

}  // namespace vm
