#pragma once
// The orb-set tests' folder: a program folder of its own and a set with every line distinct.
#include "core/programfolder.h"
#include "core/readordefaults.h"
#include "core/textfile.h"

#include <QTemporaryDir>
#include <filesystem>
#include <gtest/gtest.h>
#include <string>

namespace vm {

// A set with every line distinct where it matters: orb of class c, slot s is 10·s + c,
// the parallels of the Sun and Moon hidden; the options as the shipped natal set.
inline Lines FixtureSet() {
  Lines lines;
  for (int s = 1; s <= 20; ++s)
    for (int c = 1; c <= 19; ++c) lines.push_back(std::to_string((s == 19 && c == 1 ? -1 : 1) * (10 * s + c)));
  for (const char* v : {"1", "0", "1", "1", "1", "1", "0", "1", "1", "2", "0", "0", "1", "20", "80", "70", "1"})
    lines.push_back(v);
  return lines;
}

class OrbSetFolder : public ::testing::Test {
 protected:
  OrbSetFolder() {
    ProgramFolder::setRoot(dir.path().toStdString());
  }
  std::filesystem::path path(const char* name) const { return ProgramFolder::path(name); }
  void put(const char* name, const Lines& lines) const { ASSERT_TRUE(WriteLines(path(name), lines)); }
  Lines get(const char* name) const { return ReadLinesOrDefaults(path(name)); }
  QTemporaryDir dir;
};

}  // namespace vm
