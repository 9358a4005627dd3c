/*
 * Checks how archived charts follow a change in their region's offset. An archive line holds
 * universal time and an offset, so keeping the local clock time means that both must change
 * together. Each chart finds its atlas line by coordinates or by a nearby name, the atlas line
 * names the region, and the region file gives the new offset. The fixture starts Movers at +03;
 * the tests rewrite it to +04 and compare whole lines. They go from the pure line function through
 * the file rewrite to the request in db.inf, and then to the name and angle helpers.
 */
#include "chartdata/archive.h"
#include "chartdata/atlas.h"
#include "chartdata/recompute.h"
#include "core/cp1251.h"
#include "tests/chartdata/programfolderfixture.h"

namespace vm {
namespace {

// A region "Movers" whose offset moves from +03 to +04, with charts of every time kind.
class ArchiveRecomputation : public ProgramFolderTest {
 protected:
  // The base set-up comes first, because it makes the temporary folder and the TR directory that
  // these writes need.
  void SetUp() override {
    ProgramFolderTest::SetUp();
    // One period starting in year 1 covers every chart date used here, down to the year 988.
    write("TR\\Movers.tr", {"20240101000000", "00010101000000+03:00:00"});
    write("TR\\Kyiv.tr", {"20240101000000", "00010101000000+02:00:00"});
    write("cities.dat", atlas);
  }

  // Builds the line through FormatArchiveLine, so expected and actual lines can be compared byte
  // for byte. The time is universal time and the offset is in seconds. The sun shift of 1.5 gives
  // the line a value that a recomputation has to carry over. %d reads "0988" as decimal 988
  // despite its leading zero.
  static std::string chart(const std::string& place, EarthPlace c, const char* date,
                           const char* time, int offset, char kind, const char* id) {
    ChartData d;
    d.name = Ru("Иванов");
    std::sscanf(date, "%d.%d.%d", &d.moment.day, &d.moment.month, &d.moment.year);
    std::sscanf(time, "%d:%d:%d", &d.moment.hour, &d.moment.minute, &d.moment.second);
    d.coordinates.latDeg = c.latDeg, d.coordinates.latMin = c.latMin, d.coordinates.lonDeg = c.lonDeg, d.coordinates.lonMin = c.lonMin;
    d.place = place;
    d.archiveId = id;
    d.offsetSeconds = offset;
    d.timeKindLetter = kind;
    d.sunShift = 1.5;
    return FormatArchiveLine(d);
  }

