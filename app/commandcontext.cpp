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
  ReportSettingNotWritten(ctx, relative);
  return false;
}

void ReportSettingNotWritten(CommandContext& ctx, std::string_view relative) {
  ctx.host.showMessage("Не удалось записать файл настроек «" + Utf8FromCp1251(relative) +
                       "» в папку программы: диск заполнен или папка закрыта для записи.\r\n"
                       "Настройка не изменена, программа работает с прежними значениями.");
}

void WriteProgramFile(const std::filesystem::path& path, const Lines& lines) {
  std::error_code ec;
  if (path.has_parent_path()) std::filesystem::create_directories(path.parent_path(), ec);
  if (!WriteLines(path, lines))
    throw SettingsFileError("Не удалось записать файл «" + Utf8Text(path.string()) + "».");
}

}  // namespace vm
