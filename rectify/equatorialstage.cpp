/*
 * Finds the ARMC shifts that fit one event and writes them as table entries and section lines. The
 * recipe text of the event number is parsed step by step: a step names a cusp, three houses and
 * bodies, EquatorialDirectionArcs gives three arcs for each body and angle, and those inside the
 * window are recorded by signification. Confirmations run after the arcs and append to the same
 * output. Recipes are parsed at run time, so their tokens must keep the exact order and
 * separators. The chart is expected from MakeEquatorialStageChart, which prepares the latitudes
 * that the cusp formulas read.
 */
#include "rectify/equatorialstage.h"

#include "core/aspects.h"
#include "core/chartsex.h"
#include "core/bodies.h"
#include "core/cp1251.h"
#include "core/houses.h"
#include "core/timebase.h"
#include "core/words.h"
#include "forecast/longterm/housesignificance.h"
#include "rectify/arctables.h"
#include "rectify/eventlines.h"
#include "rectify/recipeaspects.h"

#include <cmath>
#include <map>
#include <span>
#include <sstream>

namespace vm {

namespace {

// Stands for "no arc" and needs no test of its own: the window check in writeArcs drops it as long
// as U / 4 + 6 stays below 1000.
constexpr double kNoArcValue = 1000.0;

// ---- Recipes as data -------------------------------------------------------------------
//
// Arc steps: "<mode>[+4] <cusp> <c>,<d>,<e> <arcs>". The houses c may be "F" (1 for a
// woman's chart, 7 otherwise). Arcs: "each:c-SN,s-N" runs, for every body 1..12 in order,
// its conjunction unless it is the South Node, then its soft group unless it is a node
// ("-N" nodes, "-SN" the South Node, "-NU" the nodes and Uranus); "Mo:cs Ve:cs" runs the
// Moon's conjunction and soft group, then Venus's.
// Confirmations: "Su>Ve c" progressed (or transiting) Sun to natal Venus, conjunction;
// "s" the soft, "h" the hard group; "Sa>Sa..Pl c" the conjunctions of Saturn with natal
// Saturn, Uranus, Neptune and Pluto.

struct EquatorialRecipeText {
  std::vector<const char*> steps;
  const char* progressions;
  const char* transits;
};

const char* const kProgressions1 =
    "Su>Ve c,Su>Mo c,Su>Mo s,Su>Ve s,Ve>Su c,Ve>Mo c,Ve>NN c,Ve>Ve c,Ve>Ju c,Ve>Su s,Ve>Mo s,"
    "Ve>Ve s,Ve>Ju s,Ve>Ma s";
// The same list as kTransits6 without its last five entries, the hard aspects of Jupiter to Pluto
// to themselves. Recipe 9 uses this one, recipes 6 and 7 the longer, so a change to the common
// part belongs in both.
const char* const kTransits6Head =
    "NN>NN c,NN>SN c,NN>Sa c,NN>Pl c,SN>Su c,SN>Sa c,SN>Pl c,Ju>Sa c,Ju>Ur c,Ju>Ne c,Ju>Pl c,"
    "Sa>Sa..Pl c,Sa>Su c,Sa>Mo c,Sa>NN c,Sa>SN c,Sa>Me c,Sa>Ma c,Sa>Ju c,Ur>SN c,Ur>Ju c,"
    "Ur>Sa c,Ur>Ne c,Ur>Pl c,Ne>SN c,Ne>Ju c,Ne>Sa c,Ne>Pl c,Pl>SN c,Pl>Ju c,Pl>Sa c,Pl>Ne c,"
    "Pl>Su c";
const char* const kTransits6 =
    "NN>NN c,NN>SN c,NN>Sa c,NN>Pl c,SN>Su c,SN>Sa c,SN>Pl c,Ju>Sa c,Ju>Ur c,Ju>Ne c,Ju>Pl c,"
    "Sa>Sa..Pl c,Sa>Su c,Sa>Mo c,Sa>NN c,Sa>SN c,Sa>Me c,Sa>Ma c,Sa>Ju c,Ur>SN c,Ur>Ju c,"
    "Ur>Sa c,Ur>Ne c,Ur>Pl c,Ne>SN c,Ne>Ju c,Ne>Sa c,Ne>Pl c,Pl>SN c,Pl>Ju c,Pl>Sa c,Pl>Ne c,"
    "Pl>Su c,Ju>Ju h,Sa>Sa h,Ur>Ur h,Ne>Ne h,Pl>Pl h";

// Built once, on the first call. The order of steps and of comma-separated entries is the order of
// the output lines, and an empty progression or transit text means that the event has none.
const std::map<int, EquatorialRecipeText>& recipeTexts() {
  static const std::map<int, EquatorialRecipeText> r = {
      {1, {{"1+4 7 7,5,1 each:c-SN,s-N", "1 1 7,7,7 Mo:cs Ve:cs", "1 10 7,7,7 Mo:cs Ve:cs", "1 4 7,7,7 Mo:cs Ve:cs", "2 5 7,7,7 each:c,s-N"}, kProgressions1, ""}},
      {2, {{"1+4 7 7,5,1 SN:c Ma:c Sa:c Ur:c Ne:c Pl:c", "1+4 7 7,5,1 each:h-N", "1 1 7,7,7 Mo:h Ve:h", "1 10 7,7,7 Mo:h Ve:h", "1 4 7,7,7 Mo:h Ve:h", "1 1 7,7,7 Ur:ch", "2 1 7,7,7 SN:c Ma:c Sa:c Ne:c Pl:c", "2 1 7,7,7 each:h-NU", "2 5 7,7,7 SN:c Ma:c Sa:c Ur:c Ne:c Pl:c", "2 5 7,7,7 each:h-N"},
           "Su>Mo h,Su>Ve h,Ve>SN c,Ve>Ma c,Ve>Sa c,Ve>Ur c,Ve>Ne c,Ve>Pl c,Ve>SN h,Ve>Ma h,"
           "Ve>Sa h,Ve>Ur h,Ve>Ne h,Ve>Pl h",
           "Ur>Su c,Ur>Ma c,SN>Mo c,SN>Ve c,Sa>Mo c,Sa>Ve c,Ur>Mo c,Ur>Ve c,Ne>Mo c,Ne>Ve c,"
           "Ne>Ur c,Ne>Pl c,Ne>Sa c,Pl>Ne c,Pl>Mo c,Pl>Ve c,Ur>Ne c,Ur>Pl c,Ur>Sa c,Pl>Ur c,"
           "Pl>Sa c,Ur>Ur h,Ne>Ne h"}},
      {3, {{"1 5 5,5,1 each:c-SN,s-N", "1 1 5,5,1 Mo:cs Ve:cs", "2 10 0,0,0 Mo:cs Ve:cs"}, kProgressions1, ""}},
      {4, {{"1 9 1,9,10 each:c-SN,s-N", "1 1 1,9,10 Me:cs Ju:cs", "1 10 1,9,10 Me:cs Ju:cs"},
           "Su>Me c,Su>Ju c,Su>Me s,Su>Ju s,Mo>Me c,Mo>Ju c,Me>Su c,Me>Me c,Me>NN c,Me>Ju c,"
           "Me>Su s,Me>Me s,Me>NN s,Me>Ju s",
           "Ju>Su c,Ju>Mo c,Ju>NN c,Ju>Me c,Ju>Ma c,Ju>Ju c,Ju>Ju s"}},
      {5, {{"1 9 1,9,9 each:c-SN,s-N"},
           "Su>Ju c,Su>Ju s,Mo>Me c,Mo>Ju c,Me>Ju c,Me>Ju s,Su>Ne c,Su>Ne s,Mo>Me c,Mo>Ne c,"
           "Me>Ne c,Me>Ne s",
           "Ju>Ne c"}},
      {6, {{"1 6 1,6,12 each:c,h-N", "1 1 1,6,12 SN:c Ma:ch Sa:ch Ur:ch Ne:ch Pl:ch", "2 10 0,6,12 SN:c Ma:ch Sa:ch Ur:ch Ne:ch Pl:ch"},
           "Su>Ma c,Su>Sa c,Su>Pl c,Su>Ma h,Su>Sa h,Su>Ur h,Su>Pl h,Mo>Sa c,Mo>Pl c,Mo>Ma c,"
           "Ma>Ma h,Ma>Sa c,Ma>Pl c,Ma>Sa h,Ma>Pl h",
           kTransits6}},
      {7, {{"1 8 1,6,8 each:c,h-N", "1 1 8,6,1 SN:c Ma:ch Sa:ch Ur:ch Pl:ch", "2 10 0,6,1 SN:c Ma:ch Sa:ch Ur:ch Pl:ch"},
           "Su>SN c,Su>Sa c,Su>Pl c,Su>Ju h,Su>Sa h,Su>Ur h,Su>Pl h,Mo>Sa c,Mo>Pl c,Me>Sa c,"
           "Me>Pl c,Me>Sa h,Me>Pl h,Ma>Sa c,Ma>Pl c,Ma>Sa h,Ma>Pl h",
           kTransits6}},
      {8, {{"1 7 7,1,1 each:c,h-N,s-N", "2 10 7,1,1 each:c,h-N,s-N"}, "Su>Ju h,Su>Pl h,Mo>Ju h,Mo>Pl h,Me>Ju h,Me>Pl h,Ma>Ju h,Ma>Pl h",
           "Ju>Sa c,Ju>Ur c,Ju>Ne c,Ju>Pl c,Ju>SN c,Sa>Sa c,Sa>Ur c,Sa>Ne c,Sa>Pl c,Sa>SN c,"
           "Ur>Sa c,Ur>Ur c,Ur>Ne c,Ur>Pl c,Ur>SN c,Ne>Sa c,Ne>Ur c,Ne>Ne c,Ne>Pl c,Ne>SN c,"
           "Pl>Sa c,Pl>Ur c,Pl>Ne c,Pl>Pl c,Pl>SN c,NN>Sa c,NN>Ur c,NN>Ne c,NN>Pl c,NN>SN c,"
           "SN>Sa c,SN>Ur c,SN>Ne c,SN>Pl c,SN>SN c,Ju>Ju h,Ur>Ur h,Ne>Ne h,Pl>Pl h"}},
      {9, {{"1 12 1,12,8 each:c,h-N", "1 10 12,8,1 SN:c Sa:ch Ne:ch Pl:ch", "1 1 12,8,1 SN:c Sa:ch Ne:ch Pl:ch"},
           "Su>SN c,Su>Sa c,Su>Pl c,Su>Ju h,Su>Sa h,Su>Ur h,Su>Pl h,Mo>Ju c,Mo>Sa c,Mo>Pl c,"
           "Me>Ju c,Me>Sa c,Me>Pl c,Me>Ju h,Me>Sa h,Me>Pl h,Ma>Sa c,Ma>Pl c,Ma>Sa h,Ma>Pl h",
           kTransits6Head}},
      {10, {{"1 4 4,4,8 Ma:ch Sa:ch Pl:ch", "1 8 4,4,10 each:c,h-N", "2 4 4,4,8 SN:c"}, "", ""}},
      {11, {{"1 4 4,10,8 Ma:ch Sa:ch Pl:ch", "2 10 4,10,8 Ma:ch Sa:ch Pl:ch", "1 8 4,4,10 each:c,h-N", "1 4 4,10,8 SN:c"}, "", ""}},
      {12, {{"1 4 4,4,8 Ma:ch Sa:ch Pl:ch", "1 8 1,1,7 each:c,h-N", "2 4 4,4,8 SN:c"}, "", ""}},
      {13, {{"1 4 4,10,8 Ma:ch Sa:ch Pl:ch", "2 10 4,10,8 Ma:ch Sa:ch Pl:ch", "1 8 1,1,7 each:c,h-N", "1 4 4,10,8 SN:c"}, "", ""}},
      {14, {{"1 5 5,5,8 Ma:ch Sa:ch Pl:ch SN:c", "1 8 5,5,5 each:c,h-N"}, "", ""}},
      {15, {{"1 3 3,3,8 Ma:ch Sa:ch Pl:ch SN:c", "1 8 3,3,3 each:c,h-N"}, "", ""}},
      {16, {{"1 3 3,3,8 Ma:ch Sa:ch Pl:ch SN:c", "1 8 4,4,10 each:c,h-N"}, "", ""}},
      {17, {{"1 3 3,3,8 Ma:ch Sa:ch Pl:ch SN:c", "1 8 11,12,6 each:c,h-N"}, "", ""}},
      {18, {{"1 3 3,5,8 Ma:ch Sa:ch Pl:ch SN:c", "1 4 5,3,8 SN:c", "1 8 7,7,7 each:c,h-N"}, "", ""}},
      {19, {{"1 5 7,5,8 Ma:ch Sa:ch Pl:ch SN:c", "1 7 7,5,8 SN:c Ma:ch Sa:ch Pl:ch", "1 8 5,5,7 each:c,h-N"}, "", ""}},
      {20, {{"1 5 F,5,8 SN:c Ma:c Sa:c Ur:c Ne:c Pl:c", "1 5 F,5,8 each:h-N", "1 8 5,5,5 each:c-N,h-N", "2 1 5,5,5 SN:c Ma:c Sa:c Ur:c Ne:c Pl:c", "2 1 5,5,5 each:h-N", "2 6 5,5,5 each:c-N,h-N", "2 10 5,5,5 SN:c Ma:c Sa:c Ur:c Ne:c Pl:c", "2 10 5,5,5 each:h-N"},
            "Su>Mo h,Su>Ve h,Mo>SN c,Mo>Ma c,Mo>Ur c,Mo>Ne c,Mo>Pl c,Mo>Sa c,Ve>Su h,Ve>Mo h,"
            "Ve>Me h,Ve>Ve h,Ve>Ma h,Ve>Ju h,Ve>Sa h,Ve>Ur h,Ve>Ne h,Ve>Pl h,Ve>SN c,Ve>Ma c,"
            "Ve>Sa c,Ve>Ur c,Ve>Ne c,Ve>Pl c,Ma>Mo c,Ma>Ve c,Ma>Mo h,Ma>Ve h",
            "SN>Mo c,SN>Ve c,Sa>Mo c,Sa>Ve c,Ur>Mo c,Ur>Ve c,Ne>Mo c,Ne>Ve c,Pl>Mo c,Pl>Ve c"}},
  };
  return r;
}

// The body of an abbreviation of the recipe texts, NoBody for none.
BodyIndex bodyOfAbbreviation(const std::string& a) {
  using namespace body;
  static const std::map<std::string, BodyIndex> m = {{"Su", Sun}, {"Mo", Moon}, {"NN", NorthNode}, {"SN", SouthNode}, {"Me", Mercury}, {"Ve", Venus}, {"Ma", Mars}, {"Ju", Jupiter}, {"Sa", Saturn}, {"Ur", Uranus}, {"Ne", Neptune}, {"Pl", Pluto}};
  const auto it = m.find(a);
  return it == m.end() ? NoBody : it->second;
}

// Empty pieces are dropped, so an empty text gives no entries and a doubled separator does no
// harm.
std::vector<std::string> split(const std::string& text, char by) {
  std::vector<std::string> parts;
  std::string part;
  std::istringstream in(text);
  while (std::getline(in, part, by))
    if (!part.empty()) parts.push_back(part);
  return parts;
}

// ---- The computation --------------------------------------------------------------------

constexpr auto kSoft = SignedDegreesOf(kRecipeSoftArcs);
constexpr auto kHard = SignedDegreesOf(kRecipeHardArcs);

std::string cuspLabel(int cusp) {
  static const char* const kLabels[13] = {"", "A\xE5", "II", "III", "IV", " V", "VI",
                                          "VII", "VIII", "IX", " X", "XI", "XII"};
  return cusp >= 1 && cusp <= 12 ? kLabels[cusp] : "";
}

// Cuts to tenths instead of rounding: -3.97 gives whole 3 and tenth 9, so "3.9". The sign comes
// from the caller because a converse line prints the opposite of the value's own sign.
std::string amount(double x, bool positiveSign) {
  const double whole = std::fabs(std::trunc(x));
  const int tenth = static_cast<int>(std::fabs(std::trunc((x - std::trunc(x)) * 10)));
  return std::string(positiveSign ? "(+" : "(-") + std::to_string(static_cast<long long>(whole)) +
         "." + std::to_string(tenth) + "\xB0";
}

// One run over the recipe of one event. The chart and the output are held by reference and must
// outlive the object. mode_ and fourth_ describe the step being run: runStep sets them and record
// reads them, so record has no meaning outside a step.
class EquatorialEventRun {
 public:
  EquatorialEventRun(const EquatorialStageChart& chart, int event, int month, int year, int U,
                     EquatorialEventOutput& out)
      : c_(chart), event_(event), month_(month), year_(year), U_(U), out_(out), ob_(chart.T) {}

