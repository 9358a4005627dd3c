#pragma once
// The search of the table window over a point table's lines: the items in an aspect to a
// point or a degree within an orb (by the longitude columns of each table kind), and the
// declination midpoints in parallel or contraparallel to a point.
#include "chart/pointtables.h"

#include <optional>
#include <string>

namespace vm {

enum class PointTableKind {
  Asteroids,               // "Астероиды"
  FixedStars,              // "Неподвижные звезды"
  ArabicParts,             // "Парсы"
  MidpointsByLongitude,    // "Мидпойнты по долготе"
  MidpointsByDeclination,  // "Мидпойнты по склонению"
};

// The longitude of a table line from its degree, sign and minute columns; nothing when
// those columns hold no numbers.
std::optional<double> TableLineLongitude(PointTableKind kind, const std::string& line);
// The declination of a declination-midpoint line; nothing when its columns hold no numbers.
std::optional<double> TableLineDeclination(const std::string& line);

// A number typed into a search box: a comma reads as a point; nothing when the text is no
// number or its magnitude is above the limit.
std::optional<double> TypedNumber(const std::string& text, double limit);

// The aspect of the aspect box: its word ("соединении" 0, "трине" 120, "секстиле" 60,
// "квадрате" 90, "оппозиции" 180) or a number typed (0 when invalid or above 1000),
// brought into [0, 180].
double AspectOfText(const std::string& cp1251);
// A degree typed into the point box (0 when invalid or above 1000); labels are looked up
// by the window in its chart snapshot.
double TypedDegree(const std::string& cp1251);

// The lines within orb + 0.5 degrees of the aspect to the point. For the parts a heading
// (a line of 25 characters or fewer) is written before the first matching line under it.
TableLines SearchByLongitude(PointTableKind kind, const TableLines& lines, double point,
                             double aspect, int orb);
// Parallel (within 1 degree) or contraparallel (opposite sign, magnitudes within 1 degree).
TableLines SearchByDeclination(const TableLines& lines, double point, bool parallel);

// The shown result: the lines, or three empty lines and "- Н Е Т -" when there are none.
TableLines ShownSearchResult(const TableLines& found);

// The header line and the rule line a saved table starts with.
TableLines SavedTableHeader(PointTableKind kind);

}  // namespace vm
