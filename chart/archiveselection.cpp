#include "chart/archiveselection.h"

#include "chart/bodypositions.h"
#include "chart/chartsettings.h"
#include "chart/kindfiles.h"
#include "chart/settingsfiles.h"
#include "chartdata/archive.h"
#include "chartdata/archivelist.h"
#include "chartdata/currentchart.h"
#include "core/aspects.h"
#include "core/bodies.h"
#include "core/ephemeris.h"
#include "core/houses.h"
#include "core/programfolder.h"
#include "core/series1900.h"
#include "core/timebase.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <tuple>
#include <utility>
#include <vector>

namespace vm {

namespace {


int yearField(const std::string& text) {
  if (text.empty() || text.size() > 9) return 1;
  int value = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return 1;
    value = value * 10 + (c - '0');
  }
  return value;
}

// A longitude known to within `bound` degrees.
struct Estimate {
  double longitude;
  double bound;
};

// One candidate with the values every test shares: its moment at once, the sidereal time
// (ARMC) and the cusps only when a test asks for a point that needs them, so that a test of
// one body computes that body alone.
class Candidate {
 public:
  Candidate(const ChartData& chart, const SelectionSettings& s) : c_(chart), s_(s) {
    T_ = JulianCenturiesET(c_.moment);
    system_ = CuspSystemAtLatitude(s.houseSystem, chart.coordinates.latitude(), T_, s.polarHouseSystem);
  }

  HouseSystem system() const { return system_; }
  double julianCenturiesET() const { return T_; }

  double armc() const {
    if (!armcDone_) {
      armc_ = ArmcOfDateTime(c_.moment.day, c_.moment.month, c_.moment.year, c_.moment.hour, c_.moment.minute,
                             c_.moment.second, c_.coordinates);
      armcDone_ = true;
    }
    return armc_;
  }

  double cusp(int n) {
    if (!cuspsDone_) {
      const ChartObliquity ob(T_);
      for (int i = 1; i <= 6; ++i) {
        cusps_[i] = HouseCusp(ob, c_.coordinates, i, armc(), system_);
        cusps_[i + 6] = Norm360(cusps_[i] + 180);
      }
      cuspsDone_ = true;
    }
    return cusps_[n];
  }
  const double* cusps() {
    cusp(1);
    return cusps_.data();
  }

  double point(int p) const { return pointAt(p, T_); }

  // Whether a point is a body the ephemeris library cannot give at the chart's moment
  // (Chiron outside its years, an asteroid without its file): a test of it cannot be judged.
  bool missing(int p) const {
    const bool ofLibraryFiles = p == selpoint::Chiron || (p >= selpoint::Ceres && p <= selpoint::Vesta);
    return ofLibraryFiles && EphemerisAbsence(BodyOfTableRow(TableRow{p}), T_).has_value();
  }

  double pointAt(int p, double T) const;

  // The motion in longitude of a point of the body list at T (degrees a day): the library's
  // speed of the body, the node or the apogee the settings choose, the tables' own rate of
  // Proserpina and the mean Selena.
  double speedAt(int p, double T) const {
    KindSettings kind;
    kind.nodeKind = s_.trueNode ? 1 : 0;
    kind.blackMoonKind = s_.osculatingApogee ? 1 : 0;
    kind.selenaKind = s_.selenaOpposite ? 1 : 0;
    return BodySpeedAt(kind, BodyOfTableRow(TableRow{p}), T);
  }

  // The point of the list an object stands for: itself, or the ruler or co-ruler of the
  // sign on a cusp; 0 for a cusp.
  int objectPoint(const SelectionObject& o) {
    if (o.kind == SelectionObjectKind::Point) return o.index;
    if (o.kind == SelectionObjectKind::Cusp) return 0;
    const int sign = static_cast<int>(cusp(o.index) / 30) % 12 + 1;
    return SignRulerPoint(sign, o.kind == SelectionObjectKind::CoRuler);
  }

  double objectLongitude(const SelectionObject& o) {
    if (o.kind == SelectionObjectKind::Cusp) return cusp(o.index);
    return point(objectPoint(o));
  }

  // The longitude of a point from a closed formula, where one is known to stay within its
  // bound of the ephemeris library's: the Sun seen from the Earth's centre over the years
  // the formula was checked for. Nothing for other points.
  std::optional<Estimate> estimate(int p) const {
    if (p == selpoint::Sun && !s_.topocentric && T_ >= kAnalyticSunFirstT && T_ <= kAnalyticSunLastT)
      return Estimate{AnalyticSunLongitude(T_), kAnalyticSunBound};
    return std::nullopt;
  }

