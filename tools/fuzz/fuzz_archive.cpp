// The archive reader: DataBase.dat (and P1, P2, DataBase.txt of the same layout) through
// the line check, the line reader and writer, the list entries, the id repairs, the merge of
// an import, the offset recomputation and the older per-chart records of the migration.
#include "chartdata/archivemigration.h"
#include "chartdata/archive.h"
#include "chartdata/archivelist.h"
#include "chartdata/atlas.h"
#include "chartdata/recompute.h"
#include "chartdata/settingsexchange.h"
#include "core/cp1251.h"
#include "tools/fuzz/fuzzdriver.h"

namespace {

using namespace vm;

// Goes through the program's own writer, so a seed line has the layout the reader expects before
// any mutation. Only the name, year, id, offset and time letter vary from seed to seed; place and
// coordinates stay fixed so that they agree with the one atlas line of makeTarget.
std::string chartLine(const char* name, int year, const char* id, int offset, char timeKind) {
  ChartData c;
  c.name = Ru(name);
  c.moment = {14, 7, year, 9, 5, 30};
  c.coordinates = {55, 45, 37, 37};
  c.place = Ru("Москва");
  c.archiveId = id;
  c.offsetSeconds = offset;
  c.timeKindLetter = timeKind;
  c.sunShift = 0.25;
  return FormatArchiveLine(c);
}

fuzz::Target makeTarget() {
  // Same name and same coordinates as in chartLine, so an undamaged seed can match this line under
  // either PlaceMatching value.
  const Lines atlas = {FormatAtlasLine(Ru("Москва"), "RU-Moscow", {55, 45, 37, 37})};
  fuzz::Target t{"archive", {}, {}};
  // The second seed carries id 0007 twice and ends with an empty line, which gives the id repair a
  // repeated id even before mutation.
  t.seeds = {JoinLines({chartLine("Иванов Иван", 1975, "0001", 10800, 'L'),
                        chartLine("Событие", 988, "0002", -18000, 'G'), chartLine("Вопрос", 2024, "0000", 99, 'X')}),
             JoinLines({chartLine("Пётр", 1812, "0007", 3600, 'L'), chartLine("Пётр", 1812, "0007", 3600, 'S'), ""}),
             // an older per-chart record
             JoinLines({Ru("Иванов Иван"), Ru("М"), "7", "3", "1975", "14", "5", "0", "50", "26", "30", "31",
                        Ru("Киев"), Ru("заметка"), "2", "30"})};
  // Written once while the target is built, because run never changes it. The file name has to
  // agree with the region RU-Moscow in the atlas line above.
  fuzz::PutFile("TR/RU-Moscow.tr", JoinLines({"20240101000000", "00010101000000+03:00:00",
                                              "19810401000000+03:00:00L703020000L710030000+01:00:00"}));
  // The atlas is captured by value: the function object outlives this call of makeTarget.
  t.run = [atlas](std::string_view input) {
    const Lines lines = SplitLines(input);
    (void)CheckArchiveLines(lines);
    (void)CheckArchiveLines(lines, /*linesOnly=*/true);
    // Each line is parsed and written again whatever IsArchiveLine answers, so the parser and the
    // writer also meet lines that the check would refuse.
    for (const std::string& l : lines) {
      (void)IsArchiveLine(l);
      (void)FormatArchiveLine(ParseArchiveLine(l));
      (void)ArchiveDisplayEntry(l);
    }
    // The repair changes its argument, so it gets a copy and the calls after it still see the
    // input as it was read. Those merges take the same list on both sides, which makes every line
    // a duplicate of one already there.
    Lines renumbered = lines;
    (void)RenumberRepeatedIds(renumbered);
    (void)NewFreeArchiveId(lines);
    (void)MergeImportedArchive(lines, lines);
    (void)NewImportedLines(lines, lines);
    for (char kind : {kListPersons, kListHorary})
      for (auto column : {ArchiveSortColumn::Name, ArchiveSortColumn::DateTime, ArchiveSortColumn::Latitude})
        (void)SortedArchiveEntries(ArchiveEntries(lines, kind), column);
    for (PlaceMatching m : {PlaceMatching::ExactCoordinates, PlaceMatching::CoordinatesOrNearbyName})
      (void)RecomputeArchiveLines(lines, atlas, m);
    (void)ArchiveLineFromOldRecord(lines, "0001");
  };
  return t;
}

}  // namespace

VELMORA_FUZZER(makeTarget)