  void runRecipe() {
    // An event number without a recipe leaves the output as it was, with no arcs and no
    // confirmations.
    const auto it = recipeTexts().find(event_);
    if (it == recipeTexts().end()) return;
    for (const char* step : it->second.steps) runStep(step);
    for (const std::string& p : split(it->second.progressions, ',')) runConfirmation(p, true);
    for (const std::string& t : split(it->second.transits, ',')) runConfirmation(t, false);
  }

 private:
  // "1+4 7 7,5,1 each:c-SN,s-N" gives mode 1, fourth_ true, cusp 7, houses 7, 5 and 1, and two
  // groups for each body. A second character in the first token is enough to set fourth_.
  void runStep(const std::string& text) {
    const auto parts = split(text, ' ');
    mode_ = parts[0][0] - '0';
    fourth_ = parts[0].size() > 1;
    const int cusp = std::stoi(parts[1]);
    const auto houses = split(parts[2], ',');
    int h[3];
    for (int i = 0; i < 3; ++i)
      h[i] = houses[i] == "F" ? (c_.sex == ChartSex::Female ? 1 : 7) : std::stoi(houses[i]);
    if (parts[3].rfind("each:", 0) == 0) {
      const auto groups = split(parts[3].substr(5), ',');
      for (BodyIndex b : body::Planets())
        for (const std::string& g : groups) {
          // What follows the letter and the minus: "c-SN" leaves "SN", a bare "c" leaves nothing
          // and so excludes no body.
          const std::string rule = g.size() > 1 ? g.substr(2) : "";
          if (rule == "SN" && b == body::SouthNode) continue;
          if ((rule == "N" || rule == "NU") && body::IsNode(b)) continue;
          if (rule == "NU" && b == body::Uranus) continue;
          runGroup(g[0], cusp, b, h);
        }
    } else {
      for (size_t i = 3; i < parts.size(); ++i) {
        const size_t colon = parts[i].find(':');
        const BodyIndex b = bodyOfAbbreviation(parts[i].substr(0, colon));
        if (b == NoBody) continue;
        for (char g : parts[i].substr(colon + 1)) runGroup(g, cusp, b, h);
      }
    }
    fourth_ = false;
  }

