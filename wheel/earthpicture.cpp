#include "wheel/earthpicture.h"

#include "chart/settingsfiles.h"
#include "core/filestamp.h"
#include "core/programfolder.h"
#include "core/textfile.h"

#include <charconv>
#include <optional>
#include <string_view>

namespace vm {
namespace {

const std::string kName = "ZEM.TXT";

// The picture straight from the file's bytes; false
// when a line is not a plain decimal integer.
bool parsePicture(std::string_view bytes, EarthPicture& picture) {
  picture.fill(0);
  size_t pos = 0;
  for (int i = 0; i < kEarthPictureSize && pos < bytes.size(); ++i) {
    size_t end = bytes.find('\n', pos);
    if (end == std::string_view::npos) end = bytes.size();
    std::string_view line = bytes.substr(pos, end - pos);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    auto [next, error] = std::from_chars(line.data(), line.data() + line.size(), picture[i]);
    if (error != std::errc() || next != line.data() + line.size()) return false;
    pos = end + 1;
  }
  return true;
}

}  // namespace

EarthPicture ReadEarthPicture() {
  // The picture is read once and again only when the file changes on disk.
  static std::optional<FileStamp> readStamp;
  static std::filesystem::path readPath;
  static EarthPicture read{};
  const std::filesystem::path path = ProgramFolder::path(kName);
  const auto stamp = FileStampOf(path);
  if (stamp && readStamp == stamp && readPath == path) return read;
  readStamp.reset();
  const BytesRead bytes = ReadFileBytesTellingWhy(path);
  if (!bytes) throw SettingsFileError("Файл «" + Utf8FromCp1251(kName) + "» " + ReadFailureWords(bytes.failure) + ".");
  EarthPicture picture;
  if (!parsePicture(bytes.bytes, picture)) {
    // Any other form goes through the settings reader, which names the line at fault.
    Lines lines = SplitLines(bytes.bytes);
    for (int i = 0; i < kEarthPictureSize; ++i) picture[i] = SettingsLine(lines, i + 1, kAnyInteger, kName);
  }
  read = picture;
  readStamp = stamp;
  readPath = path;
  return picture;
}

}  // namespace vm