  // Members are initialised in the order of their declaration: the places and tv must stay above
  // the lists that are built from them.
  const EarthPlace tver{56, 52, 35, 55}, spb{59, 57, 30, 19}, kyiv{50, 26, 30, 31};
  const Lines atlas = {
      FormatAtlasLine(Ru("Тверь"), "Movers", tver),
      FormatAtlasLine(Ru("Ленинград (старый)"), "", spb),  // no region: the search goes on
      FormatAtlasLine(Ru("Санкт-Петербург"), "Movers", spb),
      FormatAtlasLine(Ru("Киев"), "Kyiv", kyiv),
      FormatAtlasLine(Ru("Пропавший"), "Gone", {40, 0, 40, 0}),
  };
  const std::string tv = Ru("Тверь");
  // Seven lines are local-time charts, the ones ending in kind 'L' with ids 0001 and 0005 to 0010.
  // The last two entries are no charts at all and must come through unchanged, the short one even
  // though it ends in L.
  const Lines archive = {
      chart(tv, tver, "01.06.2005", "11:00:00", 10800, 'L', "0001"),
      chart(tv, tver, "01.06.2005", "11:00:00", 10800, 'G', "0002"),
      chart(tv, tver, "01.06.2005", "11:00:00", 10800, 'S', "0003"),
      chart(tv, tver, "01.06.2005", "11:00:00", 10800, 'X', "0004"),
      chart(tv, tver, "01.01.1990", "00:30:00", 10800, 'L', "0005"),
      chart(tv, tver, "01.03.0988", "12:00:00", 10800, 'L', "0006"),
      chart(Ru("Ленинград (роддом)"), {59, 56, 30, 20}, "01.06.2005", "11:00:00", 10800, 'L', "0007"),
      chart(Ru("Пропавший"), {40, 0, 40, 0}, "01.06.2005", "11:00:00", 10800, 'L', "0008"),
      chart("Unknown", {10, 0, 10, 0}, "01.06.2005", "11:00:00", 10800, 'L', "0009"),
      chart(Ru("Киев"), {50, 27, 30, 31}, "01.06.2005", "09:00:00", 10800, 'L', "0010"),
      "too short L",
      "",
  };
};

TEST_F(ArchiveRecomputation, RegionMovesFromPlusThreeToPlusFour) {
  // Under the rules the charts were entered with, nothing moves.
  EXPECT_EQ(RecomputeArchiveLines(archive, atlas, PlaceMatching::CoordinatesOrNearbyName)[0],
            archive[0]);
  // The call above has already used the +03 rules, so the results below also show that a later
  // call sees the rewritten region file.
  write("TR\\Movers.tr", {"20240102000000", "00010101000000+04:00:00"});
  struct Expect {
    size_t index;
    std::string nearbyName, exactCoordinates;  // the line each variant writes
  };
  // 11:00 universal time at +3 hours is 14:00 on the local clock; at +4 hours the same 14:00 is
  // 10:00 universal time. The time goes back by as much as the offset grows.
  const std::string moved = chart(tv, tver, "01.06.2005", "10:00:00", 14400, 'L', "0001");
  const std::string leningrad = chart(Ru("Ленинград (роддом)"), {59, 56, 30, 20}, "01.06.2005",
                                      "10:00:00", 14400, 'L', "0007");
  // Kyiv's region did not change, but the chart was stored with +3 hours against the region's +2.
  // Local 12:00 therefore moves from 09:00 to 10:00 universal time, the other way from the Movers
  // charts.
  const std::string kyivMoved =
      chart(Ru("Киев"), {50, 27, 30, 31}, "01.06.2005", "10:00:00", 7200, 'L', "0010");
  // Chart 4 crosses midnight and the year: 00:30 less an hour is 23:30 on 31 December 1989. Chart
  // 6 lies one arc minute off in both latitude and longitude, so only the nearby-name variant
  // finds it, by way of the city's new name.
  const Expect expected[] = {
      {0, moved, moved},
      {1, archive[1], archive[1]},  // 'G', 'S' and 'X' keep their bytes
      {2, archive[2], archive[2]},
      {3, archive[3], archive[3]},
      {4, chart(tv, tver, "31.12.1989", "23:30:00", 14400, 'L', "0005"),
       chart(tv, tver, "31.12.1989", "23:30:00", 14400, 'L', "0005")},
      {5, chart(tv, tver, "01.03.0988", "11:00:00", 14400, 'L', "0006"),
       chart(tv, tver, "01.03.0988", "11:00:00", 14400, 'L', "0006")},
      {6, leningrad, archive[6]},   // renamed place nearby; not exact coordinates
      {7, archive[7], archive[7]},  // deleted region: stored time and offset kept
      {8, archive[8], archive[8]},
      {9, kyivMoved, kyivMoved},  // 50°26' of the atlas reads 50°27'
      {10, archive[10], archive[10]},
      {11, archive[11], archive[11]},
  };
  RecomputeStats byName, exact;
  Lines a = RecomputeArchiveLines(archive, atlas, PlaceMatching::CoordinatesOrNearbyName, {}, &byName);
  Lines b = RecomputeArchiveLines(archive, atlas, PlaceMatching::ExactCoordinates, {}, &exact);
  // The sizes are asserted first because the loop below indexes both results.
  ASSERT_EQ(a.size(), archive.size());
  ASSERT_EQ(b.size(), archive.size());
  for (const auto& e : expected) {
    EXPECT_EQ(a[e.index], e.nearbyName) << e.index;
    EXPECT_EQ(b[e.index], e.exactCoordinates) << e.index;
  }
  // Each local-time chart is counted once: 5 recomputed, 1 kept because its region has no file and
  // 1 unmatched make 7. With exact coordinates chart 6 moves from recomputed to unmatched.
  EXPECT_EQ(byName.localCharts, 7);
  EXPECT_EQ(byName.recomputed, 5);
  EXPECT_EQ(byName.kept, 1);
  EXPECT_EQ(byName.unmatched, 1);
  EXPECT_EQ(exact.recomputed, 4);
  EXPECT_EQ(exact.unmatched, 2);
}

TEST_F(ArchiveRecomputation, RewritesTheFileAndReportsProgress) {
  write(kArchiveFileName, archive);
  write("TR\\Movers.tr", {"20240102000000", "00010101000000+04:00:00"});
  std::vector<int> steps;
  // The callback runs once per archive line, not per recomputed chart, but the percentage counts
  // local-time charts only. It therefore repeats its value on the other lines: 12 calls for 7
  // charts, from 14 (100 / 7 rounded down) to 100.
  ASSERT_TRUE(RecomputeArchiveOffsets(PlaceMatching::ExactCoordinates,
                                      [&](int p) { steps.push_back(p); }));
  EXPECT_EQ(read(kArchiveFileName)[0], chart(tv, tver, "01.06.2005", "10:00:00", 14400, 'L', "0001"));
  ASSERT_EQ(steps.size(), archive.size());
  EXPECT_EQ(steps.front(), 14);  // 1 of 7 local-time charts
  EXPECT_EQ(steps.back(), 100);
  EXPECT_TRUE(std::is_sorted(steps.begin(), steps.end()));

  // Without local-time charts the archive stays as it was and the progress at 0.
  Lines other = {archive[1], archive[2], archive[3]};
  // With no local-time chart the total behind the percentage is zero; the three calls must still
  // come, each with 0.
  write(kArchiveFileName, other);
  steps.clear();
  ASSERT_TRUE(RecomputeArchiveOffsets(PlaceMatching::ExactCoordinates,
                                      [&](int p) { steps.push_back(p); }));
  EXPECT_EQ(read(kArchiveFileName), other);
  EXPECT_EQ(steps, std::vector<int>(3, 0));

  // Without an atlas nothing is written.
  std::filesystem::remove(AtlasPath(root_));
  // The archive gets its local-time charts back, so that an unchanged file means a refusal and not
  // that there was nothing to recompute.
  write(kArchiveFileName, archive);
  EXPECT_FALSE(RecomputeArchiveOffsets(PlaceMatching::CoordinatesOrNearbyName));
  EXPECT_EQ(read(kArchiveFileName), archive);
}

// An atlas line without a region (blank or "--") at a region's coordinates never stands
// in for the region's own line: charts there still move with the region.
TEST_F(ArchiveRecomputation, PlacesWithoutARegionArePassedOver) {
  // The two lines without a region stand first and have the same coordinates as the chart, so a
  // search that stopped at the first match would end on them.
  const Lines withAdded = {FormatAtlasLine(Ru("Тверь (дача)"), "", tver), FormatAtlasLine(Ru("Тверь"), "--", tver),
                           atlas[0]};
  write("TR\\Movers.tr", {"20240102000000", "00010101000000+04:00:00"});
  const std::string moved = chart(tv, tver, "01.06.2005", "10:00:00", 14400, 'L', "0001");
  for (PlaceMatching m : {PlaceMatching::ExactCoordinates, PlaceMatching::CoordinatesOrNearbyName})
    EXPECT_EQ(RecomputeArchiveLines({archive[0]}, withAdded, m)[0], moved) << static_cast<int>(m);
}

// A region file a chart needs that is damaged leaves the archive as it was, naming the file;
// so does an archive holding an id twice. An offset too large for any sum is kept as it is.
TEST_F(ArchiveRecomputation, ADamagedRegionOrArchiveChangesNothing) {
  write(kArchiveFileName, archive);
  // The length is passed because the bytes include zeros, at which a plain C string would end. The
  // literal is split so that the E is not read as part of the hex escape.
  ASSERT_TRUE(WriteFileAtomic(root_ / "TR" / "Movers.tr", std::string("\x7F"
                                                                      "ELF\x02\x01\x01\0\0\0",
                                                                      10)));
  RecomputeStats stats;
  EXPECT_FALSE(RecomputeArchiveOffsets(PlaceMatching::CoordinatesOrNearbyName, {}, &stats));
  EXPECT_EQ(stats.failure, Ru("Файл таблицы часовой зоны TR\\Movers.tr поврежден (строка 1)."));
  EXPECT_EQ(read(kArchiveFileName), archive);

  // The region is sound again, so the repeated id is the only reason left to fail. The message
  // counts lines from 1 and names both places.
  write("TR\\Movers.tr", {"20240102000000", "00010101000000+04:00:00"});
  write(kArchiveFileName, {archive[0], archive[1], chart(tv, tver, "02.06.2005", "11:00:00", 10800, 'L', "0001")});
  EXPECT_FALSE(RecomputeArchiveOffsets(PlaceMatching::CoordinatesOrNearbyName, {}, &stats));
  EXPECT_EQ(stats.failure, Ru("В файле DataBase.dat строки 1 и 3 имеют один номер 0001."));

  std::string huge = archive[0];
  // The offset fills ten columns from 91. 2147483647 is the largest 32-bit int, so adding any
  // positive number of seconds would overflow; the parser treats it as not given and the line
  // keeps its bytes.
  huge.replace(91, 10, "2147483647");
  EXPECT_EQ(ParseArchiveLine(huge).offsetSeconds, kOffsetNotGiven);
  EXPECT_EQ(RecomputeArchiveLines({huge}, atlas, PlaceMatching::CoordinatesOrNearbyName)[0], huge);
}

// db.inf asks for one recomputation at start-up, with the time-region window's matching.
TEST_F(ArchiveRecomputation, StartUpRequestOfDbInf) {
  // A recomputation would change this archive, so the comparison after the loop shows that none of
  // the calls ran one.
  write(kArchiveFileName, archive);
  write("TR\\Movers.tr", {"20240102000000", "00010101000000+04:00:00"});
  EXPECT_EQ(RunRequestedArchiveRecomputation(), RequestedRecomputation::NotAsked);  // no file
  // A 2, an empty line and plain text all count as not asked, just as a missing db.inf does.
  for (const char* other : {"0", "2", "", "x"}) {
    write("db.inf", {other});
    EXPECT_EQ(RunRequestedArchiveRecomputation(), RequestedRecomputation::NotAsked) << other;
  }
  EXPECT_EQ(read(kArchiveFileName), archive);

  // Asked while the atlas cannot be read: nothing is written, the request stays.
  write("db.inf", {"1", "anything"});
  // Moving the atlas away makes the run fail after the request was read. The 1 has to survive, or
  // the recomputation would be lost instead of tried again at the next start.
  std::filesystem::rename(AtlasPath(root_), root_ / "cities.bak");
  EXPECT_EQ(RunRequestedArchiveRecomputation(), RequestedRecomputation::Failed);
  EXPECT_EQ(read(kArchiveFileName), archive);
  EXPECT_EQ(read("db.inf")[0], "1");

  std::filesystem::rename(root_ / "cities.bak", AtlasPath(root_));
  EXPECT_EQ(RunRequestedArchiveRecomputation(), RequestedRecomputation::Done);
  // Success sets the request back to 0, which is why the last call of this test finds nothing to
  // do.
  EXPECT_EQ(read("db.inf")[0], "0");
  const Lines done = read(kArchiveFileName);
  EXPECT_EQ(done[0], chart(tv, tver, "01.06.2005", "10:00:00", 14400, 'L', "0001"));
  EXPECT_EQ(done[6], chart(Ru("Ленинград (роддом)"), {59, 56, 30, 20}, "01.06.2005", "10:00:00",
                           14400, 'L', "0007"));  // found by its renamed name nearby
  EXPECT_EQ(RunRequestedArchiveRecomputation(), RequestedRecomputation::NotAsked);
}

// A name is trimmed, cut at its comma or bracket and then mapped to the present name; one without
// a new name stays as it is. Angles become signed arc minutes: 50°26' north is 50 * 60 + 26 =
// 3026, and west or south is negative. Minutes that are not a number count as 0, and south may be
// a Latin S or the Windows-1251 letter \xDE.
TEST(PlaceMatchingHelpers, NamesAndArcMinutes) {
  EXPECT_EQ(NormalisedPlaceName(Ru(" Ленинград, роддом (1) ")), Ru("Санкт-Петербург"));
  EXPECT_EQ(NormalisedPlaceName(Ru("Фрунзе (Киргизия)")), Ru("Бишкек"));
  EXPECT_EQ(RenamedPlace(Ru("Москва")), Ru("Москва"));
  EXPECT_EQ(SignedArcMinutes("50", "26", '\xF1'), 3026);
  EXPECT_EQ(SignedArcMinutes("030", "31", '\xE7'), -1831);
  EXPECT_EQ(SignedArcMinutes("10", "xx", 'S'), -600);
  EXPECT_EQ(SignedArcMinutes("10", "00", '\xDE'), -600);
}

}  // namespace
}  // namespace vm
