#pragma once
// The offset of a time region (local time minus universal time, whole seconds, positive
// east of Greenwich) at a moment, from the region's file in TR.
//
// The readers pick the period line whose rebuilt start key is the last in file order not
// after the asked key, then apply the daylight rules in the year passed in. Every case
// they cannot answer (no file, no period, undetermined or malformed period) gives 0 and no
// daylight time; RegionOffset::determined tells those cases apart for callers that care.
#include "core/textfile.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vm {

struct RegionOffset {
  int standard = 0;         // standard offset, seconds
  int daylight = 0;         // daylight shift in force, 0 when none
  bool determined = false;  // a determined period applied
  int total() const { return standard + daylight; }
};

// The period lines of one region file, read once; the readers below load one per call.
class TimeRegionTable {
 public:
  // Every line of the file, the header first. A file that does not read as a region file
  // (control characters, a period line whose fields do not read) is damaged: it has no
  // periods, and damagedLine names its first bad line.
  static TimeRegionTable fromLines(const Lines& fileLines);
  // Nothing when the region has no file; a file that cannot be read counts as damaged.
  [[nodiscard]] static std::optional<TimeRegionTable> load(std::string_view region);

  bool damaged() const { return damagedLine_ != 0; }
  int damagedLine() const { return damagedLine_; }  // 1-based; -1 for a file that cannot be read

  // The chosen period line for a key, or nullptr.
  const std::string* periodLineAt(std::string_view key) const;
  // The offset at a universal-time moment: daylight rules compared as continuous times.
  RegionOffset atUniversal(int day, int month, int year, int hour, int minute, int second) const;
  // The offset at a clock time: daylight rules compared as keys, so the repeated hour and
  // the skipped hour both read as daylight time.
  RegionOffset atClock(int day, int month, int year, int hour, int minute, int second) const;

 private:
  struct Entry {
    std::string key;  // rebuilt start key
    std::string line;
  };
  std::vector<Entry> entries_;
  int damagedLine_ = 0;
};

// The message of a damaged region file (Windows-1251): "Файл таблицы часовой зоны
// TR\‹region›.tr поврежден (строка 3)." or "… не удается прочитать."
std::string TimeRegionDamageText(std::string_view region, int damagedLine);
// Why a region gives no local time (Windows-1251): its file is missing ("Файл таблицы часовой
// зоны TR\‹region›.tr не найден."), cannot be read or is damaged; empty when it reads.
std::string TimeRegionProblemText(std::string_view region);

// Offset at a moment of universal time.
int TimeRegionOffset(std::string_view region, int day, int month, int year, int hour,
                     int minute, int second);
// Offset at a clock time of the region.
int LocalTimeRegionOffset(std::string_view region, int day, int month, int year, int hour,
                          int minute, int second);
// Standard offset and shift at a clock time, the fields first carried into range (so a
// second of -10800 asks three hours earlier).
RegionOffset RegionOffsetAtClock(std::string_view region, int day, int month, int year,
                                 int hour, int minute, int second);
// The same as text: standard offset, '~', the shift in force or 0 ("10800~3600", "0~0").
std::string RegionOffsetText(int day, int month, int year, int hour, int minute, int second,
                             std::string_view region);

}  // namespace vm
