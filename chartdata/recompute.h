#pragma once
// Recomputation of the archive after the time-region files or the atlas changed: every
// chart entered as local time by region rules (time kind 'L') whose place is tied to an
// atlas region gets its universal time and offset anew from the present region files.
// Lines of other kinds are kept byte for byte, and the order of lines never changes.
//
// new universal time = stored time + stored offset - offset at the stored moment
// new offset         = offset at the new moment
//
// A chart whose region the present files cannot answer for (no file, no period that
// applies, an undetermined period) keeps its stored time and offset, as does one whose
// stored offset is not given (99 or no number): its local clock time cannot be rebuilt
// then, and a later run brings it back under the region's rules once the region is back.
//
// The caller redraws the main chart afterwards.
#include "chartdata/currentchart.h"
#include "core/sharedfilelock.h"
#include "core/textfile.h"

#include <functional>
#include <map>
#include <string>
#include <string_view>

namespace vm {

enum class PlaceMatching {
  // Atlas lines without a region (blank or "--") are passed over by both.
  // The time-region window: the first atlas line with a region whose coordinate text
  // equals the chart's, or whose place lies within one degree in latitude and longitude
  // and has the same normalised name (comment cut off, old names renamed).
  CoordinatesOrNearbyName,
  // The period editor: the first atlas line with a region whose coordinate text equals the
  // chart's exactly (an atlas 50°26'с 030°31'в reads 50°27'с).
  ExactCoordinates,
};

struct RecomputeStats {
  int localCharts = 0;  // lines of the time kind 'L'
  int recomputed = 0;   // of them, tied to a region that answered
  int kept = 0;         // tied to a region that could not answer, or offset not given
  int unmatched = 0;    // no region found for the place
  // The first region file a chart needed that is damaged; the run then changes nothing.
  std::string damagedRegion;
  int damagedLine = 0;
  // Why RecomputeArchiveOffsets left the archive as it was (Windows-1251); "" when it did not.
  std::string failure;
};

// Percent of the 'L' lines reached, reported after every line (0 throughout without any).
using RecomputeProgress = std::function<void(int percent)>;

// The present name of a renamed place ("Ленинград" -> "Санкт-Петербург"), else the name.
std::string RenamedPlace(std::string_view name);
// A place name as the matching compares it: comment cut off, then renamed.
std::string NormalisedPlaceName(std::string_view name);
// degrees x 60 + minutes, negated for the letters S W s w З Ю з ю.
int SignedArcMinutes(std::string_view degrees, std::string_view minutes, char letter);

// The time region of a chart's place as the time-region window's recomputation ties it:
// the first atlas line with a region at the chart's coordinates, or within a degree of
// them under the same name; "" when there is none. cities.dat is read again only when it
// changed.
std::string RegionOfChartPlace(const ChartData& chart);

// The recomputed archive lines; region files are read once per region and run.
Lines RecomputeArchiveLines(const Lines& archive, const Lines& atlas, PlaceMatching matching,
                            const RecomputeProgress& progress = {},
                            RecomputeStats* stats = nullptr);
// Region files as lines, by region name (letter case aside).
using RegionFileLines = std::map<std::string, Lines>;
// The same with the regions given as lines in place of their files in TR (an update before
// it is installed).
Lines RecomputeArchiveLines(const Lines& archive, const Lines& atlas, PlaceMatching matching,
                            const RegionFileLines& regionFiles, const RecomputeProgress& progress = {},
                            RecomputeStats* stats = nullptr);

// Reads DataBase.dat and cities.dat, recomputes and rewrites the archive whole through a
// temporary file. False (archive untouched, stats->failure saying why) when a file cannot
// be read or written, the archive holds a line a rewrite would harm or an id twice, or a
// region file a chart needs is damaged (its charts would move to universal time).
bool RecomputeArchiveOffsets(PlaceMatching matching, const RecomputeProgress& progress = {},
                             RecomputeStats* stats = nullptr, std::chrono::milliseconds lockWait = kSharedFileWait);

// The recomputation asked for at start-up through db.inf (an update of the time-region
// files leaves 1 there): when the file's first number is 1 the archive is recomputed once
// with the time-region window's matching and the number set to 0. A run that cannot read
// or write the archive leaves the request for the next start. A missing or unreadable
// db.inf asks nothing.
enum class RequestedRecomputation {
  NotAsked,  // no db.inf, or its first number is not 1
  Done,      // recomputed and rewritten
  Failed,    // asked, but the archive or the atlas could not be read or written
};
RequestedRecomputation RunRequestedArchiveRecomputation();

}  // namespace vm
