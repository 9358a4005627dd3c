/*
 * Orders the atlas lines, finds them by the start of the text and keeps the state of one list.
 * AtlasListState holds the lines as read beside an ordered copy, and rebuilds that copy from the
 * first whenever the lines or the key change. The current line is kept as text, so it survives a
 * reorder.
 */
#include "chartdata/atlaslist.h"

#include "chartdata/columns.h"
#include "core/collate.h"
#include "core/cp1251.h"
#include "core/fields.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace vm {

Lines OrderedAtlasLines(Lines lines, AtlasSortKey key, size_t regionWidth) {
  if (key == AtlasSortKey::None || key == AtlasSortKey::Name) {
    std::stable_sort(lines.begin(), lines.end(), RussianLess{});
    return lines;
  }
  std::vector<std::pair<std::string, size_t>> keyed;
  keyed.reserve(lines.size());
  for (size_t i = 0; i < lines.size(); ++i) {
    const std::string& l = lines[i];
    std::string prefix;
    switch (key) {
      case AtlasSortKey::Region: prefix = PadRight(Field(l, 26, regionWidth), regionWidth); break;
      case AtlasSortKey::Latitude:
        prefix = std::string(1, ColumnChar(l, 49)) + PadRight(Field(l, 43, 5), 5);
        break;
      default: prefix = std::string(1, ColumnChar(l, 60)) + PadRight(Field(l, 53, 6), 6); break;
    }
    // The whole line after the prefix orders equal columns by name. The prefix has a fixed width;
    // without the padding, a short field would run into the name and spoil the comparison.
    keyed.emplace_back(prefix + l, i);
  }
  std::stable_sort(keyed.begin(), keyed.end(),
                   [](const auto& a, const auto& b) { return RussianLessThan(a.first, b.first); });
  Lines out;
  out.reserve(lines.size());
  for (const auto& k : keyed) out.push_back(std::move(lines[k.second]));
  return out;
}

std::optional<size_t> FindAtlasLineByStart(const Lines& lines, std::string_view text) {
  if (text.empty()) return std::nullopt;
  const std::string wanted = Cp1251Lower(text);
  for (size_t i = 0; i < lines.size(); ++i)
    if (Cp1251Lower(Field(lines[i], 0, wanted.size())) == wanted) return i;
  return std::nullopt;
}

std::optional<size_t> LastAtlasLineIndex(const Lines& lines, std::string_view line) {
  std::optional<size_t> found;
  for (size_t i = 0; i < lines.size(); ++i)
    if (lines[i] == line) found = i;
  return found;
}

ShowSteps AtlasShowSteps(size_t i, size_t count, bool afterSort) {
  ShowSteps s;
  s.line = i;
  if (count == 0) return s;
  size_t below = std::min(i + 3, count - 1);
  // With i = 4 and count = 10, i + 3 = 7 lies past 6, so below becomes 6. The test for four lines
  // keeps the unsigned count - 4 from wrapping.
  if (afterSort && count >= 4 && i + 3 > count - 4) below = count - 4;
  s.below = below;
  return s;
}

void AtlasListState::setLines(Lines atlas) {
  atlas_ = std::move(atlas);
  reorder();
}

void AtlasListState::reorder() { shown_ = OrderedAtlasLines(atlas_, key_, regionWidth_); }

void AtlasListState::clickHeader(AtlasSortKey key) {
  key_ = key_ == key ? AtlasSortKey::None : key;
  reorder();
}

void AtlasListState::resetSort() {
  if (key_ == AtlasSortKey::None) return;
  key_ = AtlasSortKey::None;
  reorder();
}

bool AtlasListState::currentHoldsText() const {
  return current_.find_first_not_of(' ') != std::string::npos;
}

AtlasSearch AtlasListState::search(std::string_view text) {
  // This comes before the test for an empty text, so an empty search also returns the list to
  // whole-line order.
  resetSort();
  if (text.empty()) return AtlasSearch::Empty;
  auto i = FindAtlasLineByStart(shown_, text);
  if (!i) {
    current_.clear();
    return AtlasSearch::NotFound;
  }
  current_ = shown_[*i];
  return AtlasSearch::Found;
}

}  // namespace vm
