#include "core/readordefaults.h"
#include "core/programfolder.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace vm {
namespace fs = std::filesystem;
namespace {

// A missing file is a first start: its defaults, and nothing to tell. A file that stands
// there but cannot be read (a folder in its place fails to read for every user, root too)
// reads the same, but the user is told once, by its path in the program folder, until it
// reads again.
TEST(ReadOrDefaults, AMissingFileIsQuietAndAnUnreadableOneIsToldOnce) {
  QTemporaryDir dir;
  const fs::path root = dir.path().toStdString();
  ProgramFolder::setRoot(root);
  (void)TakeUnreadableFileNotices();  // whatever an earlier test of the program left
  fs::create_directories(root / "DOLUT");
  ASSERT_TRUE(WriteLines(root / "ZZ", {"1", "0"}));

  EXPECT_EQ(ReadLinesOrDefaults(root / "ZZ"), (Lines{"1", "0"}));
  EXPECT_EQ(ReadLinesOrDefaults(root / "CONT-D"), Lines{});
  EXPECT_TRUE(TakeUnreadableFileNotices().empty());

  const fs::path work = root / "DOLUT" / "ALL";
  fs::create_directory(work);
  EXPECT_EQ(ReadLinesOrDefaults(work), Lines{});
  EXPECT_EQ(ReadLinesReportingUnreadable(work).failure, ReadFailure::Unreadable);
  const std::vector<Utf8Text> told = TakeUnreadableFileNotices();
  ASSERT_EQ(told.size(), 1u);
  EXPECT_EQ(told[0],
            "Файл «DOLUT/ALL» есть, но прочитать его не удается (нет доступа к нему или ошибка "
            "чтения). Программа работает так, как если бы этого файла не было: со значениями по "
            "умолчанию.");
  EXPECT_EQ(ReadLinesOrDefaults(work), Lines{});
  EXPECT_TRUE(TakeUnreadableFileNotices().empty()) << "told once";

  // Mended, then broken again: told again. Two files broken at once are told in the order
  // they were read.
  fs::remove(work);
  ASSERT_TRUE(WriteLines(work, {"12"}));
  EXPECT_EQ(ReadLinesOrDefaults(work), Lines{"12"});
  fs::remove(work);
  fs::create_directory(work);
  fs::remove(root / "ZZ");
  fs::create_directory(root / "ZZ");
  (void)ReadLinesOrDefaults(work);
  (void)ReadLinesOrDefaults(root / "ZZ");
  const std::vector<Utf8Text> again = TakeUnreadableFileNotices();
  ASSERT_EQ(again.size(), 2u);
  EXPECT_NE(again[0].utf8().find("«DOLUT/ALL»"), std::string::npos);
  EXPECT_NE(again[1].utf8().find("«ZZ»"), std::string::npos);

  // A file outside the program folder is named by its whole path.
  QTemporaryDir elsewhere;
  const fs::path outside = fs::path(elsewhere.path().toStdString()) / "PAGE";
  fs::create_directory(outside);
  (void)ReadLinesOrDefaults(outside);
  const std::vector<Utf8Text> far = TakeUnreadableFileNotices();
  ASSERT_EQ(far.size(), 1u);
  EXPECT_NE(far[0].utf8().find("«" + outside.generic_string() + "»"), std::string::npos);
}

}  // namespace
}  // namespace vm
