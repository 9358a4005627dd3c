#pragma once
// What the tests of the shipped text files share: the data folder of the source tree, the
// sections of a writer's output they compare, the chart the forecast writers read and the
// key lines of a forms file with the search that reaches them.
#include "core/cp1251.h"
#include "core/bodytables.h"
#include "core/glyphs.h"
#include "core/utf8text.h"
#include "interp/forecasttexts.h"
#include "interp/interpretationtexts.h"

#include <cstddef>
#include <filesystem>
#include <set>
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
  return LinesAfter(lines, Ru("Возможные формы реализации:"));
}

// Lines for a failure message, in UTF-8, the first forty of them.
inline std::string Listed(const std::vector<std::string>& v) {
  std::string s;
  for (std::size_t i = 0; i < v.size() && i < 40; ++i) s += " " + Utf8FromCp1251(v[i]).utf8();
  return v.size() > 40 ? s + " ..." : s;
}

// Equal houses from 0° Aries, the same natal places for every case, no house signified.
inline ForecastChart EqualHousesChart(ChartSex sex, const std::string& name) {
  ForecastChart c;
  c.sex = sex;
  c.name = name;
  c.place = Ru("Новосибирск");
  for (int k = 1; k <= 12; ++k) c.cuspsA[k] = c.cuspsC[k] = 30.0 * (k - 1);
  c.natal = BodyValuesFrom<double>(body::Sun, {15, 100, 200, 20, 40, 50, 215, 5, 300, 250, 260, 220});
  c.signifiesHouse = [](int, ObjectCode) { return false; };
  return c;
}

// The key lines of a forms file: the first non-empty line of every block.
inline std::set<std::size_t> KeyLines(const std::vector<std::string>& file) {
  std::set<std::size_t> keys;
  for (std::size_t i = 0; i < file.size(); ++i)
    if (!IsBlankTextLine(file[i]) && (i == 0 || IsBlankTextLine(file[i - 1]))) keys.insert(i);
  return keys;
}

// A line of a forms file as the form search sees it: '"' stands for the North Node's glyph,
// '-' for the South Node's.
inline std::string AsSearched(std::string line) {
  const char north = static_cast<char>(GlyphOfObjectCode(ObjectCode{3}));
  const char south = static_cast<char>(GlyphOfObjectCode(ObjectCode{4}));
  for (char& c : line) c = c == '"' ? north : c == '-' ? south
                                                       : c;
  return line;
}
inline std::vector<std::string> AsSearched(std::vector<std::string> lines) {
  for (std::string& l : lines) l = AsSearched(std::move(l));
  return lines;
}

// The line a form search stops at in lines already seen through AsSearched: the moving
// point's glyph second, the aspect anywhere, the natal point after the second character;
// lines.size() when none holds them.
inline std::size_t FormSearchStop(const std::vector<std::string>& seen, char moving, char aspect, char natal) {
  for (std::size_t i = 0; i < seen.size(); ++i) {
    const std::string& l = seen[i];
    if (l.find(moving) == 1 && l.find(aspect) != std::string::npos && l.size() > 2 &&
        l.substr(2, 99).find(natal) != std::string::npos)
      return i;
  }
  return seen.size();
}

// The key lines of file no search reached.
inline std::vector<std::string> Unreached(const std::vector<std::string>& file, const std::set<std::size_t>& keyLines,
                                          const std::set<std::size_t>& reached) {
  std::vector<std::string> out;
  for (std::size_t k : keyLines)
    if (!reached.count(k)) out.push_back(file[k]);
  return out;
}

}  // namespace vm::test
