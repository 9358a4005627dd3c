// The archive, the atlas and their reserve copies are reached through their accessors only: the
// paths resolve against what stands in the folder, and no source of the program or of its
// tests spells the archive's file name or its copy's path beside them.
#include "chartdata/archive.h"
#include "chartdata/atlas.h"
#include "core/textfile.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "tests/chartdata/programfolderfixture.h"

namespace vm {
namespace {
namespace fs = std::filesystem;

using ArchivePaths = ProgramFolderTest;

// The accessors find the files whatever case their names stand in, and name new ones as
// the program writes them.
TEST_F(ArchivePaths, AccessorsFindTheFilesThatStandInTheFolder) {
  using InFolder = fs::path (*)(const fs::path&);
  using InProgram = fs::path (*)();
  const struct {
    const char* what;
    InFolder inFolder;
    InProgram inProgram;
    fs::path written;  // the name a new file takes
    fs::path present;  // a file of another case that stands there
  } cases[] = {
      {"archive", ArchivePath, ArchivePath, "DataBase.dat", "database.DAT"},
      {"archive's copy", ReserveArchivePath, ReserveArchivePath, "RESERVE/DataBase.dat", "Reserve/DATABASE.dat"},
      {"atlas", AtlasPath, AtlasPath, "cities.dat", "Cities.DAT"},
      {"atlas's copy", ReserveAtlasPath, ReserveAtlasPath, "Reserve/cities.dat", "Reserve/CITIES.dat"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(c.inProgram(), c.inFolder(root_));
    EXPECT_EQ(c.inFolder(root_), root_ / c.written);
  }
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    fs::create_directories((root_ / c.present).parent_path());
    ASSERT_TRUE(WriteLines(root_ / c.present, {}));
    EXPECT_EQ(c.inFolder(root_), root_ / c.present);
  }
}

// The code of a source file: each line cut at a comment that stands outside a string.
std::string codeText(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::string code, line;
  while (std::getline(in, line)) {
    bool inString = false;
    size_t end = 0;
    for (; end < line.size(); ++end) {
      if (inString && line[end] == '\\') ++end;
      else if (line[end] == '"') inString = !inString;
      else if (!inString && line.compare(end, 2, "//") == 0) break;
    }
    code += line.substr(0, end) + '\n';
  }
  return code;
}

// Every source file under the program's folders, the tools and the tests, but core's own
// tests (core lies below the archive and names a file of that name for its own purposes)
// and this test, which spells the names to check the accessors against.
std::vector<fs::path> sourceFiles() {
  const fs::path root(VELMORA_SOURCE_DIR);
  std::vector<fs::path> files;
  for (const auto& entry : fs::recursive_directory_iterator(root)) {
    const fs::path& p = entry.path();
    const std::string relative = fs::relative(p, root).generic_string();
    if (relative.rfind("build", 0) == 0 || relative.rfind(".", 0) == 0 || relative.rfind("data/", 0) == 0 ||
        relative.rfind("tests/core/", 0) == 0 || relative == "tests/chartdata/datafilepaths_test.cpp")
      continue;
    if (entry.is_regular_file() && (p.extension() == ".cpp" || p.extension() == ".h")) files.push_back(p);
  }
  return files;
}

// The program's own folders: their sources name the files through the accessors; the tests
// and tools name a fixture file by its name where they write one, but build no path of it.
bool ofTheProgram(const fs::path& file) {
  const std::string relative = fs::relative(file, fs::path(VELMORA_SOURCE_DIR)).generic_string();
  return relative.rfind("tests/", 0) != 0 && relative.rfind("tools/", 0) != 0;
}

TEST(ArchivePathSpelling, OnlyTheAccessorsNameTheArchiveTheAtlasAndTheirCopies) {
  const fs::path own = fs::path(VELMORA_SOURCE_DIR) / "chartdata";
  const fs::path nowhere;
  const struct {
    const char* literal;  // as it would stand in a source, quotes included
    fs::path home;        // the one file that spells it
    bool programOnly;     // only the program's folders are held to it
  } cases[] = {
      {"\"DataBase.dat\"", own / "archive.h", false},
      {"\"RESERVE\\\\DataBase.dat\"", own / "archive.cpp", false},
      {"\"Reserve\\\\DataBase.dat\"", nowhere, false},
      {"\"Reserve\" / \"DataBase.dat\"", nowhere, false},
      {"\"cities.dat\"", own / "atlas.h", true},
      {"\"Reserve\\\\cities.dat\"", own / "atlas.h", true},
      {"\"RESERVE\\\\cities.dat\"", nowhere, true},
      {"\"WEB\\\\cities.dat\"", own / "timeupdate.h", true},
      {"ProgramFolder::path(\"cities.dat\")", nowhere, false},
      {"ProgramFolder::path(\"Reserve\\\\cities.dat\")", nowhere, false},
      {"root_ / \"cities.dat\"", nowhere, false},
  };
  const std::vector<fs::path> files = sourceFiles();
  ASSERT_GT(files.size(), 100u);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.literal);
    for (const fs::path& file : files) {
      if (file != c.home && (!c.programOnly || ofTheProgram(file))) {
        EXPECT_EQ(codeText(file).find(c.literal), std::string::npos) << file;
      }
    }
    if (!c.home.empty()) {
      EXPECT_NE(codeText(c.home).find(c.literal), std::string::npos) << c.home;
    }
  }
}

}  // namespace
}  // namespace vm
