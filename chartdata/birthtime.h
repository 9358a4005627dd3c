#pragma once
// Conversion of the clock time of birth data into universal time, for the three time
// kinds of the birth-data window: "местное" (local time by the region's rules), "GMT" and
// "LMST" (local mean solar time of the place's longitude).
#include "core/civildatetime.h"
#include <string>
#include <string_view>

namespace vm {

enum class BirthTimeKind { Local,
                           Universal,
                           LocalMeanSolar };

enum class BirthTimeState {
  Valid,
  Invalid,       // the clock time lies in the skipped hour, or the day is past the month's end
  Ambiguous,     // the clock time lies in the repeated hour; the choice decided the reading
  Undetermined,  // no region file and a date from 18 November 1883 on: no universal time
};

struct BirthTimeInput {
  CivilDateTime typed;    // the date and time as typed
  std::string atlasLine;  // the chosen place
  // The repeated-hour choice: read a clock time of the repeated hour on the standard
  // clock (the later instant); unset reads it on the daylight clock.
  bool repeatedHourOnStandardClock = false;
};

struct BirthTimeResult {
  BirthTimeState state = BirthTimeState::Valid;
  bool dayBeyondMonth = false;  // the typed day was cut to the month's length
  bool regionFile = false;      // the place's region file exists
  // The place's region file does not read (1-based line, -1 unreadable): the time is
  // undetermined rather than taken at offset 0.
  int damagedRegionLine = 0;
  bool localMeanTime = false;  // converted by local mean time
  int standardOffset = 0;      // u: the region's standard offset, or the local mean time
  int daylightShift = 0;       // v: the daylight shift in force
  // A clock time in the skipped hour does not exist: it is read on the clock before the
  // change, as the time-zone database reads it, and the instant shows this many seconds
  // later on the clocks after the change. The chart keeps the offset in force at the
  // instant (the universal time plus that offset is the clock time moved on), so the
  // archive recomputation finds it consistent and leaves it where it is.
  int clockAdvance = 0;
  // Universal time, carried into range; meaningless when Undetermined.
  CivilDateTime universal;
};

// The key before which a place without a region file keeps local mean time.
inline constexpr std::string_view kStandardTimeKey = "18831118000000";

// The region of an atlas line as the conversion takes it: columns 27-40 trimmed, only
// when the line is longer than 35 characters.
std::string ConversionRegion(std::string_view atlasLine);
// Local mean time offset of an atlas line's longitude in seconds (degrees x 240 +
// minutes x 4, negative west); 0 for a line shorter than 61 characters.
int LocalMeanTimeOffset(std::string_view atlasLine);

BirthTimeResult ConvertBirthTime(const BirthTimeInput& input, BirthTimeKind kind);

}  // namespace vm
