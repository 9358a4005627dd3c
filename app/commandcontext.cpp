#include "app/commandcontext.h"

#include "core/cp1251.h"
#include "core/programfolder.h"

#include <system_error>

namespace vm {

void WriteSettingsFile(std::string_view relative, const Lines& lines) {
  WriteProgramFile(ProgramFolder::path(relative), lines);
}

bool WriteSettingOfCommand(CommandContext& ctx, std::string_view relative, const Lines& lines) {
  if (WriteLines(ProgramFolder::path(relative), lines)) return true;
  ctx.host.showMessage("Не удалось записать файл настроек «" + Utf8FromCp1251(relative) +
                       "» в папку программы: диск заполнен или папка закрыта для записи.\r\n"
                       "Настройка не изменена, программа работает с прежними значениями.");
  return false;
}

void WriteProgramFile(const std::filesystem::path& path, const Lines& lines) {
  std::error_code ec;
  if (path.has_parent_path()) std::filesystem::create_directories(path.parent_path(), ec);
  if (!WriteLines(path, lines))
    throw SettingsFileError("Не удалось записать файл «" + Utf8Text(path.string()) + "».");
}

Lines ReadSettingsFile(std::string_view relative) {
  auto lines = ReadLines(ProgramFolder::path(relative));
  if (!lines) throw SettingsFileError("Файл настроек «" + Utf8FromCp1251(relative) + "» не удается прочитать.");
  return *lines;
}

}  // namespace vm
