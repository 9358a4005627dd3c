/*
 * Checks how program-relative names become real paths in a temporary folder, and how arbitrary
 * names are reduced to a single path component. Relative names are given in Windows-1251 with
 * either slash, while the expected paths are built from UTF-8.
 */
#include "core/cp1251.h"
#include "core/programfolder.h"

#include <QTemporaryDir>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>

namespace vm {
namespace fs = std::filesystem;
namespace {

TEST(ProgramFolder, ResolvesComponentsWithoutRegardToCase) {
  QTemporaryDir dir;
  fs::path root = dir.path().toStdString();
  fs::create_directories(root / "Texts" / "Заметки");
  // The temporary stream closes at the semicolon, so the file exists before any lookup.
  std::ofstream(root / "Texts" / "Заметки" / "Radix.txt") << "x";
  // Must precede the path and exists calls, which take no root of their own.
  ProgramFolder::setRoot(root);

  struct Case {
    std::string relative;
    fs::path expected;
  };
  const Case cases[] = {
      {"TEXTS\\RADIX", root / "Texts" / "RADIX"},  // new file keeps its given spelling
      {"texts\\" + Ru("ЗАМЕТКИ") + "\\radix.TXT", root / "Texts" / "Заметки" / "Radix.txt"},
      {"TEXTS/" + Ru("заметки"), root / "Texts" / "Заметки"},
      {"NEW\\File", root / "NEW" / "File"},
      {"", root},
  };
  for (const auto& c : cases) EXPECT_EQ(ProgramFolder::path(c.relative), c.expected) << c.relative;
  EXPECT_TRUE(ProgramFolder::exists("tExTs"));
  EXPECT_FALSE(ProgramFolder::exists("TR"));
}

TEST(SafePathComponent, OutsideNamesStayInTheirFolder) {
  struct Case {
    std::string in, out;
  };
  // Each replaced character becomes one underscore. Dots are replaced only when they are the whole
  // name: "../../etc/passwd" keeps its dots and loses just the slashes.
  const Case cases[] = {
      {Ru("Иванов Иван"), Ru("Иванов Иван")},
      {"..", "__"},
      {".", "_"},
      {"", "_"},
      {"../../etc/passwd", ".._.._etc_passwd"},
      {"a\\b", "a_b"},
      {std::string("x\ny\x01", 4), "x_y_"},
      {"C:name", "C_name"},
  };
  for (const auto& c : cases) EXPECT_EQ(SafePathComponent(c.in), c.out) << c.in;
}

}  // namespace
}  // namespace vm
