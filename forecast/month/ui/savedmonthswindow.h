#pragma once
// The saved months of the month forecast's chart ("Из архива..."): open one onto the month
// page, delete one or all (the score caches stay), or start a new month ("Создать").
#include "chartdata/ui/savedfileswindow.h"
#include "forecast/month/savedmonth.h"

#include <functional>
#include <optional>

namespace vm {

class SavedMonthsWindow : public SavedFilesWindow {
  Q_OBJECT

 public:
  explicit SavedMonthsWindow(QWidget* parent = nullptr);

  // A month read from its file, the window already closed.
  std::function<void(const SavedMonth& month, const std::filesystem::path& file)> onOpened;

 protected:
  std::vector<std::string> names() const override;
  QString shownText(const std::string& name) const override;
  std::filesystem::path pathOf(const std::string& name) const override;
  bool load(const std::string& name) override;
  void opened(const std::string& name) override;

 private:
  std::optional<SavedMonth> loaded_;
};

}  // namespace vm
