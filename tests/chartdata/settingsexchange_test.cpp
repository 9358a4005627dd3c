#include "chartdata/settingsexchange.h"

#include "chartdata/archive.h"
#include "core/cp1251.h"
#include "programfolderfixture.h"

#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>

namespace vm {
namespace {

namespace fs = std::filesystem;

// An archive line of a name, a year and an id.
std::string record(const std::string& name, int year, const std::string& id) {
  ChartData c;
  c.name = name;
  c.moment.year = year;
  c.place = "Place";
  c.archiveId = id;
  return formatArchiveLine(c);
}

class SettingsExchange : public ProgramFolderTest {
 protected:
  void SetUp() override {
    ProgramFolderTest::SetUp();
    ASSERT_TRUE(other_.isValid());
    for (const char* folder : {"ЗАМЕТКИ", "Rectif", "Texts"}) fs::create_directories(root_ / folder);
    write("DataBase.dat", {record("Anna", 1970, "0001"), record("Boris", 1980, "0002")});
    write("XR", {"1", "2"});
    write("XDIF", {"7"});
    write("Z", {"1", "9"});
    write("ZH", {"3"});
    write("ZR", {"255"});
    write("cities.dat", {"Alpha", "Gamma"});
    write(ru("ЗАМЕТКИ\\0001.rtf"), {"note"});
    write("Rectif\\0002", {"rect"});
    write("Texts\\RADIX.TXT", {"text"});
    write("FINDSET", {"5"});
    write("UNRELATED", {"stays home"});
  }
  fs::path otherFolder() const { return fs::path(other_.path().toStdString()); }
  QTemporaryDir other_;
};

TEST_F(SettingsExchange, ExportImportRoundTripLosesNothing) {
  ASSERT_EQ(exportSettings(otherFolder(), allExchangeItems()), ExportResult::Done);
  const fs::path set = otherFolder() / kExchangeFolderName;
  EXPECT_FALSE(fs::exists(set / "UNRELATED"));
  EXPECT_TRUE(fs::exists(set / "Установки хорарного гороскопа" / "Findset"));
  // A second export never writes into the existing folder.
  EXPECT_EQ(exportSettings(otherFolder(), allExchangeItems()), ExportResult::FolderExists);
  EXPECT_EQ(exportSettings(otherFolder(), {}), ExportResult::NothingChosen);

  const ExchangeItems present = presentImportItems(set);
  EXPECT_TRUE(present.count(ExchangeItem::Archive));
  EXPECT_TRUE(present.count(ExchangeItem::Orbs));
  EXPECT_TRUE(present.count(ExchangeItem::Atlas));
  EXPECT_FALSE(present.count(ExchangeItem::ChartDesign));  // no Design to export
  EXPECT_FALSE(present.count(ExchangeItem::ActualSettings));

  // The user changes things, then brings the exported state back.
  const Lines archive = read("DataBase.dat");
  write("DataBase.dat", {record("Other", 1999, "0001")});
  write("XR", {"0"});
  write("Z", {"0", "0"});
  fs::remove(ProgramFolder::path(ru("ЗАМЕТКИ\\0001.rtf")));
  const ImportResult r = runImport(set, present, /*merge=*/false);
  ASSERT_TRUE(r.ok);
  EXPECT_EQ(read("DataBase.dat"), archive);
  EXPECT_EQ(read("XR"), (Lines{"1", "2"}));
  EXPECT_EQ(read("XDIF"), Lines{"7"});
  EXPECT_EQ(read("Z"), (Lines{"1", "9"}));
  EXPECT_EQ(read(ru("ЗАМЕТКИ\\0001.rtf")), Lines{"note"});
  EXPECT_EQ(read("Rectif\\0002"), Lines{"rect"});
  EXPECT_EQ(read("FINDSET"), Lines{"5"});
  EXPECT_EQ(read("cities.dat"), (Lines{"Alpha", "Gamma"}));
  // What was replaced is kept under Reserve.
  ASSERT_FALSE(r.backupFolder.empty());
  EXPECT_EQ(readLines(r.backupFolder / "DataBase.dat").value_or(Lines{}),
            Lines{record("Other", 1999, "0001")});
  EXPECT_EQ(readLines(r.backupFolder / "XR").value_or(Lines{}), Lines{"0"});
}

TEST_F(SettingsExchange, MergingAddsOnlyNewRecordsWithFreeIds) {
  const Lines local = {record("Anna", 1970, "0001"), record("Boris", 1980, "0002"),
                       record("Vera", 1990, "0004")};
  // The same record under another id is no new record.
  const Lines imported = {record("Anna", 1970, "0007"), record("Gleb", 2000, "0001"),
                          record("Dina", 2001, "0002"), record("Gleb", 2000, "0003")};
  EXPECT_EQ(newImportedLines(local, imported).size(), 3u);
  const Lines merged = archiveWithImported(local, imported);
  ASSERT_EQ(merged.size(), 5u);
  EXPECT_EQ(archiveLineId(merged[3]), "0003");
  EXPECT_EQ(archiveLineId(merged[4]), "0005");
  EXPECT_EQ(merged[3].substr(0, 4), "Gleb");
  EXPECT_TRUE(archiveWithImported(merged, imported) == merged);
}

TEST_F(SettingsExchange, MergeImportOfTheSameArchiveAddsNothing) {
  ASSERT_EQ(exportSettings(otherFolder(), {ExchangeItem::Archive, ExchangeItem::Atlas}),
            ExportResult::Done);
  const fs::path set = otherFolder() / kExchangeFolderName;
  const ImportList list = writeImportList(set, /*merge=*/true);
  ASSERT_TRUE(list);
  EXPECT_TRUE(list.lines.empty());
  write("cities.dat", {"Beta", "Alpha"});
  const ImportResult r = runImport(set, {ExchangeItem::Archive, ExchangeItem::Atlas}, true);
  ASSERT_TRUE(r.ok);
  EXPECT_EQ(r.recordsAdded, 0);
  EXPECT_EQ(read("DataBase.dat").size(), 2u);
  EXPECT_EQ(read("cities.dat"), (Lines{"Alpha", "Beta", "Gamma"}));
}

TEST_F(SettingsExchange, ImportedNamesNeverLeaveTheirFolder) {
  ASSERT_EQ(exportSettings(otherFolder(), {ExchangeItem::Archive}), ExportResult::Done);
  const fs::path set = otherFolder() / kExchangeFolderName;
  const fs::path rectif = set / "Архив гороскопов" / "Rectif";
  // A link in the imported folder is not followed.
  ASSERT_TRUE(writeLines(otherFolder() / "secret", {"outside"}));
  fs::create_symlink(otherFolder() / "secret", rectif / "link");
  // A line with an id that is no number gets a free id instead.
  ASSERT_TRUE(writeLines(set / "Архив гороскопов" / "DataBase.dat",
                         {record("Anna", 1970, "0001"), record("Kir", 1975, "../x")}));
  ASSERT_TRUE(runImport(set, {ExchangeItem::Archive}, false).ok);
  EXPECT_FALSE(fs::exists(root_ / "Rectif" / "link"));
  EXPECT_EQ(read("Rectif\\0002"), Lines{"rect"});
  const Lines archive = read("DataBase.dat");
  ASSERT_EQ(archive.size(), 2u);
  EXPECT_EQ(archiveLineId(archive[1]), "0002");
}

// The list of the archive window tells a missing file from one it cannot read or write.
TEST_F(SettingsExchange, TheImportListNamesTheFileItStoppedAt) {
  ASSERT_EQ(exportSettings(otherFolder(), {ExchangeItem::Archive}), ExportResult::Done);
  const fs::path set = otherFolder() / kExchangeFolderName;
  const fs::path imported = set / "Архив гороскопов" / "DataBase.dat";
  const std::string importedName = ru("Velmora.set\\Архив гороскопов\\DataBase.dat");
  const Lines archive = read("DataBase.dat");
  auto folderInPlace = [](const fs::path& file) {
    fs::remove(file);
    fs::create_directory(file);
  };
  struct Case {
    const char* what;
    std::function<void()> spoil;
    bool merge;
    std::string file;  // "" when the list is written
    ReadFailure read;
  } cases[] = {
      {"imported archive missing", [&] { fs::remove(imported); }, false, importedName, ReadFailure::Missing},
      {"a folder for the imported archive", [&] { folderInPlace(imported); }, false, importedName,
       ReadFailure::Unreadable},
      {"a folder for the local archive", [&] { folderInPlace(root_ / "DataBase.dat"); }, true,
       "DataBase.dat", ReadFailure::Unreadable},
      {"a folder for the list", [&] { folderInPlace(root_ / "DataBase.txt"); }, false, "DataBase.txt",
       ReadFailure::None},
      {"the local archive missing counts as empty", [&] { fs::remove(root_ / "DataBase.dat"); }, true, "",
       ReadFailure::None},
      {"a good archive", [] {}, false, "", ReadFailure::None},
  };
  for (const Case& c : cases) {
    ASSERT_TRUE(writeLines(imported, archive)) << c.what;
    write("DataBase.dat", archive);
    c.spoil();
    const ImportList list = writeImportList(set, c.merge);
    EXPECT_EQ(list.failure.file, c.file) << c.what;
    EXPECT_EQ(list.failure.read, c.read) << c.what;
    EXPECT_EQ(bool(list), c.file.empty()) << c.what;
    if (c.file.empty()) {
      EXPECT_EQ(list.lines, archive) << c.what;
      EXPECT_EQ(read("DataBase.txt"), archive) << c.what;
    } else {
      EXPECT_TRUE(list.lines.empty()) << c.what;
    }
    for (const fs::path& p : {imported, root_ / "DataBase.dat", root_ / "DataBase.txt"})
      if (fs::is_directory(p)) fs::remove(p);
    fs::remove(root_ / "DataBase.txt");
  }
}

// An import that cannot read or write a file names it and changes nothing of the user's.
TEST_F(SettingsExchange, AFailedImportNamesTheFileItStoppedAt) {
  ASSERT_EQ(exportSettings(otherFolder(), {ExchangeItem::Archive, ExchangeItem::Atlas, ExchangeItem::AspectPalette}),
            ExportResult::Done);
  const fs::path set = otherFolder() / kExchangeFolderName;
  const fs::path importedAtlas = set / "Список населённых пунктов" / "cities.dat";
  ASSERT_TRUE(writeLines(importedAtlas, {"Beta"}));
  struct Case {
    const char* what;
    fs::path folderInPlace;  // a folder made where a file is read or written
    std::string file;        // "" when the import succeeds
    ReadFailure read;
    bool partly;  // the archive, written before the palette, is replaced already
  } cases[] = {
      {"a folder for the local atlas", root_ / "cities.dat", "cities.dat", ReadFailure::Unreadable, false},
      {"a folder for the local archive", root_ / "DataBase.dat", "DataBase.dat", ReadFailure::Unreadable, false},
      {"a folder for the imported atlas", importedAtlas, "", ReadFailure::None, false},  // no atlas: skipped
      {"a folder for the palette", root_ / "ZR", "ZR", ReadFailure::None, true},
      {"nothing in the way", {}, "", ReadFailure::None, false},
  };
  for (const Case& c : cases) {
    const Lines archive = {record("Anna", 1970, "0001")}, atlas = {"Alpha"};
    for (const fs::path& p : {root_ / "cities.dat", root_ / "DataBase.dat", root_ / "ZR", importedAtlas})
      fs::remove_all(p);
    write("DataBase.dat", archive);
    write("cities.dat", atlas);
    write("ZR", {"1"});
    ASSERT_TRUE(writeLines(importedAtlas, {"Beta"}));
    if (!c.folderInPlace.empty()) {
      fs::remove(c.folderInPlace);
      fs::create_directory(c.folderInPlace);
    }
    const ImportResult r =
        runImport(set, {ExchangeItem::Archive, ExchangeItem::Atlas, ExchangeItem::AspectPalette}, /*merge=*/true);
    EXPECT_EQ(r.ok, c.file.empty()) << c.what;
    EXPECT_EQ(r.failure.file, c.file) << c.what;
    EXPECT_EQ(r.failure.read, c.read) << c.what;
    EXPECT_EQ(r.partlyWritten, c.partly) << c.what;
    if (!r.ok && !r.partlyWritten) {
      if (c.folderInPlace != root_ / "DataBase.dat") {
        EXPECT_EQ(read("DataBase.dat"), archive) << c.what;
      }
      if (c.folderInPlace != root_ / "cities.dat") {
        EXPECT_EQ(read("cities.dat"), atlas) << c.what;
      }
    }
  }
}

TEST(ExchangeFileFailure, MessagesTellMissingUnreadableAndUnwritten) {
  struct Case {
    ExchangeFileFailure failure;
    const char* text;
  } cases[] = {
      {{ru("Velmora.set\\Архив гороскопов\\DataBase.dat"), ReadFailure::Missing},
       "Файл Velmora.set\\Архив гороскопов\\DataBase.dat не найден."},
      {{"cities.dat", ReadFailure::Unreadable}, "Файл cities.dat не удается прочитать."},
      {{"ZR", ReadFailure::None}, "Не удалось записать файл ZR."},
  };
  for (const Case& c : cases) EXPECT_EQ(ExchangeFileFailureText(c.failure), ru(c.text)) << c.text;
}

TEST(ImportConfirmation, NamesWhatChanges) {
  EXPECT_EQ(importConfirmation({ExchangeItem::Archive}, false), "\r\n Продолжить импортирование?");
  EXPECT_EQ(importConfirmation({ExchangeItem::Archive, ExchangeItem::Atlas}, true),
            "Указанные настройки программы Velmora будут изменены.\r\n"
            "Архив гороскопов будет дополнен новыми данными.\r\n"
            "\r\n Продолжить импортирование?");
}

}  // namespace
}  // namespace vm
