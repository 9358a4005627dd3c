#pragma once
// The saved months of the month forecast's chart ("Из архива..."): open one onto the month
// page, delete one or all (the score caches stay), or start a new month ("Создать").
#include "chartdata/ui/savedfileswindow.h"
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

class SavedMonthsWindow : public SavedFilesWindow {
  Q_OBJECT

 public:
  SavedMonthsWindow(SavedMonthOpening& opening, QWidget* parent = nullptr);

 protected:
  std::vector<std::string> names() const override;
  QString shownText(const std::string& name) const override;
  std::filesystem::path pathOf(const std::string& name) const override;
  bool load(const std::string& name) override;
  void opened(const std::string& name) override;

 private:
  SavedMonthOpening& opening_;
  std::optional<SavedMonth> loaded_;
};

}  // namespace vm
