#pragma once
// The texts of one variant of the automatic search as the results window shows them.
#include "core/earthplace.h"
#include "rectify/correctedtime.h"
#include "rectify/offsetsearch.h"

#include <optional>
#include <string>

namespace vm {

struct SearchVariantTexts {
  std::string natalOffset;  // "+1,2° RAMC"
  std::string solarOffset;
  std::string moment;  // "14.07.1965  6:34:48 GMT"
  std::string place;   // "55°45'с 037°37'в  Москва"
  std::string sunCoordinate;
  char sunSignGlyph = ' ';
  std::optional<CivilMoment> corrected;  // nothing beyond the years 1..3000
  double sunShift = 0;
};

struct SearchPlace {
  EarthPlace coordinates;
  std::string name;  // Windows-1251, trimmed
};

SearchVariantTexts DescribeSearchVariant(const CivilMoment& chart, const SearchPlace& place,
                                         const RatedOffsets& variant);

// What the results window says of a variant that lies on the edge of the searched range
// (empty inside it): a natal offset of ±L/10 degrees, where the true time may lie
// beyond the range, or a solar offset at the edge of its window around the natal one.
Utf8Text SearchEdgeWarning(const RatedOffsets& variant, int uncertainty);

// What the results window says when the band beyond the searched range holds a better pair
// than the range itself: where it lies, as the natal offset and the birth time it
// gives the chart, and what to do.
Utf8Text SearchOutsideWarning(const RatedOffsets& outside, int uncertainty, const CivilMoment& chart);

}  // namespace vm
