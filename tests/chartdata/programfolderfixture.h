#pragma once
// A fresh program folder in a temporary directory for each test, with an empty TR.
#include "core/programfolder.h"
#include "core/textfile.h"
#include "tests/support/programfolder.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <string>

namespace vm {

class ProgramFolderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(folder_.valid());
    root_ = folder_.root();
    std::filesystem::create_directories(root_ / "TR");
  }
  // Copies a fixture of tests/chartdata/fixtures into the folder TR.
  void installRegionFixture(const std::string& file) {
    std::filesystem::copy_file(
        std::filesystem::path(VELMORA_SOURCE_DIR) / "tests/chartdata/fixtures" / file,
        root_ / "TR" / file);
  }
  void write(const std::string& relative, const Lines& lines) {
    ASSERT_TRUE(WriteLines(ProgramFolder::path(relative), lines));
  }
  Lines read(const std::string& relative) { return folder_.read(relative); }

  testsupport::TemporaryProgramFolder folder_;
  std::filesystem::path root_;
};

}  // namespace vm
