/*
 * Exercises exporting a program folder's archive, atlas, settings and text files into an exchange
 * folder and importing them again, by replacing or by merging. The fixture fills a program folder
 * with known files and supplies a second, temporary folder as the other side. Most tests export
 * first, since the import needs the exported set, then alter one side, call RunImport or
 * WriteImportList, and compare results, counts and files on disk. Failure cases check which file
 * and line are reported and that the user's files keep their contents. The last tests check
 * message texts without touching a folder.
 */
#include "chartdata/settingsexchange.h"

#include "chartdata/archive.h"
#include "chartdata/atlas.h"
#include "core/cp1251.h"
#include "core/fields.h"
#include "core/readordefaults.h"
#include "core/utf8text.h"
#include "programfolderfixture.h"
#include "tests/support/plainsettingsfiles.h"

#include <QTemporaryDir>
#include <algorithm>
#include <functional>
#include <map>
#include <gtest/gtest.h>

namespace vm {
namespace {

namespace fs = std::filesystem;

// Tests vary only name, year and id, because merging decides by the record apart from its id:
// equal name and year under another id count as the same record.
std::string record(const std::string& name, int year, const std::string& id) {
  return testsupport::ArchiveRecordLine(name, year, id);
}

// An atlas line of a place without a region.
std::string place(const std::string& name) { return FormatAtlasLine(name, "", {55, 45, 37, 37}); }

// Each test gets a fresh fixture, so what one test exports, spoils or deletes does not reach the
// next.
class SettingsExchange : public ProgramFolderTest {
 protected:
  // Handed to each RunImport call of the fixture's tests.
  testsupport::PlainSettingsFiles settings;