 private:
  double partOfFortune(double T) const;

  const ChartData& c_;
  const SelectionSettings& s_;
  HouseSystem system_ = HouseSystem::NoHouses;
  double T_ = 0;
  mutable double armc_ = 0;
  mutable bool armcDone_ = false;
  bool cuspsDone_ = false;
  std::array<double, 13> cusps_{};
};

double Candidate::pointAt(int p, double T) const {
  const double jd = JulianDayET(T);
  auto node = [&] { return eph::Calc(jd, s_.trueNode ? eph::TrueNode : eph::MeanNode).longitude; };
  auto lilith = [&] {
    return eph::Calc(jd, s_.osculatingApogee ? eph::OscuApogee : eph::MeanApogee).longitude;
  };
  switch (p) {
    case selpoint::Sun:
      return s_.topocentric ? TopocentricSunLongitude(c_.coordinates, T, armc())
                            : EphemerisLongitude(body::Sun, T);
    case selpoint::Moon:
      return s_.topocentric ? TopocentricMoonLongitude(c_.coordinates, T, armc())
                            : EphemerisLongitude(body::Moon, T);
    case selpoint::NorthNode: return Norm360(node());
    case selpoint::SouthNode: return Norm360(node() + 180);
    // The list numbers the points as the planet table's rows do.
    case selpoint::Mercury:
    case selpoint::Venus:
    case selpoint::Mars:
    case selpoint::Jupiter:
    case selpoint::Saturn:
    case selpoint::Uranus:
    case selpoint::Neptune:
    case selpoint::Pluto:
    case selpoint::Chiron:
    case selpoint::Ceres:
    case selpoint::Pallas:
    case selpoint::Juno:
    case selpoint::Vesta: return EphemerisLongitude(BodyOfTableRow(TableRow{p}), T);
    case selpoint::Proserpina: return ProserpinaLongitude(T);
    case selpoint::Lilith: return Norm360(lilith());
    case selpoint::Selena:
      return s_.selenaOpposite ? Norm360(lilith() + 180) : Norm360(139.1 + 5143.33333 * T);
    case selpoint::PartOfFortune: return partOfFortune(T);
    // The house routines' Vertex takes the co-latitude with the sign of the latitude, so a
    // southern chart never hands the ephemeris a latitude beyond 90 degrees.
    case selpoint::Vertex: return VertexOfArmc(ChartObliquity(T), c_.coordinates, armc());
    case selpoint::Antivertex:
      return AntivertexOfArmc(ChartObliquity(T), c_.coordinates, armc());
    default: return 0;
  }
}

double Candidate::partOfFortune(double T) const {
  const double armcAtT = ArmcOfCenturies(c_.coordinates, T);
  const ChartObliquity ob(T);
  const double asc = HouseCusp(ob, c_.coordinates, 1, armcAtT, system_);
  if (s_.topocentric) {
    const double sun = TopocentricSunLongitude(c_.coordinates, T, armc());
    const double moon = TopocentricMoonLongitude(c_.coordinates, T, armc());
    if (s_.dayNightFortune && Norm360(asc - sun) < 180) return Norm360(asc + sun - moon);
    return Norm360(asc + moon - sun);
  }
  const double sun = EphemerisLongitude(body::Sun, T), moon = EphemerisLongitude(body::Moon, T);
  if (s_.dayNightFortune) {
    std::array<double, 13> cusps{};
    for (int i = 1; i <= 6; ++i) {
      cusps[i] = HouseCusp(ob, c_.coordinates, i, armcAtT, system_);
      cusps[i + 6] = Norm360(cusps[i] + 180);
    }
    const int house = SelectionHouseOfLongitude(sun, cusps.data());
    if (house <= 6) return Norm360(asc + sun - moon);
  }
  return Norm360(asc + moon - sun);
}

bool isHouseObject(const SelectionObject& o) { return o.kind != SelectionObjectKind::Point; }

bool inSign(const SelectionObjectTest& t, double L) { return t.sign == static_cast<int>(std::trunc(L / 30)) + 1; }
bool inDegree(const SelectionObjectTest& t, double L) {
  return static_cast<int>(std::trunc(L)) == t.degree + 30 * (t.sign - 1) - 1;
}

// A sign or degree test decided by an estimate of the object's longitude: the test comes out
// the same for every longitude within the estimate's bound when no boundary of signs (or of
// degrees) lies within it. Nothing when one does, or the object has no estimate.
std::optional<bool> estimatedTest(Candidate& c, const SelectionObjectTest& t) {
  const bool sign = t.location == SelectionLocation::InSign;
  if (!sign && t.location != SelectionLocation::InDegree) return std::nullopt;
  const int point = c.objectPoint(t.object);
  const std::optional<Estimate> e = point ? c.estimate(point) : std::nullopt;
  if (!e) return std::nullopt;
  const double step = sign ? 30 : 1;
  const double into = e->longitude - step * std::floor(e->longitude / step);
  if (!(into > e->bound && step - into > e->bound)) return std::nullopt;
  return sign ? inSign(t, e->longitude) : inDegree(t, e->longitude);
}

bool objectTestPasses(Candidate& c, const SelectionObjectTest& t) {
  const bool aspect = t.location == SelectionLocation::InAspect;
  if (t.object.index <= 0 || (aspect && t.second.index <= 0)) return false;
  if (c.system() == HouseSystem::NoHouses) {
    if (isHouseObject(t.object) || (aspect && isHouseObject(t.second))) return false;
    if (t.location == SelectionLocation::InHouse) return false;
    if (t.object.index == selpoint::PartOfFortune ||
        (aspect && t.second.index == selpoint::PartOfFortune))
      return false;
  }
  // A point the library cannot give leaves the test unjudged: the chart is not selected.
  const auto missing = [&](const SelectionObject& o) { return !isHouseObject(o) && c.missing(o.index); };
  if (missing(t.object) || (aspect && missing(t.second))) return false;
  // The Sun's sign, the common test, mostly needs no ephemeris library.
  if (const std::optional<bool> decided = estimatedTest(c, t)) return *decided;
  const double L = c.objectLongitude(t.object);
  switch (t.location) {
    case SelectionLocation::InSign: return inSign(t, L);
    case SelectionLocation::InDegree: return inDegree(t, L);
    case SelectionLocation::InHouse:
      return SelectionHouseOfLongitude(L, c.cusps()) == t.house;
    case SelectionLocation::InAspect: {
      const double L2 = c.objectLongitude(t.second);
      if (L == L2 && (isHouseObject(t.object) || isHouseObject(t.second))) return false;
      const double a = SelectionAspectAngle(t.aspect);
      return AngularDistance(L + a - L2) <= t.orb || AngularDistance(L - a - L2) <= t.orb;
    }
  }
  return false;
}

bool motionTestPasses(const Candidate& c, const SelectionMotionTest& t, double T) {
  if (t.point < selpoint::FirstMoving || t.point > selpoint::LastMoving || c.missing(t.point)) return false;
  const double speed = c.speedAt(t.point, T);
  return t.motion == SelectionMotion::Retrograde ? speed < 0 : speed > 0;
}

}  // namespace