  void runGroup(char group, int cusp, BodyIndex planet, const int h[3]) {
    if (group == 'c') writeArcs(planet, 0, cusp, h);
    if (group == 's')
      for (int s : kSoft) writeArcs(planet, s, cusp, h);
    if (group == 'h')
      for (int s : kHard) writeArcs(planet, s, cusp, h);
  }

  void writeArcs(BodyIndex planet, int angle, int cusp, const int h[3]) {
    const EquatorialDirection d = EquatorialDirectionArcs(c_, planet, angle, cusp, month_, year_);
    // Half-width of the window in degrees of ARMC: U minutes of time turn it by U / 4 degrees, and
    // 6 are added. U = 60 gives 21.
    const double W = U_ / 4.0 + 6;
    struct Candidate {
      double x;
      double v;
      std::string line;
    };
    // x is the arc as computed and v the shift of the birth ARMC it asks for. A converse arc moves
    // the ARMC the other way, so Q = 3.9 is recorded as -3.9, and its line, built from Q itself,
    // also shows a minus.
    const Candidate candidates[] = {
        {d.J, d.J, EquatorialDirectLine(cusp, angle, planet, d.J)},
        {d.Q, -d.Q, EquatorialConverseLine(cusp, angle, planet, d.Q)},
        {d.R, -d.R, EquatorialConverseLine(cusp, angle, planet, d.R)}};
    for (const Candidate& k : candidates) {
      // Written as a negation so that a NaN arc is dropped as well.
      if (!(std::fabs(k.x) < W)) continue;
      record(k.line, k.v, planet, angle, cusp, h);
    }
  }

