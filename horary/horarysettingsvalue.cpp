/*
 * Serves the HORSET options from the shell's settings lines, parsed over the last good options so
 * that a damaged line keeps its earlier box, and silences a problem when the lines are the same as
 * at the previous call.
 */
#include "horary/horarysettingsvalue.h"

#include "chart/settingsloaders.h"
#include "chart/settingsvalues.h"

namespace vm::horary {

HorarySettingsReading HorarySettingsValue::current() {
  std::optional<Lines> lines;
  Utf8Text mended;
  try {
    lines = settings_->settingsLines("HORSET");
    for (const Utf8Text& notice : TakeSettingsNotices()) {
      if (!mended.empty()) mended += "\n";
      mended += notice;
    }
  } catch (const SettingsFileError&) {
    // Damaged without a usable reserve copy: the lines as they stand.
    if (const LinesRead& read = settings_->optionLines("HORSET")) lines = read.lines;
  }
  HorarySettingsReading r = ReadHorarySettings(lines.value_or(Lines{}), lastGood_);
  r.read = lines.has_value();
  // Compared before the move below replaces the earlier lines. A mending notice is still given
  // when the problem is silenced.
  const bool sameVersion = lastLines_ == lines;
  lastLines_ = std::move(lines);
  lastGood_ = r.options;
  if (sameVersion) r.problem = {};
  if (!mended.empty()) r.problem = mended;
  return r;
}

bool HorarySettingsValue::change(const HoraryOptions& options) {
  return settings_->changeSettingsLines("HORSET", HorarySettingsLines(options));
}

}  // namespace vm::horary
