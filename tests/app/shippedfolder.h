#pragma once
// A program folder for the tests that run the main window: the shipped settings files and a
// mode state past the first tick's start-up steps.
#include "app/modestate.h"
#include "core/programfolder.h"

#include <QTemporaryDir>
#include <filesystem>

namespace vm::testsupport {

// Makes dir the program folder, copies the shipped settings files into it (which the chart
// computation of a command reads; the atlas is left out) and marks the start-up steps of the
// first tick done in `mode` (a fresh mode state the test holds in a scope).
inline void PrepareShippedFolderPastStartup(const QTemporaryDir& dir, ModeState& mode) {
  ProgramFolder::setRoot(dir.path().toStdString());
  const std::filesystem::path shipped = std::filesystem::path(VELMORA_SOURCE_DIR) / "data";
  for (const auto& entry : std::filesystem::directory_iterator(shipped))
    if (entry.is_regular_file() && entry.path().filename() != "cities.dat")
      std::filesystem::copy_file(entry.path(), ProgramFolder::root() / entry.path().filename());
  mode.flags.startupOnce.firstTickDone = true;
  mode.flags.startupOnce.windowStateApplied = true;
  mode.flags.startupOnce.dpiWarningShown = true;
}

}  // namespace vm::testsupport
