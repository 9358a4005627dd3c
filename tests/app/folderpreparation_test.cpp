#include "chartdata/archivemigration.h"
#include "chartdata/atlas.h"
#include "chartdata/atlasmerge.h"
#include "app/folderpreparation.h"
#include "app/mainsettings.h"
#include "chartdata/archive.h"
#include "core/cp1251.h"
#include "core/fields.h"
#include "core/sharedfilelock.h"
#include "core/textfile.h"
#include "core/utf8text.h"
#include "forecast/month/savedmonth.h"

#include <QLockFile>
#include <QTemporaryDir>
#include <chrono>
#include <filesystem>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include "tests/app/testapplication.h"

namespace vm {
namespace fs = std::filesystem;
namespace {

class ProgramFolderStart : public ::testing::Test {
 protected:
  void SetUp() override {
    root = fs::path(dir.path().toStdString());
    fs::create_directory(root / "Reserve");
  }
  void put(const fs::path& relative, const Lines& lines) {
    fs::create_directories((root / relative).parent_path());
    ASSERT_TRUE(WriteLines(root / relative, lines));
  }
  Lines read(const fs::path& relative) { return ReadLines(root / relative).value_or(Lines{"<none>"}); }
  bool has(const fs::path& relative) { return fs::exists(root / relative); }

