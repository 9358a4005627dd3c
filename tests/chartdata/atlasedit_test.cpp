#include "chartdata/atlas.h"
#include "chartdata/atlasedit.h"
#include "core/cp1251.h"
#include "core/utf8text.h"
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
  const std::string giza = FormatAtlasLine(Ru("Гиза"), "EG-Egypt", {30, 0, 31, 7});
  const std::string kiev = FormatAtlasLine(Ru("Киев"), "UA-Ukraine", {50, 27, 30, 31});
  const std::string added = FormatAtlasLine(Ru("Дача"), "UA-Ukraine", {50, 30, 30, 40});
};

TEST_F(AtlasEditTest, FieldsBecomeALineOrSayWhatIsMissing) {
  AtlasFields f = AtlasFieldsOf(added);
  EXPECT_EQ(Utf8FromCp1251(f.name).utf8(), "Дача");
  EXPECT_EQ(f.region, "UA-Ukraine");
  EXPECT_FALSE(AtlasFieldsProblem(f));
  EXPECT_EQ(ComposeAtlasLine(f), added);

  struct Case {
    const char* what;
    std::function<void(AtlasFields&)> change;
    Utf8Text message;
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
    EXPECT_EQ(AtlasFieldsProblem(g).value_or(Utf8Text()), c.message) << c.what;
  }
}

TEST_F(AtlasEditTest, ShippedLinesAreProtected) {
  const Lines shipped = *ReadShippedAtlas();
  EXPECT_TRUE(IsShippedLine(shipped, kiev));
  EXPECT_FALSE(IsShippedLine(shipped, added));
  EXPECT_EQ(ChangeAtlasLine(kiev, FormatAtlasLine(Ru("Киев"), "RU-Moscow", {50, 27, 30, 31})),
            AtlasEdit::Protected);
  EXPECT_EQ(DeleteAtlasLine(giza), AtlasEdit::Protected);
  EXPECT_EQ(read("cities.dat"), (Lines{giza, kiev, added}));
}

TEST_F(AtlasEditTest, ChangeDeleteAddAndRestore) {
  // A change that makes the line equal to another place ignoring case is refused.
  const std::string kievUpper = FormatAtlasLine(Ru("КИЕВ"), "UA-Ukraine", {50, 27, 30, 31});
  EXPECT_EQ(ChangeAtlasLine(added, kievUpper), AtlasEdit::Duplicate);
  EXPECT_EQ(ChangeAtlasLine(added, added), AtlasEdit::Unchanged);

  // A change of region: the archive must be recomputed; of the name alone not.
  const std::string moved = FormatAtlasLine(Ru("Дача"), "RU-Moscow", {50, 30, 30, 40});
  EXPECT_TRUE(AtlasRegionChanged(added, moved));
  EXPECT_FALSE(AtlasRegionChanged(added, FormatAtlasLine(Ru("Дача 2"), "UA-Ukraine", {51, 0, 30, 40})));
  ASSERT_EQ(ChangeAtlasLine(added, moved), AtlasEdit::Done);
  EXPECT_EQ(read("cities.dat"), (Lines{giza, moved, kiev}));

  // Adding a line that differs only in letter case is refused; a new one is sorted in.
  EXPECT_EQ(AddNewAtlasLine(kievUpper), AtlasEdit::Duplicate);
  const std::string alma = FormatAtlasLine(Ru("Алма-Ата"), "KZ-Almaty", {43, 15, 76, 57});
  ASSERT_EQ(AddNewAtlasLine(alma), AtlasEdit::Done);
  EXPECT_EQ(read("cities.dat"), (Lines{alma, giza, moved, kiev}));

  ASSERT_EQ(DeleteAtlasLine(moved), AtlasEdit::Done);
  EXPECT_EQ(DeleteAtlasLine(moved), AtlasEdit::NoLine);
  ASSERT_EQ(RestoreShippedAtlas(), AtlasEdit::Done);
  EXPECT_EQ(read("cities.dat"), (Lines{giza, kiev}));
}

