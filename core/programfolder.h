#pragma once
// The program folder and the paths inside it. Paths are written as the system writes
// them, relative, in Windows-1251 with '\' between folders ("TEXTS\RADIX.TXT"); the
// resolver turns them into real paths, matching each component case-insensitively
// against what exists, and names what does not exist yet with the spelling given.
#include <filesystem>
#include <string>
#include <string_view>

namespace vm {

class ProgramFolder {
 public:
  // The folder every relative path is resolved in; the current directory at start.
  static const std::filesystem::path& root();
  static void setRoot(const std::filesystem::path& folder);

  // The real path of a relative system path under the program folder.
  static std::filesystem::path path(std::string_view relative);
  // The same under another base folder.
  static std::filesystem::path resolveUnder(const std::filesystem::path& base,
                                            std::string_view relative);
  static bool exists(std::string_view relative);
};

// A name typed by the user or read from outside, made safe as one path component:
// separators, "..", control characters and characters that file systems refuse become '_'.
std::string SafePathComponent(std::string_view name);
// A relative system path as the user is shown it: '/' between folders, as the system's own
// dialogs and the disk write it ("Радикс/Петров Алексей.rtf").
std::string ShownPath(std::string_view relative);
// The name a document or picture is saved under, the one rule for every saved file: its
// stem without the blanks at its end, "." and the extension, made safe as one path
// component ("Петров Алексей" and "rtf" give "Петров Алексей.rtf").
std::string SavedFileName(std::string_view stem, std::string_view extension);
// The stem of a saved file about two charts, wherever it is saved from: "A - B".
std::string PairFileStem(std::string_view first, std::string_view second);
// A name of the system's text (Windows-1251) as the disk spells it: file names on disk are UTF-8.
std::filesystem::path PathFromCp1251(std::string_view cp1251);

}  // namespace vm
