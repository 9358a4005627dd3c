#include "chartdata/birthtime.h"

#include "chartdata/atlas.h"
#include "core/calendar.h"
#include "chartdata/columns.h"
#include "chartdata/timeregionoffset.h"
#include "core/fields.h"
#include "core/timebase.h"

#include <algorithm>

namespace vm {
namespace {

constexpr int kThreeHours = 10800;

void setUniversal(BirthTimeResult& r, const BirthTimeInput& in, int day, int offset) {
  r.universal.day = day;
  r.universal.month = in.typed.month;
  r.universal.year = in.typed.year;
  r.universal.hour = in.typed.hour;
  r.universal.minute = in.typed.minute;
  r.universal.second = in.typed.second - offset;
  NormalizeDateTime(r.universal.day, r.universal.month, r.universal.year, r.universal.hour, r.universal.minute, r.universal.second);
}

}  // namespace

std::string ConversionRegion(std::string_view atlasLine) {
  return atlasLine.size() > 35 ? TrimmedField(atlasLine, 26, 14) : std::string();
}

int LocalMeanTimeOffset(std::string_view atlasLine) {
  if (atlasLine.size() < 61) return 0;
  int l = ColumnInt(atlasLine, 53, 3) * 240 + ColumnInt(atlasLine, 57, 2) * 4;
  return atlasLine[60] == kWest ? -l : l;
}

BirthTimeResult ConvertBirthTime(const BirthTimeInput& in, BirthTimeKind kind) {
  BirthTimeResult r;
  int days = DaysInMonth(in.typed.month, in.typed.year);
  int day = std::min(in.typed.day, days);
  r.dayBeyondMonth = in.typed.day > days;
  auto finish = [&](BirthTimeResult& res) -> BirthTimeResult {
    if (res.dayBeyondMonth && res.state != BirthTimeState::Undetermined)
      res.state = BirthTimeState::Invalid;
    return res;
  };

  if (kind == BirthTimeKind::Universal) {
    setUniversal(r, in, day, 0);
    return finish(r);
  }
  int lmt = LocalMeanTimeOffset(in.atlasLine);
  if (kind == BirthTimeKind::LocalMeanSolar) {
    r.localMeanTime = true;
    r.standardOffset = lmt;
    setUniversal(r, in, day, lmt);
    return finish(r);
  }

  auto table = TimeRegionTable::load(ConversionRegion(in.atlasLine));
  if (!table) {
    if (TimeKey(day, in.typed.month, in.typed.year, in.typed.hour, in.typed.minute, in.typed.second) < kStandardTimeKey) {
      r.localMeanTime = true;
      r.standardOffset = lmt;
      setUniversal(r, in, day, lmt);
    } else {
      r.state = BirthTimeState::Undetermined;
    }
    return finish(r);
  }

  r.regionFile = true;
  if (table->damaged()) {
    r.damagedRegionLine = table->damagedLine();
    r.state = BirthTimeState::Undetermined;
    return finish(r);
  }
  auto at = [&](int delta) {
    int d = day, m = in.typed.month, y = in.typed.year, h = in.typed.hour, mi = in.typed.minute, s = in.typed.second + delta;
    NormalizeDateTime(d, m, y, h, mi, s);
    return table->atClock(d, m, y, h, mi, s);
  };
  RegionOffset now = at(0);
  int total = now.total();
  int before = at(-kThreeHours).total();
  int after = at(kThreeHours).total();
  if (before < total) {
    RegionOffset earlier = at(-(total - before));
    if (earlier.total() < total) {
      r.state = BirthTimeState::Invalid;
      r.clockAdvance = total - earlier.total();
      now = earlier;
    }
  } else if (after < total) {
    RegionOffset later = at(total - after);
    if (later.total() < total) {
      r.state = BirthTimeState::Ambiguous;
      if (in.repeatedHourOnStandardClock) now = later;
    }
  }
  r.standardOffset = now.standard;
  r.daylightShift = now.daylight;
  setUniversal(r, in, day, now.total());
  return finish(r);
}

}  // namespace vm
