/*
 * Keeps the working state of the aspect colour window: a copy of the six family colours, the
 * family being edited, its current colour and its heading. The constructor and selectFamily load
 * the current colour from the copy, and chooseSwatch writes a new one back, so choices made for
 * one family survive a switch to another. White stands for a family that is off, which changes
 * only how its label is painted here.
 */
#include "chart/aspectpalette.h"

namespace vm {

namespace {

// Indexed by the enum's numeric value, so the order must follow AspectPaletteFamily, as must the
// label and heading tables below.
constexpr int AspectColours::*kFamilyColour[kAspectPaletteFamilies] = {
    &AspectColours::harmonious, &AspectColours::tense, &AspectColours::creative,
    &AspectColours::karmic, &AspectColours::septile, &AspectColours::parallel};

int index(AspectPaletteFamily f) { return static_cast<int>(f); }

}  // namespace

const std::array<PaletteSwatch, 16>& PaletteSwatches() {
  static const std::array<PaletteSwatch, 16> kSwatches = {{
      {0, nullptr},
      {128, nullptr},
      {255, nullptr},
      {32768, nullptr},
      {32896, nullptr},
      {65280, nullptr},
      {65535, nullptr},
      {8388608, nullptr},
      {8388736, nullptr},
      {8421376, nullptr},
      {8421504, nullptr},
      {12632256, nullptr},
      {16711680, nullptr},
      {16711935, nullptr},
      {16776960, nullptr},
      {kWhite, "нет"},
  }};
  return kSwatches;
}

const Utf8Text& PaletteFamilyLabel(AspectPaletteFamily family) {
  static const Utf8Text kLabels[kAspectPaletteFamilies] = {
      "гармоничные:  30°  60°  120°  150°", "напряженные:  45°  90°  135°  180°",
      "творческие:  36°  72°  108°  144°", "кармические:  20°  40°  80°  100°",
      "септиль:  51°26'", "параллель, контрпараллель."};
  return kLabels[index(family)];
}

// The two tables differ only in the leading spaces of some headings, so the texts are not
// interchangeable.
const Utf8Text& PaletteHeading(AspectPaletteFamily family, bool atOpening) {
  static const Utf8Text kOpening[kAspectPaletteFamilies] = {
      "Цвет гармоничных аспектов", "Цвет напряженных аспектов", " Цвет творческих аспектов",
      "Цвет кармических аспектов", "          Цвет септилей", "        Цвет параллелей"};
  static const Utf8Text kClick[kAspectPaletteFamilies] = {
      "Цвет гармоничных аспектов", "Цвет напряженных аспектов", "Цвет творческих аспектов",
      "Цвет кармических аспектов", "         Цвет септилей", "       Цвет параллелей"};
  return atOpening ? kOpening[index(family)] : kClick[index(family)];
}

// 'L' shares the first family; a letter without a family, such as 'R', gives nothing, and the
// constructor then falls back to Harmonious.
std::optional<AspectPaletteFamily> PaletteFamilyOfFilter(char aspectFamily) {
  switch (aspectFamily) {
    case 'E':
    case 'L': return AspectPaletteFamily::Harmonious;
    case 'H': return AspectPaletteFamily::Tense;
    case 'C': return AspectPaletteFamily::Creative;
    case 'K': return AspectPaletteFamily::Karmic;
    case '7': return AspectPaletteFamily::Septiles;
    case 'P': return AspectPaletteFamily::Parallels;
    default: return std::nullopt;
  }
}

// The family must be settled first, since both the current colour and the heading are taken from
// it.
AspectPalette::AspectPalette(const AspectColours& colours, char aspectFamily) : colours_(colours) {
  const auto family = PaletteFamilyOfFilter(aspectFamily);
  family_ = family.value_or(AspectPaletteFamily::Harmonious);
  current_ = colourOf(family_);
  heading_ = PaletteHeading(family_, true);
}

int& AspectPalette::colourOf(AspectPaletteFamily family) { return colours_.*kFamilyColour[index(family)]; }
int AspectPalette::colourOf(AspectPaletteFamily family) const {
  return colours_.*kFamilyColour[index(family)];
}

void AspectPalette::selectFamily(AspectPaletteFamily family) {
  family_ = family;
  current_ = colourOf(family);
  heading_ = PaletteHeading(family, false);
}

// Both copies change together; otherwise the frame and the family's label would disagree. The
// colour is not checked against the swatches.
void AspectPalette::chooseSwatch(int colour) {
  current_ = colour;
  colourOf(family_) = colour;
}

// White text would stand for an off family, so grey replaces it in the label only; the stored
// colour stays white.
int AspectPalette::labelColour(AspectPaletteFamily family) const {
  const int c = colourOf(family);
  return c == kWhite ? kPaletteOffGrey : c;
}

// Compares exact values, so a loaded colour that is not among the sixteen leaves no swatch framed.
std::optional<int> AspectPalette::framedSwatch() const {
  const auto& swatches = PaletteSwatches();
  for (int i = 0; i < static_cast<int>(swatches.size()); ++i)
    if (swatches[i].colour == current_) return i;
  return std::nullopt;
}

}  // namespace vm
