#pragma once
// Settings files written as they come, for the tests of the chart-data folder, which holds
// no settings values of its own.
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

}  // namespace vm::testsupport
