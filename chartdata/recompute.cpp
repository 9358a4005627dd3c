/*
 * Recomputes the offsets of local-time charts in the archive from the time regions, and finds the
 * region of a single chart. RegionFinder ties a record to an atlas line, RegionTables supplies
 * that region's periods, and RecomputeArchiveLines corrects moment and offset line by line.
 * RecomputeArchiveOffsets wraps this in a locked read, check and write of the file, and
 * RunRequestedArchiveRecomputation runs it when db.inf asks. Both helper classes refer to lines
 * owned by their caller, which must outlive them.
 */
#include "chartdata/recompute.h"

#include "chartdata/archive.h"
#include "chartdata/atlas.h"
#include "chartdata/timeregionoffset.h"
#include "core/cp1251.h"
#include "chartdata/columns.h"
#include "core/fields.h"
#include "core/filestamp.h"
#include "core/programfolder.h"
#include "core/timebase.h"

#include <cstdlib>
#include <map>
#include <memory>
#include <optional>
#include <unordered_map>
#include <vector>

namespace vm {
namespace {

// Record columns 46-60; atlas columns 44-50 and 54-61: the same 15-character form.
std::string recordCoordinates(std::string_view record) { return std::string(Field(record, 45, 15)); }
// The corrected text is 18 characters with a gap of three after the latitude; taking 7 and then 8
// from index 10 drops the gap and gives the 15 characters of a record.
std::string atlasCoordinates(std::string_view atlasLine) {
  std::string text = CorrectedCoordinateText(Field(atlasLine, kAtlasCoordinateColumn, 18));
  return std::string(Field(text, 0, 7)) + std::string(Field(text, 10, 8));
}
// The same 15 characters taken as they stand, without correction, for the matching that can also
// fall back on names.
std::string plainAtlasCoordinates(std::string_view atlasLine) {
  return std::string(Field(atlasLine, 43, 7)) + std::string(Field(atlasLine, 53, 8));
}

// Ties archive records to atlas regions; one atlas pass builds the indexes, so a lookup
// costs no atlas search while giving the first matching line in file order.
class RegionFinder {
 public:
  // try_emplace keeps the first line for a coordinate text, which gives file order its precedence.
  // The line indexes under a name are added in ascending order, and the search in regionOf relies
  // on that.
  RegionFinder(const Lines& atlas, PlaceMatching matching) : atlas_(atlas), matching_(matching) {
    places_.reserve(atlas.size());
    for (size_t i = 0; i < atlas.size(); ++i) {
      const std::string& line = atlas[i];
      Place p;
      // A line without a region never gives one: an added place at a region's coordinates
      // must not hide the region's own line.
      p.region = AtlasRegion(line);
      if (p.region.empty()) {
        // no region
      } else if (matching == PlaceMatching::ExactCoordinates) {
        exact_.try_emplace(atlasCoordinates(line), i);
      } else {
        p.lat = SignedArcMinutes(Field(line, 43, 2), Field(line, 46, 2), ColumnChar(line, 49));
        p.lon = SignedArcMinutes(Field(line, 53, 3), Field(line, 57, 2), ColumnChar(line, 60));
        exact_.try_emplace(plainAtlasCoordinates(line), i);
        byName_[NormalisedPlaceName(Field(line, 0, 24))].push_back(i);
      }
      // Lines without a region get an entry too, so that an index into places_ stays the index of
      // the atlas line.
      places_.push_back(std::move(p));
    }
  }

