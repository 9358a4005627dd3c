/*
 * Fills in the saved-files window for the forecasts of one chart. The names come from the chart's
 * folder, and pathOf turns a name into the file that load restores into loaded_. opened then hands
 * that same loaded_ to the owner, so it relies on a load that has just succeeded.
 */
#include "forecast/longterm/ui/savedforecastswindow.h"

#include "ui/messages.h"
#include "core/cp1251.h"

namespace vm {
namespace {

// The first six characters of a name (year and month) only sort the list.
constexpr size_t kSortKeyLength = 6;

const SavedFilesTexts kTexts{"Долгосрочный астрологический прогноз", "Удалить файл из архива?   ",
                             "Удалить файлы из архива?    ", " Не удаётся удалить файл прогноза.  "};

}  // namespace

template <>
SavedLongTermForecastsWindow::SavedForecastFilesWindow(SavedForecastOpening& opening, QWidget* parent)
    : SavedFilesWindow(kTexts, parent), opening_(opening) {}

template <>
std::vector<std::string> SavedLongTermForecastsWindow::names() const { return ListSavedForecasts(folder()); }

template <>
QString SavedLongTermForecastsWindow::shownText(const std::string& name) const {
  // A name such as 202401abc is shown as abc; one of six characters or fewer is shown whole, since
  // cutting it would leave an empty line.
  return ToQString(name.size() > kSortKeyLength ? name.substr(kSortKeyLength) : name).trimmed();
}

template <>
std::filesystem::path SavedLongTermForecastsWindow::pathOf(const std::string& name) const {
  return SavedForecastPath(folder(), name);
}

template <>
bool SavedLongTermForecastsWindow::load(const std::string& name) {
  if (RestoreSavedForecast(pathOf(name), &loaded_)) return true;
  Messages().inform(this, BoxText(" Файл прогноза повреждён или не читается.  \r\n"
                                  " Рабочие файлы прогноза оставлены без изменений.  "));
  return false;
}

template <>
void SavedLongTermForecastsWindow::opened(const std::string& name) {
  opening_.savedForecastOpened(name, loaded_);
}

}  // namespace vm