  // Signification is judged on the cusps of the shifted ARMC, not of the birth chart, because the
  // houses move with the correction being tested. All twelve are filled, at the index of their
  // number; index 0 stays 0.
  void record(const std::string& line, double v, BodyIndex planet, int angle, int cusp, const int h[3]) {
    RectificationCusps cusps{};
    const double A = c_.armc + v;
    cusps[1] = AscendantOfArmc(ob_, c_.birthPlace, A);
    cusps[2] = PlacidusCusp2(ob_, c_.birthPlace, A);
    cusps[3] = PlacidusCusp3(ob_, c_.birthPlace, A);
    cusps[4] = ImumCoeliOfArmc(ob_, A);
    cusps[5] = PlacidusCusp5(ob_, c_.birthPlace, A);
    cusps[6] = PlacidusCusp6(ob_, c_.birthPlace, A);
    cusps[7] = DescendantOfArmc(ob_, c_.birthPlace, A);
    cusps[8] = PlacidusCusp8(ob_, c_.birthPlace, A);
    cusps[9] = PlacidusCusp9(ob_, c_.birthPlace, A);
    cusps[10] = MidheavenOfArmc(ob_, A);
    cusps[11] = PlacidusCusp11(ob_, c_.birthPlace, A);
    cusps[12] = PlacidusCusp12(ob_, c_.birthPlace, A);
    auto sig = [&](int house) {
      return RectificationSignifiesHouse(c_.longitudes, house, planet, cusps);
    };
    // One signified house is enough, so a recipe that needs a single house just repeats it, as in
    // "7,7,7". House 4 counts only in a "+4" step, and house 5 is added for cusp 8 of event 17.
    const bool significant = sig(h[0]) || sig(h[1]) || sig(h[2]) || (fourth_ && sig(4)) ||
                             (event_ == 17 && cusp == 8 && sig(5));
    Lines* table = nullptr;
    // Mode 1 keeps every arc: significant ones go to table 1 with "+", the rest to table 2 with
    // "-". Mode 2 keeps only significant arcs, and these go to table 2 with "-"; others leave
    // neither an entry nor a line.
    if (mode_ == 1) {
      table = significant ? &out_.table1 : &out_.table2;
      out_.section.push_back((significant ? "+" : "-") + line);
    } else if (significant) {
      table = &out_.table2;
      out_.section.push_back("-" + line);
    }
    if (!table) return;
    table->push_back(ArcTableReal(v));
    // A conjunction also enters half a degree to either side: v = 3.2 gives 3.2, 2.7 and 3.7.
    // Other angles enter once.
    if (angle == 0) {
      table->push_back(ArcTableReal(v - 0.5));
      table->push_back(ArcTableReal(v + 0.5));
    }
  }

