#include "chartdata/movedchartsave.h"

#include "chartdata/archive.h"
#include "core/fields.h"

namespace vm {

namespace {
constexpr size_t kMovedColumns = 45;
constexpr size_t kOffsetColumn = 91, kOffsetWidth = 10;  // 0-based, the offset's ten columns
}  // namespace

std::string MovedChartColumns(const ChartData& c) {
  std::string s = PadRight(c.name.substr(0, 24), 24);
  s += c.recordKind == RecordKind::Event ? kEventMarker : ' ';
  s += ZeroPadded(c.moment.day, 2) + "." + ZeroPadded(c.moment.month, 2) + "." + ZeroPadded(c.moment.year, 4) + " ";
  s += ZeroPadded(c.moment.hour, 2) + ":" + ZeroPadded(c.moment.minute, 2) + ":" + ZeroPadded(c.moment.second, 2) + " ";
  return s;
}

MovedChartSave SaveMovedChart(Lines& archive, ChartData& chart) {
  if (chart.archiveId == kScratchArchiveId) {
    const auto id = NewFreeArchiveId(archive);
    if (!id) return MovedChartSave::ArchiveFull;
    chart.archiveId = *id;
    // A whole line: kind, offset, time kind and SunShift with the rest.
    archive.insert(archive.begin(), FormatArchiveLine(chart));
    chart.readLine = archive.front();
    return MovedChartSave::NewLineSaved;
  }
  const auto i = FindArchiveLine(archive, chart.archiveId);
  if (!i) return MovedChartSave::NotInArchive;
  std::string& line = archive[*i];
  if (ArchiveLineId(chart.readLine) == chart.archiveId && line != chart.readLine)
    return MovedChartSave::Changed;
  const std::string head = MovedChartColumns(chart);
  line = line.size() > kMovedColumns ? head + line.substr(kMovedColumns) : head;
  // A chart kept in local time takes the offset of its place at the new moment with it, so
  // that its line stays one moment (a recomputation of the archive would move it else).
  const bool localTime = line.size() > kArchiveTimeKindColumn &&
                         (line[kArchiveTimeKindColumn] == 'L' || line[kArchiveTimeKindColumn] == 'X');
  if (localTime && chart.offsetSeconds != kOffsetNotGiven)
    line.replace(kOffsetColumn, kOffsetWidth, PadLeft(std::to_string(chart.offsetSeconds), kOffsetWidth));
  chart.readLine = line;
  return MovedChartSave::Saved;
}

MovedChartSave SaveMovedChartToArchive(ChartData& chart, std::chrono::milliseconds lockWait) {
  const SharedFileLock lock(ArchivePath(), lockWait);
  if (!lock.held()) return MovedChartSave::Busy;
  auto archive = ReadArchive();
  if (!archive) return MovedChartSave::FileError;
  ChartData moved = chart;
  const MovedChartSave result = SaveMovedChart(*archive, moved);
  if (result != MovedChartSave::Saved && result != MovedChartSave::NewLineSaved) return result;
  if (!WriteArchive(*archive)) return MovedChartSave::FileError;
  chart = moved;
  return result;
}

}  // namespace vm
