#pragma once
// The aspect palette: the colours of the six aspect families (ZR), white switching a
// family off. The palette edits working copies and writes ZR only on "Применить".
#include "chart/chartsettings.h"
#include "core/utf8text.h"

#include <array>
#include <optional>
#include <string>

namespace vm {

// The families in the order of ZR's lines and of the window's items.
enum class AspectPaletteFamily {
  Harmonious,  // 'E', "гармоничные"
  Tense,       // 'H', "напряженные"
  Creative,    // 'C', "творческие"
  Karmic,      // 'K', "кармические"
  Septiles,    // '7', "септиль"
  Parallels,   // 'P', "параллель, контрпараллель"
};
inline constexpr int kAspectPaletteFamilies = 6;

struct PaletteSwatch {
  int colour;           // 0x00BBGGRR
  const char* caption;  // UTF-8; only the white swatch "нет" has one
};
// The sixteen swatches in the window's order, the white "нет" last.
const std::array<PaletteSwatch, 16>& PaletteSwatches();

// The family label of the window and the heading of the family edited: the text
// the opening sets and the one a click on an item sets.
const Utf8Text& PaletteFamilyLabel(AspectPaletteFamily family);
const Utf8Text& PaletteHeading(AspectPaletteFamily family, bool atOpening);
// The family that the opening selects for the aspect filter letter; nothing for a letter
// that leaves the first item.
std::optional<AspectPaletteFamily> PaletteFamilyOfFilter(char aspectFamily);

inline constexpr int kPaletteOffGrey = 13421772;  // the label of a family that is off

class AspectPalette {
 public:
  // Working colours from the main window's family colours; the family of the filter
  // letter (or the first) is edited.
  AspectPalette(const AspectColours& colours, char aspectFamily);

  AspectPaletteFamily family() const { return family_; }
  int currentColour() const { return current_; }
  const Utf8Text& heading() const { return heading_; }
  const AspectColours& colours() const { return colours_; }

  void selectFamily(AspectPaletteFamily family);  // a click on an item or a label
  void chooseSwatch(int colour);                  // a click on a swatch

  // The colour a family label is written in: its colour, grey while the family is off.
  int labelColour(AspectPaletteFamily family) const;
  // The swatch framed: the one of the current colour; nothing when none has it.
  std::optional<int> framedSwatch() const;

 private:
  int& colourOf(AspectPaletteFamily family);
  int colourOf(AspectPaletteFamily family) const;

  AspectColours colours_;
  AspectPaletteFamily family_ = AspectPaletteFamily::Harmonious;
  int current_ = 0;
  Utf8Text heading_;
};

}  // namespace vm
