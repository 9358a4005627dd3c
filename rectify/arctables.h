#pragma once
// The arc tables of a rectification run and the readable arc lines: the numbered files of
// DOLUT (table k of event n is the file k * 100 + n), the 23-character real form they hold,
// and the lines of the natal and solar arcs that the offset tables draw.
#include "core/textfile.h"
// After textfile.h: the Qt meta-object compiler reads <compare> only after <string>.
#include "core/points.h"

#include <array>
#include <filesystem>
#include <string>

namespace vm {

// Events of one list that a run uses: the tables of event 100 would take the names of the
// next table, and the search reads 30 rows.
inline constexpr int kMaxRectificationEvents = 30;

// The relative system path of table k (1..7) of event n: "DOLUT\301".
std::string ArcTableName(int table, int event);
std::filesystem::path ArcTablePath(int table, int event);

// The band beyond the searched range that the automatic search scores as well, so that a
// true birth time outside the range is not passed over for the range's edge: 20 minutes of
// birth time (5° of RAMC) on either side. Its arcs are those of an uncertainty 20 minutes
// wider, kept in table files of their own: table k of event n is the file k * 100 + 50 + n.
inline constexpr int kBandMinutes = 20;
std::string BandArcTableName(int table, int event);  // "DOLUT\351"
std::filesystem::path BandArcTablePath(int table, int event);

// " 3.40000000000000E+0000", "-7.00000000000000E+0000".
std::string ArcTableReal(double value);

// House label of cusp 1..12 in the natal and solar lines, ending in a blank ("IV ", " X ").
std::string RectificationCuspLabel(int cusp);
// "(+3.9°" / "(-0.0°": sign, whole degrees and truncated tenths of an arc.
std::string ArcAmountText(double arc);
// "NIV *_(-3.9°".
std::string NatalArcLine(int cusp, char mark, BodyIndex body, double arc);
// "*IV :_(-3.9°05": the recipe number follows only a ':' mark.
std::string SolarArcLine(int cusp, char mark, BodyIndex body, double arc, int recipe);

// What the writers of one event produce: the arc tables 3..7 (lines of the files) and the
// five work files.
struct EventArcRecords {
  std::array<Lines, 8> tables;  // index 3..7
  Lines nat1, nat2, sol1, sol2, sol3;
};

}  // namespace vm
