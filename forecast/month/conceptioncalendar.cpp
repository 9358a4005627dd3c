#include "forecast/month/conceptioncalendar.h"

#include <cmath>
#include <cstdlib>
#include <functional>

#include "core/bodies.h"
#include "core/calendar.h"
#include "core/cp1251.h"
#include "core/htmltext.h"
#include "core/eclipses.h"
#include "core/programfolder.h"
#include "core/rounding.h"
#include "core/signs.h"
#include "core/timebase.h"
#include "core/words.h"
#include "forecast/month/aspectcalendar.h"
#include "forecast/month/monthscan.h"

namespace vm {
namespace {

const char* const kBreaks = "  \\n\\n";  // line breaks inside the page's message box

// A link that shows its explanation in a message box.
std::string messageLink(const std::string& message, const std::string& content) {
  return "<a href=\"javascript:alert('" + message + "');\">" + content + "</a>";
}

std::string trimmed(std::string s) {
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.pop_back();
  std::size_t i = 0;
  while (i < s.size() && (s[i] == ' ' || s[i] == '\t')) ++i;
  return s.substr(i);
}

int hhmmAt(const std::string& v, std::size_t from) {  // 1-based column of "hh:mm"
  return std::atoi(v.substr(from - 1, 2).c_str()) * 100 + std::atoi(v.substr(from + 2, 2).c_str());
}

std::string head() {
  const char* parts[] = {
      "<html><head><title>Календарь зачатия</title>",
      "<meta http-equiv=\"Content-Type\" content=\"text/html; charset=windows-1251\">",
      "<script language=\"JavaScript\">",
      "function open_win2(fil){window.open(fil,\"help\",\"width=628,height=\"+(screen.height-94)+"
      "\",top=10,left=\"+(screen.availWidth-660)+\",status=no,toolbar=no,menubar=no,resizable=yes,"
      "scrollbars=yes\");}",
      "</script>",
      "<style>a{color:#0033cd;text-decoration:none}a:hover{text-decoration:underline}</style>",
      "</head>",
      "<body leftmargin=0 topmargin=6 bgcolor=#ffffff><form name=fff>",
      "<a name=ex0></a>"};
  std::string out;
  for (const char* p : parts) {
    if (!out.empty()) out += "\r\n";
    out += Ru(p);
  }
  return out;
}

struct Quarter {
  std::string probability, sex, risk;
};

// The explanation of a quarter's probability of conception and its score: above zero the
// chance is above the average, below zero below it.
struct Fertility {
  std::string text;
  int score = 0;
  void add(const char* line) { text += Ru(line) + kBreaks; }
};

// The bounds of a quarter of a day in universal time: its first and its last clock time, each
// with the clock's offset then (a quarter holding a change of clock is 5 or 7 hours long),
// and the clock minute of the day at a moment inside it.
struct QuarterSpan {
  double ts = 0, te = 0;
  std::function<int(double T)> clockMinute;
};

// The Moon's phase of the birth repeats within the quarter: 90 points, and the minute the
// phase is exact when it falls inside the quarter.
void addPhaseReturn(Fertility& f, const ConceptionNatal& nat, double sun, double moon, const QuarterSpan& span) {
  const double ts = span.ts, te = span.te;
  if (AngularDistance(moon - sun - nat.moon + nat.sun - 6.5) >= 20) return;
  f.text = Ru("Повторение натальной фазы Луны");
  f.score = 90;
  const double es = EphemerisLongitude(body::Moon, ts) - EphemerisLongitude(body::Sun, ts) - nat.moon + nat.sun;
  const double ee = EphemerisLongitude(body::Moon, te) - EphemerisLongitude(body::Sun, te) - nat.moon + nat.sun;
  if (Norm180(es) * Norm180(ee) < 0) {
    const int t = span.clockMinute(ts + (te - ts) * AngularDistance(es) / (AngularDistance(es) + AngularDistance(ee)));
    f.text += " - " + std::to_string(t / 60) + ":" + TwoDigitText(std::abs(t % 60));
  }
  f.text += kBreaks;
}

// The Moon in a fruitful sign adds a point, in a barren one takes one away.
void addMoonSign(Fertility& f, int sign) {
  switch (sign) {
    case 4:
      f.add("Луна в Раке, знаке плодовитости.");
      ++f.score;
      break;
    case 8:
      f.add("Луна в Скорпионе, знаке плодовитости.");
      ++f.score;
      break;
    case 12:
      f.add("Луна в Рыбах, знаке плодовитости.");
      ++f.score;
      break;
    case 1:
      f.add("Луна в Овне, знаке бесплодности.");
      --f.score;
      break;
    case 5:
      f.add("Луна во Льве, знаке бесплодности.");
      --f.score;
      break;
    case 6:
      f.add("Луна в Деве, знаке бесплодности.");
      --f.score;
      break;
    case 11:
      f.add("Луна в Водолее, знаке бесплодности.");
      --f.score;
      break;
    default: break;
  }
}

// The transiting Moon within 3° of a conjunction with the natal Moon, Sun, Venus or Jupiter,
// or of a trine or sextile to the natal Moon: a point each.
void addMoonContacts(Fertility& f, const ConceptionNatal& nat, double moon) {
  const struct {
    double at;
    const char* text;
  } contacts[] = {
      {nat.moon, "Транзитная Луна в соединении с натальной Луной."},
      {nat.sun, "Транзитная Луна в соединении с натальным Солнцем."},
      {nat.venus, "Транзитная Луна в соединении с натальной Венерой."},
      {nat.jupiter, "Транзитная Луна в соединении с натальным Юпитером."},
      {nat.moon - 120, "Транзитная Луна в трине к натальной Луне."},
      {nat.moon + 120, "Транзитная Луна в трине к натальной Луне."},
      {nat.moon - 60, "Транзитная Луна в секстиле к натальной Луне."},
      {nat.moon + 60, "Транзитная Луна в секстиле к натальной Луне."},
  };
  for (const auto& k : contacts)
    if (AngularDistance(moon - k.at) < 3) {
      f.add(k.text);
      ++f.score;
    }
}

// The Moon void of course within the quarter (the day's void line `v`, "hh:mm" at columns
// 13 and 21): two points off for each sentence.
void addVoidMoon(Fertility& f, int q, const std::string& v) {
  if (v.size() < 25) return;
  const int start = hhmmAt(v, 13), finish = hhmmAt(v, 21);
  const int lo = 600 * q, hi = 600 * q + 600;
  std::string w = v;
  if (w[12] == '0') w[12] = '~';
  if (w[20] == '0') w[20] = '~';
  const bool startIn = lo <= start && start <= hi, finishIn = lo <= finish && finish <= hi;
  auto addVoid = [&](const std::string& text) {
    f.text += text + kBreaks;
    f.score -= 2;
  };
  if (startIn && finishIn) addVoid(Ru("Луна без курса с ") + w.substr(12, 6) + Ru("до") + w.substr(19, 6) + ".");
  if (startIn && !finishIn) addVoid(Ru("Луна без курса с ") + w.substr(12, 5) + ".");
  if (!startIn && finishIn) addVoid(Ru("Луна без курса до ") + w.substr(20, 5) + ".");
  if (lo >= start && hi < finish) addVoid(Ru("Луна без курса."));
}

// The explanation as shown: a sentence of its own when nothing counts, else without the
// marks of a leading zero of the void Moon's hours.
void finishExplanation(std::string& e) {
  if (e.empty()) {
    e = Ru("Какие-либо значимые астрологические факторы отсутствуют.  ");
  } else {
    for (int i = 0; i < 2; ++i) {
      const std::size_t at = e.find('~');
      if (at != std::string::npos) e.erase(at, 1);
    }
  }
}

// The risk factors of the quarter: a "! " mark and a sentence each.
struct Risks {
  std::string marks, text;
  void add(const char* line) {
    marks += "! ";
    text += Ru(line) + kBreaks;
  }
};

// The Sun opposite a slow planet, the Moon opposite or square Mars or a planet from Saturn
// on, and the eclipse of a lunation at hand (by its moment).
Risks risksOf(double tm, double sun, double moon) {
  Risks r;
  const double mars = EphemerisLongitude(body::Mars, tm);
  const double slow[] = {EphemerisLongitude(body::Jupiter, tm), EphemerisLongitude(body::Saturn, tm),
                         EphemerisLongitude(body::Uranus, tm), EphemerisLongitude(body::Neptune, tm),
                         EphemerisLongitude(body::Pluto, tm)};
  const char* sunOpp[] = {"Солнце в оппозиции к Юпитеру.", "Солнце в оппозиции к Сатурну.",
                          "Солнце в оппозиции к Урану.", "Солнце в оппозиции к Нептуну.",
                          "Солнце в оппозиции к Плутону."};
  for (int i = 0; i < 5; ++i)
    if (AngularDistance(sun - slow[i]) > 177) r.add(sunOpp[i]);
  const double hard[] = {mars, slow[1], slow[2], slow[3], slow[4]};
  const char* moonOpp[] = {"Луна в оппозиции к Марсу.", "Луна в оппозиции к Сатурну.",
                           "Луна в оппозиции к Урану.", "Луна в оппозиции к Нептуну.",
                           "Луна в оппозиции к Плутону."};
  const char* moonSq[] = {"Луна в квадрате к Марсу.", "Луна в квадрате к Сатурну.",
                          "Луна в квадрате к Урану.", "Луна в квадрате к Нептуну.",
                          "Луна в квадрате к Плутону."};
  for (int i = 0; i < 5; ++i)
    if (AngularDistance(moon - hard[i]) > 177) r.add(moonOpp[i]);
  for (int i = 0; i < 5; ++i)
    if (AngularDistance(hard[i] - moon - 90) < 3) r.add(moonSq[i]);
  for (int i = 0; i < 5; ++i)
    if (AngularDistance(hard[i] - moon + 90) < 3) r.add(moonSq[i]);
  const EclipseKind eclipse = EclipseNear(tm);
  if (AngularDistance(sun - moon) > 173 && eclipse == LunarEclipse) r.add("Лунное затмение.");
  if (AngularDistance(sun - moon) < 7 && eclipse == SolarEclipse) r.add("Солнечное затмение.");
  return r;
}

// The probability cell: the grade of the score, its explanation shown on a click.
std::string probabilityCell(const std::string& e, int n) {
  if (n == 0) return messageLink(e, Ru("<font color=#aaaaaa>средняя</font>"));
  if (n < 0) return messageLink(e, Ru("<font color=#aaaaaa>ниже среднего</font>"));
  if (n <= 50) return messageLink(e, Ru("<font color=#000000>выше среднего</font>"));
  const std::string g = "<font color=#888888>" +
                        std::string(e.find(Ru("фазы Луны - ")) != std::string::npos ? "=" : " ") + "</font>";
  return g + " " +
         messageLink(e, Ru(n <= 90 ? "<font color=#000000>ВЫСОКАЯ</font>" : "<font color=#000000>ОЧЕНЬ ВЫСОКАЯ</font>")) +
         " " + g;
}

// The child's sex by the Moon's sign; when the Moon changes sign within the quarter, both
// with the time of the ingress between them.
std::string sexCell(int q, const std::string& v, double moon, int s) {
  const int endHour = v.size() >= 25 ? std::atoi(v.substr(20, 2).c_str()) : 25;
  if (endHour < 6 * q || endHour > 6 * q + 5) return SexOfSign(s);
  const double x = moon - 30.0 * TruncToInt(moon / 30);
  const int from = x >= 15 ? s : s - 1;
  return SexOfSign(from) + " &nbsp; " +
         messageLink(Ru("Луна входит в знак ") + ConceptionSignGenitive(from + 1) + "  ",
                     "<font color=#000000>" + v.substr(20, 5) + "</font>") +
         " &nbsp; " + SexOfSign(from + 1);
}

std::string riskCell(const Risks& r) {
  if (r.marks == "! ") return "&nbsp; ! &nbsp;";
  if (!r.marks.empty()) return messageLink(r.text, "<font color=red face=arial>" + r.marks + "</font>");
  return "<font color=#aaaaaa>-</font>";
}

// The three cells of quarter q (0..3) of day d: the Sun and the Moon at the quarter's middle,
// the phase return searched between its start and end.
Quarter quarterCells(const ConceptionCalendarInput& in, int d, int q, const std::string& v) {
  const RegionCorrection region = in.region ? in.region : RegionCorrection([](int, int, int, int, int) { return 0; });
  const int month = in.month, year = in.year;
  const double tm = JulianCenturiesET(d, month, year, 6 * q + 3, region(d, month, year, 6 * q + 3, 0), 0);
  QuarterSpan span;
  const int cs = FirstShownCorrection(region, d, month, year, 6 * q, 0);
  span.ts = JulianCenturiesET(d, month, year, 6 * q, cs, 0);
  span.te = span.ts + (360 + FirstShownCorrection(region, d, month, year, 6 * q + 6, 0) - cs) / 36525.0 / 1440.0;
  // Minutes of universal time after the day's 0:00 taken as universal, less the clock's correction there.
  const double dayStart = JulianCenturiesET(d, month, year, 0, 0, 0);
  span.clockMinute = [&](double T) {
    const double minutes = (T - dayStart) * 36525.0 * 1440.0;
    const int guess = TruncToInt(minutes - cs);
    return TruncToInt(minutes - region(d, month, year, 0, guess));
  };
  const double sun = EphemerisLongitude(body::Sun, tm), moon = EphemerisLongitude(body::Moon, tm);
  Fertility f;
  addPhaseReturn(f, in.natal, sun, moon, span);
  const int s = TruncToInt(moon / 30) + 1;
  addMoonSign(f, s);
  addMoonContacts(f, in.natal, moon);
  addVoidMoon(f, q, v);
  finishExplanation(f.text);
  Quarter out;
  out.probability = probabilityCell(f.text, f.score);
  out.sex = sexCell(q, v, moon, s);
  out.risk = riskCell(risksOf(tm, sun, moon));
  return out;
}

}  // namespace

ConceptionNatal ConceptionNatalAt(double T) {
  return {EphemerisLongitude(body::Sun, T), EphemerisLongitude(body::Moon, T),
          EphemerisLongitude(body::Venus, T), EphemerisLongitude(body::Jupiter, T)};
}

std::string SexOfSign(int sign) {
  return sign % 2 != 0 ? Ru("<font color=#0000ff>мальчик</font>") : Ru("<font color=red>девочка</font>");
}

std::string ConceptionSignGenitive(int sign) {
  if (sign < 0 || sign > 14) return std::string();
  return Ru(kSigns[(sign + kSignCount - 1) % kSignCount].genitive);  // 0 Pisces, 13 and 14 again Aries, Taurus
}

std::string ConceptionCalendarFileName(const std::string& chartName, int month, int year) {
  std::string name = trimmed(chartName);
  if (name.empty()) name = Ru("Без имени");
  return SafePathComponent(name) + " -- " + TwoDigitText(std::abs(month)) + "." +
         std::to_string(year) + ".htm";
}

std::string ConceptionCalendarHtml(const ConceptionCalendarInput& in) {
  std::string rows;
  const int days = DaysInMonth(in.month, in.year);
  for (int d = 1; d <= days; ++d) {
    VoidDayContext cx;
    cx.region = in.region ? in.region : RegionCorrection([](int, int, int, int, int) { return 0; });
    cx.moon = [](double T) { return EphemerisLongitude(body::Moon, T); };
    cx.voidMoon = ScanVoidMoonAt;
    cx.planet = EphemerisLongitude;
    const std::string voidText = VoidOfCourseDayText(d, in.month, in.year, cx);
    std::string probability, sex, risk;
    for (int q = 0; q < 4; ++q) {
      ConceptionCalendarInput quarterInput = in;
      quarterInput.region = cx.region;
      const Quarter cell = quarterCells(quarterInput, d, q, voidText);
      const char* br = q < 3 ? "<br>" : "";
      probability += cell.probability + br;
      sex += cell.sex + br;
      risk += cell.risk + br;
    }
    std::string weekday;
    WeekdayShortName(WeekdayOfDate(d, in.month, in.year), weekday);
    rows += "<tr align=center height=64><td align=center width=30>" + std::to_string(d) +
            "</td><td align=center width=30>" + weekday +
            "</td><td>00:00 - 06:00<br>06:00 - 12:00<br>12:00 - 18:00<br>18:00 - 24:00<br></td><td>" +
            probability + "</td><td>" + sex + "</td><td><b>" + risk + "</b></td></tr>";
  }
  std::string monthName;
  MonthName(in.month, monthName);
  std::string body =
      "<div align=center style=\"font-family:verdana;font-size:13px\">" + HtmlEscaped(trimmed(in.chartName)) +
      "</div><center><div style=\"height:4px\"></div><table width=636 border=0><tr><td>"
      "<table cellspacing=0 cellpadding=0 border=1 style=\"border:1px outset white;font-family:verdana;font-size:11px\">"
      "<tr><td colspan=6 bgcolor=#f4f4f4><table width=100%><tr><td width=40></td><td width=500 align=center>" +
      Ru("Календарь зачатия на ") + monthName + " " + std::to_string(in.year) + Ru(" г.") +
      "</td><td><a href=\"JavaScript:open_win2('../calz.htm')\">" + Ru("Справка") +
      "</a></td></tr></table></td></tr><tr align=center bgcolor=#fffff4 height=30><td colspan=2>" + Ru("День") +
      "</td><td width=112>" + Ru("Время (") + (in.localTime ? Ru("местное") : std::string("GMT")) +
      ")</td><td width=156>" + Ru("Вероятность зачатия") + "</td><td width=200>" +
      Ru("Прогнозируемый пол ребенка") + "</td><td width=102>" + Ru("Фактор риска") + "</td></tr>" + rows +
      "</table></td></tr></table></center><center><div style=\"height:8px\"></div><table width=624><tr>"
      "<td style=\"color:#555555;font-family:verdana;font-size:11px\">" +
      Ru("&nbsp; •&nbsp; Некоторые строки в таблице содержат интерпретацию. В этом случае они работают как ссылки.");
  if (in.localTime)
    body += "<div style=\"height:8px\"></div>" + Ru("&nbsp; •&nbsp; Параметры местного времени: ") +
            HtmlEscaped(in.regionName);
  body += "</td></tr></table><BR><BR><br></center></form></body></HTML>";
  return head() + "\r\n" + body;
}

}  // namespace vm
