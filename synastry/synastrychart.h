#pragma once
// One chart of a synastry pair, computed by the synastry itself with its own orb set and
// house systems: 35 points (the bodies, the Part of Fortune, the synastry cusps, the Vertex
// and the Antivertex), the cusps of three techniques, the planet weights, and the prior
// solar return before the partner's moment with the place it is cast for.
#include "core/civildatetime.h"
#include "chart/chartsettings.h"
#include "chartdata/recordkind.h"
#include "core/earthplace.h"
#include "core/points.h"
#include "core/textfile.h"
#include "core/bodyvalues.h"

#include <array>
#include <optional>
#include <string>
#include <string_view>

namespace vm {

// Points of a synastry chart, numbered as the planet table's rows: the bodies by their
// TableRow 1..20, the Part of Fortune 21, the synastry cusps I..XII 22..33, then the Vertex
// and the Antivertex.
namespace synastryPoint {
inline constexpr int Sun = body::Sun.value, Moon = body::Moon.value, NorthNode = body::NorthNode.value,
                     SouthNode = body::SouthNode.value, Chiron = row::Chiron.value, Proserpina = row::Proserpina.value,
                     BlackMoon = row::BlackMoon.value, Selena = row::Selena.value, Ceres = row::Ceres.value,
                     Pallas = row::Pallas.value, Juno = row::Juno.value, Vesta = row::Vesta.value,
                     PartOfFortune = row::PartOfFortune.value, FirstCusp = planetTableRow::FirstCusp,
                     LastCusp = planetTableRow::LastCusp, Vertex = 34, Antivertex = 35;
inline constexpr int LastBody = Vesta, Last = Antivertex;
// The point of a body Chiron .. Pluto, Proserpina .. Vesta or the Part of Fortune.
inline int OfBody(BodyIndex b) { return TableRowOfBody(b).value; }
}  // namespace synastryPoint

// The four techniques of HOUSES-S, as indexes into SynastryChart::houseSystems.
enum class SynastryTechnique {
  Elements = 0,       // planets as elements of houses
  SynastryCusps = 1,  // the cusps that take part in the mutual aspects
  NatalArcs = 2,      // cusps the natal arcs are carried onto
  SolarArcs = 3,      // cusps of the solar return for the solar arcs
};

// The last solar return before a moment, in universal time (seconds dropped).
struct SynastryReturn {
  double T = 0;
  CivilDateTime moment{0, 0, 0, 0, 0, 0};
};

struct SynastryChart {
  // From the archive line.
  std::string name;  // trimmed, Windows-1251
  RecordKind recordKind = RecordKind::Man;  // a person's (IsPersonRecord) or an event chart
  CivilDateTime moment{0, 0, 0, 0, 0, 0};  // universal time
  EarthPlace birthPlace;
  std::string place;
  std::string id;
  double sunShift = 0;
  std::string monthName;  // genitive, for the sheet's heading

  // Computed.
  double T = 0, armc = 0;
  std::array<double, 36> longitude{};             // points 1..35 (index 0 unused)
  std::array<double, 21> latitude{};              // points 1..20
  // Points the ephemeris library cannot give at T (Chiron outside its years, an asteroid
  // without its file): in no aspect of the sheet.
  std::array<bool, 36> missing{};
  std::array<double, 21> declination{};           // points 1..20
  std::array<HouseSystem, 4> houseSystems{};            // by SynastryTechnique
  std::array<std::array<double, 13>, 3> cusps{};  // techniques 1..3, cusps 1..12
  double vertex = 0;
  BodyValues<double> elementWeights;  // the Sun .. Pluto over the element cusps
  BodyValues<double> arcWeights;      // the Sun .. Pluto over the natal-arc cusps

  // The prior solar return before the partner's moment and where it is cast.
  SynastryReturn priorReturn;
  EarthPlace returnPlace;
  bool returnPlaceGiven = false;

  bool isPerson() const { return IsPersonRecord(recordKind); }
  HouseSystem houseSystem(SynastryTechnique t) const { return houseSystems[static_cast<int>(t)]; }
  bool hasHouses() const { return HasHouses(houseSystem(SynastryTechnique::SynastryCusps)); }
  // Points 1..35 with houses, 1..20 without.
  int lastPoint() const { return hasHouses() ? synastryPoint::Last : synastryPoint::LastBody; }
};

// The chart of the archive line carrying the id, or nothing when no line carries it.
std::optional<SynastryChart> ReadSynastryChart(const Lines& archive, std::string_view id);

// The synastry's orb set: the orbs as absolute values and the switches of the file.
// Throws SettingsFileError when a line is no whole number.
KindSettings ReadSynastryOrbSet(const Lines& lines, const std::string& fileName);
// The pair's kind, which names its orb set: CombinedWithEvent when either chart is an event
// chart, else CombinedPersons.
ChartKind SynastryPairKind(RecordKind firstKind, RecordKind secondKind);

// Computes everything of the chart from its archive data: the house systems from the four
// HOUSES-S lines (a line that names no system keeps the chart's previous code), the
// bodies by the orb set's options, the cusps, the Part of Fortune, the Vertex and the
// weights (whose rulers are their own under every rulership system).
void ComputeSynastryChart(SynastryChart& c, const KindSettings& orbSet, const Lines& housesS,
                          HouseSystem polarHouseSystem);

// The solar return of chart a last before chart b's moment: the library's last moment at or
// before it at which the Sun stands on a's Sun plus its SunShift.
SynastryReturn PriorSolarReturn(const SynastryChart& a, const SynastryChart& b);

// Where the return of chart a before chart b's moment is cast.
enum class ReturnPlaceRule {
  Giza,        // a was born after b's moment: 30°00' north, 31°07' east
  BirthPlace,  // b lies less than 0.0099 centuries after a: a's own birth place
  Ask,         // the user is asked where a's owner was
};
ReturnPlaceRule ReturnPlaceRuleOf(const SynastryChart& a, const SynastryChart& b);
inline constexpr EarthPlace kGizaPlace{30, 0, 31, 7};

// The place chooser's texts when the return place is asked: the atlas coordinates of a's
// birth place ("55°45'с   037°37'в") and the question with the return's moment.
std::string ReturnPlaceAtlasCoordinates(const SynastryChart& a);
// The longitudes of the chart's Sun .. Pluto (Chiron left 0), as the planet
// weights and the daily forecast's state read them.
BodyValues<double> SynastryPlanetLongitudes(const SynastryChart& c);

// The line of a planet (Sun .. Pluto) of EL1 (own = first) or EL2 (own = second): the planet
// as an element of its own chart's houses, " —> " and the house of the other chart it stands
// in; "" for any other body.
std::string SynastryElementLine(const SynastryChart& own, const SynastryChart& other, BodyIndex planet);

}  // namespace vm