  StartupEnvironment env{1920, 1080, {5, 3, 2024, 9, 7, 4}};
  QTemporaryDir dir;
  fs::path root;
};

// Whole files of the shipped folder (what the backup at close keeps), by name.
Lines wholeFile(const std::string& name) {
  const fs::path shipped = fs::path(VELMORA_SOURCE_DIR) / "data";
  if (name == "Houses") return Lines(4, Ru("Плацидус"));
  if (name == "Window") return {"1280", "1", "0", "996", "994", "1"};
  if (name == kArchiveFileName) {
    ChartData anna;
    anna.name = "Anna", anna.archiveId = "0001";
    return {FormatArchiveLine(anna)};
  }
  return ReadLines(shipped / Cp1251Upper(name)).value_or(ReadLines(shipped / name).value_or(Lines{}));
}

TEST_F(ProgramFolderStart, FirstStartWithOnlyTheReserveFolder) {
  for (const char* name : kRestoredSettingsFiles) put(fs::path("Reserve") / name, wholeFile(name));
  for (const char* name : kRestoredTexts) put(fs::path("Reserve") / name, {name});
  put("Reserve/Findset", {"findset"});  // backed up at close, never restored
  const Lines reserveAtlas = {Ru("Москва                    Moscow           55°45'с   037°37'в"),
                              Ru("Абакан                    Krasnoyarsk      53°43'с   091°26'в")};
  put("Reserve/cities.dat", reserveAtlas);

  const MainWindowSettings s = PrepareProgramFolder(root, env);

  for (const char* name : kRestoredSettingsFiles)
    if (std::string(name) != "Window") { EXPECT_EQ(read(name), wholeFile(name)) << name; }
  for (const char* name : kRestoredTexts) EXPECT_EQ(read(fs::path("TEXTS") / name), Lines{name}) << name;
  EXPECT_FALSE(has("Findset"));
  // The restored WINDOW was saved on another screen width, so it is replaced.
  EXPECT_EQ(read("Window"), (Lines{"1920", "1", "0", "1052", "994", "1"}));
  EXPECT_EQ(read("CHECK"), (Lines{"1", "0"}));
  EXPECT_EQ(read("ANI"), Lines{"1"});
  EXPECT_EQ(read("Design"), (Lines{"16777215", "16777215", "16777215", "16777215", "15335423",
                                   "9867735", "10132122", "15381874", "14261391", "43", "49", "50",
                                   "45", "2"}));
  EXPECT_EQ(read("Reserve/Current"), Lines{"5.03.2024, 9:07:04"});
  EXPECT_EQ(read("cities.dat"), (Lines{reserveAtlas[1], reserveAtlas[0]}));  // sorted
  EXPECT_TRUE(has("NEWDAILY"));
  EXPECT_TRUE(fs::is_directory(root / "DAILY"));
  EXPECT_TRUE(s.aspectTableInPicture);
  EXPECT_FALSE(s.blackAndWhite);
  EXPECT_TRUE(s.chartAnalysis);
  EXPECT_EQ(s.placement.height, 1052);
  EXPECT_EQ(s.placement.state, 1);

  // At close the main files go back to the reserve; Elect never does.
  put("Elect", {"changed"});
  const Lines findset(23, "1");
  const Lines actual = {Ru("Тверь"), "56", "51", "35", "55",
                        Ru("Тверь                     RU-Moscow        56°51'с   035°55'в"), "RU-Moscow"};
  put("Findset", findset);
  put("Actual", actual);
  BackupMainFiles(root);
  EXPECT_EQ(read("Reserve/Actual"), actual);
  EXPECT_EQ(read("Reserve/Findset"), findset);
  EXPECT_EQ(read("Reserve/Elect"), wholeFile("Elect"));
}

// The backup at close copies a file into RESERVE only when it is whole: not empty, not
// shortened below the lines its writer writes, not cut inside a line, every line read by its
// own reader. A file that is not never takes the place of the reserve copy, the way back to a
// good one; a good file replaces a good or a damaged copy. The archive is shortened when it
// holds fewer charts than its copy.
TEST_F(ProgramFolderStart, OnlyAWholeFileReplacesItsReserveCopy) {
  const fs::path shipped = fs::path(VELMORA_SOURCE_DIR) / "data";
  auto shippedLines = [&](const char* name) { return ReadLines(shipped / name).value(); };
  ChartData anna, boris;
  anna.name = "Anna", anna.archiveId = "0001", anna.moment = {17, 8, 1979, 0, 45, 0};
  boris.name = "Boris", boris.archiveId = "0002", boris.moment = {1, 2, 1960, 3, 4, 5};
  std::string noise;
  unsigned seed = 77;
  for (int i = 0; i < 2048; ++i) noise += static_cast<char>((seed = seed * 1103515245 + 12345) >> 16);
  const std::string houses = Ru("Плацидус"), koch = Ru("Кох");
  std::string badChart = FormatArchiveLine(anna);
  badChart[26] = 'x';  // the day of the date
  auto with = [](Lines lines, size_t index, const std::string& text) {
    lines.at(index) = text;
    return lines;
  };
  const Lines window = {"1920", "1", "0", "1052", "994", "1"};
  const Lines speech = shippedLines("SPEECH"), page = shippedLines("PAGE"), findset = shippedLines("FINDSET");
  const Lines actual = shippedLines("Actual");
  struct Case {
    const char* name;
    Lines good;
    std::vector<Lines> damaged;  // besides random bytes
  } cases[] = {
      {kArchiveFileName,
       {FormatArchiveLine(anna), FormatArchiveLine(boris)},
       {{FormatArchiveLine(anna), badChart}, {FormatArchiveLine(anna), FormatArchiveLine(anna)}}},
      // Line 6 is the place's atlas line.
      {"Actual", actual, {with(actual, 1, "95"), with(actual, 5, Ru("Абвгд ежз и клмн опрст уфх цчш щъы"))}},
      {"Houses", {houses, houses, koch, houses}, {{houses, houses, koch, "xyz"}}},
      {"Houses-s", shippedLines("HOUSES-S"), {with(shippedLines("HOUSES-S"), 0, "")}},
      {"Window", window, {with(window, 3, "10 52")}},
      {"Speech", speech, {with(speech, 0, "99"), with(speech, 5, "\x01")}},
      {"Page", page, {with(page, 8, "1000")}},
      {"Findset", findset, {with(findset, 22, "1x")}},
  };
  ASSERT_EQ(std::size(cases), std::size(kBackedUpFiles));
  for (size_t i = 0; i < std::size(cases); ++i) {
    const Case& c = cases[i];
    ASSERT_STREQ(kBackedUpFiles[i].name, c.name);
    const fs::path copy = fs::path("Reserve") / c.name;
    const std::string whole = JoinLines(c.good);
    std::vector<std::pair<std::string, std::string>> spoilt = {
        {"empty", ""},
        {"random bytes", noise},
        {"shortened", JoinLines(Lines(c.good.begin(), c.good.end() - 1))},
        {"cut inside its last line", whole.substr(0, whole.size() - 3)},
    };
    for (const Lines& damaged : c.damaged) spoilt.emplace_back("damaged", JoinLines(damaged));
    for (const auto& [how, bytes] : spoilt) {
      // A good copy stays byte for byte; without a copy none is made.
      put(copy, c.good);
      const std::string before = ReadFileBytes(root / copy).value();
      ASSERT_TRUE(WriteFileAtomic(root / c.name, bytes));
      EXPECT_FALSE(BackupSettingsFile(root, kBackedUpFiles[i])) << c.name << ": " << how;
      BackupMainFiles(root);
      EXPECT_EQ(ReadFileBytes(root / copy), before) << c.name << ": " << how;
      fs::remove(root / copy);
      if (std::string(c.name) == kArchiveFileName && how == std::string("shortened")) continue;  // whole, only shorter
      BackupMainFiles(root);
      EXPECT_FALSE(has(copy)) << c.name << ": " << how;
    }
    // A good file replaces a damaged copy and a good one.
    ASSERT_TRUE(WriteFileAtomic(root / copy, noise));
    put(c.name, c.good);
    EXPECT_TRUE(BackupSettingsFile(root, kBackedUpFiles[i])) << c.name;
    EXPECT_EQ(read(copy), c.good) << c.name;
    EXPECT_TRUE(BackupSettingsFile(root, kBackedUpFiles[i])) << c.name;
    fs::remove(root / c.name);
  }
}

// A missing file is restored at start only from a whole reserve copy: a damaged one stays in
// RESERVE and the file stays missing (its reader names it, the archive's loss is named).
TEST_F(ProgramFolderStart, OnlyAWholeReserveCopyIsRestored) {
  const Lines whole = ReadLines(fs::path(VELMORA_SOURCE_DIR) / "data" / "Actual").value();
  put("Reserve/Actual", {whole[0], whole[1]});
  put("Reserve/Elect", {"1", "1", "0", "1", "1", "1", "1", "x"});
  put("Reserve/Page", {"2"});
  ChartData anna;
  anna.name = "Anna", anna.archiveId = "0001";
  ASSERT_TRUE(WriteFileAtomic(ReserveArchivePath(root), FormatArchiveLine(anna) + "\r\n\x01\x02"));
  put("Reserve/Radix.txt", {});
  PrepareProgramFolder(root, env);
  for (const char* name : {"Actual", "Elect", "Page", "TEXTS/Radix.txt"}) EXPECT_FALSE(has(name)) << name;
  EXPECT_EQ(fs::file_size(ArchivePath(root)), 0u);  // made empty, not from the damaged copy
  // Whole copies are restored.
  put("Reserve/Actual", whole);
  put("Reserve/Elect", {"1", "1", "0", "1", "1", "1", "1", "0"});
  put("Reserve/Radix.txt", {Ru("Текст")});
  PrepareProgramFolder(root, env);
  EXPECT_EQ(read("Actual"), whole);
  EXPECT_EQ(read("Elect"), (Lines{"1", "1", "0", "1", "1", "1", "1", "0"}));
  EXPECT_EQ(read("TEXTS/Radix.txt"), Lines{Ru("Текст")});
}

// A reserve copy restored at start is the one shipped or written by the program, judged by
// its mark and not only by its format: cut at a line end, or replaced outside, it still reads
// as that file but stays in RESERVE, and the file stays missing (its reader names it); in a
// folder of an older version (no mark) a copy is judged by its format as before.
TEST_F(ProgramFolderStart, AReserveCopyIsRestoredOnlyWhenItIsTheOneMarked) {
  const fs::path data = fs::path(VELMORA_SOURCE_DIR) / "data";
  const Lines radix = ReadLines(data / "Reserve" / "Radix.txt").value();
  const Lines radixCut(radix.begin(), radix.begin() + 100);
  const Lines actual = ReadLines(data / "Actual").value();
  const Lines tver = {Ru("Тверь"), "56", "51", "35", "55", Ru("Тверь                     RU-Moscow        56°51'с   035°55'в"),
                      "RU-Moscow"};
  struct Case {
    const char* what;
    const char* file;       // as restored
    const char* copy;       // under Reserve
    Lines reserve;          // the copy at start
    bool shippedMarks;      // data/Reserve/Marks in place
    const Lines* backedUp;  // the file backed up at close before the copy is put in place; null none
    bool restored;
  } cases[] = {
      {"the shipped text", "TEXTS/Radix.txt", "Radix.txt", radix, true, nullptr, true},
      {"the shipped text cut at a line end", "TEXTS/Radix.txt", "Radix.txt", radixCut, true, nullptr, false},
      {"a text cut in an older folder", "TEXTS/Radix.txt", "Radix.txt", radixCut, false, nullptr, true},
      {"the copy the close wrote", "Actual", "Actual", actual, false, &actual, true},
      {"another whole file put over that copy", "Actual", "Actual", tver, false, &actual, false},
  };
  for (const Case& c : cases) {
    fs::remove_all(root / "Reserve");
    fs::remove_all(root / "TEXTS");
    fs::create_directories(root / "Reserve");
    if (c.shippedMarks) fs::copy_file(data / "Reserve" / "Marks", root / "Reserve" / "Marks");
    if (c.backedUp) {
      put(c.file, *c.backedUp);
      BackupMainFiles(root);
    }
    fs::remove(root / c.file);
    put(fs::path("Reserve") / c.copy, c.reserve);
    PrepareProgramFolder(root, env);
    EXPECT_EQ(has(c.file), c.restored) << c.what;
    if (c.restored) {
      EXPECT_EQ(read(c.file), c.reserve) << c.what;
    }
    EXPECT_EQ(read(fs::path("Reserve") / c.copy), c.reserve) << c.what;
  }
}

TEST_F(ProgramFolderStart, EmptyFolderGetsDefaultsAndAnEmptyArchive) {
  PrepareProgramFolder(root, env);
  EXPECT_EQ(read("WINDOW"), (Lines{"1920", "1", "0", "1052", "994", "1"}));
  EXPECT_TRUE(has(kArchiveFileName));
  EXPECT_EQ(fs::file_size(ArchivePath(root)), 0u);
  EXPECT_FALSE(has("cities.dat"));
  EXPECT_FALSE(has("TEXTS"));
}

TEST_F(ProgramFolderStart, UserFilesAndSettingsAreKept) {
  put("Actual", {"mine"});
  put("Reserve/Actual", {"reserve"});
  put("CHECK", {"0", "1"});
  put("WINDOW", {"1920", "10", "20", "700", "900", "2"});
  put("ANI", {"1"});
  put("ANIM", {"0"});
  put("XDIR", {"1", "2"});
  put("XF", {"own"});
  put("XDIF", {"3"});
  put("NEWDAILY", {});
  put("DAILY/kept", {"x"});

  const MainWindowSettings s = PrepareProgramFolder(root, env);
  EXPECT_EQ(read("Actual"), Lines{"mine"});
  EXPECT_FALSE(s.aspectTableInPicture);
  EXPECT_TRUE(s.blackAndWhite);
  EXPECT_FALSE(s.chartAnalysis);  // the older ANIM replaced ANI
  EXPECT_FALSE(has("ANIM"));
  EXPECT_EQ(s.placement.left, 10);
  EXPECT_EQ(s.placement.width, 900);
  EXPECT_EQ(s.placement.state, 2);
  EXPECT_EQ(read("XB"), (Lines{"1", "2"}));
  EXPECT_EQ(read("XF"), Lines{"own"});
  EXPECT_TRUE(has("DAILY/kept"));  // emptied only once, before NEWDAILY existed
}

// A stored window never exceeds the screen; a WINDOW that is not six whole numbers gives
// the defaults.
TEST_F(ProgramFolderStart, TheStoredWindowIsKeptOnTheScreen) {
  struct Case {
    Lines window;
    int left, top, height, width, state;
  } cases[] = {
      {{"1920", "10", "20", "2147483647", "2147483647", "1"}, 0, 0, 1080, 1920, 1},
      {{"1920", "-5000", "3000", "700", "900", "7"}, 0, 380, 700, 900, 1},
      {{"1920", "1500", "10", "600", "800", "2"}, 1120, 10, 600, 800, 2},
      {{"1920", "10", "20", "50", "60", "1"}, 10, 20, 200, 200, 1},
      {{"1920", "10", "20", "700x", "900", "1"}, 1, 0, 1052, 994, 1},  // defaults
      {{"1920 ", "10 ", "20", "700", "900", "1"}, 10, 20, 700, 900, 1},
  };
  for (const Case& c : cases) {
    put("WINDOW", c.window);
    const WindowPlacement p = PrepareProgramFolder(root, env).placement;
    EXPECT_EQ(p.left, c.left) << c.window[3];
    EXPECT_EQ(p.top, c.top) << c.window[3];
    EXPECT_EQ(p.height, c.height) << c.window[3];
    EXPECT_EQ(p.width, c.width) << c.window[3];
    EXPECT_EQ(p.state, c.state) << c.window[3];
  }
}

// Start-up gives write access to the files of the folders the program writes into, and
// only that: it never makes a file readable, and leaves the fonts and help alone.
TEST_F(ProgramFolderStart, StartUpAddsOnlyTheWriteAccessTheProgramNeeds) {
  put("Texts/Radix.txt", {"text"});
  put("Fonts/zidereva.ttf", {"font"});
  put("Help/Печать.rtf", {"help"});
  put("XA", {"600"});
  put("Dolut/1", {"1"});
  fs::permissions(root / "Texts/Radix.txt", fs::perms::owner_read | fs::perms::group_read);
  fs::permissions(root / "Fonts/zidereva.ttf", fs::perms::owner_read);
  fs::permissions(root / "Help/Печать.rtf", fs::perms::owner_read);
  fs::permissions(root / "XA", fs::perms::owner_read);
  fs::permissions(root / "Dolut/1", fs::perms::none);
  PrepareProgramFolder(root, env);
  auto perms = [&](const char* relative) { return fs::status(root / relative).permissions() & fs::perms::all; };
  EXPECT_EQ(perms("Texts/Radix.txt"), fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
  EXPECT_EQ(perms("XA"), fs::perms::owner_read | fs::perms::owner_write);
  EXPECT_EQ(perms("Dolut/1"), fs::perms::owner_write);  // made writable, not readable
  EXPECT_EQ(perms("Fonts/zidereva.ttf"), fs::perms::owner_read);
  EXPECT_EQ(perms("Help/Печать.rtf"), fs::perms::owner_read);
  fs::permissions(root / "Dolut/1", fs::perms::owner_all);
}

TEST_F(ProgramFolderStart, AtlasAdditionsAreMergedSortedAndDeleted) {
  const std::string kept = Ru("Яхрома                    Moscow           56°17'с   037°29'в");
  put("cities.dat", {kept});
  put("Reserve/cities.dat", {kept, Ru("Бежецк                    Moscow           57°47'с   036°42'в")});
  put("ORR", {Ru("заголовок"), Ru("Яя                56°12'с  -  037°00'в"),
              Ru("Киев              50°27'с  -  030°31'в  09"),
              Ru("Анапа             44°54'с  -  037°19'в  03"), ""});

  PrepareProgramFolder(root, env);
  const Lines atlas = read("cities.dat");
  ASSERT_EQ(atlas.size(), 3u);
  EXPECT_EQ(atlas[0], Ru("Анапа") + std::string(13, ' ') + std::string(25, ' ') +
                          Ru("44°54'с") + "   " + Ru("037°19'в"));
  EXPECT_EQ(atlas[0].size(), 61u);
  EXPECT_EQ(atlas[1], Ru("Бежецк                    Moscow           57°47'с   036°42'в"));
  EXPECT_EQ(atlas[2], kept);  // a reserve line already present is not added twice
  EXPECT_FALSE(has("ORR"));
}

// An atlas that is already sorted and complete is left alone at start-up: the file is not
// rewritten at every start.
// A reserve atlas cut off or holding a line that is no atlas line is neither merged into the
// atlas nor copied in its place at start: a line of random letters never becomes a place.
TEST_F(ProgramFolderStart, ADamagedReserveAtlasIsNeitherMergedNorRestored) {
  const std::string own = Ru("Бежецк                    Moscow           57°47'с   036°42'в");
  const std::string shipped = Ru("Яхрома                    Moscow           56°17'с   037°29'в");
  const std::string whole = JoinLines({shipped});
  for (const std::string& copy : {whole + Ru("Абвгдежзийклмнопрстуфхцчшщэюя абвгдежзийклмнопрстуфхцчшщэюя ая\r\n"),
                                  whole.substr(0, whole.size() - 3)}) {
    put("cities.dat", {own});
    ASSERT_TRUE(WriteFileAtomic(root / "Reserve" / "cities.dat", copy));
    PrepareProgramFolder(root, env);
    EXPECT_EQ(read("cities.dat"), Lines{own});
    fs::remove(AtlasPath(root));
    PrepareProgramFolder(root, env);
    EXPECT_FALSE(has("cities.dat"));
    EXPECT_EQ(ReadFileBytes(root / "Reserve" / "cities.dat"), copy);
  }
  // A whole copy is merged.
  put("cities.dat", {own});
  put("Reserve/cities.dat", {shipped});
  PrepareProgramFolder(root, env);
  EXPECT_EQ(read("cities.dat"), (Lines{own, shipped}));
}

TEST_F(ProgramFolderStart, SortedCompleteAtlasIsNotRewritten) {
  const Lines atlas = {Ru("Бежецк                    Moscow           57°47'с   036°42'в"),
                       Ru("Яхрома                    Moscow           56°17'с   037°29'в")};
  put("cities.dat", atlas);
  put("Reserve/cities.dat", {atlas[1]});
  const auto inode = [&] {
    struct stat st {};
    ::stat((AtlasPath(root)).c_str(), &st);
    return st.st_ino;
  };
  const auto before = inode();
  EXPECT_EQ(PrepareAtlas(root), AtlasPreparation::Unchanged);
  PrepareProgramFolder(root, env);
  EXPECT_EQ(inode(), before);
  EXPECT_EQ(read("cities.dat"), atlas);

  // A line the atlas lost comes back from the reserve: then it is written.
  put("cities.dat", {atlas[0]});
  EXPECT_EQ(PrepareAtlas(root), AtlasPreparation::Written);
  EXPECT_EQ(read("cities.dat"), atlas);
  EXPECT_EQ(PrepareAtlas(root), AtlasPreparation::Unchanged);
}

// An atlas that cannot be read is never taken for an empty one and rebuilt from the
// reserve copy; the additions wait for a start that can merge them.
TEST_F(ProgramFolderStart, UnreadableAtlasIsLeftAsItIs) {
  put("Reserve/cities.dat", {Ru("Бежецк                    Moscow           57°47'с   036°42'в")});
  put("ORR", {Ru("Яя                56°12'с  -  037°00'в"), Ru("Анапа             44°54'с  -  037°19'в  03")});
  fs::create_directory(AtlasPath(root));  // a folder in its place reads as nothing
  put("cities.dat/own", {"user data"});
  EXPECT_EQ(PrepareAtlas(root), AtlasPreparation::Unreadable);
  PrepareProgramFolder(root, env);
  EXPECT_TRUE(fs::is_directory(AtlasPath(root)));
  EXPECT_EQ(read("cities.dat/own"), Lines{"user data"});
  EXPECT_TRUE(has("ORR"));

  // Only a missing atlas is restored from the reserve.
  fs::remove_all(AtlasPath(root));
  EXPECT_EQ(PrepareAtlas(root), AtlasPreparation::Written);
  EXPECT_EQ(read("cities.dat").size(), 2u);
  fs::remove_all(AtlasPath(root));
  fs::remove_all(root / "Reserve");
  EXPECT_EQ(PrepareAtlas(root), AtlasPreparation::Missing);
  EXPECT_FALSE(has("cities.dat"));
}

TEST(AtlasAdditions, HeaderMarkerOnTheLastLineAddsNothing) {
  EXPECT_TRUE(AtlasLinesFromAdditions({Ru("x"), Ru("Яя                56°12'с")}).empty());
  EXPECT_TRUE(AtlasLinesFromAdditions({Ru("Анапа             44°54'с  -  037°19'в")}).empty());
}

TEST_F(ProgramFolderStart, OlderArchiveListsMigrateWhenTheArchiveIsMissing) {
  auto listLine = [](const std::string& id) { return std::string(78, 'x') + id; };
  put("PERSONAL", {listLine("0001"), listLine("0002").substr(1), listLine("0002") + " ",
                   listLine("0005"), listLine("0003")});
  put("HORARY", {listLine("0004")});
  put("ARCHIVES/0001", {Ru("Иванов Иван"), Ru("М"), "7", "3", "1975", "14", "5", "0", "50", "26",
                        "30", "31", Ru("Киев"), Ru("заметка"), "2", "30"});
  put("ARCHIVES/0003", {Ru("Событие"), "E", "1", "12", "812", "0", "0", "0", "-33", "-52", "-70",
                        "-40", Ru("Сантьяго"), "", "99", "0"});
  // A damaged record before a good one: the minutes of its offset would overflow.
  put("ARCHIVES/0005", {Ru("Пётр"), Ru("М"), "7", "3", "1975", "14", "5", "0", "50", "26", "30", "31",
                        Ru("Киев"), "", "2", "153722867280912931"});
  // ELECTIVE is missing: nothing to bring from it. HORARY names a record file that is missing.

  PrepareProgramFolder(root, env);
  const Lines archive = read(kArchiveFileName);
  ASSERT_EQ(archive.size(), 2u);
  EXPECT_EQ(archive[0], PadRight(Ru("Иванов Иван"), 24) + " 07.03.1975 14:05:00 " +
                            Ru("50°27'с030°31'в") + PadRight(Ru("Киев"), 24) + "  0001" + Ru("М") +
                            "      9000L" + Ru("заметка"));
  EXPECT_EQ(archive[1].substr(25, 10), "01.12.0812");
  EXPECT_EQ(archive[1].substr(45, 15), Ru("33°52'ю070°40'з"));
  EXPECT_EQ(archive[1].substr(86, 16), "0003E         0G");
  EXPECT_EQ(archive[1].size(), 102u);
  // The records that could not be read wait, named, for a later start.
  EXPECT_EQ(read("ARCHIVES/RETRY"), (Lines{listLine("0005"), listLine("0004")}));
  EXPECT_EQ(OldRecordsWaitingMessage(root),
            "Из старого архива не перенесены записи, файлы которых не читаются: ARCHIVES\\0005, ARCHIVES\\0004.\n"
            "Они будут перенесены в архив при следующем запуске, когда эти файлы станут читаемы.");

  // Once the record of 0004 reads, the next start adds it; the id 0004 is free.
  put("ARCHIVES/0004", {Ru("Вопрос"), "H", "2", "2", "2002", "10", "0", "0", "55", "45", "37", "37",
                        Ru("Москва"), "", "3", "0"});
  PrepareProgramFolder(root, env);
  const Lines later = read(kArchiveFileName);
  ASSERT_EQ(later.size(), 3u);
  EXPECT_EQ(later[2].substr(86, 5), "0004H");
  EXPECT_EQ(read("ARCHIVES/RETRY"), Lines{listLine("0005")});

  // A record whose id a chart has taken since comes in under a free one.
  put("ARCHIVES/0005", {Ru("Пётр"), Ru("М"), "8", "3", "1975", "14", "5", "0", "50", "26", "30", "31",
                        Ru("Киев"), "", "2", "30"});
  put(kArchiveFileName, {later[0], later[1], later[2], PadRight("New", 24) + later[0].substr(24, 62) + "0005" + later[0].substr(90)});
  PrepareProgramFolder(root, env);
  const Lines last = read(kArchiveFileName);
  ASSERT_EQ(last.size(), 5u);
  EXPECT_EQ(last[4].substr(0, 8), Ru("Пётр    "));
  EXPECT_EQ(last[4].substr(86, 4), "0002");
  EXPECT_FALSE(has("ARCHIVES/RETRY"));
  EXPECT_EQ(OldRecordsWaitingMessage(root), "");
}

// The start-up migration of older records rewrites DataBase.dat under its lock: while
// another copy of the program holds the archive, the records keep waiting and the archive
// stays as the other copy leaves it; the next start brings them in.
TEST_F(ProgramFolderStart, OlderRecordsWaitWhileAnotherCopyHoldsTheArchive) {
  testsupport::SharedTestApplication();
  constexpr std::chrono::milliseconds kWait(100);  // the other copy's hold outlasts it
  const std::string entry = std::string(78, 'x') + "0004";
  ChartData anna;
  anna.name = "Anna", anna.archiveId = "0001";
  put(kArchiveFileName, {FormatArchiveLine(anna)});
  put("ARCHIVES/RETRY", {entry});
  put("ARCHIVES/0004", {Ru("Вопрос"), "H", "2", "2", "2002", "10", "0", "0", "55", "45", "37", "37",
                        Ru("Москва"), "", "3", "0"});
  {
    QLockFile held(QString::fromStdString((root / "DataBase.dat~velmora.lock").string()));
    ASSERT_TRUE(held.tryLock(0));
    RetryOldRecords(root, kWait);
    EXPECT_EQ(read(kArchiveFileName), Lines{FormatArchiveLine(anna)});
    EXPECT_EQ(read("ARCHIVES/RETRY"), Lines{entry});
  }
  RetryOldRecords(root, kWait);
  const Lines archive = read(kArchiveFileName);
  ASSERT_EQ(archive.size(), 2u);
  EXPECT_EQ(archive[1].substr(86, 5), "0004H");
  EXPECT_FALSE(has("ARCHIVES/RETRY"));
}

// The temporary files of saves that were cut off are removed at start: by their process
// that no longer runs, or by their age (process numbers are reused, and process 1 always
// runs). A save of a program still running and the user's own files stay, also those of the
// shape the program's earlier versions used ("<file>.tmp<pid>-<n>"), which a user may give
// a file of their own.
TEST_F(ProgramFolderStart, StaleTemporaryFilesAreRemovedAtStart) {
  const std::string self = std::to_string(::getpid());
  put(kArchiveFileName, {"chart"});
  put("Z", {"1"});
  put("DAILY/x.012/2024-01.M", {"month"});
  struct Case {
    std::string file;
    bool old;  // last written two hours ago
    bool removed;
  } cases[] = {
      {"DataBase.dat~velmora-999999999-0.tmp", false, true},  // its process has ended
      {"DAILY/x.012/2024-01.M~velmora-999999998-3.tmp", false, true},
      {"cities.dat~velmora-" + self + "-0.tmp", false, false},  // being written
      {"Z~velmora-1-0.tmp", true, true},                        // process 1 runs, but nothing wrote it for long
      {"cities.dat~velmora-" + self + "-1.tmp", true, true},
      // Names of the form of earlier versions, beside a file of that name.
      {"DataBase.dat.tmp999999997-2", false, false},
      {"Z.tmp1-0", true, false},
      {"Z.tmp" + self + "-5", false, false},
      // The user's files.
      {"Z.tmp1", true, false},
      {"notes.tmp", true, false},
      {"report.tmp999999996-1", true, false},  // no "report" beside it
      {"x~velmora-12.tmp", true, false},
  };
  for (const Case& c : cases) {
    put(c.file, {"content"});
    if (c.old) fs::last_write_time(root / c.file, fs::file_time_type::clock::now() - std::chrono::hours(2));
  }
  PrepareProgramFolder(root, env);
  for (const Case& c : cases) EXPECT_EQ(has(c.file), !c.removed) << c.file;
  EXPECT_EQ(read(kArchiveFileName), Lines{"chart"});
  EXPECT_EQ(read("Z"), Lines{"1"});
}

// Without the marker NEWDAILY (a folder copied without its empty files, a cleaned-up one)
// the saved months of today's layout stay in DAILY; every other file there is moved, in its
// place below DAILY, to RESERVE\\DAILY, and the user is told once. Nothing is deleted.
TEST_F(ProgramFolderStart, ClearingDailyKeepsTheSavedMonthsAndMovesTheRest) {
  const fs::path chart = fs::path("DAILY") / Utf8FromCp1251(Ru("Иван.012")).utf8();
  const fs::path month = chart / Utf8FromCp1251(SavedMonthFileName(3, 2024)).utf8();
  const fs::path scores = chart / MonthScoreCacheName(3, 2024);
  const Lines saved = {"2024", "03", Ru("Март")};
  put(month, saved);
  put(scores, {"7"});
  put("DAILY/kept", {"x"});  // not in a chart's folder
  put(chart / "notes.txt", {"mine"});
  put(chart / "old" / "202403.I", {"older"});
  const PreparedFolder prepared = PrepareProgramFolder(root, env);
  EXPECT_EQ(read(month), saved);
  EXPECT_EQ(read(scores), Lines{"7"});
  for (const fs::path& moved : {fs::path("DAILY/kept"), chart / "notes.txt", chart / "old" / "202403.I"}) {
    EXPECT_FALSE(has(moved)) << moved;
    EXPECT_TRUE(has(fs::path("Reserve") / moved)) << moved;
  }
  EXPECT_EQ(read(fs::path("Reserve") / chart / "notes.txt"), Lines{"mine"});
  ASSERT_EQ(prepared.notices.size(), 1u);
  EXPECT_EQ(prepared.notices[0],
            "В папке DAILY были файлы, которые программа сейчас не пишет (прежний формат прогнозов или чужие "
            "файлы): 3 файла перенесены в папку Reserve/DAILY. Сохранённые прогнозы на месяц остались на месте.");
  EXPECT_TRUE(has("NEWDAILY"));
  // Once the marker stands, nothing is moved and nothing said.
  put("DAILY/kept", {"x"});
  EXPECT_TRUE(PrepareProgramFolder(root, env).notices.empty());
  EXPECT_TRUE(has("DAILY/kept"));
  // A start that finds nothing to move says nothing.
  fs::remove(root / "NEWDAILY");
  fs::remove(root / "DAILY" / "kept");
  EXPECT_TRUE(PrepareProgramFolder(root, env).notices.empty());
  EXPECT_EQ(read(month), saved);
}

}  // namespace
}  // namespace vm