  void runConfirmation(const std::string& text, bool progression) {
    // "Su>Ve c", "Sa>Sa..Pl c", "Ju>Ju s"
    const size_t arrow = text.find('>');
    const size_t blank = text.find(' ');
    const BodyIndex a = bodyOfAbbreviation(text.substr(0, arrow));
    const std::string target = text.substr(arrow + 1, blank - arrow - 1);
    const char group = text[blank + 1];
    std::vector<BodyIndex> natal;
    // Two dots stand for these four bodies whatever names surround them; "Sa>Sa..Pl c" gives the
    // target "Sa..Pl".
    if (target.find("..") != std::string::npos) natal = {body::Saturn, body::Uranus, body::Neptune, body::Pluto};
    else natal = {bodyOfAbbreviation(target)};
    if (a == NoBody) return;
    for (BodyIndex b : natal) {
      if (b == NoBody) continue;
      std::span<const Aspect> aspects = kConfirmationConjunction;
      // Conjunctions and soft aspects use one list for progressions and transits alike. Any other
      // letter is taken as hard, where progressions have a separate list for a body meeting its
      // own natal place.
      if (group == 's') aspects = kConfirmationSoft;
      else if (group != 'c' && progression)
        aspects = a == b ? std::span<const Aspect>(kProgressionHardToItself) : kProgressionHard;
      else if (group != 'c') aspects = kTransitHard;
      // The two functions take the angle in different positions: second for a progression, last
      // for a transit.
      for (Aspect x : aspects) progression ? progressionHit(a, DegreesOf(x), b) : transitHit(a, b, DegreesOf(x));
    }
  }

