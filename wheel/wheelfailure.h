#pragma once
// What happens when drawing the wheel fails: the chart's id goes to OPEN and the program
// starts anew to reopen it. A chart that keeps failing must not restart the program over
// and over, so a restart is made at most once for the same chart within a minute; after
// that the failure is shown instead.
#include <string>

namespace vm {

// The last restart made after a wheel failure, kept in the program folder so that the
// new instance knows about it.
struct WheelRestartRecord {
  std::string archiveId;
  long long secondsSinceEpoch = 0;
  bool valid = false;
};

enum class WheelFailureAction { Restart,
                                ShowFailure };

inline constexpr long long kWheelRestartQuietSeconds = 60;

// Restart unless the last restart was for the same chart less than a minute ago (a clock
// that went backwards counts as recent).
WheelFailureAction DecideWheelFailureAction(const WheelRestartRecord& last,
                                            const std::string& archiveId, long long now);

[[nodiscard]] WheelRestartRecord ReadWheelRestartRecord();  // "RESTART"
[[nodiscard]] bool WriteWheelRestartRecord(const WheelRestartRecord& record);

// The main window: starts the program file again and closes itself, or shows the failure.
class WheelFailureHost {
 public:
  virtual ~WheelFailureHost() = default;
  virtual void restartProgram() = 0;
  virtual void showWheelFailure(const std::string& reason) = 0;
};

// Writes OPEN and the restart record and asks the host to restart, or asks it to show the
// failure. Without a host nothing is shown.
WheelFailureAction HandleWheelDrawingFailure(WheelFailureHost* host, const std::string& archiveId,
                                             const std::string& reason, long long now);

}  // namespace vm
