#pragma once
// HORSET, the horary judgement's check boxes, as the shell holds them: the judgement of the
// question windows, the election analysis of the time dynamics and the settings window take
// the options from here, and the settings window hands its change here, which writes the
// file. The lines are the shell's settings values' (read again only when the file changed
// on disk); what this keeps is what a damaged line falls back to and which version of the
// file was last named to the user.
#include "horary/horarysettingsfiles.h"

#include <optional>

namespace vm {
class ChartSettingsValues;
}  // namespace vm

namespace vm::horary {

class HorarySettingsValue {
 public:
  explicit HorarySettingsValue(ChartSettingsValues& settings) : settings_(&settings) {}

  // The options as they stand: a missing, damaged or short file is mended from its reserve
  // copy in RESERVE (the problem then says so); without a usable copy the file is taken as
  // it stands, a damaged line keeping its last good value, and without a file every box is
  // clear (`read` false). A problem is given once for each version of the file.
  HorarySettingsReading current();
  // The settings window's options: written to HORSET and kept as written. False when the
  // file could not be written.
  [[nodiscard]] bool change(const HoraryOptions& options);

 private:
  ChartSettingsValues* settings_;
  HoraryOptions lastGood_;
  std::optional<Lines> lastLines_;  // the lines the last problem was given for
};

}  // namespace vm::horary