  // An event is known only to the month, so its middle, the 15th at 0h, stands for it.
  double eventT() const { return JulianCenturiesET(15, month_, year_, 0, 0, 0); }

  void progressionHit(BodyIndex a, int s, BodyIndex b) {
    // A day after birth for each year of life: an event 30 years on is 0.3 centuries, and 0.3 /
    // 365.25 centuries is 30 days.
    const double Tp = c_.T + (eventT() - c_.T) / 365.25;
    // Nodes and the bodies from Jupiter outward give no progression, even if a recipe lists them.
    // The range test relies on Mercury, Venus and Mars having consecutive indices.
    if (!(a == body::Sun || a == body::Moon || (a >= body::Mercury && a <= body::Mars))) return;
    const double P = EphemerisLongitude(a, Tp);
    const double L = c_.longitudes[b];
    // The natal body may lie on either side of the progressed one. With P = 100, s = 90 and L =
    // 10.3, f1 is -0.3 and hits, while f2 is 179.7.
    const double f1 = Norm180(P - s - L), f2 = Norm180(s + P - L);
    const double orb = a == body::Moon ? 3.0 : 0.5;
    if (!(std::fabs(f1) < orb || std::fabs(f2) < orb)) return;
    out_.section.push_back(Ru("Пр:") + PlanetGlyph(a) + " " + AspectGlyphOfAngle(s) + " " + PlanetGlyph(b));
    const int h = static_cast<int>(std::trunc(U_ / 4.0 + 6));
    // A hit favours no particular shift, so it adds every half degree of the window once. With U =
    // 60, h is 21 and the 84 entries run from -20.5 to 21; the lower end itself is left out.
    for (int l = 1; l <= 4 * h; ++l) out_.table2.push_back(ArcTableReal(l / 2.0 - h));
  }

