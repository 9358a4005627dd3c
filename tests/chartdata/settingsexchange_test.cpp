#include "chartdata/settingsexchange.h"

#include "chartdata/archive.h"
#include "core/cp1251.h"
#include "programfolderfixture.h"

#include <QTemporaryDir>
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
  const auto list = writeImportList(set, /*merge=*/true);
  ASSERT_TRUE(list);
  EXPECT_TRUE(list->empty());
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

TEST(ImportConfirmation, NamesWhatChanges) {
  EXPECT_EQ(importConfirmation({ExchangeItem::Archive}, false), "\r\n Продолжить импортирование?");
  EXPECT_EQ(importConfirmation({ExchangeItem::Archive, ExchangeItem::Atlas}, true),
            "Указанные настройки программы Velmora будут изменены.\r\n"
            "Архив гороскопов будет дополнен новыми данными.\r\n"
            "\r\n Продолжить импортирование?");
}

}  // namespace
}  // namespace vm
