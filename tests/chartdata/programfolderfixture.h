#pragma once
// A fresh program folder in a temporary directory for each test.
#include "core/programfolder.h"
#include "core/textfile.h"

#include <QTemporaryDir>
#include <filesystem>
#include <gtest/gtest.h>
#include <string>

namespace vm {

class ProgramFolderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(dir_.isValid());
    root_ = dir_.path().toStdString();
    ProgramFolder::setRoot(root_);
    std::filesystem::create_directories(root_ / "TR");
  }
  // Copies a fixture of tests/chartdata/fixtures into the folder TR.
  void installRegionFixture(const std::string& file) {
    std::filesystem::copy_file(
        std::filesystem::path(VELMORA_SOURCE_DIR) / "tests/chartdata/fixtures" / file,
        root_ / "TR" / file);
  }
  void write(const std::string& relative, const Lines& lines) {
    ASSERT_TRUE(writeLines(ProgramFolder::path(relative), lines));
  }
  Lines read(const std::string& relative) {
    return readLines(ProgramFolder::path(relative)).value_or(Lines{});
  }

  QTemporaryDir dir_;
  std::filesystem::path root_;
};

}  // namespace vm