double SelectionAspectAngle(int entry) {
  // The list offers the aspects of longitude in the order of the orb columns.
  const std::optional<Aspect> a = AspectOfSlot(entry);
  return a && !OfDeclinations(*a) ? AngleOf(*a) : 0;
}

int SignRulerPoint(int sign, bool coRuler) {
  using namespace selpoint;
  static constexpr std::array<std::array<int, 2>, 12> kRulers = {{{Mars, Pluto}, {Venus, Venus}, {Mercury, Mercury}, {Moon, Moon}, {Sun, Sun}, {Mercury, Mercury}, {Venus, Venus}, {Pluto, Mars}, {Jupiter, Neptune}, {Saturn, Uranus}, {Uranus, Saturn}, {Neptune, Jupiter}}};
  if (sign < 1 || sign > 12) return 0;
  return kRulers[sign - 1][coRuler ? 1 : 0];
}

int SelectionHouseOfLongitude(double L, const double cusps[13]) {
  if (L < 0 || L > 360) return 0;
  for (int n = 12; n >= 1; --n) {
    const double next = cusps[n == 12 ? 1 : n + 1];
    if (Norm360(L - cusps[n]) < 180 && Norm360(L - next) > 180) return n;
  }
  return 0;
}

SelectionSettings SelectionSettingsFrom(const Lines& xr, const HouseSystemChoice& z) {
  KindSettings kind;
  SelectionSettings s;
  try {
    ReadKindSettingsLines(xr, kind, KindFileName(ChartKind::Natal));
  } catch (const SettingsFileError&) {
    // The reading error names the file for the log, not for the user.
    throw SelectionError("Не удалось прочитать настройки из файла XR.");
  }
  s.houseSystem = z.system;
  s.polarHouseSystem = z.polarSystem;
  s.topocentric = kind.horizontalParallax != 0;
  s.osculatingApogee = kind.blackMoonKind == 1;
  s.dayNightFortune = kind.partOfFortuneFormula != 0;
  s.selenaOpposite = kind.selenaKind == 1;
  s.trueNode = kind.nodeKind != 0;
  return s;
}