  // The region of a record, or "" when none is found.
  std::string regionOf(std::string_view record) {
    if (matching_ == PlaceMatching::ExactCoordinates) {
      auto it = exact_.find(recordCoordinates(record));
      return it == exact_.end() ? std::string() : places_[it->second].region;
    }
    // The key covers the 15 coordinate characters and the 24 of the name, which is everything the
    // result depends on.
    std::string key(Field(record, 45, 39));
    auto memo = memo_.find(key);
    if (memo != memo_.end()) return memo->second;
    // The atlas size stands for no match and is also an upper bound for the name search below.
    size_t best = atlas_.size();
    if (auto it = exact_.find(recordCoordinates(record)); it != exact_.end()) best = it->second;
    int lat = SignedArcMinutes(Field(record, 45, 2), Field(record, 48, 2), ColumnChar(record, 51));
    int lon = SignedArcMinutes(Field(record, 52, 3), Field(record, 56, 2), ColumnChar(record, 59));
    if (auto it = byName_.find(NormalisedPlaceName(Field(record, 60, 24))); it != byName_.end()) {
      for (size_t i : it->second) {
        // The indexes ascend, so from here on no line can come before the coordinate match already
        // found.
        if (i >= best) break;
        // Both differences must stay under 60 arc minutes. Latitudes 55°45' and 56°40' are 3345
        // and 3400, 55 apart, and match; 56°45' is 60 away and does not.
        if (std::abs(places_[i].lat - lat) < 60 && std::abs(places_[i].lon - lon) < 60) {
          best = i;
          break;
        }
      }
    }
    std::string region = best < atlas_.size() ? places_[best].region : std::string();
    // An empty result is remembered as well, so a place that is not found is searched for once.
    memo_.emplace(std::move(key), region);
    return region;
  }

 private:
  struct Place {
    std::string region;
    int lat = 0, lon = 0;
  };
  // A reference, not a copy: the atlas lines must stay in place as long as the finder is used.
  const Lines& atlas_;
  PlaceMatching matching_;
  std::vector<Place> places_;
  std::unordered_map<std::string, size_t> exact_;  // coordinate text -> first line
  std::unordered_map<std::string, std::vector<size_t>> byName_;
  std::unordered_map<std::string, std::string> memo_;
};

// Region files read once per run; the files given as lines stand in for those of TR.
class RegionTables {
 public:
  // Keeps pointers to the given lines, so they must outlive this object.
  explicit RegionTables(const RegionFileLines& given) {
    for (const auto& [region, lines] : given) given_.emplace(Cp1251Lower(region), &lines);
  }
  // The table of a region; nullptr when it has no file. A damaged one is given too.
  const TimeRegionTable* get(const std::string& region) {
    // A region without a file is stored as an empty optional, so loading is not tried again. The
    // returned pointer stays valid while further regions are added, because map nodes do not move.
    auto it = tables_.find(region);
    if (it == tables_.end()) {
      const auto given = given_.find(Cp1251Lower(region));
      it = tables_
               .emplace(region, given != given_.end() ? std::optional(TimeRegionTable::fromLines(*given->second))
                                                      : TimeRegionTable::load(region))
               .first;
    }
    return it->second ? &*it->second : nullptr;
  }

