/*
 * Chooses between restarting the program and showing the failure when the wheel cannot be drawn.
 * The memory between two runs is a two-line RESTART file: the chart's id, then the time in
 * seconds. The handler must read and judge the old record before writing the new one, or it would
 * find its own restart there.
 */
#include "wheel/wheelfailure.h"

#include "core/programfolder.h"
#include "core/textfile.h"

namespace vm {

WheelFailureAction DecideWheelFailureAction(const WheelRestartRecord& last,
                                            const std::string& archiveId, long long now) {
  if (!last.valid || last.archiveId != archiveId) return WheelFailureAction::Restart;
  const long long since = now - last.secondsSinceEpoch;
  // With a last restart at 1000, a failure at 1059 is shown and one at 1060 restarts; 990 gives
  // -10 and is shown.
  if (since >= 0 && since >= kWheelRestartQuietSeconds) return WheelFailureAction::Restart;
  return WheelFailureAction::ShowFailure;
}

WheelRestartRecord ReadWheelRestartRecord() {
  WheelRestartRecord record;
  auto lines = ReadLines(ProgramFolder::path("RESTART"));
  if (!lines || lines->size() < 2) return record;
  record.archiveId = (*lines)[0];
  try {
    // stoll throws on text without a leading number or out of range; valid is then still false.
    record.secondsSinceEpoch = std::stoll((*lines)[1]);
  } catch (...) {
    return record;
  }
  record.valid = true;
  return record;
}

bool WriteWheelRestartRecord(const WheelRestartRecord& record) {
  return WriteLines(ProgramFolder::path("RESTART"),
                    {record.archiveId, std::to_string(record.secondsSinceEpoch)});
}

WheelFailureAction HandleWheelDrawingFailure(WheelFailureHost* host, const std::string& archiveId,
                                             const std::string& reason, long long now) {
  const WheelFailureAction action = DecideWheelFailureAction(ReadWheelRestartRecord(), archiveId, now);
  if (action == WheelFailureAction::Restart) {
    // Best effort: without these files the restarted program opens the live chart and
    // a second failure of the same chart restarts once more.
    (void)WriteLines(ProgramFolder::path("OPEN"), {archiveId});
    (void)WriteWheelRestartRecord({archiveId, now, true});
    if (host) host->restartProgram();
  } else if (host) {
    host->showWheelFailure(reason);
  }
  return action;
}

}  // namespace vm
