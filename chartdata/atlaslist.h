#pragma once
// The atlas list that the birth-data window, the place chooser and the atlas window share:
// the lines of cities.dat in whole-line order or sorted by a column, the search by the
// start of a name and the current line. No widgets: the panel shows what this holds.
#include "core/textfile.h"

#include <optional>
#include <string>
#include <string_view>

namespace vm {

// The sort keys are the numbers of the header panels.
enum class AtlasSortKey : int { None = 0,
                                Name = 11,
                                Region = 13,
                                Latitude = 14,
                                Longitude = 15 };

// The birth-data window sorts by the whole region field, the other two by its first 11
// characters.
inline constexpr size_t kRegionSortWidthBirthData = 14;
inline constexpr size_t kRegionSortWidthChooser = 11;

// The lines in the order of a key: whole-line order for None and Name; for the others the
// order of a prefix (region field; latitude letter and degrees and minutes; longitude
// letter and degrees and minutes) followed by the whole line. North before south and east
// before west, since 'с' < 'ю' and 'в' < 'з'.
Lines OrderedAtlasLines(Lines lines, AtlasSortKey key, size_t regionWidth);

// The first line whose lower-case text begins with the lower-case text; an empty text
// matches nothing.
std::optional<size_t> FindAtlasLineByStart(const Lines& lines, std::string_view text);
// The last line equal to the given one.
std::optional<size_t> LastAtlasLineIndex(const Lines& lines, std::string_view line);

// Which lines to select one after the other so that line i comes into view with up to three
// lines below it: the first line, a line below it, then the line itself.
struct ShowSteps {
  size_t first = 0, below = 0, line = 0;
};
ShowSteps AtlasShowSteps(size_t i, size_t count, bool afterSort);

// What the search by the start of a name found.
enum class AtlasSearch {
  Empty,     // nothing typed: the current line stays
  Found,     // a line begins with the text and is the current line
  NotFound,  // no line begins with the text: no line is current
};

class AtlasListState {
 public:
  explicit AtlasListState(size_t regionWidth = kRegionSortWidthChooser)
      : regionWidth_(regionWidth) {}

  // A reload keeps the sort key and re-sorts.
  void setLines(Lines atlas);
  const Lines& lines() const { return shown_; }
  // The lines in the order of the file they were read from.
  const Lines& atlas() const { return atlas_; }
  AtlasSortKey sortKey() const { return key_; }

  // A header click: the active key returns to whole-line order, another key sorts.
  void clickHeader(AtlasSortKey key);
  void resetSort();

  const std::string& currentLine() const { return current_; }
  void setCurrentLine(std::string line) { current_ = std::move(line); }
  // The index of the current line in the shown order (the last equal line).
  std::optional<size_t> currentIndex() const { return LastAtlasLineIndex(shown_, current_); }
  bool currentHoldsText() const;

  // The search: first back to whole-line order; the first line beginning with the text
  // becomes the current line. A text that begins no line chooses nothing: the current line
  // is cleared, so that no earlier match stands for a place the user did not choose. An
  // empty text changes nothing.
  AtlasSearch search(std::string_view text);

 private:
  void reorder();

  size_t regionWidth_;
  Lines atlas_;  // as read
  Lines shown_;
  AtlasSortKey key_ = AtlasSortKey::None;
  std::string current_;
};

}  // namespace vm
