#include "app/commandcontext.h"

#include "core/programfolder.h"

#include <system_error>

namespace vm {

void writeSettingsFile(std::string_view relative, const Lines& lines) {
  writeProgramFile(ProgramFolder::path(relative), lines);
}

void writeProgramFile(const std::filesystem::path& path, const Lines& lines) {
  std::error_code ec;
  if (path.has_parent_path()) std::filesystem::create_directories(path.parent_path(), ec);
  if (!writeLines(path, lines))
    throw SettingsFileError("Cannot write the file " + path.string());
}

Lines readSettingsFile(std::string_view relative) {
  auto lines = readLines(ProgramFolder::path(relative));
  if (!lines) throw SettingsFileError("Cannot read the settings file " + std::string(relative));
  return *lines;
}

}  // namespace vm
