#include "core/readordefaults.h"

#include "core/programfolder.h"

#include <mutex>
#include <set>

namespace vm {
namespace {

// The notices not yet taken and the files already reported, guarded together: the update
// job reads files on a worker thread.
struct UnreadableFiles {
  std::mutex lock;
  std::vector<Utf8Text> notices;
  std::set<std::filesystem::path> reported;
};

UnreadableFiles& unreadableFiles() {
  static UnreadableFiles files;
  return files;
}

// The path as the user finds it: below the program folder when it lies there.
std::string shownPath(const std::filesystem::path& path) {
  const std::filesystem::path inside = path.lexically_normal().lexically_relative(ProgramFolder::root().lexically_normal());
  const bool below = !inside.empty() && *inside.begin() != "..";
  const std::u8string text = (below ? inside : path).generic_u8string();
  return std::string(text.begin(), text.end());
}

}  // namespace

Utf8Text UnreadableFileNotice(const std::filesystem::path& path) {
  return "Файл «" + Utf8Text(shownPath(path)) +
         "» есть, но прочитать его не удается (нет доступа к нему или ошибка чтения). Программа "
         "работает так, как если бы этого файла не было: со значениями по умолчанию.";
}

LinesRead ReadLinesReportingUnreadable(const std::filesystem::path& path) {
  LinesRead read = ReadLinesTellingWhy(path);
  UnreadableFiles& files = unreadableFiles();
  const std::lock_guard guard(files.lock);
  if (read.failure != ReadFailure::Unreadable) files.reported.erase(path);
  else if (files.reported.insert(path).second) files.notices.push_back(UnreadableFileNotice(path));
  return read;
}

Lines ReadLinesOrDefaults(const std::filesystem::path& path) { return ReadLinesReportingUnreadable(path).lines; }

std::vector<Utf8Text> TakeUnreadableFileNotices() {
  UnreadableFiles& files = unreadableFiles();
  const std::lock_guard guard(files.lock);
  std::vector<Utf8Text> taken;
  taken.swap(files.notices);
  return taken;
}

}  // namespace vm
