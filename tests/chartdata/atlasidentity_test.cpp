// The reserve atlas and the atlas judged by what they hold, not by their format: the shipped
// copy with its mark, one cut at a line end, one of an older folder without a mark, and the
// atlas with the user's own places, whole, cut outside the program, or cut by a kill.
#include "chartdata/atlas.h"
#include "chartdata/atlasedit.h"
#include "chartdata/atlasmerge.h"
#include "chartdata/timeupdate.h"
#include "core/collate.h"
#include "core/cp1251.h"
#include "core/fileops.h"
#include "core/reservemarks.h"
#include "core/writegap.h"
#include "tests/chartdata/programfolderfixture.h"
#include "tests/support/killedinwritegap.h"

#include <algorithm>
#include <string>

namespace vm {
namespace {

namespace fs = std::filesystem;

const fs::path kShipped = fs::path(VELMORA_SOURCE_DIR) / "data" / "Reserve";

class AtlasIdentity : public ProgramFolderTest {
 protected:
  void SetUp() override {
    ProgramFolderTest::SetUp();
    shipped_ = ReadLines(kShipped / "cities.dat").value();
    ASSERT_EQ(shipped_.size(), 11729u);
    fs::create_directories(root_ / "Reserve");
    fs::copy_file(kShipped / "cities.dat", root_ / "Reserve" / "cities.dat");
    fs::copy_file(kShipped / "Marks", root_ / "Reserve" / "Marks");
  }
  Lines shipped_;
  const std::string dacha = FormatAtlasLine(Ru("Дача"), "RU-Moscow", {55, 30, 37, 40});
  const std::string pole = FormatAtlasLine(Ru("Полевой стан"), "RU-Moscow", {56, 1, 38, 2});
};

// Every mark shipped in data/Reserve/Marks names the shipped copy as it stands: a copy
// regenerated without its mark would be refused at every start.
TEST(ShippedReserveMarks, NameTheShippedCopies) {
  const Lines marks = ReadLines(kShipped / "Marks").value();
  ASSERT_EQ(marks.size(), 4u);
  for (const std::string& line : marks) {
    const std::string name = line.substr(line.rfind(' ') + 1);
    const std::string bytes = ReadFileBytes(kShipped / Utf8FromCp1251(name).utf8()).value();
    EXPECT_EQ(JudgeReserveCopy(kShipped.parent_path(), name, bytes).identity, CopyIdentity::Marked) << name;
    EXPECT_EQ(line, MarkOfBytes(bytes).sha256 + " " + std::to_string(SplitLines(bytes).size()) + " " + name);
  }
}

// A marks file damaged outside the program (a number too long to read, a line of noise, a
// short hash) names no copy: the copy is judged as unmarked, and nothing breaks.
TEST_F(AtlasIdentity, ADamagedMarksFileNamesNoCopy) {
  const std::string bytes = ReadFileBytes(root_ / "Reserve" / "cities.dat").value();
  const std::string sha = MarkOfBytes(bytes).sha256;
  for (const std::string& line : {sha + " 99999999999999999999999999 cities.dat", std::string("noise"),
                                  sha.substr(1) + " 11729 cities.dat", sha + " 11729 "}) {
    write("Reserve\\Marks", {line});
    EXPECT_EQ(JudgeReserveCopy(root_, kReserveAtlasMarkName, bytes).identity, CopyIdentity::Unmarked) << line;
  }
}

// The shipped mark names the shipped copy, and a copy is judged by it: whole, it is merged
// and restored from; cut at a line end it reads as an atlas but is refused and named; in a
// folder of an older version (no mark) it is judged by its format as before and then marked.
TEST_F(AtlasIdentity, AReserveCopyIsJudgedByItsMark) {
  ASSERT_EQ(JudgeReserveCopy(root_, kReserveAtlasMarkName, ReadFileBytes(root_ / "Reserve" / "cities.dat").value()).identity,
            CopyIdentity::Marked);
  const Lines cut(shipped_.begin(), shipped_.begin() + 10);
  struct Case {
    const char* what;
    Lines copy;
    bool marks;       // RESERVE\Marks in place
    bool usable;      // merged and restored from
    const char* told;  // the start-up message, "" none
  } cases[] = {
      {"the shipped copy", shipped_, true, true, ""},
      {"cut at a line end", cut, true, false,
       "Резервная копия атласа Reserve/cities.dat повреждена (строк в ней 10, а в копии, которую поставила или "
       "записала программа, — 11729: её обрезали, изменили или заменили): она не добавляется в атлас и не заменяет "
       "его. Восстановите её из дистрибутива программы."},
      {"cut, in an older folder without marks", cut, false, true, ""},
  };
  for (const Case& c : cases) {
    write("Reserve\\cities.dat", c.copy);
    if (!c.marks) fs::remove(root_ / "Reserve" / "Marks");
    EXPECT_EQ(ReadReserveAtlas(root_).usable(), c.usable) << c.what;
    EXPECT_EQ(ReserveAtlasDamageMessage(), Utf8Text(c.told)) << c.what;
    // Start-up with the atlas gone: restored only from a copy that is the one marked.
    fs::remove(AtlasPath(root_));
    Lines restored;
    EXPECT_EQ(PrepareAtlas(root_, restored), c.usable ? AtlasPreparation::Written : AtlasPreparation::Missing) << c.what;
    EXPECT_EQ(FileExists(AtlasPath(root_)), c.usable) << c.what;
    // «Удалить все добавленные строки» never copies a refused copy over the atlas.
    write("cities.dat", {dacha});
    EXPECT_EQ(RestoreShippedAtlas(), c.usable ? AtlasEdit::Done : AtlasEdit::ReserveDamaged) << c.what;
    EXPECT_EQ(read("cities.dat"), c.usable ? c.copy : Lines{dacha}) << c.what;
    // The copy of an older folder carries its mark from that start on.
    if (!c.marks) {
      EXPECT_EQ(ReadReserveAtlas(root_).judged.identity, CopyIdentity::Marked) << c.what;
    }
    fs::copy_file(kShipped / "Marks", root_ / "Reserve" / "Marks", fs::copy_options::overwrite_existing);
  }
}

// The atlas of the program folder is whole when it holds every line of the reserve copy and
// every place the user added through the program; lines added outside are the user's too. One
// cut at a line end (or emptied) gets the lines it lacks back at start, and they are named.
TEST_F(AtlasIdentity, AnAtlasCutOutsideTheProgramGetsItsLinesBackAndNamed) {
  write("cities.dat", shipped_);
  ASSERT_EQ(AddNewAtlasLine(dacha), AtlasEdit::Done);  // the user's own place, through the program
  EXPECT_EQ(read(AtlasAdditionsFile()), Lines{dacha});
  Lines withDacha = read("cities.dat");
  Lines outside = withDacha;
  outside.push_back(pole);  // added in a text editor
  std::stable_sort(outside.begin(), outside.end(), RussianLess{});
  const Lines cut(withDacha.begin(), withDacha.begin() + 10);
  ASSERT_EQ(std::count(cut.begin(), cut.end(), dacha), 0);
  struct Case {
    const char* what;
    Lines atlas;
    size_t restored;   // lines put back
    Lines after;       // the atlas after start-up
  } cases[] = {
      {"whole, with the user's place", withDacha, 0, withDacha},
      {"with a place added outside", outside, 0, outside},
      {"cut at a line end", cut, 11720, withDacha},
      {"emptied", {}, 11730, withDacha},
  };
  for (const Case& c : cases) {
    write("cities.dat", c.atlas);
    Lines restored;
    ASSERT_NE(PrepareAtlas(root_, restored), AtlasPreparation::WriteFailed) << c.what;
    EXPECT_EQ(restored.size(), c.restored) << c.what;
    EXPECT_EQ(read("cities.dat"), c.after) << c.what;
    if (c.restored > 0) {
      EXPECT_NE(std::find(restored.begin(), restored.end(), dacha), restored.end()) << c.what;
      EXPECT_EQ(RestoredAtlasLinesNotice(restored).utf8().rfind("В атласе cities.dat не хватало " +
                                                                std::to_string(c.restored) + " строк (", 0),
                0u)
          << RestoredAtlasLinesNotice(restored).utf8();
    }
  }
  // A place deleted through the program leaves the record with it: it never comes back.
  ASSERT_EQ(DeleteAtlasLine(dacha), AtlasEdit::Done);
  Lines restored;
  (void)PrepareAtlas(root_, restored);
  EXPECT_TRUE(restored.empty());
  const Lines after = read("cities.dat");
  EXPECT_EQ(std::count(after.begin(), after.end(), dacha), 0);
}

// A folder of an older version has no record of the user's places: start-up makes it from
// the atlas as it stands, so that a later cut is told.
TEST_F(AtlasIdentity, AnOlderFolderGetsItsRecordFromTheAtlasAsItStands) {
  Lines atlas = shipped_;
  atlas.push_back(dacha);
  std::stable_sort(atlas.begin(), atlas.end(), RussianLess{});
  write("cities.dat", atlas);
  ASSERT_FALSE(FileExists(AtlasAdditionsPath(root_)));
  Lines restored;
  EXPECT_EQ(PrepareAtlas(root_, restored), AtlasPreparation::Unchanged);
  EXPECT_TRUE(restored.empty());
  EXPECT_EQ(read(AtlasAdditionsFile()), Lines{dacha});
}

// Each pair of writes that belong together, killed between them: the user's place recorded
// but the atlas not yet written comes into the atlas at the next start; a new reserve copy
// marked but not yet written leaves the old copy usable, and so does the new one once written.
TEST_F(AtlasIdentity, AKillBetweenRelatedAtlasWritesLosesNothing) {
  write("cities.dat", shipped_);
  ASSERT_TRUE(testsupport::KilledInWriteGap(kGapAtlasAdditionsBeforeAtlas, [&] { (void)AddNewAtlasLine(dacha); }));
  EXPECT_EQ(read("cities.dat"), shipped_);
  Lines restored;
  ASSERT_EQ(PrepareAtlas(root_, restored), AtlasPreparation::Written);
  EXPECT_EQ(restored, Lines{dacha});
  const Lines completed = read("cities.dat");
  EXPECT_EQ(std::count(completed.begin(), completed.end(), dacha), 1);

  Lines grown = shipped_;
  grown.push_back(pole);
  fs::create_directories(root_ / "WEB");
  write("WEB\\cities.dat", grown);
  UpdateInstallResult checked;
  const auto updates = ReadDownloadedUpdates(checked);
  ASSERT_TRUE(updates);
  ASSERT_TRUE(testsupport::KilledInWriteGap(kGapMarkBeforeReserveCopy, [&] { (void)InstallUpdates(*updates, {}); }));
  EXPECT_EQ(read("Reserve\\cities.dat"), shipped_);
  EXPECT_TRUE(ReadReserveAtlas(root_).usable());
  ASSERT_EQ(InstallUpdates(*updates, {}).outcome, UpdateInstallResult::Outcome::Installed);
  EXPECT_EQ(read("Reserve\\cities.dat"), grown);
  EXPECT_EQ(ReadReserveAtlas(root_).judged.identity, CopyIdentity::Marked);
  // The shipped atlas kept aside for later updates carries its mark too.
  EXPECT_EQ(ShippedAtlasForUpdate(), shipped_);
}

}  // namespace
}  // namespace vm
