#pragma once
// The archive selection: which archive lines meet the criteria of "Селекция архива". Each
// candidate's positions are computed from its own date, time and place, with the radix
// switches and house systems the run is given; nothing of the current chart or of the
// chart store is read or changed.
#include "chart/housesystemfile.h"
#include "chart/settingsloaders.h"
#include "chartdata/chartkinds.h"
#include "core/textfile.h"
#include "core/utf8text.h"

#include <optional>
#include <stdexcept>
#include <string>

namespace vm {

struct ChartData;

// Numbers of the point list, in the window's order.
namespace selpoint {
inline constexpr int Sun = 1, Moon = 2, NorthNode = 3, SouthNode = 4, Mercury = 5, Venus = 6,
                     Mars = 7, Jupiter = 8, Saturn = 9, Uranus = 10, Neptune = 11, Pluto = 12,
                     Chiron = 13, Proserpina = 14, Lilith = 15, Selena = 16, Ceres = 17,
                     Pallas = 18, Juno = 19, Vesta = 20, PartOfFortune = 21, Vertex = 22,
                     Antivertex = 23;
inline constexpr int Count = 23;
// The body list of the motion test holds the points NorthNode..Vesta.
inline constexpr int FirstMoving = NorthNode, LastMoving = Vesta;
}  // namespace selpoint

enum class SelectionSex {
  Male,    // "мужской": kind 'М'
  Female,  // "женский": kind 'Ж'
  Event,   // "событие": kind 'E'
};

enum class SelectionObjectKind {
  Point,    // "планета": an entry of the point list
  Cusp,     // "куспид ": the cusp of a house
  Ruler,    // "управитель ": the ruler of the sign on a house cusp
  CoRuler,  // "соуправитель": the co-ruler of that sign
};

struct SelectionObject {
  SelectionObjectKind kind = SelectionObjectKind::Point;
  int index = 1;  // point 1..23 for Point, house 1..12 otherwise; 0: nothing chosen
};

enum class SelectionLocation {
  InSign,    // "в знаке"
  InDegree,  // "в градусе"
  InHouse,   // "в доме"
  InAspect,  // "в аспекте"
};

enum class SelectionMotion {
  Retrograde,  // "ретроградная"
  Direct,      // "директная"
};

struct SelectionObjectTest {
  SelectionObject object;
  SelectionLocation location = SelectionLocation::InSign;
  int sign = 1;    // 1..12, for InSign and InDegree
  int degree = 1;  // 1..30, for InDegree
  int house = 1;   // 1..12, for InHouse
  int aspect = 1;  // 1..18 of the aspect list, for InAspect
  int orb = 5;     // whole degrees
  SelectionObject second;
};

struct SelectionMotionTest {
  SelectionMotion motion = SelectionMotion::Retrograde;
  int point = selpoint::Mercury;  // selpoint::FirstMoving..LastMoving
};

struct SelectionCriteria {
  // The archive family shown: None the persons and events, or the horary, search or
  // election charts.
  ChartKind family = ChartKind::None;
  // The beginning of the name (Windows-1251), found as typing finds it: any case, Ё as Е.
  std::optional<std::string> name = std::nullopt;
  std::optional<SelectionSex> sex = std::nullopt;
  // The year fields as typed; a field that is no whole number counts as 1.
  std::optional<std::pair<std::string, std::string>> years = std::nullopt;
  std::optional<SelectionObjectTest> object = std::nullopt;
  std::optional<SelectionMotionTest> motion = std::nullopt;
};

// What the selection reads of the radix settings XR and of the house-system file Z.
struct SelectionSettings {
  bool topocentric = false;       // Sun and Moon seen from the place
  bool osculatingApogee = false;  // Lilith: osculating rather than mean apogee
  bool dayNightFortune = false;   // night formula of the Part of Fortune
  bool selenaOpposite = false;    // Selena opposite the Black Moon, else the mean Selena
  bool trueNode = false;          // true rather than mean node
  HouseSystem houseSystem = HouseSystem::Placidus;       // Z line 1
  HouseSystem polarHouseSystem = HouseSystem::Placidus;  // Z line 2, above 66.56 degrees of latitude
};

// A settings file or a candidate list that cannot be read, or P1 that cannot be written;
// the message is the user's Russian text.
class SelectionError : public std::runtime_error {
 public:
  explicit SelectionError(const Utf8Text& message) : std::runtime_error(message.utf8()) {}
  Utf8Text message() const { return Utf8Text(std::string(what())); }
};

// The angle of an entry of the aspect list (1..18); 0 outside it.
double SelectionAspectAngle(int entry);
// The point that rules (coRuler false) or co-rules a sign 1..12.
int SignRulerPoint(int sign, bool coRuler);
// Cusps 1..12 in cusps[1..12]: 0 below 0 or above 360, else the highest house n whose cusp
// lies less than half a circle behind and whose next cusp lies more than half a circle ahead.
int SelectionHouseOfLongitude(double longitude, const double cusps[13]);

// The switches of XR (after its 380 orbs) and the two systems of Z. Throws SelectionError.
SelectionSettings SelectionSettingsFrom(const Lines& xr, const HouseSystemChoice& z);
// XR as `settingsLines` hands it, with the two systems of Z as the caller's settings values
// hold them. Throws SelectionError.
SelectionSettings ReadSelectionSettings(const SettingsLinesOf& settingsLines, const HouseSystemChoice& z);

// The longitude of a point of the list for a chart; exposed for tests.
double SelectionPointLongitude(const ChartData& chart, int point, const SelectionSettings& s);

// Whether a chart passes every active test. A test of a point the ephemeris library cannot
// give at the chart's moment (Chiron outside its years, an asteroid without its file) cannot
// be judged, and the chart does not pass it.
bool ChartPassesSelection(const ChartData& chart, const SelectionCriteria& criteria,
                          const SelectionSettings& settings);

// The candidate lines that pass, in their order; a line equal to one of `skip` is not
// tested (the lines already selected when a selection is extended).
Lines SelectArchiveLines(const Lines& candidates, const SelectionCriteria& criteria,
                         const SelectionSettings& settings, const Lines& skip = {});

enum class SelectionRun {
  SearchArchive,    // "Найти в архиве": DataBase.dat, P1 anew
  NarrowSelection,  // "Найти в выборке": P1 copied to P2, P2 searched, P1 anew
  ExtendSelection,  // "Добавить к выборке": P1 copied to P2, new matches of DataBase.dat
                    // appended to P1
};

// Runs the selection over the program folder's files and rewrites P1 whole through a
// temporary file once every candidate has been tested, so a failure leaves P1 as it was.
// Returns the number of lines P1 holds afterwards. Throws SelectionError. XR as
// `settingsLines` hands it and `z`, the two systems of Z, as the caller's settings values
// hold them.
size_t RunArchiveSelection(SelectionRun run, const SelectionCriteria& criteria, const SettingsLinesOf& settingsLines,
                           const HouseSystemChoice& z);

}  // namespace vm
