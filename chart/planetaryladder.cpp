/*
 * Turns seven planet longitudes into an HTML page with a picture ladder and a table of arcs.
 * LadderInputOfChart gathers the chart's values, PlanetaryLadderPage makes the text, calling block
 * once or twice, and WritePlanetaryLadder saves it. The planet arrays and kImages share one order,
 * Sun to Saturn. Sorting loses that order, so each picture is found again by comparing values.
 */
#include "chart/planetaryladder.h"

#include "chart/chartaccessors.h"
#include "chart/chartstore.h"
#include "core/cp1251.h"
#include "core/htmltext.h"
#include "core/placetext.h"
#include "core/programfolder.h"
#include "core/rounding.h"
#include "core/textfile.h"
#include "core/timebase.h"
#include "core/words.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace vm {
namespace {

constexpr const char* kImages[7] = {"sun", "lun", "mer", "ven", "mar", "jup", "sat"};

std::string picture(const std::string& name) { return "<img src=\"image/" + name + ".gif\">"; }

// Makes one ladder and its zones as a cell of an outer table row. The first call opens that row,
// the second adds a spacer cell before its own; PlanetaryLadderPage closes the row after the last
// block.
std::string block(const std::array<double, 7>& values, bool first) {
  const std::array<double, 9> e = LadderValues(values);
  // Value 8 is the closing 360, not a planet, so it skips the lookup, which a longitude of exactly
  // 360 would match.
  auto img = [&](int n) { return picture(n == 8 ? "00" : LadderImageName(values, e[n])); };
  std::string s = first ? "<br><br><br><table><tr><td align=center><font face=\"courier new\" "
                          "style=\"font-size:13px\">" +
                              Ru("космограмма") + "<div "
                        : "<td width=166>&nbsp;</td><td align=center><font face=\"courier new\" "
                          "style=\"font-size:13px\">" +
                              Ru("гороскоп") + "<div ";
  s += "style=\"FONT-SIZE:1pt;HEIGHT:6px\"></div>";
  // The ladder: four rows of planet pictures on the ladder background.
  s += "<table height=150 cellspacing=0 cellpadding=0 background=\"image/lestnica.gif\">";
  // The sorted planets climb the left side and descend the right: 1, 2, 3 upward, 4 on top, then
  // 5, 6, 7 downward.
  s += "<tr><td width=110></td><td width=20>" + img(4) + "</td></tr>";
  s += "<tr><td width=80>" + img(3) + "</td><td width=68 align=right>" + img(5) + "</td></tr>";
  s += "<tr><td width=48>" + img(2) + "</td><td width=136 align=right>" + img(6) + "</td></tr>";
  s += "<tr><td width=16>" + img(1) + "</td><td width=198 align=right>" + img(7) + "</td></tr>";
  s += "</table>";
  // The zones.
  s += "<table border=1 cellspacing=0 cellpadding=2><tr bgcolor=#ffffdd><td>" + Ru("Зона") + "</td><td>" +
       Ru("Пл.") + "</td><td>" + Ru("Протяженность") + "</td></tr>";
  // Zone n runs from value n-1 to value n and shows the planet at its end; the eight arcs add up
  // to 360.
  for (int n = 1; n <= 8; ++n) {
    s += n == 8 ? "<tr bgcolor=#eeeeee>" : "<tr>";
    s += "<td align=center>" + std::to_string(n) + "</td><td>" + img(n) + "</td><td>" +
         LadderArcText(e[n] - e[n - 1]) + "</td></tr>";
  }
  s += "</table></td>";
  return s;
}

}  // namespace

std::array<double, 9> LadderValues(const std::array<double, 7>& values) {
  std::array<double, 9> e{};
  e[0] = 0;
  for (int i = 0; i < 7; ++i) e[i + 1] = values[i];
  e[8] = 360;
  std::sort(e.begin(), e.end());
  return e;
}

std::string LadderImageName(const std::array<double, 7>& values, double value) {
  std::string name = "00";
  // Exact comparison works because LadderValues only reorders copies of the same doubles. Two
  // planets at one longitude both get the later planet's picture, with a zone of zero between
  // them.
  for (int i = 0; i < 7; ++i)
    if (values[i] == value) name = kImages[i];
  return name;
}

std::string LadderArcText(double arc) {
  // For 5.1175: 5 degrees, then 0.1175 * 60 = 7.05 gives 7 minutes, and the remaining 0.05 minute
  // gives 3 seconds.
  const int degrees = TruncToInt(arc);
  const int minutes = TruncToInt((arc - degrees) * 60);
  int seconds = RoundHalfEven(((arc - degrees) - minutes / 60.0) * 3600);
  // Rounding can give 60, as with 59.7 seconds; it is held at 59 and not carried into the minutes.
  if (seconds > 59) seconds = 59;
  const std::string d = std::to_string(degrees);
  std::string pad;
  for (size_t i = d.size(); i < 3; ++i) pad += "&nbsp;";
  return pad + d + "&deg;" + TwoDigitText(minutes) + "'" + TwoDigitText(seconds) + "\"";
}

std::string PlanetaryLadderPage(const LadderInput& in) {
  const ChartData& c = in.chart;
  std::string s = "<html><head><title>" + Ru("Планетарная лестница") +
                  "</title><META content=\"text/html; charset=windows-1251\" http-equiv=Content-Type>"
                  "</head><body><center><font face=times style=\"font-size:15px\"><b>" +
                  HtmlEscaped(c.name);
  s += "</b></font><font face=\"courier new\" style=\"font-size:13px\"><div style=\"FONT-SIZE:1pt;"
       "FONT-FAMILY:Arial;HEIGHT:8px\"></div>";
  s += std::to_string(c.moment.day) + "." + TwoDigitText(c.moment.month) + "." + std::to_string(c.moment.year) + "&nbsp; " +
       std::to_string(c.moment.hour) + ":" + TwoDigitText(c.moment.minute) + ":" + TwoDigitText(c.moment.second) +
       " GMT<div style=\"FONT-SIZE:1pt;FONT-FAMILY:Arial;HEIGHT:2px\"></div>";
  s += PlaceText(c.coordinates, " - ", DegreeWidth::Plain) + " &nbsp;" + HtmlEscaped(c.place);
  s += block(in.planets, true);
  if (in.hasHouses) {
    std::array<double, 7> fromAscendant{};
    // Wrapped so that the count starts at the Ascendant: a planet at 10° with the Ascendant at
    // 350° gives 20°, not -340°.
    for (int i = 0; i < 7; ++i) fromAscendant[i] = Norm360(in.planets[i] - in.ascendant);
    s += block(fromAscendant, false);
  }
  s += "</tr></table></body></html>";
  return s;
}

LadderInput LadderInputOfChart(const ChartContext& ctx) {
  static constexpr BodyIndex kPlanets[7] = {body::Sun, body::Moon, body::Mercury, body::Venus,
                                            body::Mars, body::Jupiter, body::Saturn};
  LadderInput in;
  in.chart = ctx.chart;
  for (int i = 0; i < 7; ++i) in.planets[i] = ChartBodyLongitude(ctx.store, kPlanets[i]);
  in.ascendant = ChartAscendant(ctx.store);
  in.hasHouses = HasHouses(ctx.store.houseSystemInUse);
  return in;
}

bool WritePlanetaryLadder(const LadderInput& in) {
  return WriteFileAtomic(ProgramFolder::path("planets.htm"), PlanetaryLadderPage(in));
}

}  // namespace vm