 protected:
  // The base SetUp runs first because the lines after it create folders and files below root_. A
  // fatal assertion here makes the test body be skipped, so no test runs against an invalid
  // temporary folder.
  void SetUp() override {
    ProgramFolderTest::SetUp();
    ASSERT_TRUE(other_.isValid());
    // These folders must exist before the files inside them are written. Here the names go to the
    // file system as they stand, while write() takes names with backslashes and Cyrillic passed
    // through Ru.
    for (const char* folder : {"ЗАМЕТКИ", "Rectif", "Texts"}) fs::create_directories(root_ / folder);
    write(kArchiveFileName, {record("Anna", 1970, "0001"), record("Boris", 1980, "0002")});
    write("XR", {"1", "2"});
    write("XDIF", {"7"});
    write("Z", {"1", "9"});
    write("ZH", {"3"});
    write("ZR", {"255"});
    write("cities.dat", {place("Alpha"), place("Gamma")});
    write(Ru("ЗАМЕТКИ\\0001.rtf"), {"note"});
    write("Rectif\\0002", {"rect"});
    write("Texts\\RADIX.TXT", {"text"});
    // Exported under another spelling, "Findset", and expected back under this one.
    write("FINDSET", {"5"});
    // Belongs to no exchange item, so an export of all items must leave it out.
    write("UNRELATED", {"stays home"});
  }
  fs::path otherFolder() const { return fs::path(other_.path().toStdString()); }
  // Deletes the folder with its contents when the fixture is destroyed, so paths from
  // otherFolder() hold only for the length of one test.
  QTemporaryDir other_;
};

TEST_F(SettingsExchange, ExportImportRoundTripLosesNothing) {
  // Choosing all items succeeds although the fixture has no file for some of them, such as Design;
  // an item without files is left out of the set and does not fail the export.
  ASSERT_EQ(ExportSettingsTo(otherFolder(), AllExchangeItems()), ExportResult::Done);
  const fs::path set = otherFolder() / kExchangeFolderName;
  EXPECT_FALSE(fs::exists(set / "UNRELATED"));
  EXPECT_TRUE(fs::exists(set / "Установки хорарного гороскопа" / "Findset"));
  // A second export never writes into the existing folder.
  EXPECT_EQ(ExportSettingsTo(otherFolder(), AllExchangeItems()), ExportResult::FolderExists);
  // The exchange folder exists by now, yet the answer is NothingChosen: an empty choice is
  // reported ahead of an existing folder.
  EXPECT_EQ(ExportSettingsTo(otherFolder(), {}), ExportResult::NothingChosen);

  // Works out the items from what the set contains, so it doubles as the list to import below.
  const ExchangeItems present = PresentImportItems(set);
  EXPECT_TRUE(present.count(ExchangeItem::Archive));
  EXPECT_TRUE(present.count(ExchangeItem::Orbs));
  EXPECT_TRUE(present.count(ExchangeItem::Atlas));
  EXPECT_FALSE(present.count(ExchangeItem::ChartDesign));  // no Design to export
  EXPECT_FALSE(present.count(ExchangeItem::ActualSettings));

  // The user changes things, then brings the exported state back.
  const Lines archive = read(kArchiveFileName);
  // The new record takes Anna's id 0001, so a mix-up of replacing and merging would show in the
  // comparison below.
  write(kArchiveFileName, {record("Other", 1999, "0001")});
  write("XR", {"0"});
  write("Z", {"0", "0"});
  fs::remove(ProgramFolder::path(Ru("ЗАМЕТКИ\\0001.rtf")));
  // Without merging, the imported files take the place of the local ones, and the deleted note is
  // created again.
  const ImportResult r = RunImport(set, present, /*merge=*/false, settings);
  ASSERT_TRUE(r.ok);
  EXPECT_EQ(read(kArchiveFileName), archive);
  EXPECT_EQ(read("XR"), (Lines{"1", "2"}));
  EXPECT_EQ(read("XDIF"), Lines{"7"});
  EXPECT_EQ(read("Z"), (Lines{"1", "9"}));
  EXPECT_EQ(read(Ru("ЗАМЕТКИ\\0001.rtf")), Lines{"note"});
  EXPECT_EQ(read("Rectif\\0002"), Lines{"rect"});
  EXPECT_EQ(read("FINDSET"), Lines{"5"});
  EXPECT_EQ(read("cities.dat"), (Lines{place("Alpha"), place("Gamma")}));
  // What was replaced is kept under Reserve.
  ASSERT_FALSE(r.backupFolder.empty());
  // The backup folder holds the files under their own names, with the content they had just before
  // the import, not the content first exported.
  EXPECT_EQ(ReadLinesOrDefaults(r.backupFolder / kArchiveFileName),
            Lines{record("Other", 1999, "0001")});
  EXPECT_EQ(ReadLinesOrDefaults(r.backupFolder / "XR"), Lines{"0"});
}

TEST_F(SettingsExchange, MergingAddsOnlyNewRecordsWithFreeIds) {
  // Ids 0001, 0002 and 0004 leave a gap at 0003, which shows that a merge fills gaps before it
  // goes past the highest id.
  const Lines local = {record("Anna", 1970, "0001"), record("Boris", 1980, "0002"),
                       record("Vera", 1990, "0004")};
  // The same record under another id is no new record.
  const Lines imported = {record("Anna", 1970, "0007"), record("Gleb", 2000, "0001"),
                          record("Dina", 2001, "0002"), record("Gleb", 2000, "0003")};
  // Counts each imported line whose record the local archive lacks: Gleb, Dina and Gleb again make
  // 3. Repeats within the imported file are dropped later, by MergeImportedArchive.
  EXPECT_EQ(NewImportedLines(local, imported).size(), 3u);
  const ArchiveMerge merge = MergeImportedArchive(local, imported);
  const Lines& merged = merge.lines;
  // Three local lines plus Gleb and Dina. Local lines keep their places and ids, and new ones
  // follow in imported order.
  ASSERT_EQ(merged.size(), 5u);
  // Gleb came with 0001, which is taken, and gets the lowest free id, 0003. Dina came with 0002
  // and gets 0005, since 0004 is taken.
  EXPECT_EQ(ArchiveLineId(merged[3]), "0003");
  EXPECT_EQ(ArchiveLineId(merged[4]), "0005");
  EXPECT_EQ(merged[3].substr(0, 4), "Gleb");
  // Added and present account for all four imported lines: 2 + 2.
  EXPECT_EQ(merge.added, 2);
  EXPECT_EQ(merge.present, 2);  // Anna under another id, and the second Gleb
  EXPECT_EQ(merge.noFreeId, 0);
  // Merging the same file a second time must change nothing, or repeated imports would pile up
  // copies.
  EXPECT_TRUE(MergeImportedArchive(merged, imported).lines == merged);
}

TEST_F(SettingsExchange, MergeImportOfTheSameArchiveAddsNothing) {
  ASSERT_EQ(ExportSettingsTo(otherFolder(), {ExchangeItem::Archive, ExchangeItem::Atlas}),
            ExportResult::Done);
  const fs::path set = otherFolder() / kExchangeFolderName;
  // When merging, the list holds just the records that would be new. An empty list is still a
  // success: the list converts to false on a failure, not on having no lines.
  const ImportList list = WriteImportList(set, /*merge=*/true);
  ASSERT_TRUE(list);
  EXPECT_TRUE(list.lines.empty());
  // The set holds Alpha and Gamma, so Alpha is on both sides and Beta is local only. The order is
  // deliberately unsorted: the merged atlas must come out sorted, with Alpha once.
  write("cities.dat", {place("Beta"), place("Alpha")});
  const ImportResult r = RunImport(set, {ExchangeItem::Archive, ExchangeItem::Atlas}, true, settings);
  ASSERT_TRUE(r.ok);
  EXPECT_EQ(r.recordsAdded, 0);
  EXPECT_EQ(read(kArchiveFileName).size(), 2u);
  EXPECT_EQ(read("cities.dat"), (Lines{place("Alpha"), place("Beta"), place("Gamma")}));
}

TEST_F(SettingsExchange, ImportedNamesNeverLeaveTheirFolder) {
  ASSERT_EQ(ExportSettingsTo(otherFolder(), {ExchangeItem::Archive}), ExportResult::Done);
  const fs::path set = otherFolder() / kExchangeFolderName;
  // Rectif travels with the archive item, so importing the archive alone copies this folder too.
  const fs::path rectif = set / "Архив гороскопов" / "Rectif";
  // A link in the imported folder is not followed.
  ASSERT_TRUE(WriteLines(otherFolder() / "secret", {"outside"}));
  fs::create_symlink(otherFolder() / "secret", rectif / "link");
  // The link is passed over without failing the import; the ordinary file beside it still arrives.
  ASSERT_TRUE(RunImport(set, {ExchangeItem::Archive}, false, settings).ok);
  EXPECT_FALSE(fs::exists(root_ / "Rectif" / "link"));
  EXPECT_EQ(read("Rectif\\0002"), Lines{"rect"});
  // A line with an id that is no number is no archive line: nothing is imported.
  const Lines archive = read(kArchiveFileName);
  ASSERT_TRUE(WriteLines(set / "Архив гороскопов" / kArchiveFileName,
                         {record("Anna", 1970, "0001"), record("Kir", 1975, "../x")}));
  const ImportResult r = RunImport(set, {ExchangeItem::Archive}, false, settings);
  EXPECT_FALSE(r.ok);
  EXPECT_EQ(r.failure.damage, ExchangeDamage::NotArchive);
  EXPECT_EQ(r.failure.line, 2);
  EXPECT_EQ(read(kArchiveFileName), archive);
}

// The list of the archive window tells a missing file from one it cannot read or write.
TEST_F(SettingsExchange, TheImportListNamesTheFileItStoppedAt) {
  ASSERT_EQ(ExportSettingsTo(otherFolder(), {ExchangeItem::Archive}), ExportResult::Done);
  const fs::path set = otherFolder() / kExchangeFolderName;
  const fs::path imported = set / "Архив гороскопов" / kArchiveFileName;
  const std::string importedName = Ru("Velmora.set\\Архив гороскопов\\DataBase.dat");
  const Lines archive = read(kArchiveFileName);
  // A directory under the file's name makes opening it as a file fail even for a user whom
  // permission bits would not stop. Removing the file first is needed because a directory cannot
  // be created over it.
  auto folderInPlace = [](const fs::path& file) {
    fs::remove(file);
    fs::create_directory(file);
  };
  struct Case {
    const char* what;
    // Runs after both archives are restored, so each case starts from a good state and spoils one
    // thing.
    std::function<void()> spoil;
    bool merge;
    std::string file;  // "" when the list is written
    // None together with a named file means that writing failed, as in the case of a folder in
    // place of DataBase.txt.
    ReadFailure read;
  } cases[] = {
      {"imported archive missing", [&] { fs::remove(imported); }, false, importedName, ReadFailure::Missing},
      {"a folder for the imported archive", [&] { folderInPlace(imported); }, false, importedName,
       ReadFailure::Unreadable},
      {"a folder for the local archive", [&] { folderInPlace(ArchivePath(root_)); }, true,
       kArchiveFileName, ReadFailure::Unreadable},
      {"a folder for the list", [&] { folderInPlace(root_ / "DataBase.txt"); }, false, "DataBase.txt",
       ReadFailure::None},
      {"the local archive missing counts as empty", [&] { fs::remove(ArchivePath(root_)); }, true, "",
       ReadFailure::None},
      {"a good archive", [] {}, false, "", ReadFailure::None},
  };
  for (const Case& c : cases) {
    // Earlier cases remove or replace these files, so both are written anew before the next one is
    // spoiled.
    ASSERT_TRUE(WriteLines(imported, archive)) << c.what;
    write(kArchiveFileName, archive);
    c.spoil();
    const ImportList list = WriteImportList(set, c.merge);
    EXPECT_EQ(list.failure.file, c.file) << c.what;
    EXPECT_EQ(list.failure.read, c.read) << c.what;
    EXPECT_EQ(bool(list), c.file.empty()) << c.what;
    if (c.file.empty()) {
      // The whole archive is expected in both successful cases: without merging all records are
      // listed, and merging into a missing local archive finds all of them new.
      EXPECT_EQ(list.lines, archive) << c.what;
      EXPECT_EQ(read("DataBase.txt"), archive) << c.what;
    } else {
      EXPECT_TRUE(list.lines.empty()) << c.what;
    }
    // A directory left here would make the next case's WriteLines fail. Plain files can stay, as
    // they are overwritten.
    for (const fs::path& p : {imported, ArchivePath(root_), root_ / "DataBase.txt"})
      if (fs::is_directory(p)) fs::remove(p);
    // Removes the written list so that the next case cannot pass by reading an old one.
    fs::remove(root_ / "DataBase.txt");
  }
}

// An import that cannot read or write a file names it and changes nothing of the user's.
TEST_F(SettingsExchange, AFailedImportNamesTheFileItStoppedAt) {
  ASSERT_EQ(ExportSettingsTo(otherFolder(), {ExchangeItem::Archive, ExchangeItem::Atlas, ExchangeItem::AspectPalette}),
            ExportResult::Done);
  const fs::path set = otherFolder() / kExchangeFolderName;
  const fs::path importedAtlas = set / "Список населённых пунктов" / "cities.dat";
  // Beta is not in the local atlas, so a merge has something to change there and an untouched
  // atlas can be told from a merged one.
  ASSERT_TRUE(WriteLines(importedAtlas, {place("Beta")}));
  struct Case {
    const char* what;
    fs::path folderInPlace;  // a folder made where a file is read or written
    std::string file;        // "" when the import succeeds
    // Unreadable for the atlas and archive, which a merge must read first, but None for the
    // palette, where the write is what fails.
    ReadFailure read;
    // Separates the two kinds of failure: one found while reading, before anything is written,
    // leaves this false; one met while writing the palette comes after the archive is already
    // done.
    bool partly;  // the archive, written before the palette, is replaced already
  } cases[] = {
      {"a folder for the local atlas", AtlasPath(root_), "cities.dat", ReadFailure::Unreadable, false},
      {"a folder for the local archive", ArchivePath(root_), kArchiveFileName, ReadFailure::Unreadable, false},
      {"a folder for the imported atlas", importedAtlas, "", ReadFailure::None, false},  // no atlas: skipped
      {"a folder for the palette", root_ / "ZR", "ZR", ReadFailure::None, true},
      {"nothing in the way", {}, "", ReadFailure::None, false},
  };
  for (const Case& c : cases) {
    // The set also holds Boris, so a merge that went through would lengthen this archive, and the
    // equality check below would notice.
    const Lines archive = {record("Anna", 1970, "0001")}, atlas = {place("Alpha")};
    // The previous case may have left a directory at one of these paths, and writing a file there
    // would fail.
    for (const fs::path& p : {AtlasPath(root_), ArchivePath(root_), root_ / "ZR", importedAtlas})
      fs::remove_all(p);
    write(kArchiveFileName, archive);
    write("cities.dat", atlas);
    write("ZR", {"1"});
    ASSERT_TRUE(WriteLines(importedAtlas, {place("Beta")}));
    // An empty path stands for the case with nothing in the way.
    if (!c.folderInPlace.empty()) {
      fs::remove(c.folderInPlace);
      fs::create_directory(c.folderInPlace);
    }
    const ImportResult r =
        RunImport(set, {ExchangeItem::Archive, ExchangeItem::Atlas, ExchangeItem::AspectPalette}, /*merge=*/true, settings);
    EXPECT_EQ(r.ok, c.file.empty()) << c.what;
    EXPECT_EQ(r.failure.file, c.file) << c.what;
    EXPECT_EQ(r.failure.read, c.read) << c.what;
    EXPECT_EQ(r.partlyWritten, c.partly) << c.what;
    // The user's files must be unchanged if the import stopped before writing. Each check is
    // skipped for the file that the case itself turned into a directory, since it has no lines to
    // read back.
    if (!r.ok && !r.partlyWritten) {
      if (c.folderInPlace != ArchivePath(root_)) {
        EXPECT_EQ(read(kArchiveFileName), archive) << c.what;
      }
      if (c.folderInPlace != AtlasPath(root_)) {
        EXPECT_EQ(read("cities.dat"), atlas) << c.what;
      }
    }
  }
}

// Every file under a folder with its bytes, by its path relative to the folder.
std::map<fs::path, std::string> filesUnder(const fs::path& folder) {
  std::map<fs::path, std::string> files;
  for (const auto& entry : fs::recursive_directory_iterator(folder))
    if (entry.is_regular_file()) files[entry.path().lexically_relative(folder)] = ReadFileBytes(entry.path()).value();
  return files;
}

// Archive, settings, texts and dictionaries come back byte for byte, whatever the user
// changed or deleted in between.
TEST_F(SettingsExchange, ExportImportRoundTripGivesBackEveryFileByteForByte) {
  fs::create_directories(root_ / "Dictionary");
  // Writes the content exactly as given, where write() takes lines; line ends, a missing final one
  // and zero bytes are what this test is about.
  auto bytes = [&](const std::string& relative, const std::string& content) {
    ASSERT_TRUE(WriteFileAtomic(ProgramFolder::path(relative), content));
  };
  bytes(Ru("Texts\\Радикс.txt"), Ru("Солнце в Овне\r\n\r\nпоследняя строка без перевода"));
  // The length 5 is passed because the second byte is zero, and a string built from the bare
  // literal would end there.
  bytes("Texts\\Parses.txt", std::string("\xC0\x00\xFF\r\n", 5));
  bytes("Dictionary\\Voice.dic", Ru("ВЕНЕРА=вен+ера\r\nМАРС=м+арс\r\n"));
  bytes("Design", "1\r\n2\r\n");
  // With Design, Dictionary and this file added, every exchange item has something to export,
  // which the comparison with AllExchangeItems() below relies on.
  bytes("Actual", Ru("Москва\r\n55\r\n45\r\n37\r\n37\r\n") + place(Ru("Москва")) + "\r\n\r\n");
  bytes("ZH", "3");  // no final line end
  std::map<fs::path, std::string> before = filesUnder(root_);
  // It is not exported, so it has no part in what the import gives back.
  before.erase("UNRELATED");

  ASSERT_EQ(ExportSettingsTo(otherFolder(), AllExchangeItems()), ExportResult::Done);
  const fs::path set = otherFolder() / kExchangeFolderName;
  ASSERT_EQ(PresentImportItems(set), AllExchangeItems());

  // The user deletes some files and changes others.
  for (const char* f : {"Texts", "Dictionary", "Rectif", "ЗАМЕТКИ"}) fs::remove_all(root_ / f);
  for (const char* f : {"cities.dat", "Design", "XR"}) fs::remove(root_ / f);
  write(kArchiveFileName, {record("Other", 1999, "0001")});
  write("Actual", {"Somewhere"});
  write("ZH", {"0"});

  const ImportResult r = RunImport(set, AllExchangeItems(), /*merge=*/false, settings);
  ASSERT_TRUE(r.ok) << ExchangeFileFailureText(r.failure);
  for (const auto& [file, content] : before) {
    // Folders the import made anew take the program's own spelling ("DICTIONARY").
    std::string relative = Utf8ToCp1251(file.generic_string());
    std::replace(relative.begin(), relative.end(), '/', '\\');
    EXPECT_EQ(ReadFileBytes(ProgramFolder::path(relative)), content) << file;
  }
}

// An imported archive or atlas that is not one is refused whole: nothing of the user's
// changes, and the message names the file and its first bad line.
TEST_F(SettingsExchange, ADamagedImportFileChangesNothingAndSaysWhy) {
  const Lines good = {record(Ru("Анна"), 1970, "0001"), record(Ru("Борис"), 1980, "0002"),
                      record(Ru("Вера"), 1990, "0003")};
  const std::string goodBytes = JoinLines(good);
  std::string crOnly;
  for (const std::string& l : good) crOnly += l + "\r";
  // The explicit length of 20 keeps the zero bytes; without it the string would end at the first
  // of them, after 8 bytes.
  const std::string picture("\x89PNG\r\n\x1A\n\0\0\0\rIHDR\0\0\0\x10", 20);
  const std::string longLine = JoinLines({good[0], std::string(20 * 1024 * 1024, 'x')});
  const std::string atlasGood = JoinLines({place("Alpha"), place("Beta")});
  std::string atlasCrOnly = place("Alpha") + "\r" + place("Beta") + "\r";

  struct Case {
    const char* what;
    ExchangeItem item;
    std::string content;
    ExchangeDamage damage;
    // Counted from 1; 0 is for damage that belongs to no single line, as with the empty archive.
    int line;
  } cases[] = {
      {"an archive cut mid-line", ExchangeItem::Archive, goodBytes.substr(0, goodBytes.size() - 60),
       ExchangeDamage::NotArchive, 3},
      {"an archive in UTF-8", ExchangeItem::Archive, Utf8FromCp1251(goodBytes).utf8(), ExchangeDamage::NotArchive, 1},
      {"a picture", ExchangeItem::Archive, picture, ExchangeDamage::NotArchive, 1},
      {"one line of 20 MB", ExchangeItem::Archive, longLine, ExchangeDamage::NotArchive, 2},
      {"CR-only line ends", ExchangeItem::Archive, crOnly, ExchangeDamage::NotArchive, 1},
      {"an empty archive", ExchangeItem::Archive, "", ExchangeDamage::EmptyArchive, 0},
      {"an atlas line cut short", ExchangeItem::Atlas, atlasGood + "Gam\r\n", ExchangeDamage::NotAtlas, 3},
      {"an atlas in UTF-8", ExchangeItem::Atlas, Utf8FromCp1251(JoinLines({place(Ru("Москва"))})).utf8(),
       ExchangeDamage::NotAtlas, 1},
      {"an atlas with CR-only line ends", ExchangeItem::Atlas, atlasCrOnly, ExchangeDamage::NotAtlas, 1},
      {"a picture for an atlas", ExchangeItem::Atlas, picture, ExchangeDamage::NotAtlas, 1},
  };
  ASSERT_EQ(ExportSettingsTo(otherFolder(), {ExchangeItem::Archive, ExchangeItem::Atlas}), ExportResult::Done);
  const fs::path set = otherFolder() / kExchangeFolderName;
  // Taken once, before the first case: as no case may change anything, the same state must hold
  // after each.
  const std::map<fs::path, std::string> before = filesUnder(root_);
  for (const Case& c : cases) {
    const bool archive = c.item == ExchangeItem::Archive;
    const fs::path file = set / ExchangeItemFolderName(c.item) / (archive ? kArchiveFileName : "cities.dat");
    ASSERT_TRUE(WriteFileAtomic(file, c.content)) << c.what;
    const std::string name = archive ? Ru("Velmora.set\\Архив гороскопов\\DataBase.dat")
                                     : Ru("Velmora.set\\Список населённых пунктов\\cities.dat");
    // Replacing and merging must both refuse the file, with the same damage and line.
    for (bool merge : {false, true}) {
      const ImportResult r = RunImport(set, {c.item}, merge, settings);
      EXPECT_FALSE(r.ok) << c.what;
      EXPECT_EQ(r.failure.file, name) << c.what;
      EXPECT_EQ(r.failure.damage, c.damage) << c.what;
      EXPECT_EQ(r.failure.line, c.line) << c.what;
      if (archive) {
        // The list for the archive window must reach the same verdict as the import itself.
        const ImportList list = WriteImportList(set, merge);
        EXPECT_FALSE(list) << c.what;
        EXPECT_EQ(list.failure.damage, c.damage) << c.what;
      }
    }
    // Compares the whole program folder, so a leftover such as a half-written list would fail it
    // as well as a changed archive.
    EXPECT_EQ(filesUnder(root_), before) << c.what;
    // Makes the set whole again, so that the next case has one damaged file and not two.
    ASSERT_TRUE(WriteFileAtomic(file, archive ? goodBytes : atlasGood));
  }
  EXPECT_EQ(ExchangeFileFailureText({Ru("Velmora.set\\Архив гороскопов\\DataBase.dat"), ReadFailure::None,
                                     ExchangeDamage::NotArchive, 3}),
            Ru("Файл Velmora.set\\Архив гороскопов\\DataBase.dat не является архивом гороскопов: строка 3 не "
               "читается как запись гороскопа."));
  // The line number is left out, and the message for an empty archive mentions none.
  EXPECT_EQ(ExchangeFileFailureText({"x", ReadFailure::None, ExchangeDamage::EmptyArchive}),
            Ru("Файл x не содержит ни одного гороскопа."));
}

// A merge says how many records it added and how many it skipped as already present; when
// the ids run out it says how many cannot be added before anything changes.
TEST_F(SettingsExchange, AMergeCountsWhatItAddsSkipsAndCannotAdd) {
  ASSERT_EQ(ExportSettingsTo(otherFolder(), {ExchangeItem::Archive}), ExportResult::Done);
  const fs::path set = otherFolder() / kExchangeFolderName;
  const fs::path imported = set / "Архив гороскопов" / kArchiveFileName;
  // Anna is already in the local archive under 0001 and is skipped despite her id 0005. The other
  // three are new although two of their ids are taken, giving 3 added and 1 present.
  ASSERT_TRUE(WriteLines(imported, {record("Anna", 1970, "0005"), record("Dina", 2001, "0001"),
                                    record("Egor", 2002, "0002"), record("Fima", 2003, "0003")}));
  ImportResult r = RunImport(set, {ExchangeItem::Archive}, true, settings);
  ASSERT_TRUE(r.ok);
  EXPECT_EQ(r.recordsAdded, 3);
  EXPECT_EQ(r.recordsPresent, 1);
  // The noun follows the count in Russian: "3 гороскопа" but "1 гороскоп".
  EXPECT_EQ(ImportSummaryText(r), Ru("Архивы и настройки успешно импортированы.\nДобавлено в архив: 3 гороскопа.\n"
                                     "Пропущено как уже имеющиеся в архиве: 1 гороскоп."));

  // Ids 0001 to 9998 taken: one of two new records finds an id.
  Lines full;
  // The names N1 to N9998 differ, so no two lines are the same record, and 9999 is the one id left
  // free.
  for (int id = 1; id <= 9998; ++id) full.push_back(record("N" + std::to_string(id), 1900, ZeroPadded(id, 4)));
  write(kArchiveFileName, full);
  ASSERT_TRUE(WriteLines(imported, {record("Gleb", 2004, "0001"), record("Hana", 2005, "0002")}));
  const std::string archiveBefore = ReadFileBytes(ArchivePath(root_)).value();
  // Without consent the import stops, and its counts are a forecast: 1 record would be added and 1
  // would find no id. The byte comparison below shows that the archive was not rewritten.
  r = RunImport(set, {ExchangeItem::Archive}, true, settings);
  EXPECT_FALSE(r.ok);
  EXPECT_TRUE(r.idsRunOut);
  EXPECT_EQ(r.recordsAdded, 1);
  EXPECT_EQ(r.recordsWithoutId, 1);
  EXPECT_EQ(ReadFileBytes(ArchivePath(root_)).value(), archiveBefore);
  EXPECT_EQ(IdsRunOutQuestion(r), Ru("Свободных номеров в архиве гороскопов (от 0001 до 9999) хватает не на все новые "
                                     "записи.\nБудет добавлено: 1 гороскоп;\nне будет добавлено: 1 гороскоп.\n\n"
                                     "Продолжить импортирование?"));
  // The same import with the user's consent: it adds what fits and leaves out the rest.
  r = RunImport(set, {ExchangeItem::Archive}, true, settings, std::nullopt, /*acceptRecordsWithoutId=*/true);
  ASSERT_TRUE(r.ok);
  const Lines archive = read(kArchiveFileName);
  // 9998 + 1. Gleb comes first in the imported file and takes 9999; Hana is the one left out.
  ASSERT_EQ(archive.size(), 9999u);
  EXPECT_EQ(archive.back().substr(0, 4), "Gleb");
  EXPECT_EQ(ArchiveLineId(archive.back()), "9999");
  EXPECT_NE(ImportSummaryText(r).find(Ru("Не добавлено из-за отсутствия свободных номеров: 1 гороскоп.")), std::string::npos);
}

// An archive that replaces the local one never keeps two lines with one id: the second
// gets a free id, and editing or deleting one chart leaves the other.
TEST_F(SettingsExchange, ReplacingTheArchiveRenumbersRepeatedIds) {
  ASSERT_EQ(ExportSettingsTo(otherFolder(), {ExchangeItem::Archive}), ExportResult::Done);
  const fs::path set = otherFolder() / kExchangeFolderName;
  // Two lines share 0007, and Vera's 0001 comes after them, so the free id must be sought against
  // the ids of the whole file, not just the lines already passed.
  ASSERT_TRUE(WriteLines(set / "Архив гороскопов" / kArchiveFileName,
                         {record("Anna", 1970, "0007"), record("Boris", 1980, "0007"), record("Vera", 1990, "0001")}));
  const ImportResult r = RunImport(set, {ExchangeItem::Archive}, false, settings);
  ASSERT_TRUE(r.ok);
  EXPECT_EQ(r.recordsReplaced, 3);
  // The first line with a repeated id keeps it; only the second is renumbered, and it still counts
  // among the 3 replaced.
  EXPECT_EQ(r.recordsRenumbered, 1);
  const Lines archive = read(kArchiveFileName);
  ASSERT_EQ(archive.size(), 3u);
  EXPECT_EQ(ArchiveLineId(archive[0]), "0007");
  // The lowest id that no line uses: 0001 is Vera's, so Boris gets 0002.
  EXPECT_EQ(ArchiveLineId(archive[1]), "0002");
  EXPECT_EQ(ArchiveLineId(archive[2]), "0001");
  // With the ids distinct, deleting Anna's line takes one record and leaves Boris and Vera.
  ASSERT_EQ(DeleteArchiveLines({archive[0]}), SharedRewrite::Done);
  EXPECT_EQ(read(kArchiveFileName).size(), 2u);
}

TEST(ExchangeFileFailure, MessagesTellMissingUnreadableAndUnwritten) {
  struct Case {
    // A failure with neither a read failure nor damage set is reported as a failed write, as the
    // ZR case shows.
    ExchangeFileFailure failure;
    const char* text;
  } cases[] = {
      {{Ru("Velmora.set\\Архив гороскопов\\DataBase.dat"), ReadFailure::Missing},
       "Файл Velmora.set\\Архив гороскопов\\DataBase.dat не найден."},
      {{"cities.dat", ReadFailure::Unreadable}, "Файл cities.dat не удается прочитать."},
      {{"ZR", ReadFailure::None}, "Не удалось записать файл ZR."},
  };
  for (const Case& c : cases) EXPECT_EQ(ExchangeFileFailureText(c.failure), Ru(c.text)) << c.text;
}

TEST(ImportConfirmation, NamesWhatChanges) {
  // The archive alone, without merging, puts no sentence before the question.
  EXPECT_EQ(ImportConfirmation({ExchangeItem::Archive}, false), "\r\n Продолжить импортирование?");
  // With the atlas chosen too and merging on, two sentences come first: that the chosen settings
  // will change, and that the archive will be added to.
  EXPECT_EQ(ImportConfirmation({ExchangeItem::Archive, ExchangeItem::Atlas}, true),
            "Указанные настройки программы Velmora будут изменены.\r\n"
            "Архив гороскопов будет дополнен новыми данными.\r\n"
            "\r\n Продолжить импортирование?");
}

}  // namespace
}  // namespace vm
