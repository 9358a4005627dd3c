#include "horary/planetaryhours.h"

#include "core/calendar.h"
#include "chartdata/timeregionoffset.h"
#include "core/bodies.h"
#include "core/cp1251.h"
#include "core/htmltext.h"
#include "core/fields.h"
#include "core/horizon.h"
#include "core/placetext.h"
#include "core/textfile.h"
#include "core/timebase.h"
#include "core/words.h"

#include <cmath>
#include <cstdlib>

namespace vm::horary {
namespace {

struct PlanetLook {
  const char* code;
  const char* colour;
};
// In the order of HourPlanet.
constexpr PlanetLook kLooks[] = {{"sat", "d7dfe7"}, {"jup", "f1cbde"}, {"mar", "fdd9d3"}, {"sun", "fdeacf"}, {"ven", "e5ffe5"}, {"mer", "f1e7ff"}, {"lun", "e5ffff"}};
// The ruler of each weekday, Sunday first.
constexpr HourPlanet kWeekdayRulers[] = {HourPlanet::Sun, HourPlanet::Moon,
                                         HourPlanet::Mars, HourPlanet::Mercury,
                                         HourPlanet::Jupiter, HourPlanet::Venus,
                                         HourPlanet::Saturn};

constexpr double kMinutesPerCentury = 1440.0 * 36525.0;

// The Sun's upper transit (local apparent noon) nearest the moment T, from its right
// ascension.
double upperTransit(const EarthPlace& p, double T) {
  for (int i = 0; i < 3; ++i) {
    const ApparentPlace sun = ApparentPlaceOf(body::Sun, T);
    const double rightAscension =
        std::atan2(SinDeg(sun.longitude) * CosDeg(sun.obliquity), CosDeg(sun.longitude)) * kDegPerRad;
    T -= Norm180(ArmcOfCenturies(p, T) - rightAscension) / 360.9856 / 36525.0;
  }
  return T;
}

// One date's sunrise and sunset in minutes from the date's noon hour of universal time,
// or the reason the date has none.
struct SunDay {
  SunPath path = SunPath::RisesAndSets;
  double rise = 0, set = 0;
};

SunDay sunDayOf(const EarthPlace& p, double noonHour) {
  // From the Sun's upper transit, where it stands highest: a Sun that rises at all that day
  // is above the horizon there, however short the day.
  const SunSpan span = SunSpanAround(p, upperTransit(p, noonHour));
  SunDay d;
  d.path = !span.up ? SunPath::NeverRises : span.path;
  // The first date of a polar day keeps the sunrise that ends the night before it (NaN
  // where there is none).
  d.rise = span.up ? (span.from - noonHour) * kMinutesPerCentury : std::nan("");
  d.set = (span.to - noonHour) * kMinutesPerCentury;
  return d;
}

// The moment `base` moved by `minutes` (whole minutes into the minute field, the whole
// seconds of the fraction into the second field), normalised.
HourStart shifted(HourStart base, double minutes) {
  if (std::isnan(minutes)) {
    base.known = false;
    return base;
  }
  const double whole = std::trunc(minutes);
  base.moment.minute += static_cast<int>(whole);
  base.moment.second += static_cast<int>(std::trunc((minutes - whole) * 60));
  NormalizeDateTime(base.moment.day, base.moment.month, base.moment.year, base.moment.hour, base.moment.minute, base.moment.second);
  return base;
}

std::string clockText(const HourStart& s) {
  return TwoDigitText(s.moment.hour) + ":" + TwoDigitText(s.moment.minute) + ":" + TwoDigitText(s.moment.second);
}

std::string cellText(const HourStart& s, const HourStart& sunrise) {
  if (!s.known || !sunrise.known) return "&nbsp;--:--:--";
  if (s.moment.day == sunrise.moment.day && s.moment.month == sunrise.moment.month && s.moment.year == sunrise.moment.year)
    return "&nbsp;" + clockText(s);
  return clockText(s) + Ru(", <font style=\"font-size:9px\" face=tahoma>") + TwoDigitText(s.moment.day) + "." +
         TwoDigitText(s.moment.month) + "</font>";
}

// Local time needs a region whose file gives the offsets; without one the hours stay in
// universal time and the page says so.
bool localTime(const PlanetaryHoursRequest& r) {
  return !r.universal && !r.region.empty() && TimeRegionProblemText(r.region).empty();
}

}  // namespace

const char* HourPlanetCode(HourPlanet p) { return kLooks[static_cast<int>(p)].code; }
const char* HourPlanetColour(HourPlanet p) { return kLooks[static_cast<int>(p)].colour; }
HourPlanet WeekdayRuler(int weekday) { return kWeekdayRulers[((weekday % 7) + 7) % 7]; }

HourPlanet HourRuler(int weekday, int k) {
  const int first = static_cast<int>(WeekdayRuler(weekday));  // 0-based cycle position
  return static_cast<HourPlanet>((first + k - 1) % 7);
}

std::vector<PlanetaryDay> ComputePlanetaryHours(const PlanetaryHoursRequest& r) {
  const EarthPlace& p = r.place;
  // The hour of universal time near local noon (halves go to the even neighbour).
  const int h0 = 12 - static_cast<int>(std::nearbyint(p.lonDeg / 15.0));
  std::vector<PlanetaryDay> days;
  for (int i = 1; i <= r.days; ++i) {
    PlanetaryDay d;
    d.day = r.day + i - 1, d.month = r.month, d.year = r.year;
    int hour = 12, minute = 0, second = 0;
    NormalizeDateTime(d.day, d.month, d.year, hour, minute, second);
    d.weekday = WeekdayOfDate(d.day, d.month, d.year);
    const SunDay sun = sunDayOf(p, JulianCenturiesET(d.day, d.month, d.year, h0, 0, 0));
    const SunDay next = sunDayOf(p, JulianCenturiesET(d.day + 1, d.month, d.year, h0, 0, 0));
    d.path = sun.path;
    const HourStart noon{d.day, d.month, d.year, h0, 0, 0, true};
    const HourStart sunrise = shifted(noon, sun.rise);
    const HourStart sunset = shifted(noon, sun.set);
    const double dayHour = (sun.set - sun.rise) / 12;
    const double nightHour = (1440 + next.rise - sun.set) / 12;
    // Without a sunrise and a sunset there are no hours; the night hours end at the next
    // sunrise, which a polar night (or the first date of a polar day) may take away.
    const bool dayKnown = sun.path == SunPath::RisesAndSets;
    const bool nightKnown = dayKnown && next.path != SunPath::NeverRises && std::isfinite(next.rise);
    for (int k = 1; k <= 12; ++k) {
      d.starts[k - 1] = shifted(sunrise, (k - 1) * dayHour);
      d.starts[k + 11] = shifted(sunset, (k - 1) * nightHour);
      d.starts[k - 1].known = dayKnown;
      d.starts[k + 11].known = nightKnown;
    }
    if (localTime(r))
      for (HourStart& s : d.starts) {
        if (!s.known) continue;
        const int offset = TimeRegionOffset(r.region, s.moment.day, s.moment.month, s.moment.year, s.moment.hour, s.moment.minute, s.moment.second);
        s.moment.minute += static_cast<int>(std::lround(offset / 60.0));
        NormalizeDateTime(s.moment.day, s.moment.month, s.moment.year, s.moment.hour, s.moment.minute, s.moment.second);
      }
    days.push_back(d);
  }
  return days;
}

std::string PolarDaysText(const std::vector<PlanetaryDay>& days, const std::string& placeName) {
  // Within a week the Sun passes at most one edge of a polar day or night, so the dates
  // without hours follow one another and are of one kind.
  std::vector<const PlanetaryDay*> polar;
  for (const PlanetaryDay& d : days)
    if (d.path != SunPath::RisesAndSets) polar.push_back(&d);
  if (polar.empty()) return "";
  auto date = [](const PlanetaryDay* d) { return TwoDigitText(d->day) + "." + TwoDigitText(d->month) + "." + std::to_string(d->year); };
  const bool night = polar.front()->path == SunPath::NeverRises;
  const bool one = polar.size() == 1;
  std::string text = one ? date(polar.front()) : Ru("С ") + date(polar.front()) + Ru(" по ") + date(polar.back());
  text += Ru(" в месте «") + Trim(placeName) + Ru("» ") +
          Ru(night ? "полярная ночь: Солнце не восходит" : "полярный день: Солнце не заходит") +
          Ru(one ? ", и планетарные часы этого дня не определяются."
                 : ", и планетарные часы этих дней не определяются.");
  return text;
}

std::string PlanetaryHoursPage(const PlanetaryHoursRequest& r, const std::vector<PlanetaryDay>& days) {
  const std::string crlf = "\r\n";
  const std::string n = std::to_string(days.size());
  std::string out;
  out += Ru("<html><head><title>Таблица планетарных часов - ") + std::to_string(r.day) + "." +
         TwoDigitText(r.month) + "." + std::to_string(r.year) + " - " + n +
         Ru(" дн.</title><META content=\"text/html; charset=windows-1251\" http-equiv=Content-Type><style>") +
         crlf + "<link href=\"vivi.css\" type=text/css rel=stylesheet>" + crlf;
  const std::string label =
      localTime(r) ? Ru("местное: ") + HtmlEscaped(r.region) : Ru("по Гринвичу");
  out += Ru("</style></head><body><div class=Section1><center><font face=\"courier new\" "
            "style=\"font-size:13px\">Таблица планетарных часов<div style=\"FONT-SIZE:2pt;"
            "FONT-FAMILY:Arial;HEIGHT:4px\"></div><font face=verdana color=dimgray "
            "style=\"font-size:11px\">Время ") +
         label +
         Ru("<div style=\"FONT-SIZE:2pt;FONT-FAMILY:Arial;HEIGHT:12px\"></div><table cellspacing=0 "
            "cellpadding=0 style=\"border: 1px outset #ffffff\" border=1><tbody "
            "style=\"font-family:verdana;font-size:11px\"><tr height=22 align=center><td "
            "width=32>№<br>часа</td>") +
         crlf;
  for (const PlanetaryDay& d : days) {
    const HourPlanet ruler = WeekdayRuler(d.weekday);
    std::string weekday;
    WeekdayShortName(d.weekday, weekday);
    out += std::string("<td height=44 width=118 bgcolor=#") + HourPlanetColour(ruler) + "><b>" +
           TwoDigitText(d.day) + "." + TwoDigitText(d.month) + "." + std::to_string(d.year) +
           "<div style=\"FONT-SIZE:2pt;FONT-FAMILY:Arial;HEIGHT:4px\"></div><font "
           "style=\"font-size:13px\">" +
           weekday + " - <img src=image/" + HourPlanetCode(ruler) + ".gif></td>";
  }
  out += "</tr><tr><td bgcolor=#ffffee colspan=" + std::to_string(days.size() + 1) +
         "><font style=\"font-size:2pt\" face=arial>&nbsp;</td></tr>";
  for (int k = 1; k <= 24; ++k) {
    out += "<tr height=24><td align=center><font style=\"font-size:12px\">" + std::to_string(k) +
           "</font></td>";
    for (const PlanetaryDay& d : days) {
      out += std::string("<td><table cellspacing=0 cellpadding=0><tr><td width=23><img src=image/") +
             HourPlanetCode(HourRuler(d.weekday, k)) +
             "f.gif></td></td><td><font face=verdana style=\"font-size:11px\">&nbsp;" +
             cellText(d.starts[k - 1], d.starts[0]) + "</table></td>" + crlf;
    }
    out += "</tr>";
  }
  const EarthPlace& p = r.place;
  out += Ru("</table><br><table width=800><tbody style=\"font-family:verdana;font-size:11px\"><tr>"
            "<td>Для расчета использованы координаты: &nbsp;") +
         PlaceText(p, " - ", DegreeWidth::Plain) + " &nbsp;" + HtmlEscaped(Trim(r.placeName)) +
         Ru(".<div style=\"FONT-SIZE:2pt;FONT-FAMILY:Arial;HEIGHT:4px\">&nbsp;</div>Чтобы изменить "
            "установки, воспользуйтесь опцией <font color=#990055>Актуал – Координаты</font> в "
            "главном меню программы Velmora.</td></tr></table></div></body></html>") +
         crlf;
  return out;
}

bool WritePlanetaryHoursPage(const PlanetaryHoursRequest& request, const std::vector<PlanetaryDay>& days,
                             const std::filesystem::path& file) {
  return WriteFileAtomic(file, PlanetaryHoursPage(request, days));
}

}  // namespace vm::horary
