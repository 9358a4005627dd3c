#pragma once
// Settings files written as they come, for the tests of the chart-data folder, which holds
// no settings values of its own, and Actual likewise.
#include "chartdata/actualplacevalue.h"
#include "chartdata/settingsexchange.h"
#include "core/programfolder.h"
#include "core/textfile.h"

#include <string>

namespace vm::testsupport {

struct PlainSettingsFiles : SettingsFileWriter {
  bool writeSettingsFile(const std::string& name, const std::string& bytes) override {
    return WriteFileAtomic(ProgramFolder::path(name), bytes);
  }
};

// Actual read and written at each use.
struct PlainActualPlace : ActualPlaceValue {
  const ActualFile& actualFile() override { return read = ReadActualFile(); }
  bool changeActualPlace(const ActualPlace& place, const Lines&) override { return WriteActual(place); }
  ActualFile read;  // the last read
};

}  // namespace vm::testsupport
