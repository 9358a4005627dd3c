#pragma once
// The clock of the program: the present moment in universal time, read through an
// interface so that the live chart and start-up can be run against a fixed moment. The
// local time of the user's place comes from it through the place's time region, handed in,
// never from the computer's own time zone.
#include <optional>

#include "chartdata/timeregionoffset.h"
#include "core/civildatetime.h"

namespace vm {

using LocalMoment = CivilDateTime;
using UtcMoment = CivilDateTime;

class Clock {
 public:
  virtual ~Clock() = default;
  // The present moment in universal time.
  virtual UtcMoment universalNow() const = 0;
  // The present local time in a time region, by its file's table (the shell hands that of
  // the live chart's place, as its settings values hold it); universal time when the region
  // has no file or its file gives no offset at the moment.
  LocalMoment localNow(const std::optional<TimeRegionTable>& region) const;
};

// The system clock, read as universal time.
class SystemClock : public Clock {
 public:
  UtcMoment universalNow() const override;
};

}  // namespace vm