  void transitHit(BodyIndex a, BodyIndex b, int s) {
    const double X = EphemerisLongitude(a, eventT());
    const double L = c_.longitudes[b];
    const double g1 = Norm180(s + X - L), g2 = Norm180(X - s - L);
    double orb;
    // The natal Sun and Moon come first, so they keep the orb of 4 at every angle; the narrow orb
    // for 45 and 135 applies to the other bodies only. A transit adds a section line but no table
    // entries.
    if (b == body::Sun || b == body::Moon) orb = 4.0;
    else if (s == 0) orb = 3.5;
    else if (s == 45 || s == 135) orb = 1.0;
    else orb = 3.0;
    if (!(std::fabs(g1) < orb || std::fabs(g2) < orb)) return;
    out_.section.push_back(Ru("Тр:") + PlanetGlyph(a) + " " + AspectGlyphOfAngle(s) + " " + PlanetGlyph(b));
  }

  const EquatorialStageChart& c_;
  int event_, month_, year_, U_;
  EquatorialEventOutput& out_;
  ChartObliquity ob_;
  int mode_ = 1;
  bool fourth_ = false;
};

}  // namespace

EquatorialStageChart MakeEquatorialStageChart(const BodyValues<double>& longitudes,
                                              const BodyValues<double>& latitudes,
                                              const EarthPlace& birthPlace, double T, double armc,
                                              ChartSex sex) {
  EquatorialStageChart c;
  c.longitudes = longitudes;
  c.latitudes = latitudes;
  for (BodyIndex b : {body::Sun, body::NorthNode, body::SouthNode}) c.latitudes[b] = 0;
  c.birthPlace = EarthPlace{birthPlace.latDeg, birthPlace.latMin};
  // Placidus cusps other than the angles fail beyond the polar circle, so latitude 0 takes the
  // place of the real one. The circle is that of the chart's own date, and the flag records the
  // replacement.
  if (WithinPolarCircle(ChartObliquity(T), birthPlace.latitude())) {
    c.birthPlace = EarthPlace{};
    c.polarLatitudeReplaced = true;
  }
  c.T = T;
  c.armc = armc;
  c.sex = sex;
  return c;
}

std::string EquatorialDateLine(int month, int year) {
  std::string name;
  MonthName(month, name);
  return "~" + name + " " + std::to_string(year);
}

EquatorialDirection EquatorialDirectionArcs(const EquatorialStageChart& c, BodyIndex b, int s, int q,
                                            int M, int Y) {
  const ChartObliquity ob(c.T);
  const double Tb = c.T, A0 = c.armc;
  const double Tev = JulianCenturiesET(15, M, Y, 0, 0, 0);
  // The same day-for-a-year measure as in progressionHit, written as years divided by the days of
  // a Julian century.
  const double k = (Tev - Tb) * 100 / 36525;
  // Cusp 10 lies on the meridian, where the observer's latitude plays no part, so its ascension of
  // an ecliptic point is the plain right ascension.
  auto RA = [&](double x) { return PlacidusCuspAscension(ob, 10, EarthPlace{}, x, 0); };
  auto sun = [](double T) { return EphemerisLongitude(body::Sun, T); };
  const double S0 = c.longitudes[body::Sun];
  // B is the right ascension the Sun gains in k after birth, C what it gained in k before birth.
  // Both come out positive.
  const double B = Norm360(RA(sun(Tb + k)) - RA(S0));
  const double C = Norm360(RA(S0) - RA(sun(Tb - k)));
  double P1 = Norm360(c.longitudes[b] + s), P2 = P1;
  if (b == body::Moon) {
    // The Moon moves fast enough to change while the sky turns through the arc, so it is taken B /
    // 360 of a day later for the direct arc and as much earlier for the converse ones. B = 30 is
    // two hours, about one degree of Moon.
    P1 = Norm360(EphemerisLongitude(body::Moon, Tb + B / 360 / 36525) + s);
    P2 = Norm360(EphemerisLongitude(body::Moon, Tb - B / 360 / 36525) + s);
  }
  const double beta = c.latitudes[b];
  const double O1 = PlacidusCuspAscension(ob, q, c.birthPlace, P1, beta);
  const double O2 = PlacidusCuspAscension(ob, q, c.birthPlace, P2, beta);
  auto reduce = [](double x) { return x > 180 ? x - 360 : x; };
  EquatorialDirection d;
  // Cusp q belongs to the ascension A0 + 30 * (q - 10). With q = 1, A0 = 100, O1 = 200 and B = 8
  // the sum is 200 - 100 + 270 - 8 = 362, so J = 2.
  d.J = reduce(Norm360(O1 - A0 - 30 * (q - 10) - B));
  d.Q = reduce(Norm360(30 * (q - 10) + A0 - O2 - C));
  d.R = reduce(Norm360(30 * (q - 10) + A0 - O2 - B));
  // A negative ascension means there is none, and the arcs just computed from it are replaced. The
  // direct and converse points are tested apart because the Moon's differ.
  if (O1 < 0) d.J = kNoArcValue;
  if (O2 < 0) d.Q = d.R = kNoArcValue;
  return d;
}

std::string EquatorialDirectLine(int cusp, int angle, BodyIndex planet, double J) {
  return cuspLabel(cusp) + " " + AspectGlyphOfAngle(angle) + " " + PlanetGlyph(planet) +
         amount(J, J >= 0);
}

std::string EquatorialConverseLine(int cusp, int angle, BodyIndex planet, double value) {
  // The sign is reversed to show the shift of the ARMC; a value of 0 therefore prints with a minus
  // here and with a plus in a direct line.
  return std::string(1, PlanetGlyph(planet)) + " " + AspectGlyphOfAngle(angle) + " " +
         cuspLabel(cusp) + amount(value, !(value >= 0));
}

EquatorialEventOutput ComputeEquatorialEvent(const EquatorialStageChart& chart, int event,
                                             int month, int year, int uncertainty) {
  EquatorialEventOutput out;
  // Table 1 opens with the event number even if no arc follows; table 2 has no such heading line.
  // The section always ends with "#", also for an unknown event.
  out.table1.push_back(std::to_string(event));
  const auto words = EquatorialEventWords(event, chart.sex);
  if (!words.word1.empty()) out.section.push_back(words.word1);
  if (!words.word2.empty()) out.section.push_back(words.word2);
  out.section.push_back(EquatorialDateLine(month, year));
  EquatorialEventRun(chart, event, month, year, uncertainty, out).runRecipe();
  out.section.push_back("#");
  return out;
}

}  // namespace vm
