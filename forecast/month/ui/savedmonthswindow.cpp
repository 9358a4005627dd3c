/*
 * Fills in the shared saved-files window for the months of a chart by specialising its template
 * members. Names come from the folder, are shown as readable text and turned into paths; a chosen
 * file is read into loaded_ by load(), and opened() then passes that month on.
 */
#include "forecast/month/ui/savedmonthswindow.h"

#include "ui/fixedfont.h"
#include "ui/messages.h"
#include "core/cp1251.h"
#include "forecast/month/savedmonthlist.h"

#include <QListWidget>

namespace vm {
namespace {

const SavedFilesTexts kTexts{"Прогноз на месяц", "Удалить файл из архива?     ", "Удалить файлы из архива?     ",
                             " Не удаётся удалить файл прогноза на месяц.  "};

}  // namespace

template <>
SavedMonthsWindow::SavedForecastFilesWindow(SavedMonthOpening& opening, QWidget* parent)
    : SavedFilesWindow(kTexts, parent), opening_(opening) {
  // The month names are padded: the years line up in a fixed-pitch face.
  list()->setFont(FixedPitchFont(11));
}

template <>
std::vector<std::string> SavedMonthsWindow::names() const { return ListSavedMonths(folder()); }

template <>
QString SavedMonthsWindow::shownText(const std::string& name) const { return ToQString(SavedMonthListText(name)); }

template <>
std::filesystem::path SavedMonthsWindow::pathOf(const std::string& name) const {
  return SavedMonthPath(folder(), name);
}

template <>
bool SavedMonthsWindow::load(const std::string& name) {
  SavedMonthRead read = ReadSavedMonthTellingWhy(pathOf(name));
  // Moved in on failure too, so an empty result clears any month read earlier and opened() cannot
  // hand over a stale one.
  loaded_ = std::move(read.month);
  if (loaded_) return true;
  Messages().inform(this, read.problem.toQString());
  return false;
}

template <>
void SavedMonthsWindow::opened(const std::string& name) {
  if (loaded_) opening_.savedMonthOpened(*loaded_, pathOf(name));
}

}  // namespace vm