 private:
  std::map<std::string, const Lines*> given_;  // by region in lower case
  std::map<std::string, std::optional<TimeRegionTable>> tables_;
};

using Moment = CivilDateTime;

Moment storedMoment(const ChartData& c) {
  return c.moment;
}

RegionOffset offsetAt(const TimeRegionTable& t, const Moment& m) {
  return t.atUniversal(m.day, m.month, m.year, m.hour, m.minute, m.second);
}

// A local-time line in the standard column form with the given moment and offset.
std::string rewrittenLine(std::string_view line, const Moment& m, int offset) {
  // The pieces keep the columns in place: 25 characters, date with a blank 11, time 8, the 47 from
  // index 44, then the offset right-aligned in 10 from index 91. The line must reach the time-kind
  // column, which isLocalTimeLine has tested.
  std::string out(Field(line, 0, 25));
  out += ZeroPadded(m.day, 2) + "." + ZeroPadded(m.month, 2) + "." + ZeroPadded(m.year, 4) + " ";
  out += ZeroPadded(m.hour, 2) + ":" + ZeroPadded(m.minute, 2) + ":" + ZeroPadded(m.second, 2);
  out += Field(line, 44, 47);
  out += PadLeft(std::to_string(offset), 10);
  out += line[kArchiveTimeKindColumn];
  out += Field(line, 102, 99);
  return out;
}

bool isLocalTimeLine(std::string_view line) {
  return line.size() > kArchiveTimeKindColumn && line[kArchiveTimeKindColumn] == 'L';
}

}  // namespace

// The comparison is exact, including case; a name outside the table comes back unchanged.
std::string RenamedPlace(std::string_view name) {
  static const std::pair<std::string, std::string> kRenamed[] = {
      {Ru("Калинин"), Ru("Тверь")},
      {Ru("Ленинград"), Ru("Санкт-Петербург")},
      {Ru("Фрунзе"), Ru("Бишкек")},
      {Ru("Шевченко"), Ru("Актау")},
  };
  for (const auto& [old, present] : kRenamed)
    if (name == old) return present;
  return std::string(name);
}

// The comment is cut off first, since the rename compares whole names. Atlas lines and records
// both pass through here, so a record with an old name meets an atlas line with the present one.
std::string NormalisedPlaceName(std::string_view name) {
  return RenamedPlace(PlaceNameBeforeComment(name));
}

// The letter's sign applies to the whole sum: 10°30' with 'S' gives -630. A letter outside the
// list counts as positive.
int SignedArcMinutes(std::string_view degrees, std::string_view minutes, char letter) {
  int v = static_cast<int>(ToLong(degrees) * 60 + ToLong(minutes));
  static constexpr std::string_view kNegative = "SWsw\xC7\xDE\xE7\xFE";  // З Ю з ю
  return kNegative.find(letter) != std::string_view::npos ? -v : v;
}

std::string RegionOfChartPlace(const ChartData& chart) {
  // The atlas and its index, kept while cities.dat stays as it was.
  struct IndexedAtlas {
    std::filesystem::path path;
    FileStamp stamp;
    Lines lines;
    std::unique_ptr<RegionFinder> finder;
  };
  static IndexedAtlas atlas;
  const std::filesystem::path path = AtlasPath();
  // Taken before the atlas is read: if the file changes in between, the next call sees a different
  // stamp and builds the index again.
  const std::optional<FileStamp> stamp = FileStampOf(path);
  if (!stamp) return {};
  if (!atlas.finder || atlas.path != path || atlas.stamp != *stamp) {
    // The finder refers to the lines about to be replaced, so it goes first. If reading then
    // fails, the missing finder makes the next call try again.
    atlas.finder.reset();
    std::optional<Lines> lines = ReadAtlas();
    if (!lines) return {};
    atlas = {path, *stamp, std::move(*lines), nullptr};
    // Built after the lines have moved into the static object, because the finder keeps a
    // reference to them there.
    atlas.finder = std::make_unique<RegionFinder>(atlas.lines, PlaceMatching::CoordinatesOrNearbyName);
  }
  // The chart is written in archive form because regionOf reads the record's columns.
  return atlas.finder->regionOf(FormatArchiveLine(chart));
}

Lines RecomputeArchiveLines(const Lines& archive, const Lines& atlas, PlaceMatching matching,
                            const RecomputeProgress& progress, RecomputeStats* statsOut) {
  return RecomputeArchiveLines(archive, atlas, matching, RegionFileLines{}, progress, statsOut);
}

// Returns as many lines as the archive has, in the same order; lines that are not local time pass
// through untouched. Nothing is written here, and a damaged region is merely reported in the
// statistics for the caller to act on.
Lines RecomputeArchiveLines(const Lines& archive, const Lines& atlas, PlaceMatching matching,
                            const RegionFileLines& regionFiles, const RecomputeProgress& progress,
                            RecomputeStats* statsOut) {
  RecomputeStats stats;
  int total = 0;
  if (progress)
    for (const auto& line : archive) total += isLocalTimeLine(line);
  RegionFinder finder(atlas, matching);
  RegionTables tables(regionFiles);
  Lines out;
  out.reserve(archive.size());
  int reached = 0;
  for (const auto& line : archive) {
    if (!isLocalTimeLine(line)) {
      out.push_back(line);
    } else {
      ++stats.localCharts;
      ++reached;
      ChartData stored = ParseArchiveLine(line);
      Moment m = storedMoment(stored);
      int offset = stored.offsetSeconds;
      // A field that reads 99 counts as a number even if the parsed offset equals kOffsetNotGiven.
      // Such a line is rewritten in standard form, but its moment and offset are not recomputed.
      bool numeric = offset != kOffsetNotGiven || Trim(Field(line, 91, 10)) == "99";
      std::string region = finder.regionOf(line);
      const TimeRegionTable* table = region.empty() ? nullptr : tables.get(region);
      // The first damaged region met is the one reported; later ones do not overwrite it.
      if (table && table->damaged() && stats.damagedRegion.empty()) {
        stats.damagedRegion = region;
        stats.damagedLine = table->damagedLine();
      }
      bool done = false;
      if (table && offset != kOffsetNotGiven) {
        RegionOffset c = offsetAt(*table, m);
        Moment n = m;
        // Keeps the local clock time and moves the universal moment. Stored 09:00 with offset
        // 10800 is 12:00 local; if the table says 14400, the seconds become -3600, which
        // NormalizeDateTime turns into 08:00. When stored and table offsets agree, the moment does
        // not move.
        n.second += offset - c.total();
        NormalizeDateTime(n.day, n.month, n.year, n.hour, n.minute, n.second);
        // Asked again at the shifted moment, since a change of clocks may lie between the two.
        RegionOffset s = offsetAt(*table, n);
        if (c.determined && s.determined) {
          m = n;
          offset = s.total();
          done = true;
        }
      }
      // A local chart is counted once: recomputed, unmatched without a region, or kept when it has
      // a region but no table, no given offset or no determined answer.
      ++(done ? stats.recomputed : region.empty() ? stats.unmatched
                                                  : stats.kept);
      // A line whose offset is no number is kept as it stands.
      out.push_back(numeric ? rewrittenLine(line, m, offset) : line);
    }
    // Reported after each archive line as the share of local-time charts reached, rounded down: 3
    // of 8 gives 37. An archive without such charts reports 0.
    if (progress) progress(total ? 100 * reached / total : 0);
  }
  if (statsOut) *statsOut = stats;
  return out;
}

// Either the whole recomputed archive is written or the function stops before writing. The
// statistics are handed over on failure too, with the reason in failure.
bool RecomputeArchiveOffsets(PlaceMatching matching, const RecomputeProgress& progress,
                             RecomputeStats* statsOut, std::chrono::milliseconds lockWait) {
  RecomputeStats stats;
  auto done = [&](bool ok) {
    if (statsOut) *statsOut = stats;
    return ok;
  };
  // Held from before the reading until after the writing, so that another holder of this lock
  // cannot change the archive in between and lose its change.
  const SharedFileLock lock(ArchivePath(), lockWait);
  if (!lock.held()) {
    stats.failure = ToCp1251(SharedFileBusyText(kArchiveFileName));
    return done(false);
  }
  auto archive = ReadArchive();
  auto atlas = ReadAtlas();
  if (!archive || !atlas) {
    stats.failure = Ru(!archive ? "Файл DataBase.dat не удается прочитать." : "Файл cities.dat не удается прочитать.");
    return done(false);
  }
  if (const ArchiveFileCheck check = CheckArchiveLines(*archive, /*linesOnly=*/true); !check.ok()) {
    stats.failure = ArchiveFileCheckText(kArchiveFileName, check);
    return done(false);
  }
  const Lines lines = RecomputeArchiveLines(*archive, *atlas, matching, progress, &stats);
  // One damaged region stops the whole run before the write, so the archive is not left partly
  // recomputed.
  if (!stats.damagedRegion.empty()) {
    stats.failure = TimeRegionDamageText(stats.damagedRegion, stats.damagedLine);
    return done(false);
  }
  if (!WriteArchive(lines)) {
    stats.failure = Ru("Не удалось записать файл DataBase.dat.");
    return done(false);
  }
  return done(true);
}

// A missing or empty db.inf, or a first line whose number is not 1, means no request. The request
// is cleared after a successful run and not before.
RequestedRecomputation RunRequestedArchiveRecomputation() {
  const std::filesystem::path request = ProgramFolder::path("db.inf");
  const auto lines = ReadLines(request);
  if (!lines || lines->empty() || ToLong(Trim((*lines)[0]), 0) != 1)
    return RequestedRecomputation::NotAsked;
  // The request stays while the archive cannot be recomputed, so a later start does it;
  // run again on consistent charts, the recomputation changes nothing.
  if (!RecomputeArchiveOffsets(PlaceMatching::CoordinatesOrNearbyName))
    return RequestedRecomputation::Failed;
  // Should the request stay, the next start recomputes again, which changes nothing.
  (void)WriteLines(request, {"0"});
  return RequestedRecomputation::Done;
}

}  // namespace vm
