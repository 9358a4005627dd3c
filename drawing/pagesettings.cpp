/*
 * Carries page settings from text lines to a place on the printed page. The lines are read into a
 * record whose sizes stay as typed text; those texts are converted to inches and checked, and the
 * result is combined with the printer's resolution to give scale and offsets. Reading falls back
 * line by line to defaults, while conversion rejects the whole set at the first bad value.
 */
#include "drawing/pagesettings.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>

namespace vm {

namespace {

struct Paper {
  const char* cm[2];
  const char* inch[2];
};

// The index is the paper number stored in the settings, so reordering the rows would change the
// meaning of saved files.
constexpr Paper kPapers[8] = {
    {{"21.59", "27.94"}, {"8.5", "11"}},     // Letter
    {{"21.59", "35.56"}, {"8.5", "14"}},     // Legal
    {{"21", "29.7"}, {"8.27", "11.69"}},     // A4
    {{"14.8", "21"}, {"5.85", "8.27"}},      // A5
    {{"25.7", "36.4"}, {"10.12", "14.33"}},  // B4
    {{"18.2", "25.7"}, {"7.17", "10.12"}},   // B5
    {{"21.6", "33.02"}, {"8.5", "13"}},      // Folio
    {{"21.0", "30.48"}, {"8.5", "12"}},      // Fanfold
};

// Spaces after the number are allowed, any other trailing character rejects the line, and both
// limits are included.
std::optional<int> integerIn(const Lines& lines, std::size_t index, int low, int high) {
  if (index >= lines.size()) return std::nullopt;
  const std::string& s = lines[index];
  char* end = nullptr;
  const long v = std::strtol(s.c_str(), &end, 10);
  if (end == s.c_str()) return std::nullopt;
  while (*end == ' ') ++end;
  if (*end != '\0' || v < low || v > high) return std::nullopt;
  return static_cast<int>(v);
}

}  // namespace

PageFile ReadPageLines(const Lines& lines) {
  PageFile page;
  if (auto v = integerIn(lines, 0, -1, kPaperOther)) page.paper = *v;
  for (std::size_t i = 0; i < 6; ++i)
    if (i + 1 < lines.size() && PageNumber(lines[i + 1]))
      page.fields[i] = lines[i + 1].substr(0, 50);
  if (auto v = integerIn(lines, 7, 0, 1)) page.units = *v;
  if (auto v = integerIn(lines, 8, 30, 300)) page.proportion = *v;
  if (auto v = integerIn(lines, 9, 0, 1)) page.tableOption = *v;
  if (auto v = integerIn(lines, 10, 0, 1)) page.aspectGlyphs = *v;
  return page;
}

// Repeats the line numbers and ranges used in ReadPageLines; a change to one must be made in the
// other, and in the order PageFileLines writes.
bool PageLinesWhole(const Lines& lines) {
  if (lines.size() < 11 || !integerIn(lines, 0, -1, kPaperOther)) return false;
  for (std::size_t i = 1; i <= 6; ++i)
    if (!PageNumber(lines[i])) return false;
  return integerIn(lines, 7, 0, 1) && integerIn(lines, 8, 30, 300) && integerIn(lines, 9, 0, 1) &&
         integerIn(lines, 10, 0, 1);
}

Lines PageFileLines(const PageFile& page) {
  Lines lines{std::to_string(page.paper)};
  for (const std::string& f : page.fields) lines.push_back(f);
  lines.push_back(std::to_string(page.units));
  lines.push_back(std::to_string(page.proportion));
  lines.push_back("0");
  lines.push_back(std::to_string(page.aspectGlyphs));
  return lines;
}

std::optional<std::pair<std::string, std::string>> PaperSizeTexts(int paper, int units) {
  if (paper < 0 || paper >= 8) return std::nullopt;
  const auto& texts = units == 1 ? kPapers[paper].inch : kPapers[paper].cm;
  return std::make_pair(std::string(texts[0]), std::string(texts[1]));
}

std::optional<double> PageNumber(const std::string& text) {
  std::string s = text;
  for (char& c : s)
    if (c == ',') c = '.';
  const std::size_t b = s.find_first_not_of(' ');
  if (b == std::string::npos) return std::nullopt;
  const std::size_t e = s.find_last_not_of(' ');
  s = s.substr(b, e - b + 1);
  // Keeps out forms that strtod would accept, such as "1e3", "0x10", "inf" and "nan". Something
  // like "1-2" passes here but fails below, where strtod must use up the whole text.
  for (char c : s)
    if (!(std::isdigit(static_cast<unsigned char>(c)) || c == '.' || c == '-' || c == '+'))
      return std::nullopt;
  char* end = nullptr;
  const double v = std::strtod(s.c_str(), &end);
  if (end != s.c_str() + s.size() || !std::isfinite(v)) return std::nullopt;
  return v;
}

// The commas are replaced in the caller's texts before any check, so the fields change even when
// nothing is returned. Centimetres are divided by 2.54: 21 becomes about 8.27 inches.
std::optional<PageValues> ConvertPageFields(std::array<std::string, 6>& fields, int units) {
  for (std::string& f : fields)
    for (char& c : f)
      if (c == ',') c = '.';
  const double divisor = units == 1 ? 1.0 : 2.54;
  std::array<double, 6> v{};
  for (std::size_t i = 0; i < 6; ++i) {
    const std::optional<double> n = PageNumber(fields[i]);
    if (!n) return std::nullopt;
    v[i] = *n / divisor;
  }
  PageValues p{v[0], v[1], v[2], v[3], v[4], v[5]};
  if (p.width <= 0 || p.height <= 0 || p.top < 0 || p.bottom < 0 || p.left < 0 || p.right < 0 ||
      p.printableWidth() <= 0 || p.printableHeight() <= 0)
    return std::nullopt;
  return p;
}

PrintPlacement FitPictureOnPage(const PageValues& page, int proportionPercent, int dpiX,
                                int dpiY, int pictureWidth, int pictureHeight, int leftAdjust) {
  PrintPlacement p;
  // Unequal resolutions are evened out here: 100 percent at 600 by 300 dots per inch gives 0.5.
  // The horizontal resolution must not be zero.
  p.proportion = (proportionPercent / 100.0) * dpiY / dpiX;
  p.offsetY = static_cast<int>(std::trunc(dpiY * page.top));
  p.offsetX = static_cast<int>(std::trunc(dpiX * page.left)) - leftAdjust;
  const double sx = dpiX * page.printableWidth() / std::max(pictureWidth, 1);
  // Vertical drawing is multiplied by the proportion as well, so it is divided out before the two
  // scales are compared. With 4000 by 6000 printable dots, an 800 by 600 picture and proportion 1,
  // the scales are 5 and 10; the smaller, 5, fits both ways.
  const double sy = dpiY * page.printableHeight() / std::max(pictureHeight, 1) / p.proportion;
  p.scale = sx < sy ? sx : sy;
  return p;
}

}  // namespace vm
