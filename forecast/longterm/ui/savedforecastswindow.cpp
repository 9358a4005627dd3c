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

SavedLongTermForecastsWindow::SavedLongTermForecastsWindow(SavedForecastOpening& opening, QWidget* parent)
    : SavedFilesWindow(kTexts, parent), opening_(opening) {}

std::vector<std::string> SavedLongTermForecastsWindow::names() const { return ListSavedForecasts(folder()); }

QString SavedLongTermForecastsWindow::shownText(const std::string& name) const {
  return toQString(name.size() > kSortKeyLength ? name.substr(kSortKeyLength) : name).trimmed();
}

std::filesystem::path SavedLongTermForecastsWindow::pathOf(const std::string& name) const {
  return SavedForecastPath(folder(), name);
}

bool SavedLongTermForecastsWindow::load(const std::string& name) {
  if (RestoreSavedForecast(pathOf(name), &restored_)) return true;
  messages().inform(this, boxText(" Файл прогноза повреждён или не читается.  \r\n"
                                  " Рабочие файлы прогноза оставлены без изменений.  "));
  return false;
}

void SavedLongTermForecastsWindow::opened(const std::string& name) {
  opening_.savedForecastOpened(name, restored_);
}

}  // namespace vm
