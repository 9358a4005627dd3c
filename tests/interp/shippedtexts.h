#pragma once
// What the tests of the shipped text files share: the data folder of the source tree and
// the sections of a writer's output they compare.
#include "core/cp1251.h"

#include <cstddef>
#include <filesystem>
#include <string>
#include <vector>

namespace vm::test {

// The program folder's data as shipped (data/ of the source tree).
inline const std::filesystem::path kShippedData = std::filesystem::path(VELMORA_SOURCE_DIR) / "data";

// The lines a writer shows after the first line holding heading (Windows-1251), up to the
// next empty line.
inline std::vector<std::string> LinesAfter(const std::vector<std::string>& lines, const std::string& heading) {
  std::vector<std::string> out;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    if (lines[i].find(heading) == std::string::npos) continue;
    for (std::size_t j = i + 1; j < lines.size() && !lines[j].empty(); ++j) out.push_back(lines[j]);
    break;
  }
  return out;
}

// The forms of a forecast influence: the lines after "Возможные формы реализации:".
inline std::vector<std::string> FormLines(const std::vector<std::string>& lines) {
  return LinesAfter(lines, ru("Возможные формы реализации:"));
}

// Lines for a failure message, in UTF-8, the first forty of them.
inline std::string Listed(const std::vector<std::string>& v) {
  std::string s;
  for (std::size_t i = 0; i < v.size() && i < 40; ++i) s += " " + cp1251ToUtf8(v[i]);
  return v.size() > 40 ? s + " ..." : s;
}

}  // namespace vm::test
