/*
 * Turns an atlas line or an actual place into a ChosenPlace, works out who receives it, and builds
 * the DNF lines and the questions that go with it. South and west are negative in degrees and
 * minutes alike, with the letters kept beside them, so the text forms write absolute digits plus
 * letters. The delivery plan is data for the caller to carry out; AppendDnfLine is the one
 * function here that writes a file.
 */
#include "chartdata/placechoice.h"

#include "chartdata/columns.h"
#include "core/cp1251.h"
#include "core/fields.h"
#include "core/programfolder.h"
#include "core/words.h"

#include <algorithm>
#include <cstdlib>

namespace vm {
namespace {

std::string absDigits(int value, size_t width) { return ZeroPadded(std::abs(value), width); }

// Eleven characters for values in range: latitude as 2+2 digits, longitude as 3+2, then the two
// letters. 55°45' and 37°37' give 554503737 before the letters; the sign can be dropped because
// the letters carry it.
std::string coordinateDigits(const ChosenPlace& p) {
  const EarthPlace& c = p.coordinates;
  return absDigits(c.latDeg, 2) + absDigits(c.latMin, 2) + absDigits(c.lonDeg, 3) +
         absDigits(c.lonMin, 2) + p.latLetter + p.lonLetter;
}

}  // namespace

ChosenPlace ChosenPlaceOfLine(std::string_view line) {
  ChosenPlace p;
  p.name = TrimmedField(line, 0, 24);
  // The absolute value is taken before the cut, so a minus in the column cannot get under the
  // limit: 95 and -95 both become 90. The hemisphere comes from the letter alone.
  int latDeg = std::min(std::abs(ColumnInt(line, 43, 2)), 90);
  int latMin = std::min(std::abs(ColumnInt(line, 46, 2)), 59);
  int lonDeg = std::min(std::abs(ColumnInt(line, 53, 3)), 180);
  int lonMin = std::min(std::abs(ColumnInt(line, 57, 2)), 59);
  // The minutes are negated along with the degrees because an integer 0 has no sign: 0°30' south
  // becomes 0 and -30. Letters other than kSouth and kWest leave the defaults, north and east.
  if (ColumnChar(line, 49) == kSouth) latDeg = -latDeg, latMin = -latMin, p.latLetter = kSouth;
  if (ColumnChar(line, 60) == kWest) lonDeg = -lonDeg, lonMin = -lonMin, p.lonLetter = kWest;
  p.coordinates = {latDeg, latMin, lonDeg, lonMin};
  return p;
}

ChosenPlace ChosenPlaceOfActual(const ActualPlace& actual) {
  ChosenPlace p;
  p.name = actual.name;
  p.coordinates = actual.coordinates;
  p.latLetter = actual.coordinates.latitudeLetter();
  p.lonLetter = actual.coordinates.longitudeLetter();
  return p;
}

// With kLunarOther the daily forecast takes two picks. The first gives the forecast place, the DNF
// line and secondPickStarts but no start; the second gives the lunar place and startDailyForecast
// and leaves the forecast place alone.
PlaceDeliveryPlan PlanPlaceDelivery(CallerMode mode, bool secondPick, int lunar) {
  using L = PlaceDeliveryPlan::LunarPlace;
  using C = CallerMode;
  PlaceDeliveryPlan plan;
  if (mode == C::SolarReturn) plan.returnChart = PlaceDeliveryPlan::Return::Solar;
  if (mode == C::LunarReturn) plan.returnChart = PlaceDeliveryPlan::Return::Lunar;
  plan.dailyForecastPlace = !secondPick;
  plan.monthForecastPlace = !secondPick;
  if (mode == C::DailyForecast || mode == C::MonthForecast) {
    switch (lunar) {
      case kLunarActual: plan.lunarPlace = L::Actual; break;
      case kLunarSteConjunction: plan.lunarPlace = L::Chosen; break;
      case kLunarBirthPlace: plan.lunarPlace = L::BirthPlace; break;
      // kLunarOther comes here, and so does a number outside the radio group.
      default:
        if (secondPick) plan.lunarPlace = L::Chosen;
        else plan.secondPickStarts = true;
        break;
    }
    const bool goes = plan.lunarPlace != L::None;
    if (mode == C::DailyForecast) plan.startDailyForecast = goes;
    else plan.monthLunarMarker = goes;
  }
  plan.prepareReturn = mode == C::SolarReturn || mode == C::LunarReturn;
  // Tied to the first pick, so a forecast asked for in two picks still gets one line.
  plan.dailyForecastDnfLine = mode == C::DailyForecast && !secondPick;
  if (mode == C::FirstPartnerPlace) plan.synastryPartner = 1;
  if (mode == C::SecondPartnerPlace) plan.synastryPartner = 2;
  plan.rectificationEvent = mode == C::ConceptionOrRectification;
  return plan;
}

std::string DailyForecastDnfLine(int year, const ChosenPlace& place, int lunarChoice) {
  return ZeroPadded(year, 4) + coordinateDigits(place) + std::to_string(lunarChoice);
}

// 63 characters for a name of up to 24: year 4, coordinates 11, name 24, blanks 24.
std::string RectificationDnfLine(int year, const ChosenPlace& place) {
  return ZeroPadded(year, 4) + coordinateDigits(place) + PadRight(place.name, 24) +
         std::string(24, ' ');
}

// Rewrites the file with the line added last. If the old lines cannot be read, nothing is written,
// so the new line never replaces them.
bool AppendDnfLine(std::string_view line) {
  const auto path = ProgramFolder::path("DNF");
  auto lines = ReadLinesForRewrite(path);
  if (!lines) return false;
  lines->emplace_back(line);
  return WriteLines(path, *lines);
}

std::string SecondPickQuestion(std::string_view chartName, bool monthForecast, int day, int month, int year) {
  std::string text = Ru("Укажите местоположение владельца гороскопа «") + std::string(chartName) + Ru("» на ");
  std::string name;
  if (monthForecast) {
    MonthName(month, name);
    text += name + " " + std::to_string(year);
  } else {
    MonthNameGenitive(month, name);
    text += std::to_string(day) + " " + name + " " + std::to_string(year);
  }
  return text + Ru(" г.: по этому месту считаются лунные дни прогноза.");
}

std::string OwnerPlaceQuestion(std::string_view chartName, const CivilDateTime& m, PlaceMoment what,
                               std::string_view otherChartName) {
  const char* moment = "";
  const char* why = "";
  switch (what) {
    case PlaceMoment::SolarReturn:
      moment = "соляра";
      why = "дома соляра строятся для места, где владелец встретил этот момент";
      break;
    case PlaceMoment::DailyForecastSolar:
      moment = "соляра, от которого считается прогноз на день";
      why = "дома этого соляра строятся для места, где владелец встретил этот момент";
      break;
    case PlaceMoment::DailyForecastLunar:
      moment = "лунара, от которого считается прогноз";
      why = "дома лунара строятся для места, где владелец находился в этот момент";
      break;
    case PlaceMoment::MonthForecastSolar:
      moment = "соляра, от которого считается прогноз на месяц";
      why = "дома этого соляра строятся для места, где владелец встретил этот момент";
      break;
    case PlaceMoment::RectificationSolar:
      moment = "соляра, предшествующего событию";
      why = "солярные дуги ректификации считаются от домов этого соляра";
      break;
    // This text opens a quotation mark that is closed after the switch, once the other chart's
    // name has been added.
    case PlaceMoment::SynastrySolar:
      moment = "последнего соляра перед гороскопом «";
      why = "дома этого соляра нужны для совмещения";
      break;
  }
  std::string text = Ru("Укажите местоположение владельца гороскопа «") + std::string(chartName) + Ru("» на ") +
                     std::to_string(m.day) + "." + TwoDigitText(m.month) + "." + std::to_string(m.year) + ", " +
                     std::to_string(m.hour) + ":" + TwoDigitText(m.minute) + Ru(" GMT — момент ") + Ru(moment);
  if (what == PlaceMoment::SynastrySolar) text += std::string(otherChartName) + Ru("»");
  return text + Ru(": ") + Ru(why) + ".";
}

}  // namespace vm
