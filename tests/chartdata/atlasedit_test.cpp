#include "chartdata/atlas.h"
#include "chartdata/atlasedit.h"
#include "core/cp1251.h"
#include "tests/chartdata/programfolderfixture.h"
#include "tests/support/filesizelimit.h"

#include <unistd.h>

#include <functional>
#include <string>

namespace vm {
namespace {

class AtlasEditTest : public ProgramFolderTest {
 protected:
  void SetUp() override {
    ProgramFolderTest::SetUp();
    std::filesystem::create_directories(root_ / "Reserve");
    write("Reserve\\cities.dat", {giza, kiev});
    write("cities.dat", {giza, kiev, added});
  }
  const std::string giza = formatAtlasLine(ru("Гиза"), "EG-Egypt", {30, 0, 31, 7});
  const std::string kiev = formatAtlasLine(ru("Киев"), "UA-Ukraine", {50, 27, 30, 31});
  const std::string added = formatAtlasLine(ru("Дача"), "UA-Ukraine", {50, 30, 30, 40});
};

TEST_F(AtlasEditTest, FieldsBecomeALineOrSayWhatIsMissing) {
  AtlasFields f = atlasFieldsOf(added);
  EXPECT_EQ(cp1251ToUtf8(f.name), "Дача");
  EXPECT_EQ(f.region, "UA-Ukraine");
  EXPECT_FALSE(atlasFieldsProblem(f));
  EXPECT_EQ(composeAtlasLine(f), added);

  struct Case {
    const char* what;
    std::function<void(AtlasFields&)> change;
    const char* message;
  } cases[] = {
      {"no name", [](AtlasFields& f) { f.name = "  "; }, "Введите название населённого пункта."},
      {"no latitude side", [](AtlasFields& f) { f.latSide = 0; }, "Укажите широту населённого пункта."},
      {"latitude minutes empty", [](AtlasFields& f) { f.latMinutes.clear(); }, "Укажите широту населённого пункта."},
      {"longitude degrees", [](AtlasFields& f) { f.lonDegrees = "1x0"; }, "Укажите долготу населённого пункта."},
      {"90°30'", [](AtlasFields& f) { f.latDegrees = "90", f.latMinutes = "30"; },
       "Широта должна быть от 0°00' до 90°00'."},
      {"181°", [](AtlasFields& f) { f.lonDegrees = "181"; }, "Долгота должна быть от 000°00' до 180°00'."},
      {"a control character", [](AtlasFields& f) { f.name += '\t'; },
       "Название содержит управляющие символы: исправьте его."},
  };
  for (const Case& c : cases) {
    AtlasFields g = f;
    c.change(g);
    EXPECT_EQ(atlasFieldsProblem(g).value_or(""), c.message) << c.what;
  }
}

TEST_F(AtlasEditTest, ShippedLinesAreProtected) {
  const Lines shipped = *readShippedAtlas();
  EXPECT_TRUE(isShippedLine(shipped, kiev));
  EXPECT_FALSE(isShippedLine(shipped, added));
  EXPECT_EQ(changeAtlasLine(kiev, formatAtlasLine(ru("Киев"), "RU-Moscow", {50, 27, 30, 31})),
            AtlasEdit::Protected);
  EXPECT_EQ(deleteAtlasLine(giza), AtlasEdit::Protected);
  EXPECT_EQ(read("cities.dat"), (Lines{giza, kiev, added}));
}

TEST_F(AtlasEditTest, ChangeDeleteAddAndRestore) {
  // A change that makes the line equal to another place ignoring case is refused.
  const std::string kievUpper = formatAtlasLine(ru("КИЕВ"), "UA-Ukraine", {50, 27, 30, 31});
  EXPECT_EQ(changeAtlasLine(added, kievUpper), AtlasEdit::Duplicate);
  EXPECT_EQ(changeAtlasLine(added, added), AtlasEdit::Unchanged);

  // A change of region: the archive must be recomputed; of the name alone not.
  const std::string moved = formatAtlasLine(ru("Дача"), "RU-Moscow", {50, 30, 30, 40});
  EXPECT_TRUE(atlasRegionChanged(added, moved));
  EXPECT_FALSE(atlasRegionChanged(added, formatAtlasLine(ru("Дача 2"), "UA-Ukraine", {51, 0, 30, 40})));
  ASSERT_EQ(changeAtlasLine(added, moved), AtlasEdit::Done);
  EXPECT_EQ(read("cities.dat"), (Lines{giza, moved, kiev}));

  // Adding a line that differs only in letter case is refused; a new one is sorted in.
  EXPECT_EQ(addNewAtlasLine(kievUpper), AtlasEdit::Duplicate);
  const std::string alma = formatAtlasLine(ru("Алма-Ата"), "KZ-Almaty", {43, 15, 76, 57});
  ASSERT_EQ(addNewAtlasLine(alma), AtlasEdit::Done);
  EXPECT_EQ(read("cities.dat"), (Lines{alma, giza, moved, kiev}));

  ASSERT_EQ(deleteAtlasLine(moved), AtlasEdit::Done);
  EXPECT_EQ(deleteAtlasLine(moved), AtlasEdit::NoLine);
  ASSERT_EQ(restoreShippedAtlas(), AtlasEdit::Done);
  EXPECT_EQ(read("cities.dat"), (Lines{giza, kiev}));
}

TEST_F(AtlasEditTest, AFailedWriteLeavesTheOldAtlas) {
  // A full disk: the new file cannot be written whole.
  testsupport::FileSizeLimit full(16);
  EXPECT_EQ(addNewAtlasLine(formatAtlasLine("X", "", {1, 0, 1, 0})), AtlasEdit::WriteFailed);
  EXPECT_EQ(changeAtlasLine(added, formatAtlasLine("X", "", {1, 0, 1, 0})), AtlasEdit::WriteFailed);
  EXPECT_EQ(restoreShippedAtlas(), AtlasEdit::WriteFailed);
  EXPECT_EQ(read("cities.dat"), (Lines{giza, kiev, added}));
}

// Each edit says whether cities.dat is missing or stands there unreadable (a folder in its
// place); the restore says the same of the copy it restores from, and an edit with both
// files in place is done. Nothing is written over a file that could not be read.
TEST_F(AtlasEditTest, EditsSayWhetherTheirFileIsMissingOrUnreadable) {
  enum class Spoil { None,
                     Remove,
                     Folder };
  const std::string alma = formatAtlasLine(ru("Алма-Ата"), "KZ-Almaty", {43, 15, 76, 57});
  using Edit = std::function<AtlasEdit()>;
  struct Case {
    const char* name;
    Edit edit;
    const char* file;  // the file spoiled
    Spoil spoil;
    AtlasEdit result;
  };
  const Edit change = [&] { return changeAtlasLine(added, alma); };
  const Edit remove = [&] { return deleteAtlasLine(added); };
  const Edit add = [&] { return addNewAtlasLine(alma); };
  const Case cases[] = {
      {"change", change, "cities.dat", Spoil::None, AtlasEdit::Done},
      {"change", change, "cities.dat", Spoil::Remove, AtlasEdit::AtlasMissing},
      {"change", change, "cities.dat", Spoil::Folder, AtlasEdit::AtlasUnreadable},
      {"delete", remove, "cities.dat", Spoil::None, AtlasEdit::Done},
      {"delete", remove, "cities.dat", Spoil::Remove, AtlasEdit::AtlasMissing},
      {"delete", remove, "cities.dat", Spoil::Folder, AtlasEdit::AtlasUnreadable},
      {"add", add, "cities.dat", Spoil::None, AtlasEdit::Done},
      {"add", add, "cities.dat", Spoil::Remove, AtlasEdit::AtlasMissing},
      {"add", add, "cities.dat", Spoil::Folder, AtlasEdit::AtlasUnreadable},
      {"restore", restoreShippedAtlas, "Reserve/cities.dat", Spoil::None, AtlasEdit::Done},
      {"restore", restoreShippedAtlas, "Reserve/cities.dat", Spoil::Remove, AtlasEdit::ReserveMissing},
      {"restore", restoreShippedAtlas, "Reserve/cities.dat", Spoil::Folder,
       AtlasEdit::ReserveUnreadable},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.name) + " " + std::to_string(static_cast<int>(c.spoil)));
    for (const char* f : {"cities.dat", "Reserve/cities.dat"}) std::filesystem::remove_all(root_ / f);
    write("Reserve\\cities.dat", {giza, kiev});
    write("cities.dat", {giza, kiev, added});
    const std::filesystem::path spoiled = root_ / c.file;
    if (c.spoil != Spoil::None) std::filesystem::remove(spoiled);
    if (c.spoil == Spoil::Folder) std::filesystem::create_directory(spoiled);
    EXPECT_EQ(c.edit(), c.result);
    if (c.result != AtlasEdit::Done && std::string(c.file) != "cities.dat") {
      EXPECT_EQ(read("cities.dat"), (Lines{giza, kiev, added}));
    }
  }
}

}  // namespace
}  // namespace vm
