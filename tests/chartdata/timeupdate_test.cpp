/*
 * Tests an update from the offered list to the installed files. Lines of the list are parsed into
 * region or atlas files, and those newer than the last installation are kept. The downloads lie
 * under WEB: ReadDownloadedUpdates reads and checks them, PeriodsChangedByUpdate compares them
 * with the regions in place, and InstallUpdates writes them, given the periods the user agreed to.
 * InstallDownloadedUpdates goes the whole way in one call with a general consent. The install
 * tests share a fixture folder and check that a refusal leaves the program's files as they were.
 */
#include "chartdata/timeupdate.h"

#include "chartdata/atlas.h"
#include "chartdata/timeregionfile.h"
#include "core/cp1251.h"
#include "programfolderfixture.h"
#include "tests/support/killedinwritegap.h"

#include <algorithm>
#include <gtest/gtest.h>

namespace vm {
namespace {

namespace fs = std::filesystem;

// Only name and latitude vary, so the same two arguments give the same line, and tests can compare
// places as whole lines.
std::string place(const char* name, int latDeg) {
  return FormatAtlasLine(name, "EG-Egypt", {latDeg, 10, 31, 15});
}

// The header and six periods. value() throws if the file cannot be read, so a missing fixture
// cannot pass for an empty region.
Lines fixtureRegion() {
  return ReadLines(fs::path(VELMORA_SOURCE_DIR) / "tests/chartdata/fixtures/Testland.tr").value();
}

TEST(UpdateList, EntryShowsNameDateAndTime) {
  EXPECT_EQ(UpdateListEntry("20240105120000timeregions/EG-Egypt.tr").value(),
            Ru("Часовой регион EG-Egypt         05.01.2024  12:00:00"));
  EXPECT_EQ(UpdateListEntry("20240105120000cities.dat").value(),
            Ru("Список населённых пунктов       05.01.2024  12:00:00"));
  // A stamp with no file name after it gives no entry.
  EXPECT_FALSE(UpdateListEntry("20240105120000"));
  // EntryNamesAtlas is given the text shown in the list, not the line it was made from.
  EXPECT_TRUE(EntryNamesAtlas(*UpdateListEntry("20240105120000cities.dat")));
  EXPECT_FALSE(EntryNamesAtlas(*UpdateListEntry("20240105120000timeregions/EG-Egypt.tr")));
}

TEST(UpdateList, EntriesInTheFourOrders) {
  const Lines web = {"20240105120000timeregions/BB.tr", "20230101000000timeregions/CC.tr",
                     "20250101000000timeregions/AA.tr", "short"};
  // In the single-byte encoding "Часовой регион " takes 15 bytes, so the two characters from
  // position 15 are the region's name. The line "short" gives no entry and so adds nothing to the
  // string.
  auto names = [&](UpdateListOrder order) {
    std::string s;
    for (const std::string& e : UpdateListEntries(web, order)) s += e.substr(15, 2);
    return s;
  };
  EXPECT_EQ(names(UpdateListOrder::DateDescending), "AABBCC");
  EXPECT_EQ(names(UpdateListOrder::DateAscending), "CCBBAA");
  EXPECT_EQ(names(UpdateListOrder::NameDescending), "CCBBAA");
  EXPECT_EQ(names(UpdateListOrder::NameAscending), "AABBCC");
}

TEST(UpdateCodes, AnswersAndRequests) {
  // After an answer only the sign survives: a positive code leaves 1, a negative one 0.
  EXPECT_EQ(IdleCodeAfterAnswer(3), 1);
  EXPECT_EQ(IdleCodeAfterAnswer(-3), 0);
  // The size of the code names the request and the sign carries the flag: List is 2 when true,
  // Download is -7 when false.
  EXPECT_EQ(SignedUpdateCode(UpdateCode::List, true), 2);
  EXPECT_EQ(SignedUpdateCode(UpdateCode::Download, false), -7);
  for (int c : {3, -3, 4}) EXPECT_TRUE(IsUpdateAnswer(c)) << c;
  for (int c : {2, -2, 1, 0}) EXPECT_FALSE(IsUpdateAnswer(c)) << c;
}

TEST(UpdateResource, OnlyWebAddressesWithAHost) {
  struct Case {
    const char* field;
    const char* base;  // "" for none
  } cases[] = {
      {"", ""},
      {"http://", ""},
      {"https://", ""},
      {"ftp://host", ""},
      {"http:///etc", ""},
      {"http://host/a b", ""},
      {"http://updates.example/velmora/", "http://updates.example/velmora"},
      {" https://updates.example ", "https://updates.example"},
      {"http://127.0.0.1:8080", "http://127.0.0.1:8080"},
  };
  // A field without a usable address gives no value, which value_or turns into the "" of the
  // table. Blanks around the address and the closing slash are dropped, while a port stays.
  for (const Case& c : cases) EXPECT_EQ(UpdateResourceBase(c.field).value_or(""), c.base) << c.field;
}

TEST(OfferedFiles, PathsOutsideTheirFolderAreRefused) {
  const auto region = ParseOfferedLine("20240105120000timeregions/EG-Egypt.tr");
  ASSERT_TRUE(region);
  EXPECT_EQ(region->region, "EG-Egypt");
  EXPECT_EQ(region->kind, OfferedFile::Kind::TimeRegion);
  EXPECT_EQ(ParseOfferedLine("20240105120000cities.dat")->kind, OfferedFile::Kind::Atlas);
  // The names become paths on disk, so separators of both kinds, dots alone and an empty name are
  // refused. So are a month 13, a letter in the stamp, a different case in "cities.dat" and a
  // blank before the region.
  for (const char* bad :
       {"20240105120000timeregions/../../etc.tr", "20240105120000timeregions/a/b.tr", "20240105120000timeregions/..tr",
        "20240105120000timeregions/.tr", "20240105120000timeregions/x.txt", "20240105120000other/x.tr",
        "20241305120000cities.dat", "2024010512000Xcities.dat", "20240105120000Cities.dat",
        "20240105120000timeregions/a\\b.tr", "20240105120000timeregions/ EG.tr"})
    EXPECT_FALSE(ParseOfferedLine(bad)) << bad;
}

TEST(OfferedFiles, NewerThanTheLastInstallationAndRefusedWhole) {
  const Lines listed = {"20231201000000timeregions/Old.tr", "", "20240105120000timeregions/New.tr",
                        "20240106000000cities.dat"};
  // Old, from December 2023, is before the given stamp and left out; the blank line is passed over
  // without counting as an error.
  const OfferedList fresh = NewOfferedFiles(listed, "20240101000000");
  ASSERT_EQ(fresh.files.size(), 2u);
  EXPECT_EQ(fresh.files[0].region, "New");
  EXPECT_EQ(fresh.files[1].kind, OfferedFile::Kind::Atlas);
  EXPECT_EQ(NewOfferedFiles(listed, kNeverInstalled).files.size(), 3u);
  // One bad line refuses the whole list, even the good line before it. badLine counts from 1.
  const OfferedList broken = NewOfferedFiles({listed[0], "20240105120000timeregions/../x.tr"}, kNeverInstalled);
  EXPECT_TRUE(broken.files.empty());
  EXPECT_EQ(broken.badLine, 2);
  // The stamp is the first 14 characters, whatever follows. A text too short to hold one counts as
  // never installed, so everything is offered again.
  EXPECT_EQ(LastInstallStamp("20240101000000http://x"), "20240101000000");
  EXPECT_EQ(LastInstallStamp("2024"), kNeverInstalled);
}

TEST(DownloadedFileChecks, ShippedFilesRead) {
  const fs::path data = fs::path(VELMORA_SOURCE_DIR) / "data";
  int regions = 0;
  for (const auto& entry : fs::directory_iterator(data / "TR")) {
    // The result is the number of the first bad line counted from 1, so 0 means that the file
    // reads.
    EXPECT_EQ(FirstBadTimeRegionLine(ReadLines(entry.path()).value(), RegionFileCheck::Strict), 0) << entry.path();
    ++regions;
  }
  EXPECT_GT(regions, 100);
  EXPECT_EQ(FirstBadTimeRegionLine(fixtureRegion(), RegionFileCheck::Strict), 0);
  EXPECT_EQ(FirstBadAtlasLine(ReadLines(data / "cities.dat").value()), 0);
}

TEST(DownloadedFileChecks, OneMalformedLineNamesTheFile) {
  struct Case {
    const char* line;
    int bad;  // 0: reads
  } periods[] = {
      {"19900101000000+03:00:00", 0},
      {"19900101000000-03:00:00L710020000L703030000+02:00:00", 0},
      {"19900101000000+03:00:00L710020000L703030000", 0},
      {"19900101000000?????????", 0},
      {"19900101000000", 0},
      {"1990xx", 3},
      {"19901301000000+03:00:00", 3},
      {"19900101000000+03:00", 3},
      {"19900101000000+03:00:0", 3},
      {"19900101000000+0x:00:00", 3},
      {"19900101000000+03:00:00L710020000", 3},
      {"19900101000000+03:00:00X710020000L703030000", 3},
      {"19900101000000+03:00:00L713020000L703030000", 3},
      {"19900101000000+03:00:00L710020000L703030000+02:0x:00", 3},
      {"19900101000000 03:00:00L710020000L703030000+02:00:00trailing", 3},
  };
  // Each line is tried as the third of its file, after a header and a sound first period, so a bad
  // one is reported as 3. A start key with nothing behind it still reads.
  for (const Case& c : periods)
    EXPECT_EQ(FirstBadTimeRegionLine({"20240101000000", "00010101000000?????????", c.line}, RegionFileCheck::Strict), c.bad) << c.line;
  EXPECT_EQ(FirstBadTimeRegionLine({}, RegionFileCheck::Strict), 1);
  EXPECT_EQ(FirstBadTimeRegionLine({"<html>"}, RegionFileCheck::Strict), 1);

  const std::string good = place("Beta", 20);
  // Both degree digits are overwritten, turning 20° into 95°, beyond the pole, while the line
  // keeps its length.
  std::string badLat = good;
  badLat[kAtlasCoordinateColumn] = '9';  // 90 + 10 minutes is fine, 9x is not
  badLat[kAtlasCoordinateColumn + 1] = '5';
  std::string noLetter = good;
  noLetter.back() = 'E';
  // The second line is the bad one in each atlas: too short, latitude out of range, a Latin letter
  // for the hemisphere, one character too long, and empty.
  const Lines atlases[] = {{good, "Gamma"}, {good, badLat}, {good, noLetter}, {good, good + " "}, {good, ""}};
  for (const Lines& atlas : atlases) EXPECT_EQ(FirstBadAtlasLine(atlas), 2) << atlas[1];
  EXPECT_EQ(FirstBadAtlasLine({}), 1);
  EXPECT_EQ(FirstBadAtlasLine({good}), 0);
}

TEST(AtlasUpdate, UsersOwnPlacesSurvive) {
  // Alpha and Gone came with the last update; Mine is the user's own place; Gone left the
  // new atlas.
  const Lines reserve = {place("Alpha", 30), place("Gone", 10)};
  const Lines present = {place("Alpha", 30), place("Gone", 10), place("Mine", 40)};
  const Lines downloaded = {place("Beta", 20), place("Alpha", 30)};
  // A present place missing from the reserve copy is the user's own, so Mine stays. Gone is in the
  // reserve and not in the download, so it goes. The result is sorted, though the download was
  // not.
  EXPECT_EQ(MergedAtlas(downloaded, present, reserve),
            (Lines{place("Alpha", 30), place("Beta", 20), place("Mine", 40)}));
}

class UpdateInstall : public ProgramFolderTest {
 protected:
  // The region in place has one undetermined period. Alpha stands in both atlas and reserve and so
  // came with an update, while Mine stands in the atlas alone and so is the user's.
  void SetUp() override {
    ProgramFolderTest::SetUp();
    fs::create_directories(root_ / "Reserve");
    write("TR\\Testland.tr", {"20000101000000old", "00010101000000?????????"});
    write("cities.dat", {place("Alpha", 30), place("Mine", 40)});
    write("Reserve\\cities.dat", {place("Alpha", 30)});
    fs::create_directories(root_ / "WEB" / "TR");
  }
};

TEST_F(UpdateInstall, ReplacesRegionsAndMergesTheAtlas) {
  write("WEB\\TR\\Testland.tr", fixtureRegion());
  write("WEB\\TR\\Newland.tr", fixtureRegion());
  write("WEB\\cities.dat", {place("Beta", 20), place("Alpha", 30)});
  EXPECT_EQ(DownloadedRegionCount(), 2);
  EXPECT_TRUE(DownloadedAtlasExists());
  // No consent is needed: the only period in place, undetermined from the year 1, is in the
  // fixture as well, and Newland replaces nothing.
  const UpdateInstallResult r = InstallDownloadedUpdates(PeriodConsent::None);
  EXPECT_EQ(r.outcome, UpdateInstallResult::Outcome::Installed);
  EXPECT_EQ(r.regions, (std::vector<std::string>{"Newland", "Testland"}));
  EXPECT_TRUE(r.atlas);
  EXPECT_EQ(read("TR\\Testland.tr"), fixtureRegion());
  EXPECT_EQ(read("TR\\Newland.tr"), fixtureRegion());
  EXPECT_EQ(read("cities.dat"), (Lines{place("Alpha", 30), place("Beta", 20), place("Mine", 40)}));
  // The reserve gets the download as it came, unsorted and without Mine. The next merge depends on
  // that: a user's place in the reserve would be taken for one an update brought.
  EXPECT_EQ(read("Reserve\\cities.dat"), (Lines{place("Beta", 20), place("Alpha", 30)}));
  EXPECT_EQ(DownloadedRegionCount(), 0);
  EXPECT_FALSE(DownloadedAtlasExists());
  // The installation cleared WEB, so a second call finds nothing to do.
  EXPECT_EQ(InstallDownloadedUpdates(PeriodConsent::None).outcome, UpdateInstallResult::Outcome::Nothing);
}

TEST_F(UpdateInstall, AMalformedDownloadChangesNothing) {
  const Lines tr = read("TR\\Testland.tr"), atlas = read("cities.dat"), reserve = read("Reserve\\cities.dat");
  Lines badRegion = fixtureRegion();
  // One unreadable line at the end is enough to refuse a file whose other lines are sound.
  badRegion.push_back("1990xx");
  struct Case {
    const char* what;
    Lines region, atlas;
    const char* refused;
  } cases[] = {
      {"region line that does not read", badRegion, {place("Beta", 20)}, "TR\\Testland.tr"},
      {"atlas line without coordinates", fixtureRegion(), {place("Beta", 20), "Gamma"}, "cities.dat"},
  };
  // In the second case the region is sound and only the atlas is bad, yet the region must stay as
  // it was: the downloads are all checked before the first write.
  for (const Case& c : cases) {
    write("WEB\\TR\\Testland.tr", c.region);
    write("WEB\\cities.dat", c.atlas);
    const UpdateInstallResult r = InstallDownloadedUpdates(PeriodConsent::None);
    EXPECT_EQ(r.outcome, UpdateInstallResult::Outcome::Refused) << c.what;
    // The refusal names the file by its place in the program folder, not by its path under WEB.
    EXPECT_EQ(r.refusedFile, c.refused) << c.what;
    EXPECT_EQ(read("TR\\Testland.tr"), tr) << c.what;
    EXPECT_EQ(read("cities.dat"), atlas) << c.what;
    EXPECT_EQ(read("Reserve\\cities.dat"), reserve) << c.what;
    // Refused downloads are removed too, so the next call does not meet them again.
    EXPECT_EQ(DownloadedRegionCount(), 0) << c.what;
    EXPECT_FALSE(DownloadedAtlasExists()) << c.what;
  }
}

// A region file with its header and no period would empty the region; an atlas that lacks
// places of the atlas as shipped was cut short on its way. Both are refused with their
// reason, and the reserve copy stays, so the shipped atlas can still come back.
TEST_F(UpdateInstall, ARegionWithoutPeriodsOrAnAtlasCutShortIsRefused) {
  Lines shipped;
  // P1 to P10 at latitudes 11° to 20°; the refusal texts below name them.
  for (int i = 1; i <= 10; ++i) shipped.push_back(place(("P" + std::to_string(i)).c_str(), 10 + i));
  write("Reserve\\cities.dat", shipped);
  write("cities.dat", shipped);
  const Lines tr = read("TR\\Testland.tr");
  struct Case {
    const char* what;
    Lines region, atlas;
    const char* refused;
    const char* text;
  } cases[] = {
      {"a region of its header alone", {"20240105120000"}, {}, "TR\\Testland.tr", "Файл TR\\Testland.tr не содержит ни одного периода и отклонён. Ничего не изменено."},
      {"an atlas of 4 lines for 10", fixtureRegion(), Lines(shipped.begin(), shipped.begin() + 4), "cities.dat",
       "Файл cities.dat неполон (пунктов исходного списка: 10, из них в нём нет: 6; например: P5, P6, P7) и "
       "отклонён. Ничего не изменено."},
      {"half the atlas", fixtureRegion(), Lines(shipped.begin() + 5, shipped.end()), "cities.dat",
       "Файл cities.dat неполон (пунктов исходного списка: 10, из них в нём нет: 5; например: P1, P2, P3) и "
       "отклонён. Ничего не изменено."},
  };
  // Four lines out of ten lack P5 to P10: six places, of which the text names the first three. The
  // second half lacks P1 to P5, so five. An empty atlas in the table means that none was
  // downloaded.
  for (const Case& c : cases) {
    write("WEB\\TR\\Testland.tr", c.region);
    if (!c.atlas.empty()) write("WEB\\cities.dat", c.atlas);
    const UpdateInstallResult r = InstallDownloadedUpdates(PeriodConsent::None);
    EXPECT_EQ(r.outcome, UpdateInstallResult::Outcome::Refused) << c.what;
    EXPECT_EQ(r.refusedFile, c.refused) << c.what;
    EXPECT_EQ(UpdateRefusalText(r), Ru(c.text)) << c.what;
    EXPECT_EQ(read("TR\\Testland.tr"), tr) << c.what;
    EXPECT_EQ(read("cities.dat"), shipped) << c.what;
    EXPECT_EQ(read("Reserve\\cities.dat"), shipped) << c.what;
  }
  // Every shipped place, one with its region changed, and a new one: it goes in.
  Lines renewed(shipped.begin(), shipped.end());
  // The same place with another region does not count as missing, so an update can move a place to
  // a new region.
  renewed[0] = FormatAtlasLine("P1", "EG-Cairo", {11, 10, 31, 15});
  renewed.push_back(place("P11", 21));
  write("WEB\\cities.dat", renewed);
  EXPECT_EQ(InstallDownloadedUpdates(PeriodConsent::None).outcome, UpdateInstallResult::Outcome::Installed);
}

// An update is measured against the atlas as shipped, never against the one the last
// update left: the shipped copy is kept aside at the first update, so cut after cut cannot
// shrink the atlas step by step.
TEST_F(UpdateInstall, TheShippedAtlasIsTheMeasureOfEveryUpdate) {
  const Lines shipped = ReadLines(fs::path(VELMORA_SOURCE_DIR) / "data/cities.dat").value();
  // The count appears in the refusal text below, so a change to the shipped atlas must be carried
  // over to both.
  ASSERT_EQ(shipped.size(), 11729u);
  write("Reserve\\cities.dat", shipped);
  Lines present = shipped;
  present.push_back(place("Mine", 40));
  write("cities.dat", present);
  const std::string atlasBytes = ReadFileBytes(AtlasPath(root_)).value();
  const std::string reserveBytes = ReadFileBytes(root_ / "Reserve" / "cities.dat").value();
  // Just over half of the 11729 lines, and still refused: what counts is each missing place, not
  // the share that is left.
  const Lines cut(shipped.begin(), shipped.begin() + 5866);
  write("WEB\\cities.dat", cut);
  UpdateInstallResult r = InstallDownloadedUpdates(PeriodConsent::None);
  EXPECT_EQ(r.outcome, UpdateInstallResult::Outcome::Refused);
  // Compared only up to the number of missing places; rfind with position 0 tests the start of the
  // text.
  EXPECT_EQ(UpdateRefusalText(r).rfind(Ru("Файл cities.dat неполон (пунктов исходного списка: 11729, из них в нём нет: "), 0), 0u) << UpdateRefusalText(r);
  EXPECT_EQ(ReadFileBytes(AtlasPath(root_)), atlasBytes);
  EXPECT_EQ(ReadFileBytes(root_ / "Reserve" / "cities.dat"), reserveBytes);
  EXPECT_FALSE(DownloadedAtlasExists());

  // A true update (one place more) goes in; the shipped atlas is kept beside its reserve copy.
  Lines grown = shipped;
  grown.push_back(place("Newtown", 25));
  write("WEB\\cities.dat", grown);
  ASSERT_EQ(InstallDownloadedUpdates(PeriodConsent::None).outcome, UpdateInstallResult::Outcome::Installed);
  EXPECT_EQ(read("Reserve\\cities.dat"), grown);
  // The copy holds the reserve's bytes from before this update, since the reserve itself now holds
  // the grown atlas.
  EXPECT_EQ(ReadFileBytes(ProgramFolder::path(ShippedAtlasCopy())), reserveBytes);

  // The next cut is measured against the shipped atlas too, and the kept copy stays.
  write("WEB\\cities.dat", Lines(grown.begin(), grown.begin() + 4000));
  r = InstallDownloadedUpdates(PeriodConsent::None);
  EXPECT_EQ(r.outcome, UpdateInstallResult::Outcome::Refused);
  EXPECT_EQ(read("Reserve\\cities.dat"), grown);
  write("WEB\\cities.dat", shipped);  // the shipped atlas again: nothing of it lost
  ASSERT_EQ(InstallDownloadedUpdates(PeriodConsent::None).outcome, UpdateInstallResult::Outcome::Installed);
  EXPECT_EQ(ReadFileBytes(ProgramFolder::path(ShippedAtlasCopy())), reserveBytes);
  const Lines atlas = read("cities.dat");
  // Newtown is gone again. The last update had put it into the reserve, so the merge took it for
  // an update's place that the new atlas dropped; Mine was never in the reserve and stays.
  EXPECT_EQ(atlas.size(), shipped.size() + 1);  // the shipped places and the user's own
  EXPECT_NE(std::find(atlas.begin(), atlas.end(), place("Mine", 40)), atlas.end());
}

// A region update is judged by which periods it holds, not by how many or their span: every
// period of the file it replaces, as it stands there, is in the download, or the user agreed
// to exactly that period's loss; the file replaced is kept under Reserve either way.
TEST_F(UpdateInstall, ARegionUpdateIsJudgedByThePeriodsItHolds) {
  const Lines testland = fixtureRegion();  // periods from 0001, 1880, 1930, 1990, 2000 and 2010
  Lines cut = testland, moved = testland, grownButDropped = testland, edited = testland, grown = testland;
  cut.resize(2);                                          // the header and the first period
  moved.back() = "20110101000000+04:00:00";               // as many periods, the last a year later
  // Seven periods instead of six, so a check by number or by first and last start would pass this
  // file.
  grownButDropped.erase(grownButDropped.begin() + 3);     // 1930 dropped, two new ones: more periods,
  grownButDropped.push_back("20200101000000+04:00:00");  // the same first, a later last
  grownButDropped.push_back("20300101000000+04:00:00");
  edited[2] = "18800101000000+03:00:00";  // the period of 1880 with another offset
  grown.push_back("20200101000000+03:00:00");
  struct Case {
    const char* what;
    Lines file;
    PeriodConsent consent;
    const char* text;  // the refusal; "" installed
  } cases[] = {
      {"cut to the first period", cut, PeriodConsent::None,
       "Файл TR\\Testland.tr не содержит в прежнем виде периодов заменяемого файла (с 01.01.1880 00:00, "
       "смещение +02~30~17; с 01.01.1930 00:00, смещение +02:00:00L703020000L010030000; с 01.01.1990 00:00, "
       "смещение -03:00:00L710020000L703030000+02:00:00; и ещё 2): без вашего согласия он отклонён. Ничего не "
       "изменено."},
      {"as many periods, one moved", moved, PeriodConsent::None,
       "Файл TR\\Testland.tr не содержит в прежнем виде периодов заменяемого файла (с 01.01.2010 00:00, "
       "смещение +04:00:00): без вашего согласия он отклонён. Ничего не изменено."},
      {"more periods, one dropped", grownButDropped, PeriodConsent::None,
       "Файл TR\\Testland.tr не содержит в прежнем виде периодов заменяемого файла (с 01.01.1930 00:00, "
       "смещение +02:00:00L703020000L010030000): без вашего согласия он отклонён. Ничего не изменено."},
      {"an edited period put back", edited, PeriodConsent::None,
       "Файл TR\\Testland.tr не содержит в прежнем виде периодов заменяемого файла (с 01.01.1880 00:00, "
       "смещение +02~30~17): без вашего согласия он отклонён. Ничего не изменено."},
      {"every period and a new one", grown, PeriodConsent::None, ""},
      {"one moved, agreed to", moved, PeriodConsent::Agreed, ""},
      {"cut, agreed to", cut, PeriodConsent::Agreed, ""},
  };
  // The cut loses five periods, 1880 to 2010; the text names three and counts the other two. A
  // period with the same start but another offset, as in the edited case, is refused like a
  // missing one.
  for (const Case& c : cases) {
    // Put back for each case, because an accepted download has replaced the file.
    write("TR\\Testland.tr", testland);
    const std::string before = ReadFileBytes(root_ / "TR" / "Testland.tr").value();
    write("WEB\\TR\\Testland.tr", c.file);
    const UpdateInstallResult r = InstallDownloadedUpdates(c.consent);
    if (*c.text) {
      EXPECT_EQ(r.outcome, UpdateInstallResult::Outcome::Refused) << c.what;
      EXPECT_EQ(UpdateRefusalText(r), Ru(c.text)) << c.what;
      EXPECT_EQ(ReadFileBytes(root_ / "TR" / "Testland.tr"), before) << c.what;
    } else {
      ASSERT_EQ(r.outcome, UpdateInstallResult::Outcome::Installed) << c.what;
      EXPECT_EQ(read("TR\\Testland.tr"), c.file) << c.what;
      // keptFolder is relative to the program folder and repeats the layout below it, so the
      // replaced file is found under its own TR path, byte for byte.
      EXPECT_EQ(ReadFileBytes(ProgramFolder::path(r.keptFolder + "\\TR\\Testland.tr")), before) << c.what;
    }
    EXPECT_EQ(DownloadedRegionCount(), 0) << c.what;
  }
  // A new region replaces nothing: one period is enough.
  write("WEB\\TR\\Newland.tr", cut);
  EXPECT_EQ(InstallDownloadedUpdates(PeriodConsent::None).outcome, UpdateInstallResult::Outcome::Installed);
}

// The periods agreed to are those the user was shown: a region file changed between the
// question and the installation (another copy of the program edited a period) is refused
// with the period the user never saw named, and nothing is written.
TEST_F(UpdateInstall, ARegionChangedSinceTheQuestionIsRefused) {
  const Lines testland = fixtureRegion();
  write("TR\\Testland.tr", testland);
  Lines moved = testland;
  moved.back() = "20110101000000+04:00:00";
  write("WEB\\TR\\Testland.tr", moved);
  UpdateInstallResult checked;
  const auto updates = ReadDownloadedUpdates(checked);
  ASSERT_TRUE(updates);
  // The answer to the question as it stood at that moment; the installation below is held to this
  // list.
  const std::vector<ChangedPeriods> asked = PeriodsChangedByUpdate(*updates);
  ASSERT_EQ(asked.size(), 1u);
  // The period's start is not in the download at all, so it is lost. A start present with another
  // offset would be under changed instead.
  EXPECT_EQ(asked[0].lost, Lines{"20100101000000+04:00:00"});
  EXPECT_TRUE(asked[0].changed.empty());
  Lines editedMeanwhile = testland;
  editedMeanwhile[4] = "19900101000000+03:00:00";
  write("TR\\Testland.tr", editedMeanwhile);
  const std::string before = ReadFileBytes(root_ / "TR" / "Testland.tr").value();
  // The regions in place are read anew here and compared with what was agreed to, or the edit made
  // since the question would be overwritten unseen.
  const UpdateInstallResult r = InstallUpdates(*updates, asked);
  EXPECT_EQ(r.outcome, UpdateInstallResult::Outcome::Refused);
  // Only the period of 1990 is named. The loss of 2010 is still there, but it was in the list
  // agreed to.
  EXPECT_EQ(r.refusal.lostPeriods, Lines{"19900101000000+03:00:00"});
  EXPECT_EQ(ReadFileBytes(root_ / "TR" / "Testland.tr"), before);
}

// An installation that cannot read or write a file names it; the atlas and its reserve copy
// may be missing (a first update), never unreadable.
TEST_F(UpdateInstall, AFileThatFailsIsNamedWithItsReason) {
  using Outcome = UpdateInstallResult::Outcome;
  struct Case {
    const char* what;
    const char* folderInPlace;  // made a folder before the installation ("" none)
    const char* missing;        // removed before the installation ("" none)
    Outcome outcome;
    const char* file;
    ReadFailure read;
  } cases[] = {
      {"a folder for the atlas", "cities.dat", "", Outcome::Failed, "cities.dat", ReadFailure::Unreadable},
      {"a folder for the atlas reserve", "Reserve/cities.dat", "", Outcome::Failed, "Reserve\\cities.dat",
       ReadFailure::Unreadable},
      {"a folder for the region file", "TR/Testland.tr", "", Outcome::Failed, "TR\\Testland.tr", ReadFailure::None},
      {"no atlas yet", "", "cities.dat", Outcome::Installed, "", ReadFailure::None},
      {"no reserve yet", "", "Reserve/cities.dat", Outcome::Installed, "", ReadFailure::None},
      {"everything in place", "", "", Outcome::Installed, "", ReadFailure::None},
  };
  for (const Case& c : cases) {
    // remove_all, because the case before may have left a folder where a file belongs, and writing
    // the fixture there would fail.
    for (const char* f : {"cities.dat", "Reserve/cities.dat", "TR/Testland.tr"}) fs::remove_all(root_ / f);
    write("TR\\Testland.tr", {"20000101000000old", "00010101000000?????????"});
    write("cities.dat", {place("Alpha", 30)});
    write("Reserve\\cities.dat", {place("Alpha", 30)});
    write("WEB\\TR\\Testland.tr", fixtureRegion());
    write("WEB\\cities.dat", {place("Alpha", 30), place("Beta", 20)});
    if (*c.missing) fs::remove(root_ / c.missing);
    if (*c.folderInPlace) {
      fs::remove(root_ / c.folderInPlace);
      // A folder under the file's name can be neither read nor replaced as a file, which makes the
      // failure certain without relying on permissions.
      fs::create_directory(root_ / c.folderInPlace);
    }
    const UpdateInstallResult r = InstallDownloadedUpdates(PeriodConsent::None);
    EXPECT_EQ(r.outcome, c.outcome) << c.what;
    EXPECT_EQ(r.failedFile, c.file) << c.what;
    // None beside a failed file means that writing failed, not reading, as with the folder in
    // place of the region file.
    EXPECT_EQ(r.readFailure, c.read) << c.what;
    // Each of these failures comes before anything was replaced, so none may be reported as a
    // partial installation.
    EXPECT_FALSE(r.partly) << c.what;
    if (c.outcome == Outcome::Installed) {
      EXPECT_EQ(read("TR\\Testland.tr"), fixtureRegion()) << c.what;
    }
  }
}

TEST(UpdateInstallFailure, MessagesTellMissingUnreadableAndUnwritten) {
  // The one result with files already replaced. readFailure keeps its default, and the text then
  // speaks of writing.
  UpdateInstallResult partly;
  partly.failedFile = "cities.dat";
  partly.partly = true;
  partly.regions = {"Testland", "Newland"};
  struct Case {
    std::string file;
    ReadFailure read;
    const char* text;
  } cases[] = {
      {"WEB\\TR\\Testland.tr", ReadFailure::Missing, "Файл WEB\\TR\\Testland.tr не найден. Ничего не изменено."},
      {"cities.dat", ReadFailure::Unreadable, "Файл cities.dat не удается прочитать. Ничего не изменено."},
      {"TR\\Testland.tr", ReadFailure::None, "Не удалось записать файл TR\\Testland.tr. Ничего не изменено."},
  };
  for (const Case& c : cases) {
    UpdateInstallResult r;
    r.outcome = UpdateInstallResult::Outcome::Failed;
    r.failedFile = c.file;
    r.readFailure = c.read;
    EXPECT_EQ(UpdateInstallFailureText(r), Ru(c.text)) << c.text;
  }
  // The text must say how far the update got, since the two regions stay replaced and only the
  // atlas was not written.
  EXPECT_EQ(UpdateInstallFailureText(partly),
            Ru("Обновление прервано: не удалось записать файл cities.dat. Уже обновлено: 2 часовых региона; "
               "время карт архива пересчитано."));
  EXPECT_EQ(OfferedListReadFailureText(ReadFailure::Missing), Ru("Файл списка обновлений web\\update.web не найден."));
  EXPECT_EQ(OfferedListReadFailureText(ReadFailure::Unreadable),
            Ru("Файл списка обновлений web\\update.web не удается прочитать."));
}

TEST_F(UpdateInstall, ExchangeFileKeepsItsOtherLines) {
  EXPECT_TRUE(EnsureUpdateExchangeFile());
  // A new file has an empty address and the code 1 in its first two lines, which are the ones
  // WriteUpdateExchange sets.
  EXPECT_EQ(read("update.pro"), (Lines{"", "1", "$20170801000000", "#"}));
  UpdateExchange e = ReadUpdateExchange();
  EXPECT_EQ(e.resource, "");
  EXPECT_EQ(e.code, 1);
  ASSERT_TRUE(WriteUpdateExchange("https://updates.example", -2));
  EXPECT_EQ(read("update.pro"), (Lines{"https://updates.example", "-2", "$20170801000000", "#"}));
  // With the file already there this must change nothing, or the address and the code just written
  // would be lost.
  EXPECT_TRUE(EnsureUpdateExchangeFile());
  EXPECT_EQ(ReadUpdateExchange().code, -2);
}

// A period the user edited (Москва from 17.08.1919, +04:00) that an update puts back is
// named before the update changes it, and the edited file is kept under Reserve; an update
// killed between keeping the file and writing the region leaves the region as it was.
TEST_F(UpdateInstall, AnEditedPeriodIsNamedAndItsFileKept) {
  const Lines edited = {"20240101000000", "00010101000000+02:30:17", "19190817000000+04:00:00",
                        "19300621000000+03:00:00"};
  Lines update = edited;
  update[2] = "19190817000000+03:00:00";
  write("TR\\Moskva.tr", edited);
  const std::string before = ReadFileBytes(root_ / "TR" / "Moskva.tr").value();
  write("WEB\\TR\\Moskva.tr", update);
  // A download equal to the file in place loses and changes nothing, so the list below has Moskva
  // alone.
  write("WEB\\TR\\Testland.tr", read("TR\\Testland.tr"));  // unchanged: no period named

  UpdateInstallResult checked;
  const auto updates = ReadDownloadedUpdates(checked);
  ASSERT_TRUE(updates);
  const std::vector<ChangedPeriods> changed = PeriodsChangedByUpdate(*updates);
  ASSERT_EQ(changed.size(), 1u);
  EXPECT_EQ(changed[0].region, "Moskva");
  // The line is the one in place, with the user's +04:00:00, not the +03:00:00 that would replace
  // it.
  EXPECT_EQ(changed[0].changed, Lines{"19190817000000+04:00:00"});
  EXPECT_TRUE(changed[0].lost.empty());
  // Compared with the literal as it stands, while the refusal texts are compared through Ru: this
  // text is not in the encoding of the data files.
  EXPECT_EQ(ChangedPeriodsQuestion(changed),
            "Обновление заменит периоды, которые в нём начинаются так же, но с другим смещением (возможно, "
            "исправленные вами):\n"
            "Moskva: период с 17.08.1919 00:00, смещение +04:00:00\n"
            "Прежние файлы регионов будут сохранены в папке Reserve\\Обновление с датой и временем установки. "
            "Установить обновление?");
  // A period dropped is named apart from one changed.
  ChangedPeriods dropped{"Moskva", {"19300621000000+03:00:00"}, {}};
  // The members are the region, the lost periods and the changed ones, in that order. With no
  // changed period the question has the part about removal alone.
  EXPECT_EQ(ChangedPeriodsQuestion({dropped}),
            "Обновление удалит периоды, которых в нём нет:\n"
            "Moskva: период с 21.06.1930 00:00, смещение +03:00:00\n"
            "Прежние файлы регионов будут сохранены в папке Reserve\\Обновление с датой и временем установки. "
            "Установить обновление?");

  // The first attempt ends at kGapCopyBeforeRegion. Were the region written before its copy was
  // kept, the edited period could be lost at this point.
  ASSERT_TRUE(testsupport::KilledInWriteGap(kGapCopyBeforeRegion, [&] { (void)InstallUpdates(*updates, changed); }));
  EXPECT_EQ(ReadFileBytes(root_ / "TR" / "Moskva.tr"), before);

  // The same updates and the same agreed periods still serve after the broken attempt, since the
  // region in place has not changed.
  const UpdateInstallResult r = InstallUpdates(*updates, changed);
  ASSERT_EQ(r.outcome, UpdateInstallResult::Outcome::Installed);
  EXPECT_EQ(read("TR\\Moskva.tr"), update);
  ASSERT_FALSE(r.keptFolder.empty());
  EXPECT_EQ(ReadFileBytes(ProgramFolder::path(r.keptFolder + "\\TR\\Moskva.tr")), before);
}

}  // namespace
}  // namespace vm
