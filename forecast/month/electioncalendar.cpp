/*
 * Builds a calendar document one day at a time. ComputeElectionCalendarDay works out a day's
 * aspects, Moon data and retrograde bodies, mostly as finished text lines; DecorateElectLine then
 * matches those lines against the parsed rules to add comments and a colour, and
 * ElectionCalendarRun writes them out. The printed text is itself the interface between these
 * stages: rules look at fixed character positions and at certain words, so a change of layout or
 * wording must be made on both sides. The constructor writes the title, and step() is called until
 * it returns false, the last day also writing the closing notes.
 */
#include "forecast/month/electioncalendar.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "chart/orbclasses.h"
#include "core/aspects.h"
#include "core/bodies.h"
#include "core/cp1251.h"
#include "core/fields.h"
#include "core/glyphs.h"
#include "core/rounding.h"
#include "core/timebase.h"
#include "core/words.h"
#include "forecast/month/calendardocument.h"
#include "forecast/longterm/housesignificance.h"
#include "forecast/longterm/slowtransitscan.h"
#include "forecast/longterm/turningseparation.h"
#include "interp/pointnumbers.h"

namespace vm {
namespace {

// T runs in Julian centuries of 36525 days, so these are one day and one hour in units of T.
constexpr double kDayT = 1.0 / 36525.0;
constexpr double kHourT = kDayT / 24.0;
const char* const kGlyphFont = "ZIDEREVA";
constexpr int kGrey = 0xB4B4B4;     // lines no rule colours
constexpr int kNeutral = 0x00B400;  // mark "0"
constexpr int kLegendGrey = 0xA0A0A0;

// The Sun, Mercury .. Pluto and Chiron in the order the calendar pairs them; Chiron only
// with its option.
const BodyIndex kPairedBodies[] = {body::Sun, body::Mercury, body::Venus, body::Mars, body::Jupiter,
                                   body::Saturn, body::Uranus, body::Neptune, body::Pluto, body::Chiron};
// The bodies of the rules' planet numbers 1..11: the Sun, the Moon, Mercury .. Pluto, Chiron.
const BodyIndex kRuleBodies[] = {body::Sun, body::Moon, body::Mercury, body::Venus,
                                 body::Mars, body::Jupiter, body::Saturn, body::Uranus,
                                 body::Neptune, body::Pluto, body::Chiron};

// The angles examined; 51 stands for a seventh of the circle.
constexpr auto kAngles = DegreesOfAspects({Aspect::Conjunction, Aspect::Vigintile, Aspect::Semisextile, Aspect::Decile, Aspect::Novile, Aspect::Semisquare, Aspect::Septile, Aspect::Sextile, Aspect::Quintile, Aspect::Binovile, Aspect::Square, Aspect::Centile, Aspect::Tridecile, Aspect::Trine, Aspect::Sesquiquadrate, Aspect::Biquintile, Aspect::Quincunx, Aspect::Opposition});


// Orbs are in minutes of arc. A zero for either body switches the aspect off for the pair;
// otherwise the wider orb holds, so 60 and 90 give 90 but 0 and 90 give 0.
int pairOrb(const ElectionOrbTable& orbs, BodyIndex a, BodyIndex b, int column) {
  const int oa = orbs.orb(OrbRowOf(OrbClassOfBody(a)), column), ob = orbs.orb(OrbRowOf(OrbClassOfBody(b)), column);
  if (oa == 0 || ob == 0) return 0;
  return std::max(oa, ob);
}

// The ecliptic latitude of a paired body (the Sun's is 0).
double latitudeOf(BodyIndex b, double T) { return b == body::Sun ? 0.0 : EphemerisLatitude(b, T); }

std::string glyphOf(BodyIndex b) { return std::string(1, SlowPointGlyph(b)); }
std::string bodyLabel(BodyIndex b) { return glyphOf(b) + Ru("  –  "); }
std::string signLabel(int sign) {
  std::string name;
  SignNameIn(sign, name);
  return name + Ru("  –  с ");
}

// Padding keeps the angle three characters wide, as lineClass compares it with texts such as "030"
// and finds the second glyph's place fixed after it.
std::string threeDigits(int a) {
  std::string s = std::to_string(a);
  while (s.size() < 3) s = "0" + s;
  return s;
}

bool has(const std::string& text, const char* utf8) { return text.find(Ru(utf8)) != std::string::npos; }

// The body of a rule's planet number 1..11, NoBody for any other number.
BodyIndex ruleBody(int number) { return number >= 1 && number <= 11 ? kRuleBodies[number - 1] : NoBody; }

// The body of a glyph among the rules' bodies, NoBody for none.
BodyIndex bodyOfGlyph(char glyph) {
  for (BodyIndex b : kRuleBodies)
    if (SlowPointGlyph(b) == glyph) return b;
  return NoBody;
}

// The number of a glyph's body in the aspect texts (Chiron 93, not its rule number 11).
AspectPointNumber aspectTextPointOfGlyph(char glyph) {
  const BodyIndex b = bodyOfGlyph(glyph);
  if (b == NoBody) return AspectPointNumber(0);
  return AspectPointNumberOfObject(ObjectCodeOfBody(b));
}

// A Cyrillic letter takes two bytes in UTF-8 and cannot be a char literal, so it is written as a
// string and converted to its single byte.
char cp(const char* utf8) { return Ru(utf8)[0]; }

// The letter В in a rule makes it fit whichever theme is asked for.
bool themeFits(const ElectRule& r, char theme) { return r.theme == theme || r.theme == cp("В"); }

// Whether a rule's state fits a printed aspect line.
bool stateFits(char state, const std::string& line) {
  // An exact line fits all four states: С refuses just the separating lines and Р just the closing
  // ones, while Т wants an exact line and В takes any.
  if (state == cp("С")) return !has(line, "расх.");
  if (state == cp("Т")) return has(line, "точн.");
  if (state == cp("Р")) return !has(line, "сход.");
  return state == cp("В");
}

// The class of a printed aspect line (its characters 4-6); 0 for none. The quincunx counts
// as harmonious only where lines are coloured.
char lineClass(const std::string& line, bool colouring) {
  if (line.size() < 6) return 0;
  const std::string c = line.substr(3, 3);
  if (c == "120" || c == "060" || c == "030" || (colouring && c == "150")) return cp("Г");
  if (c == "090" || c == "180" || c == "045" || c == "135") return cp("Н");
  // This is the character '0', the class letter of conjunctions in the rules, not the zero that
  // means no class.
  if (c == "000") return '0';
  if (c == " ||") return cp("П");
  if (c == " =|") return cp("К");
  // Angles such as 072 or 051 end here, so no aspect rule fits them and they stay grey and without
  // a comment.
  return 0;
}

// Whether an aspect rule fits a printed aspect line (planet 0 fits any glyph where
// comments are chosen).
bool aspectRuleFits(const ElectRule& r, const std::string& line, char theme, bool colouring) {
  // The length test also protects the read of line[9], the place of the second glyph.
  if (r.form != ElectRule::Form::Aspect || !themeFits(r, theme) || line.size() < 10) return false;
  const char cls = lineClass(line, colouring);
  if (cls == 0 || cls != r.aspectClass || !stateFits(r.state, line)) return false;
  const BodyIndex p1 = bodyOfGlyph(line[0]), p2 = bodyOfGlyph(line[9]);
  auto fits = [colouring](int rule, BodyIndex planet) {
    // When colouring, a planet number 0 fits only a place whose character is no rule body's glyph.
    if (rule == 0) return !colouring || planet == NoBody;
    return planet != NoBody && ruleBody(rule) == planet;
  };
  // The rule's planets are tried in both orders, since the printed order comes from kPairedBodies
  // and not from the rule.
  return (fits(r.planet1, p1) && fits(r.planet2, p2)) || (fits(r.planet1, p2) && fits(r.planet2, p1));
}

// Whether a lunar-day factor rule of number n fits a lunar-day line.
bool lunarDayFits(int n, const std::string& line) {
  // A line may name one day or a pair such as "5-6 ". Number 5 fits a line starting with "5-" and
  // 6 fits through "-6 ", while 5 does not fit "15-й" because its digits must open the line or
  // follow a hyphen.
  const std::string s = std::to_string(n);
  if (line.rfind(s + Ru("-й"), 0) == 0) return true;
  if (line.rfind(s + "-", 0) == 0) return true;
  return line.find("-" + s + " ") != std::string::npos;
}

bool signFactorFits(int n, const std::string& line) {
  if (n < 1 || n > 12) return false;
  std::string sign;
  SignNameIn(n, sign);
  return line.find(sign) != std::string::npos;
}

std::string trimmedRight(const std::string& s) { return TrimRight(s); }

std::string appendComment(const std::string& line, const std::string& comment) {
  // A blank comment adds no separator, but the line's trailing spaces are still removed.
  const std::string c = Trim(comment);
  return c.empty() ? trimmedRight(line) : trimmedRight(line) + "  " + c;
}

// The text after a key of the aspect text ("01.060.93": Sun, sextile, Chiron).
std::string aspectTextFor(const Lines& texts, const std::string& key) {
  // A key line is '[' followed by the nine characters of the key, and its text is the whole next
  // line. A line starting with '$' ends the search; an empty result means not found, or a key with
  // nothing after it.
  for (std::size_t i = 0; i < texts.size(); ++i) {
    const std::string& l = texts[i];
    if (!l.empty() && l[0] == '$') break;
    if (l.size() < 10 || l[0] != '[') continue;
    if (l.compare(1, 9, key) != 0) continue;
    if (i + 1 >= texts.size()) return {};
    return Trim(texts[i + 1]);
  }
  return {};
}

RtfRun textRun(std::string text, int colour, bool glyphs = false) {
  RtfRun r;
  r.text = std::move(text);
  r.colour = colour;
  if (glyphs) r.font = kGlyphFont;
  return r;
}

}  // namespace

// The place of the closing bracket tells the forms apart: character 8 for a factor, 10 for a
// retrograde body, 11 for the void Moon and 12 for an aspect, counting from 0. Lines of another
// shape are skipped. The order of the text is kept because later searches depend on which rule
// comes first or last.
std::vector<ElectRule> ParseElectRules(const Lines& lines) {
  std::vector<ElectRule> out;
  for (const std::string& l : lines) {
    if (!l.empty() && l[0] == '^') break;
    // Nine characters are the least a rule can have, and they make the reads up to l[8] below
    // valid.
    if (l.size() < 9 || l[0] != '[') continue;
    ElectRule r;
    r.theme = l[1];
    r.mark = l[2];
    if (r.mark != '+' && r.mark != '-' && r.mark != '0') continue;
    if (l.size() >= 12 && l.compare(4, 7, Ru("ЛУНАБКС")) == 0 && l[11] == ']') {
      r.form = ElectRule::Form::VoidMoon;
      r.comment = l.substr(12);
    } else if (l[8] == ']' && (l[5] == cp("З") || l[5] == cp("Д")) && DigitsAt(l, 6, 2) >= 0) {
      // З with a number is a sign of the zodiac and Д a lunar day: "З05" is the fifth sign.
      r.form = ElectRule::Form::Factor;
      r.factor = l[5];
      r.number = DigitsAt(l, 6, 2);
      r.comment = l.substr(9);
    } else if (l.size() >= 11 && l[10] == ']' && l.compare(6, 4, Ru(".РЕТ")) == 0 && DigitsAt(l, 4, 2) >= 0) {
      // The number counts in kRuleBodies from 1, so 03 before ".РЕТ" is Mercury.
      r.form = ElectRule::Form::Retrograde;
      r.number = DigitsAt(l, 4, 2);
      r.comment = l.substr(11);
    } else if (l.size() >= 13 && l[12] == ']' && DigitsAt(l, 4, 2) >= 0 && DigitsAt(l, 10, 2) >= 0) {
      // In "[В+.01.ГС.06]$" this reads planets 1 and 6, class Г and state С; the characters at 3,
      // 6 and 9 are not examined.
      r.form = ElectRule::Form::Aspect;
      r.planet1 = DigitsAt(l, 4, 2);
      r.planet2 = DigitsAt(l, 10, 2);
      r.aspectClass = l[7];
      r.state = l[8];
      r.fromAspectText = l.size() > 13 && l[13] == '$';
      // Character 13 is the place of the '$' flag and is never part of the comment, which starts
      // at 14.
      r.comment = l.size() > 14 ? l.substr(14) : std::string();
    } else {
      continue;
    }
    out.push_back(std::move(r));
  }
  return out;
}

char ElectThemeLetter(CalendarKind kind) {
  switch (kind) {
    case CalendarKind::Business: return cp("З");
    case CalendarKind::RealEstate: return cp("Н");
    default: return cp("Б");
  }
}

// Positions are taken at the two ends of the day's window, and an aspect is exact when the
// separation passes its angle between them. A pair that turns back within the day can touch the
// angle twice and end on the side it started from, which the ends alone do not show; passesTwice
// and declinationPassesTwice look for that.
ElectionCalendarDay ComputeElectionCalendarDay(int day, int month, int year, const ElectionCalendarSetup& s) {
  ElectionCalendarDay out;
  // Options 2, 3, 4 and 7 act in this function: Chiron, declination lines, retrograde bodies and
  // exact aspects only. Option 0 covers the Moon's sign here and in writeDay, where 1 and 5 let
  // the lunar day and the void Moon through; 6 turns comments on.
  const ElectionOptions& o = s.options;
  const bool declination = o[3], exactOnly = o[7];
  const ScanDayWindow w = MakeScanDayWindow(day, month, year, s.region);
  // Chiron with its option, where the ephemeris library gives it over the whole day.
  const bool chiron = o[2] && !EphemerisAbsence(body::Chiron, w.t0).has_value() &&
                      !EphemerisAbsence(body::Chiron, w.t1).has_value();
  // Chiron is left out by shortening the count, so it must stay last in kPairedBodies.
  const std::size_t count = std::size(kPairedBodies) - (chiron ? 0 : 1);
  // Longitudes and latitudes at the two ends of the window, by the order of kPairedBodies.
  double p0[std::size(kPairedBodies)] = {}, p1[std::size(kPairedBodies)] = {};
  double b0[std::size(kPairedBodies)] = {}, b1[std::size(kPairedBodies)] = {};
  const double eps0 = TrueObliquityOfDate(w.t0), eps1 = TrueObliquityOfDate(w.t1);
  for (std::size_t n = 0; n < count; ++n) {
    p0[n] = EphemerisLongitude(kPairedBodies[n], w.t0);
    p1[n] = EphemerisLongitude(kPairedBodies[n], w.t1);
    b0[n] = latitudeOf(kPairedBodies[n], w.t0);
    b1[n] = latitudeOf(kPairedBodies[n], w.t1);
  }
  // Keeps this value when the Moon enters no sign during the window, and goes to the void-Moon
  // text either way.
  int moonIngressMinute = -20;
  // The library's speeds at the window's ends, asked when a pair near its angle may turn.
  double v0[std::size(kPairedBodies)], v1[std::size(kPairedBodies)];
  // NaN marks a speed not asked for yet. Zero would not do, as a body at its station really has
  // that speed.
  std::fill(std::begin(v0), std::end(v0), std::nan(""));
  std::fill(std::begin(v1), std::end(v1), std::nan(""));
  const auto speeds = [&](std::size_t n) {
    if (std::isnan(v0[n])) {
      v0[n] = LibraryLongitudeSpeed(kPairedBodies[n], w.t0);
      v1[n] = LibraryLongitudeSpeed(kPairedBodies[n], w.t1);
    }
  };
  // Whether the separation of b from a, on one side of the angle at both ends of the window,
  // turns within it and reaches the angle twice.
  const auto passesTwice = [&](std::size_t a, std::size_t b, double av, double d0, double d1) {
    speeds(a);
    speeds(b);
    const double r0 = v0[b] - v0[a], r1 = v1[b] - v1[a];
    // The relative speed must change sign for a turn to lie inside the window. Written as a
    // negation, the test also rejects NaN.
    if (!(r0 * r1 < 0)) return false;
    const BodyIndex first = kPairedBodies[a], second = kPairedBodies[b];
    const double turn = ValueAtTurn(
        [&](double T) { return Norm180(EphemerisLongitude(second, T) - EphemerisLongitude(first, T)); },
        [&](double T) { return LibraryLongitudeSpeed(second, T) - LibraryLongitudeSpeed(first, T); }, w.t0, r0, w.t1,
        r1);
    // The separation is signed, so the angle may be reached on either side. With ends at -61 and
    // -60.5 and a turn at -59.8, the differences from -60 are -1, -0.5 and 0.2: the turn lies
    // beyond the angle, the ends before it.
    for (double P : {av, -av})
      if (PassesTwiceAtTurn(Norm180(d0 - P), Norm180(d1 - P), Norm180(turn - P))) return true;
    return false;
  };

  // The declination of the paired body n at T.
  const auto declinationAt = [](std::size_t n, double T) {
    const BodyIndex b = kPairedBodies[n];
    return DeclinationOfPoint(EphemerisLongitude(b, T), latitudeOf(b, T), TrueObliquityOfDate(T));
  };
  // Whether a declination difference of one sign at both ends of the window (e0, e1) turns
  // within it and reaches zero twice; its rate is a symmetric difference over two minutes.
  // Within a day such a difference turns back well under a degree beyond its nearer end.
  const auto declinationPassesTwice = [&](double e0, double e1, const TimeFunction& difference) {
    // Ends of opposite sign are already a crossing, which declinationLine tests first. The
    // one-degree limit spares the ephemeris calls for pairs too far apart.
    if (!(e0 * e1 > 0) || std::min(std::fabs(e0), std::fabs(e1)) > 1) return false;
    const TimeFunction rate = [&](double T) {
      return (difference(T + kHourT / 60) - difference(T - kHourT / 60)) / (2 * kHourT / 60);
    };
    const double r0 = rate(w.t0), r1 = rate(w.t1);
    if (!(r0 * r1 < 0)) return false;
    return PassesTwiceAtTurn(e0, e1, ValueAtTurn(difference, rate, w.t0, r0, w.t1, r1));
  };

  // The Moon and the sign starts.
  const LongitudeAt moon = [](double T) { return EphemerisLongitude(body::Moon, T); };
  const double moon0 = moon(w.t0), moon1 = moon(w.t1);
  for (int k = 1; k <= 12; ++k) {
    const double start = 30.0 * (k - 1);
    // The difference changes sign as the Moon passes the sign's start: going from 58 to 71
    // degrees, it runs from 2 to -11 against the start at 60.
    const PairSeparation sep{Norm180(start - moon0), Norm180(start - moon1)};
    const auto c = FindCrossing(sep, 0);
    if (!c) continue;
    // The refinement takes two moving points, so the fixed start is wrapped in a function that
    // ignores the time.
    const LongitudeAt sign = [start](double) { return start; };
    const auto m = RefineEventMinute(*c, moon, sign, w, s.region);
    if (!m) continue;
    moonIngressMinute = *m;
    // The key in front is dropped again by writeDay. The "_ " after it is what later marks the
    // line as one about a sign.
    if (o[0]) out.moonIngress = EventKey(*m) + "_ " + signLabel(k) + ClockText(*m) + "      ";
  }

  // Every pair of two of the Sun, the planets and Chiron once.
  for (std::size_t a = 0; a < count; ++a) {
    for (std::size_t b = a + 1; b < count; ++b) {
      const BodyIndex first = kPairedBodies[a], second = kPairedBodies[b];
      // The zeros fill the place of the time key, so that writeDay can cut four characters from
      // timed and untimed lines alike.
      const std::string head = "0000" + glyphOf(first);
      const std::string label = bodyLabel(second);
      const double d0 = Norm180(p0[b] - p0[a]), d1 = Norm180(p1[b] - p1[a]);
      for (int angle : kAngles) {
        const int orb = pairOrb(s.orbs, first, second, AspectSlotOfAngle(angle));
        if (orb == 0) continue;
        const double av = ArcOfWrittenDegrees(angle);
        // Being within orb at one end of the day is enough: with an orb of 60 minutes, a square at
        // 91.3 and then 90.4 degrees is kept for its second end.
        if (!(std::fabs(std::fabs(d0) - av) < orb / 60.0 || std::fabs(std::fabs(d1) - av) < orb / 60.0))
          continue;
        // The distance from 0 or 180 has the same sign on both sides, so these two angles are
        // tested by the sign of the separation itself, which flips at both, as from 179.5 to
        // -179.7. The orb test above keeps a flip at 180 from passing for a conjunction. Other
        // angles compare absolute values: 89.8 and 90.3 give -0.2 and 0.3, a crossing of 90.
        const bool exact = ((angle == 0 || angle == 180) ? d0 * d1 < 0
                                                         : (std::fabs(d0) - av) * (std::fabs(d1) - av) < 0) ||
                           passesTwice(a, b, av, d0, d1);
        // Once the four-character key is cut, the first glyph stands at character 0, the angle at
        // 3 to 5 and the second glyph at 9, where the rules and addPrinted look for them.
        std::string line = head + "  " + threeDigits(angle) + Ru("°  ") + label;
        if (exact) {
          line += Ru("0° точн.");
        } else {
          if (exactOnly) continue;
          bool closing;
          // The aspect closes when the later end lies nearer the angle. For an opposition that
          // means a growing absolute separation.
          if (angle == 0) closing = std::fabs(d0) > std::fabs(d1);
          else if (angle == 180) closing = !(std::fabs(d0) >= std::fabs(d1));
          else closing = std::fabs(std::fabs(d0) - av) > std::fabs(std::fabs(d1) - av);
          // Prints the mean distance of the two ends from the angle in whole degrees, halves going
          // to the even number: ends at 92 and 91 are 1.5 from a square and print as 2.
          line += std::to_string(RoundHalfEven(std::fabs(std::fabs(d0 + d1) / 2 - av))) + Ru("° ") +
                  Ru(closing ? "сход." : "расх.");
        }
        out.aspects.push_back(std::move(line));
      }
      if (!declination) continue;
      const double da0 = DeclinationOfPoint(p0[a], b0[a], eps0), da1 = DeclinationOfPoint(p1[a], b1[a], eps1);
      const double db0 = DeclinationOfPoint(p0[b], b0[b], eps0), db1 = DeclinationOfPoint(p1[b], b1[b], eps1);
      std::string made;
      // `difference` is the pair's declination difference at T, e0 and e1 its values at the ends.
      auto declinationLine = [&](double e0, double e1, int orb, const char* mark, const TimeFunction& difference) {
        // The sum of the ends is twice their mean, so orb / 30 compares that mean in degrees with
        // an orb in minutes. For an orb of 60, ends of 0.7 and 0.9 give 1.6 against a limit of 2,
        // and the line prints 1.6 * 30 = 48 minutes.
        if (orb == 0 || !(std::fabs(e0 + e1) < orb / 30.0)) return;
        std::string line = head + Ru(mark) + label;
        if (e0 * e1 < 0 || declinationPassesTwice(e0, e1, difference)) line += Ru("0' точн.");
        else if (exactOnly) return;
        else
          line += std::to_string(RoundHalfEven(std::fabs(e0 + e1) * 30)) +
                  Ru(std::fabs(e0) > std::fabs(e1) ? "' сход." : "' расх.");
        made = line;
      };
      // The contraparallel is tried only when the bodies' mean declinations lie on opposite sides
      // of the equator; it compares their distances from the equator.
      if ((db0 + db1) * (da0 + da1) < 0)
        declinationLine(std::fabs(db0) - std::fabs(da0), std::fabs(db1) - std::fabs(da1),
                        pairOrb(s.orbs, first, second, 20), "   =|=  ",
                        [&](double T) { return std::fabs(declinationAt(b, T)) - std::fabs(declinationAt(a, T)); });
      // Tried second on purpose of the result: near the equator both aspects can fit, and the
      // parallel then replaces the contraparallel, leaving one declination line a pair.
      declinationLine(db0 - da0, db1 - da1, pairOrb(s.orbs, first, second, 19), "   ||   ",
                      [&](double T) { return declinationAt(b, T) - declinationAt(a, T); });
      if (!made.empty()) out.aspects.push_back(std::move(made));
    }
  }

  VoidDayContext vc;
  vc.region = s.region;
  vc.moon = moon;
  vc.voidMoon = ScanVoidMoonAt;
  vc.planet = EphemerisLongitude;
  vc.moonIngressMinute = moonIngressMinute;
  out.voidText = VoidOfCourseDayText(day, month, year, vc);
  LunarDayContext lc;
  lc.region = s.region;
  lc.coordinates = s.place.coordinates;
  out.lunarDay = "0000" + LunarDayText(day, month, year, lc);

  if (o[4]) {
    const BodyIndex order[] = {body::Mercury, body::Venus, body::Mars, body::Jupiter, body::Saturn,
                               body::Uranus, body::Neptune, body::Chiron, body::Pluto};
    for (BodyIndex b : order) {
      if (b == body::Chiron && !chiron) continue;
      const double now = EphemerisLongitude(b, w.t0), later = EphemerisLongitude(b, w.t1);
      // The net motion over the window decides. Norm180 keeps this right across the start of the
      // zodiac: from 0.1 back to 359.9 gives 0.2, which counts as retrograde.
      if (Norm180(now - later) > 0) out.retrograde.push_back(b);
    }
  }
  // The sign is taken one hour after the window opens and numbered from 1: a longitude of 65.2
  // gives 2 + 1 = 3.
  out.moonSign = TruncToInt(Norm360(moon(w.t0 + kHourT)) / 30) + 1;
  return out;
}

// Goes through the rules twice, first for the text and then for the colour, because the two passes
// match aspects differently. Both test the line as it came in, so a comment already added cannot
// make another rule fit.
ElectPrintedLine DecorateElectLine(const std::string& line, const ElectionCalendarSetup& s,
                                   const std::vector<ElectRule>& rules) {
  const char theme = ElectThemeLetter(s.kind);
  const bool comments = s.options[6];
  const bool voidLine = has(line, "б/к"), lunarLine = has(line, "лунны");
  ElectPrintedLine out{line, kGrey};
  auto colourOf = [&s](char mark) {
    return mark == '+' ? s.colours.favourable : mark == '-' ? s.colours.negative
                                                            : kNeutral;
  };

  // Comments: factor and void rules add theirs; the first fitting aspect rule ends the search.
  for (const ElectRule& r : rules) {
    if (!themeFits(r, theme)) continue;
    if (r.form == ElectRule::Form::Factor) {
      const bool fits = r.factor == cp("З") ? signFactorFits(r.number, line)
                                            : lunarLine && lunarDayFits(r.number, line);
      if (fits) out.text = comments ? appendComment(out.text, r.comment) : trimmedRight(out.text);
    } else if (r.form == ElectRule::Form::VoidMoon && voidLine) {
      if (comments) out.text = appendComment(out.text, r.comment);
    } else if (r.form == ElectRule::Form::Aspect && !voidLine && !lunarLine &&
               aspectRuleFits(r, line, theme, false)) {
      if (comments) {
        std::string text;
        if (r.fromAspectText) {
          const std::string cls = line.substr(3, 3);
          // The aspect texts name the parallel and contraparallel by letters; for other aspects
          // the printed three digits are the middle of the key.
          const std::string middle = cls == " ||" ? Ru("ПРЛ") : cls == " =|" ? Ru("КПР")
                                                                             : cls;
          const std::string p1 = TwoDigitText(aspectTextPointOfGlyph(line[0]).value);
          const std::string p2 = TwoDigitText(aspectTextPointOfGlyph(line[9]).value);
          text = aspectTextFor(s.aspectTexts, p1 + "." + middle + "." + p2);
          // The texts may list the pair the other way round, so after "01.060.93" the key
          // "93.060.01" is tried.
          if (text.empty()) text = aspectTextFor(s.aspectTexts, p2 + "." + middle + "." + p1);
          if (!text.empty()) out.text = trimmedRight(out.text) + Ru("  –  ") + text;
        }
        // The rule's own comment is used when it does not ask for the aspect text, and also when
        // that text is not found.
        if (text.empty()) out.text = appendComment(out.text, r.comment);
      }
      break;
    }
  }

  // The colour.
  if (voidLine) {
    // There is no break here, so the last fitting void rule sets the colour, unlike aspects, where
    // the first one does.
    for (const ElectRule& r : rules)
      if (r.form == ElectRule::Form::VoidMoon && themeFits(r, theme)) out.colour = colourOf(r.mark);
  } else if (lunarLine || has(line, "_ ")) {
    const char letter = lunarLine ? cp("Д") : cp("З");
    // As with the void Moon, a later fitting rule overrides an earlier one. This matters for a
    // lunar line naming two days, which can fit two rules.
    for (const ElectRule& r : rules) {
      if (r.form != ElectRule::Form::Factor || r.factor != letter || !themeFits(r, theme)) continue;
      if (lunarLine ? lunarDayFits(r.number, line) : signFactorFits(r.number, line)) out.colour = colourOf(r.mark);
    }
  } else {
    for (const ElectRule& r : rules)
      if (aspectRuleFits(r, line, theme, true)) {
        out.colour = colourOf(r.mark);
        break;
      }
  }
  return out;
}

// The rules are parsed from setup_, as the parameter has been moved from by then. This needs
// setup_ to be declared before rules_ in the class, since members are initialised in that order.
ElectionCalendarRun::ElectionCalendarRun(ElectionCalendarSetup setup)
    : setup_(std::move(setup)), rules_(ParseElectRules(setup_.rules)) {
  scanMonth_ = CalendarFirstMonth(setup_.month);
  dayTotal_ = CalendarDayCount(setup_.month, setup_.year);
  // A missing region function is replaced by one giving 0 for any date, before the first step
  // passes it to the day's calculation.
  if (!setup_.region) setup_.region = [](int, int, int, int, int) { return 0; };
  AddCalendarTitle(document_, setup_.month, setup_.year);
}

// Handles one day a call. The call that writes the last day and the closing still returns true;
// the next one returns false and does nothing.
bool ElectionCalendarRun::step() {
  if (finished_) return false;
  ++day_;
  const ElectionCalendarDay day = ComputeElectionCalendarDay(day_, scanMonth_, setup_.year, setup_);
  writeDay(day, day_);
  // Counted after the day is written, because writeDay takes a count of zero to mean the first
  // heading of the document.
  ++daysDone_;
  if (CalendarDaysOver(day_, scanMonth_, setup_.month, setup_.year)) {
    writeClosing();
    finished_ = true;
  }
  return true;
}

void ElectionCalendarRun::addPrinted(const ElectPrintedLine& line, bool secondGlyph) {
  const std::string& t = line.text;
  std::vector<RtfRun> runs;
  // An empty text still adds a blank line, and returning here keeps an empty glyph run out of the
  // document.
  if (t.empty()) return AddRtfLine(document_, {});
  runs.push_back(textRun(t.substr(0, 1), line.colour, true));
  // Characters 0 and 9 go into the glyph font and the text between and after them does not. A
  // shorter line gets just its first glyph.
  if (secondGlyph && t.size() >= 10) {
    runs.push_back(textRun(t.substr(1, 8), line.colour));
    runs.push_back(textRun(t.substr(9, 1), line.colour, true));
    if (t.size() > 10) runs.push_back(textRun(t.substr(10), line.colour));
  } else if (t.size() > 1) {
    runs.push_back(textRun(t.substr(1), line.colour));
  }
  AddRtfLine(document_, std::move(runs));
}

void ElectionCalendarRun::writeDay(const ElectionCalendarDay& day, int d) {
  const ElectionOptions& o = setup_.options;
  AddCalendarDayHeading(document_, daysDone_ == 0, setup_.regionName, d, scanMonth_, setup_.year);

  if (o[0]) {
    std::string sign;
    SignNameIn(day.moonSign, sign);
    // The "_ " in front makes DecorateElectLine treat this as a sign line, coloured by the sign
    // factor rules.
    addPrinted(DecorateElectLine("_ " + sign, setup_, rules_), false);
  }
  // Slots in their order: the ingress, the void Moon, the lunar day, the aspects.
  std::vector<std::string> dayLines{day.moonIngress, day.voidText, day.lunarDay};
  dayLines.insert(dayLines.end(), day.aspects.begin(), day.aspects.end());
  for (const std::string& slot : dayLines) {
    // A slot of four characters or fewer is empty or holds nothing beyond its key.
    if (slot.size() <= 4) continue;
    if (has(slot, "б/к") && !o[5]) continue;
    if (has(slot, "лунны") && !o[1]) continue;
    std::vector<std::string> lines;
    std::string rest = slot;
    for (;;) {
      const std::size_t end = rest.find("\r\n");
      // A slot may hold several lines, and each piece loses its own first four characters, so a
      // multi-line text must carry a key on each line.
      lines.push_back(rest.substr(0, end).substr(std::min<std::size_t>(4, rest.size())));
      if (end == std::string::npos) break;
      rest = rest.substr(end + 2);
    }
    const bool voidLine = has(slot, "б/к"), lunarLine = has(slot, "лунны");
    for (const std::string& line : lines) {
      const ElectPrintedLine printed = DecorateElectLine(line, setup_, rules_);
      // Lunar-day lines start with a number and not a glyph, so they go out as one run in the
      // ordinary font.
      if (lunarLine) {
        AddRtfLine(document_, {textRun(printed.text, printed.colour)});
      } else {
        // The void-Moon and sign-entry lines have a glyph only at the start; aspect lines have the
        // second one too.
        addPrinted(printed, !voidLine && !has(line, "_ "));
      }
    }
  }
  for (BodyIndex b : day.retrograde) {
    std::string name;
    GlyphPointNameNominative(static_cast<unsigned char>(SlowPointGlyph(b)), name);
    // The Russian adjective takes the feminine form for Venus and the masculine for the other
    // bodies.
    std::string line = Ru(b == body::Venus ? "Ретроградная " : "Ретроградный ") + name;
    int colour = kGrey;
    for (const ElectRule& r : rules_) {
      // These lines do not pass through DecorateElectLine, so the first retrograde rule for the
      // body and theme gives both comment and colour here.
      if (r.form != ElectRule::Form::Retrograde || ruleBody(r.number) != b ||
          !themeFits(r, ElectThemeLetter(setup_.kind)))
        continue;
      if (o[6]) line = appendComment(line, r.comment);
      colour = r.mark == '+' ? setup_.colours.favourable : r.mark == '-' ? setup_.colours.negative
                                                                         : kNeutral;
      break;
    }
    AddRtfLine(document_, {textRun(line, colour)});
  }
}

// The legend uses the same setup colours as the day lines, so it stays true when they are changed;
// its grey is a constant of its own, slightly darker than that of the lines.
void ElectionCalendarRun::writeClosing() {
  AppendLunarDayCoordinatesNote(document_, setup_.place, true);
  AddRtfLine(document_, {});
  AddRtfLine(document_, {textRun(Ru(" • Благоприятные факторы выделены цветом гармоничных аспектов, "
                                    "отображенных в гороскопе."),
                                 setup_.colours.favourable)});
  AddRtfLine(document_, {textRun(Ru(" • Негативные факторы - цветом напряжённых аспектов."), setup_.colours.negative)});
  AddRtfLine(document_, {textRun(Ru(" • Нейтральные факторы - цветом конъюнкций (зелёным)."), kNeutral)});
  AddRtfLine(document_, {textRun(Ru(" • Малозначительные факторы - серым цветом."), kLegendGrey)});
  AddRtfLine(document_, {});
  // Bold belongs to a whole run, so the two bold phrases are runs of their own, placed between
  // plain ones in the last line.
  RtfRun words = textRun(Ru("Интерпретация аспектов"), kRtfBlack);
  words.bold = true;
  RtfRun menu = textRun(Ru("Элекция"), kRtfBlack);
  menu.bold = true;
  AddRtfLine(document_, {textRun(Ru(" • Для получения интерпретации аспектов по всем трём темам постройте "
                                    "элективный гороскоп на нужное время, а затем воспользуйтесь опцией "),
                                 kRtfBlack),
                         words, textRun(Ru(" в меню "), kRtfBlack), menu, textRun(".", kRtfBlack)});
}

}  // namespace vm