namespace {
Lines readOrThrow(std::string_view name) {
  LinesRead read = ReadLinesTellingWhy(ProgramFolder::path(name));
  if (!read)
    throw SelectionError("Файл " + Utf8FromCp1251(name) + " " + ReadFailureWords(read.failure) + ".");
  return std::move(read.lines);
}
}  // namespace

SelectionSettings ReadSelectionSettings(const SettingsLinesOf& settingsLines, const HouseSystemChoice& z) {
  const std::string name = KindFileName(ChartKind::Natal);
  try {
    return SelectionSettingsFrom(settingsLines(name), z);
  } catch (const SettingsFileError& failure) {
    if (failure.failure() == ReadFailure::None) throw SelectionError(failure.message());
    throw SelectionError("Файл " + Utf8FromCp1251(name) + " " + ReadFailureWords(failure.failure()) + ".");
  }
}

double SelectionPointLongitude(const ChartData& chart, int point, const SelectionSettings& s) {
  return Candidate(chart, s).point(point);
}

bool ChartPassesSelection(const ChartData& chart, const SelectionCriteria& k,
                          const SelectionSettings& s) {
  const RecordKind kind = chart.recordKind;
  // The family of persons and events holds the records the archive's list of them shows.
  if (RecordKindRowOf(kind).personsList ? k.family != ChartKind::None : kind != RecordKindOfAskedKind(k.family))
    return false;
  if (k.name && !NameBeginsWith(chart.name, *k.name)) return false;
  if (k.sex) {
    const RecordKind want = *k.sex == SelectionSex::Male     ? RecordKind::Man
                            : *k.sex == SelectionSex::Female ? RecordKind::Woman
                                                             : RecordKind::Event;
    if (kind != want) return false;
  }
  if (k.years) {
    const int from = yearField(k.years->first);
    const int to = std::max(from, yearField(k.years->second));
    if (chart.moment.year < from || chart.moment.year > to) return false;
  }
  if (!k.object && !k.motion) return true;
  Candidate c(chart, s);
  if (k.object && !objectTestPasses(c, *k.object)) return false;
  if (k.motion && !motionTestPasses(c, *k.motion, c.julianCenturiesET())) return false;
  return true;
}

Lines SelectArchiveLines(const Lines& candidates, const SelectionCriteria& criteria,
                         const SelectionSettings& settings, const Lines& skip) {
  const std::set<std::string> skipped(skip.begin(), skip.end());
  std::vector<std::size_t> tested;
  std::vector<ChartData> charts(candidates.size());
  for (std::size_t i = 0; i < candidates.size(); ++i) {
    if (candidates[i].empty() || skipped.count(candidates[i])) continue;
    charts[i] = ParseArchiveLine(candidates[i]);
    tested.push_back(i);
  }
  // The charts are tested in the order of their moments, so that the ephemeris library
  // reads its files forward instead of jumping about the centuries; the lines that pass
  // keep the order of the candidates.
  auto moment = [&](std::size_t i) {
    const CivilDateTime& m = charts[i].moment;
    return std::tuple(m.year, m.month, m.day, m.hour, m.minute, m.second);
  };
  std::vector<std::size_t> order = tested;
  std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) { return moment(a) < moment(b); });
  std::vector<char> passes(candidates.size(), 0);
  for (std::size_t i : order) passes[i] = ChartPassesSelection(charts[i], criteria, settings);
  Lines passed;
  for (std::size_t i : tested)
    if (passes[i]) passed.push_back(candidates[i]);
  return passed;
}

size_t RunArchiveSelection(SelectionRun run, const SelectionCriteria& criteria, const SettingsLinesOf& settingsLines,
                           const HouseSystemChoice& z) {
  const SelectionSettings settings = ReadSelectionSettings(settingsLines, z);
  Lines result;
  if (run == SelectionRun::SearchArchive) {
    result = SelectArchiveLines(readOrThrow(kArchiveFileName), criteria, settings);
  } else {
    const Lines selection = readOrThrow("P1");
    if (!WriteLines(ProgramFolder::path("P2"), selection))
      throw SelectionError("Не удалось записать файл P2");
    if (run == SelectionRun::NarrowSelection) {
      result = SelectArchiveLines(selection, criteria, settings);
    } else {
      result = selection;
      const Lines added =
          SelectArchiveLines(readOrThrow(kArchiveFileName), criteria, settings, selection);
      result.insert(result.end(), added.begin(), added.end());
    }
  }
  if (!WriteLines(ProgramFolder::path("P1"), result))
    throw SelectionError("Не удалось записать файл P1");
  return result.size();
}

}  // namespace vm
