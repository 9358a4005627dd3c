#pragma once
// The window of the files a forecast saves for one chart (the long-term forecasts under
// LONG, the months of the month forecast). The list and its buttons are SavedFilesWindow's;
// each forecast's source defines the constructor and the five members for its own files
// (which the list holds, what a line shows, where a file is, how it is read into Loaded,
// whom it is handed to); the template itself defines none.
#include "chartdata/ui/savedfileswindow.h"

namespace vm {

template <class Opening, class Loaded>
class SavedForecastFilesWindow : public SavedFilesWindow {
 public:
  SavedForecastFilesWindow(Opening& opening, QWidget* parent = nullptr);

 protected:
  std::vector<std::string> names() const override;
  QString shownText(const std::string& name) const override;
  std::filesystem::path pathOf(const std::string& name) const override;
  bool load(const std::string& name) override;
  void opened(const std::string& name) override;

 private:
  Opening& opening_;
  Loaded loaded_{};  // the file being opened, read by load
};

}  // namespace vm
