#include "app/commandcontext.h"

#include "core/cp1251.h"
#include "core/programfolder.h"

#include <system_error>

namespace vm {

void writeSettingsFile(std::string_view relative, const Lines& lines) {
  writeProgramFile(ProgramFolder::path(relative), lines);
}

bool writeSettingOfCommand(CommandContext& ctx, std::string_view relative, const Lines& lines) {
  if (writeLines(ProgramFolder::path(relative), lines)) return true;
  const std::string text = "Не удалось записать файл настроек «" + cp1251ToUtf8(relative) +
                           "» в папку программы: диск заполнен или папка закрыта для записи.\r\n"
                           "Настройка не изменена, программа работает с прежними значениями.";
  ctx.host.showMessage(text.c_str());
  return false;
}

void writeProgramFile(const std::filesystem::path& path, const Lines& lines) {
  std::error_code ec;
  if (path.has_parent_path()) std::filesystem::create_directories(path.parent_path(), ec);
  if (!writeLines(path, lines))
    throw SettingsFileError("Не удалось записать файл «" + path.string() + "».");
}

Lines readSettingsFile(std::string_view relative) {
  auto lines = readLines(ProgramFolder::path(relative));
  if (!lines) throw SettingsFileError("Файл настроек «" + cp1251ToUtf8(relative) + "» не удается прочитать.");
  return *lines;
}

}  // namespace vm
