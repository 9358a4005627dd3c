#include "core/optionfiles.h"

#include "core/programfolder.h"
#include "core/readordefaults.h"

namespace vm {

const LinesRead& FolderOptionFiles::optionLines(const std::string& name) {
  return read_ = ReadLinesReportingUnreadable(ProgramFolder::path(name));
}

bool FolderOptionFiles::changeOptionLines(const std::string& name, const Lines& lines) {
  return WriteLines(ProgramFolder::path(name), lines);
}

}  // namespace vm
