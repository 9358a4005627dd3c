#pragma once
// The one reader of the settings and work files whose absence the program answers with its
// defaults (a first start, a run not made yet). A file that stands there but cannot be read
// (no access, a read error, a folder in its place) reads as absent too, but never in
// silence: it leaves a notice for the user, once until it reads again, which the shell
// shows after the command or timer tick that read it.
#include "core/textfile.h"
#include "core/utf8text.h"

#include <filesystem>
#include <string>
#include <vector>

namespace vm {

// The lines of the file; none when it is missing or cannot be read.
[[nodiscard]] Lines ReadLinesOrDefaults(const std::filesystem::path& path);
// The same with the reason, for a reader that takes another source in place of a file
// that gave nothing (its reserve copy).
[[nodiscard]] LinesRead ReadLinesReportingUnreadable(const std::filesystem::path& path);
// The notices (UTF-8) left since the last call, oldest first.
std::vector<Utf8Text> TakeUnreadableFileNotices();
// The notice of a file that cannot be read, naming it by its path in the program folder
// (UTF-8): «Файл «DOLUT/ALL» есть, но прочитать его не удается …».
Utf8Text UnreadableFileNotice(const std::filesystem::path& path);

}  // namespace vm
