#include "app/mainsettings.h"

#include "core/fields.h"
#include "core/programfolder.h"
#include "core/fileops.h"
#include "core/readordefaults.h"

#include <algorithm>
#include <system_error>

namespace vm {
namespace fs = std::filesystem;

namespace {

std::string flag(bool on) { return on ? "1" : "0"; }

// The main window's settings files are written best effort: a file that could not be
// written keeps its old content or is made again from the defaults at the next start.
void writeSettingsBestEffort(const fs::path& path, const Lines& lines) {
  (void)WriteLines(path, lines);
}

}  // namespace

long SettingsValue(const Lines& lines, size_t index) {
  return index < lines.size() ? ParseSettingsInteger(lines[index]).value_or(0) : 0;
}

WindowPlacement PlacementOnScreen(WindowPlacement p, int screenWidth, int screenHeight) {
  constexpr int kSmallest = 200;
  const int w = std::max(screenWidth, kSmallest), h = std::max(screenHeight, kSmallest);
  p.width = std::clamp(p.width, kSmallest, w);
  p.height = std::clamp(p.height, kSmallest, h);
  p.left = std::clamp(p.left, 0, w - p.width);
  p.top = std::clamp(p.top, 0, h - p.height);
  if (p.state < kWindowMinimised || p.state > kWindowMaximised) p.state = kWindowNormal;
  return p;
}

Lines DefaultWindowFile(int screenWidth, int screenHeight) {
  return {std::to_string(screenWidth), "1", "0", std::to_string(screenHeight - 28), "994", "1"};
}

Lines WindowFileAtClose(int screenWidth, int screenHeight, bool normalState,
                        const WindowPlacement& current, int chartPictureWidth) {
  if (normalState)
    return {std::to_string(screenWidth), std::to_string(current.left), std::to_string(current.top),
            std::to_string(current.height), std::to_string(current.width), "1"};
  return {std::to_string(screenWidth), "0", "0", std::to_string(screenHeight - 28),
          std::to_string(chartPictureWidth + 40), "2"};
}

Lines DefaultDesignFile() {
  return {"16777215", "16777215", "16777215", "16777215", "15335423", "9867735", "10132122",
          "15381874", "14261391", "43", "49", "50", "45", "2"};
}

bool WindowFileWhole(const Lines& lines) {
  return lines.size() >= 6 && std::all_of(lines.begin(), lines.begin() + 6, [](const std::string& line) {
           return ParseSettingsInteger(line).has_value();
         });
}

MainWindowSettings ReadOrCreateMainWindowSettings(const fs::path& folder, int screenWidth,
                                                  int screenHeight) {
  MainWindowSettings s;

  const fs::path check = ProgramFolder::resolveUnder(folder, "CHECK");
  // A file that stands there but cannot be read gives the defaults and is never written
  // over with them: only a missing one is made.
  if (const LinesRead lines = ReadLinesReportingUnreadable(check)) {
    s.aspectTableInPicture = SettingsValue(lines.lines, 0) == 1;
    s.blackAndWhite = SettingsValue(lines.lines, 1) == 1;
  } else {
    if (lines.failure == ReadFailure::Missing && NothingAt(check)) writeSettingsBestEffort(check, {"1", "0"});
  }

  const fs::path window = ProgramFolder::resolveUnder(folder, "WINDOW");
  if (NothingAt(window)) writeSettingsBestEffort(window, DefaultWindowFile(screenWidth, screenHeight));
  const LinesRead windowRead = ReadLinesReportingUnreadable(window);
  Lines w = windowRead.lines;
  // A file of another screen, or one that is not six whole numbers, gives the defaults; one
  // that cannot be read is left as it stands.
  if (!WindowFileWhole(w) || SettingsValue(w, 0) != screenWidth) {
    w = DefaultWindowFile(screenWidth, screenHeight);
    if (windowRead) writeSettingsBestEffort(window, w);
  }
  // A stored size never exceeds the screen (a damaged file could ask for a window of
  // thousands of millions of pixels).
  s.placement = PlacementOnScreen({static_cast<int>(SettingsValue(w, 1)), static_cast<int>(SettingsValue(w, 2)),
                                   static_cast<int>(SettingsValue(w, 3)), static_cast<int>(SettingsValue(w, 4)),
                                   static_cast<int>(SettingsValue(w, 5))},
                                  screenWidth, screenHeight);

  const fs::path ani = ProgramFolder::resolveUnder(folder, "ANI");
  if (NothingAt(ani)) writeSettingsBestEffort(ani, {"1"});
  const fs::path anim = ProgramFolder::resolveUnder(folder, "ANIM");
  if (FileExists(anim)) {
    std::error_code ec;
    fs::remove(ani, ec);
    fs::rename(anim, ani, ec);
  }
  s.chartAnalysis = SettingsValue(ReadLinesOrDefaults(ani), 0) == 1;

  const fs::path design = ProgramFolder::resolveUnder(folder, "Design");
  if (NothingAt(design)) writeSettingsBestEffort(design, DefaultDesignFile());
  return s;
}

std::vector<std::string> WriteMainWindowSettings(const fs::path& folder, const MainWindowSettings& s,
                                                 const Lines& windowFile) {
  const std::pair<const char*, Lines> files[] = {{"CHECK", {flag(s.aspectTableInPicture), flag(s.blackAndWhite)}},
                                                 {"WINDOW", windowFile},
                                                 {"ANI", {flag(s.chartAnalysis)}}};
  std::vector<std::string> unsaved;
  for (const auto& [name, lines] : files)
    if (!WriteLines(ProgramFolder::resolveUnder(folder, name), lines)) unsaved.emplace_back(name);
  return unsaved;
}

}  // namespace vm