// A reserve copy cut at a line end still reads whole: «Удалить все добавленные строки» then
// names how many lines go (here the places the copy lost as well as the one added) before
// anything changes, and keeps the list as it was under Reserve.
TEST_F(AtlasEditTest, RestoringFromACutCopyNamesWhatGoesAndKeepsTheList) {
  write("Reserve\\cities.dat", {giza});  // cut after its first line
  const std::string before = ReadFileBytes(AtlasPath()).value();
  EXPECT_EQ(AtlasLinesNotInReserve(), (Lines{kiev, added}));
  EXPECT_EQ(RestoreShippedAtlasQuestion(AtlasLinesNotInReserve()),
            "Удалить все добавленные строки из списка? Будет удалено строк: 2 (Киев, Дача). Нынешний список "
            "будет сохранён в файле Reserve\\До удаления строк\\cities.dat.");
  ASSERT_EQ(RestoreShippedAtlas(), AtlasEdit::Done);
  EXPECT_EQ(read("cities.dat"), Lines{giza});
  EXPECT_EQ(ReadFileBytes(ProgramFolder::path(AtlasKeptBeforeRestore())), before);
}

TEST_F(AtlasEditTest, AFailedWriteLeavesTheOldAtlas) {
  // A full disk: the new file cannot be written whole.
  testsupport::FileSizeLimit full(16);
  EXPECT_EQ(AddNewAtlasLine(FormatAtlasLine("X", "", {1, 0, 1, 0})), AtlasEdit::WriteFailed);
  EXPECT_EQ(ChangeAtlasLine(added, FormatAtlasLine("X", "", {1, 0, 1, 0})), AtlasEdit::WriteFailed);
  EXPECT_EQ(RestoreShippedAtlas(), AtlasEdit::WriteFailed);
  EXPECT_EQ(read("cities.dat"), (Lines{giza, kiev, added}));
}

// Each edit says whether cities.dat is missing or stands there unreadable (a folder in its
// place); the restore says the same of the copy it restores from, and that a copy cut off
// or holding a line that is no atlas line is damaged; an edit with both files in place is
// done. Nothing is written over a file that could not be read, nor from a damaged copy.
TEST_F(AtlasEditTest, EditsSayWhetherTheirFileIsMissingOrUnreadable) {
  enum class Spoil { None,
                     Remove,
                     Folder,
                     Letters,  // a line of random letters
                     Cut };    // cut inside its last line
  const std::string alma = FormatAtlasLine(Ru("Алма-Ата"), "KZ-Almaty", {43, 15, 76, 57});
  using Edit = std::function<AtlasEdit()>;
  struct Case {
    const char* name;
    Edit edit;
    const char* file;  // the file spoiled
    Spoil spoil;
    AtlasEdit result;
  };
  const Edit change = [&] { return ChangeAtlasLine(added, alma); };
  const Edit remove = [&] { return DeleteAtlasLine(added); };
  const Edit add = [&] { return AddNewAtlasLine(alma); };
  const Edit restore = [] { return RestoreShippedAtlas(); };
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
      {"restore", restore, "Reserve/cities.dat", Spoil::None, AtlasEdit::Done},
      {"restore", restore, "Reserve/cities.dat", Spoil::Remove, AtlasEdit::ReserveMissing},
      {"restore", restore, "Reserve/cities.dat", Spoil::Folder,
       AtlasEdit::ReserveUnreadable},
      {"restore", restore, "Reserve/cities.dat", Spoil::Letters, AtlasEdit::ReserveDamaged},
      {"restore", restore, "Reserve/cities.dat", Spoil::Cut, AtlasEdit::ReserveDamaged},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.name) + " " + std::to_string(static_cast<int>(c.spoil)));
    for (const char* f : {"cities.dat", "Reserve/cities.dat"}) std::filesystem::remove_all(root_ / f);
    write("Reserve\\cities.dat", {giza, kiev});
    write("cities.dat", {giza, kiev, added});
    const std::filesystem::path spoiled = root_ / c.file;
    if (c.spoil != Spoil::None) std::filesystem::remove(spoiled);
    if (c.spoil == Spoil::Folder) std::filesystem::create_directory(spoiled);
    if (c.spoil == Spoil::Letters) write(c.file, {giza, "qzxwvkjhgfdsaploiuytrewqmnbvcxzlkjhgfdsapoiuytrewqzxcvbnmlkjh", kiev});
    const std::string whole = JoinLines({giza, kiev});
    if (c.spoil == Spoil::Cut) {
      ASSERT_TRUE(WriteFileAtomic(spoiled, whole.substr(0, whole.size() - 3)));
    }
    EXPECT_EQ(c.edit(), c.result);
    if (c.result != AtlasEdit::Done && std::string(c.file) != "cities.dat") {
      EXPECT_EQ(read("cities.dat"), (Lines{giza, kiev, added}));
    }
  }
}

}  // namespace
}  // namespace vm
