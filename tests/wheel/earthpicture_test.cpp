#include "wheel/earthpicture.h"

#include "chart/settingsfiles.h"
#include "core/programfolder.h"
#include "core/textfile.h"
#include "tests/support/programfolder.h"

#include <filesystem>
#include <gtest/gtest.h>

namespace vm {
namespace {

// A program folder holding the shipped picture.
class EarthPictureFile : public ::testing::Test {
 protected:
  void SetUp() override { folder_.copyShipped({"ZEM.TXT"}); }
  testsupport::TemporaryProgramFolder folder_;
};

TEST_F(EarthPictureFile, ShippedPictureShortFilesAndBadLines) {
  EarthPicture picture = ReadEarthPicture();
  EXPECT_EQ(picture[0], kEarthBackground);             // column 0, row 0
  EXPECT_NE(picture[58 * 29 + 29], kEarthBackground);  // the middle of the globe

  ASSERT_TRUE(WriteLines(ProgramFolder::path("ZEM.TXT"), {"1", "2", "3"}));
  picture = ReadEarthPicture();
  EXPECT_EQ(picture[2], 3);
  EXPECT_EQ(picture[3], 0);  // missing lines read as 0
  EXPECT_EQ(picture[kEarthPictureSize - 1], 0);

  ASSERT_TRUE(WriteLines(ProgramFolder::path("ZEM.TXT"), {"1", "blue", "3"}));
  EXPECT_THROW(ReadEarthPicture(), SettingsFileError);
}

// A picture that cannot be read is named to the user in Russian, with what is wrong.
TEST_F(EarthPictureFile, MissingPictureIsNamedInRussian) {
  std::filesystem::remove(ProgramFolder::path("ZEM.TXT"));
  try {
    (void)ReadEarthPicture();
    ADD_FAILURE() << "no error for a missing picture";
  } catch (const SettingsFileError& e) {
    EXPECT_STREQ(e.what(), "Файл «ZEM.TXT» не найден.");
  }
}

}  // namespace
}  // namespace vm
