/*
 * Exercises the operations on whole region files: listing them, deleting a period by its key,
 * emptying, deleting, restoring from the backup and stamping the header. The fixture lays out a
 * small program folder with present files under TR and backup copies under Reserve\TR, and each
 * test changes it through the program's functions and reads the files back. RegionFilePath turns a
 * region name into the path the writing functions take, and RestoreRegions takes a scope and a
 * region name and reports what it copied and which backups it found damaged. The last test holds
 * RegionFilePath to its folder for hostile names.
 */
#include "chartdata/timeregionfile.h"
#include "chartdata/timeregionfolder.h"
#include "core/cp1251.h"
#include "tests/chartdata/programfolderfixture.h"

namespace vm {
namespace {

class RegionFolderTest : public ProgramFolderTest {
 protected:
  void SetUp() override {
    ProgramFolderTest::SetUp();
    std::filesystem::create_directories(root_ / "Reserve" / "TR");
    // Present files have a header of 2020 and backups one of 2010, so the header shows which copy
    // a test is looking at. FR-France has no backup and DE-Germany has nothing but one.
    write("TR\\EG-Egypt.tr", {"20200101000000", a, b});
    write("TR\\EG-Sinai.tr", {"20200101000000", a, c});
    write("TR\\FR-France.tr", {"20200101000000", b});
    write("Reserve\\TR\\EG-Egypt.tr", {"20100101000000", a});
    write("Reserve\\TR\\EG-Sinai.tr", {"20100101000000", c});
    write("Reserve\\TR\\DE-Germany.tr", {"20100101000000", b});
    write("Reserve\\Current", {"01.08.2017"});
  }
  // Initialised when the fixture object is built, before SetUp uses them. Their start keys differ,
  // so deleting by the key of one leaves the others.
  const std::string a = "19000101000000+02:05:09";
  const std::string b = "19400101000000+02:00:00";
  const std::string c = "19570510000000+02:00:00L405010000L609300000+01:00:00";
};

TEST_F(RegionFolderTest, RegionsAndCountries) {
  write("TR\\notes.txt", {"x"});
  const auto regions = ListRegions();
  // The names come sorted and without extension, and notes.txt is passed over.
  EXPECT_EQ(regions, (std::vector<std::string>{"EG-Egypt", "EG-Sinai", "FR-France"}));
  // Only the first two characters name the country.
  EXPECT_EQ(CountryRegions(regions, "EG-Whatever"), (std::vector<std::string>{"EG-Egypt", "EG-Sinai"}));
  // One character is too short to name a country, so nothing matches, not even regions beginning
  // with it.
  EXPECT_TRUE(CountryRegions(regions, "E").empty());
  EXPECT_EQ(ListRegions(RegionFolder::Backup).size(), 3u);
}

TEST_F(RegionFolderTest, DeletingLinesEmptyingAndDeletingRegions) {
  // Deleting a start key from the whole country, whatever the lines' offsets.
  for (const auto& r : CountryRegions(ListRegions(), "EG"))
    ASSERT_TRUE(DeletePeriodLines(RegionFilePath(r), {a.substr(0, 14)}, "20240101000000"));
  // The key's line is gone, the third argument has become the header, and b is untouched.
  // FR-France, outside the country, keeps its old header.
  EXPECT_EQ(read("TR\\EG-Egypt.tr"), (Lines{"20240101000000", b}));
  EXPECT_EQ(read("TR\\EG-Sinai.tr"), (Lines{"20240101000000", c}));
  EXPECT_EQ(read("TR\\FR-France.tr"), (Lines{"20200101000000", b}));

  ASSERT_TRUE(EmptyRegionFile(RegionFilePath("EG-Sinai")));
  EXPECT_TRUE(std::filesystem::exists(root_ / "TR" / "EG-Sinai.tr"));
  // Emptying leaves a file of no bytes, without even a header, where deleting removes the file.
  EXPECT_EQ(std::filesystem::file_size(root_ / "TR" / "EG-Sinai.tr"), 0u);

  ASSERT_TRUE(DeleteRegionFile(RegionFilePath("EG-Sinai")));
  EXPECT_FALSE(std::filesystem::exists(root_ / "TR" / "EG-Sinai.tr"));
}

TEST_F(RegionFolderTest, RestoreByScope) {
  // One region without a backup copy: nothing to restore.
  EXPECT_FALSE(BackupExists("FR-France"));
  EXPECT_TRUE(BackupExists("EG-Egypt"));
  EXPECT_EQ(BackupDate(), "01.08.2017");

  RestoreResult r = RestoreRegions(RegionScope::Region, "EG-Egypt");
  EXPECT_EQ(r.copied, 1);
  EXPECT_EQ(read("TR\\EG-Egypt.tr"), (Lines{"20100101000000", a}));
  EXPECT_EQ(read("TR\\EG-Sinai.tr"), (Lines{"20200101000000", a, c}));

  // The whole country, after a region of it was deleted: it comes back.
  DeleteRegionFile(RegionFilePath("EG-Sinai"));
  r = RestoreRegions(RegionScope::Country, "EG-Egypt");
  EXPECT_EQ(r.copied, 2);
  EXPECT_EQ(read("TR\\EG-Sinai.tr"), (Lines{"20100101000000", c}));
  // DE-Germany has a backup but belongs to another country, so this scope must not bring it in.
  EXPECT_FALSE(std::filesystem::exists(root_ / "TR" / "DE-Germany.tr"));

  // All countries: the backup copies come back, a region without one stays.
  r = RestoreRegions(RegionScope::AllCountries, "");
  EXPECT_EQ(r.copied, 3);
  EXPECT_EQ(read("TR\\DE-Germany.tr"), (Lines{"20100101000000", b}));
  EXPECT_EQ(read("TR\\FR-France.tr"), (Lines{"20200101000000", b}));
  EXPECT_TRUE(r.damaged.empty());

  // A backup copy cut inside a line, or holding a period line the readers cannot take,
  // never replaces its region: the others still come back.
  const std::string whole = JoinLines({"20100101000000", c});
  // The first text loses its last four bytes, which cuts into the closing offset; the second has a
  // letter in a period's key.
  for (const std::string& spoilt : {whole.substr(0, whole.size() - 4), JoinLines({"20100101000000", "2010x101000000+02:00:00"})}) {
    ASSERT_TRUE(WriteFileAtomic(RegionFilePath("EG-Sinai", RegionFolder::Backup), spoilt));
    // Headers of 2024 stand in neither backup, so afterwards they tell a region left alone from
    // one restored.
    write("TR\\EG-Sinai.tr", {"20240101000000", a});
    write("TR\\EG-Egypt.tr", {"20240101000000"});
    r = RestoreRegions(RegionScope::Country, "EG-Egypt");
    EXPECT_EQ(r.copied, 1);
    EXPECT_EQ(r.damaged, std::vector<std::string>{"EG-Sinai"});
    EXPECT_EQ(read("TR\\EG-Sinai.tr"), (Lines{"20240101000000", a}));
    EXPECT_EQ(read("TR\\EG-Egypt.tr"), (Lines{"20100101000000", a}));
  }
}

TEST_F(RegionFolderTest, StampAndSignature) {
  const std::string stamp = StampText(5, 3, 2024, 7, 8, 9);
  // \x95 is the bullet in Windows-1251; the blank after it ends the escape, so the digits are not
  // drawn in.
  EXPECT_EQ(stamp, "05.03.2024 \x95 07:08:09 GMT");
  EXPECT_EQ(StampTimeKey(stamp), "20240305070809");
  ASSERT_TRUE(StampRegionFile(RegionFilePath("EG-Egypt"), TimeRegionHeader(StampTimeKey(stamp), "AstroLab")));
  // The signature follows the 14 digits with no separator. Only the header line is replaced; the
  // periods stay.
  EXPECT_EQ(read("TR\\EG-Egypt.tr"), (Lines{"20240305070809AstroLab", a, b}));
  // An emptied region gets the header alone.
  EmptyRegionFile(RegionFilePath("EG-Sinai"));
  ASSERT_TRUE(StampRegionFile(RegionFilePath("EG-Sinai"), "20240305070809"));
  EXPECT_EQ(read("TR\\EG-Sinai.tr"), (Lines{"20240305070809"}));

  // A Cyrillic letter or '<' is taken out again, the caret where it stood.
  SignatureCheck s = CheckSignatureText("Astro" + Ru("Я") + "Lab");
  EXPECT_TRUE(s.refused);
  EXPECT_EQ(s.text, "AstroLab");
  // "Astro" has five characters, so the caret lands where the refused letter was.
  EXPECT_EQ(s.caret, 5u);
  EXPECT_EQ(CheckSignatureText("a<b").text, "ab");
  EXPECT_FALSE(CheckSignatureText("Dr. Smith, 2024 (c) ~ OK!").refused);
  EXPECT_EQ(CheckSignatureText(std::string(501, 'a')).text.size(), kMaxSignatureLength);
}

TEST_F(RegionFolderTest, RegionNamesNeverLeaveTheFolder) {
  // The third literal is in two pieces because a hex escape takes in each hex digit after it, and
  // the E of "Egypt" is one. Only the folder is checked, not what the name is turned into.
  for (const char* name : {"../Signature", "..", "a\\..\\..\\b",
                           "EG\x01"
                           "Egypt",
                           "/etc/passwd"}) {
    const auto path = RegionFilePath(name);
    EXPECT_EQ(path.parent_path(), std::filesystem::path(root_ / "TR")) << name;
    const auto backup = RegionFilePath(name, RegionFolder::Backup);
    EXPECT_EQ(backup.parent_path().filename(), "TR") << name;
    EXPECT_EQ(backup.parent_path().parent_path().filename(), "Reserve") << name;
  }
}

}  // namespace
}  // namespace vm
