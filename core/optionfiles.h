#pragma once
// The option files of the dialogs that start a run (the forecasts' house systems HOUSES and
// their options CONT-M, CONT-D, CONT-L; the comparisons' house systems HOUSES-S; the
// election options ELECT; the horary options HORSET): their lines as their one owner holds
// them (the shell's settings values). A dialog hands its new lines here, which writes the
// file; the dialog shown again and the run it starts take the lines held, and neither reads
// the file back.
#include "core/textfile.h"

#include <string>

namespace vm {

class OptionFiles {
 public:
  virtual ~OptionFiles() = default;
  // The file's lines as they stand, or why there are none (a file that stands there but
  // cannot be read leaves a notice for the user, as ReadLinesReportingUnreadable does). Read
  // again only when the file changed on disk.
  virtual const LinesRead& optionLines(const std::string& name) = 0;
  // New lines from a dialog: written and kept as written. False when the file could not be
  // written: the lines are still held, until the file changes on disk.
  [[nodiscard]] virtual bool changeOptionLines(const std::string& name, const Lines& lines) = 0;
};

// The files read at each use and written at each change: for the tools that run a forecast
// without the shell.
class FolderOptionFiles : public OptionFiles {
 public:
  const LinesRead& optionLines(const std::string& name) override;
  bool changeOptionLines(const std::string& name, const Lines& lines) override;

 private:
  LinesRead read_;  // the last read
};

}  // namespace vm
