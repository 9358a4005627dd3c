/*
 * Parses the text lines of a month page into typed records once, then answers yes/no questions
 * about a single day from those records. ReadScoredMonthLines runs the two line parsers over the
 * page's sections and day blocks. A DayLineQuestions object holds a reference to that result and
 * pointers into its arc lists, so the parsed month must outlive it and stay unchanged meanwhile.
 * Questions count days from 1, the lists from 0.
 */
#include "forecast/month/dayscoringlines.h"

#include "core/aspects.h"
#include "core/glyphs.h"

#include <algorithm>
#include <cctype>
#include <optional>

namespace vm {
namespace {

// The body written by one glyph, NoBody for any other character.
BodyIndex bodyOf(char c) { return BodyOfObjectCode(ObjectCodeOfText(std::string_view(&c, 1), 'N')); }

// The angle the rules read from an aspect glyph; -1 for the others.
int angleOfGlyph(int glyph) {
  // The range is tested before the cast, since 256 would otherwise wrap to 0 and be looked up as
  // another glyph.
  const std::optional<Aspect> a = glyph >= 0 && glyph <= 255 ? AspectOfGlyph(static_cast<unsigned char>(glyph)) : std::nullopt;
  if (!a) return -1;
  // The rules key a family by its first aspect: the trine as the sextile, the opposition as
  // the square, the sesquiquadrate as the semisquare.
  switch (*a) {
    case Aspect::Conjunction:
    case Aspect::Sextile:
    case Aspect::Square:
    case Aspect::Semisextile:
    case Aspect::Quincunx:
    case Aspect::Semisquare: return DegreesOf(*a);
    case Aspect::Trine: return DegreesOf(Aspect::Sextile);
    case Aspect::Opposition: return DegreesOf(Aspect::Square);
    case Aspect::Sesquiquadrate: return DegreesOf(Aspect::Semisquare);
    case Aspect::Quintile:
    case Aspect::Decile:
    case Aspect::Biquintile:
    case Aspect::Tridecile:
    case Aspect::Novile:
    case Aspect::Binovile:
    case Aspect::Centile:
    case Aspect::Vigintile:
    case Aspect::Septile:
    case Aspect::Parallel:
    case Aspect::Contraparallel: return -1;
  }
  return -1;
}

bool holds(const std::string& s, const char* part) { return s.find(part) != std::string::npos; }

}  // namespace

ScoredTransitLine ParseScoredTransitLine(const std::string& line) {
  ScoredTransitLine t;
  // Too short to hold a third character, which is read below; the record keeps its defaults, with
  // no bodies and angle -1.
  if (line.size() < 3) return t;
  t.from = bodyOf(line[0]);
  t.to = bodyOf(line[2]);
  t.angle = angleOfGlyph(AspectGlyphOfText(std::string_view(line).substr(1, 1)));
  // The third character may be a body glyph or the start of a cusp label, so both readings are
  // tried on it.
  const ObjectCode cusp = ObjectCodeOfText(line.substr(2, 9) + " ", 'K');
  if (CuspOfObjectCode(cusp) != 0) t.cusp = cusp;
  t.exact = holds(line, "0]");
  t.nearExact = holds(line, "1]");
  t.station = holds(line, "R]") || holds(line, "D]");
  t.lasting = line.back() == '$';
  return t;
}

ScoredArcLine ParseScoredArcLine(const std::string& full) {
  // A "$", mark or tag beyond the twentieth character is not seen.
  const std::string line = full.substr(0, 20);
  ScoredArcLine a;
  a.house = HouseOfText(line);
  a.point = BodyOfObjectCode(ObjectCodeOfText(line, 'N'));
  a.dollar = holds(line, "$");
  // The mark is read before a neighbour-month tag: the tag's date holds a '.' of its own.
  const size_t open = line.find('(');
  const std::string body = line.substr(0, open);
  // The order of the tests is the precedence: a body with both '*' and '.' is marked '*', and one
  // with none of the three keeps ' '.
  if (body.find('*') != std::string::npos) a.mark = '*';
  else if (body.find('.') != std::string::npos) a.mark = '.';
  else if (body.find(':') != std::string::npos) a.mark = ':';
  // The npos test must come first, because npos + 2 wraps round to 1 and would pass the length
  // test. "(07.05" gives 0 * 10 + 7 = 7.
  if (open != std::string::npos && open + 2 < line.size() &&
      std::isdigit(static_cast<unsigned char>(line[open + 1])) &&
      std::isdigit(static_cast<unsigned char>(line[open + 2])))
    a.taggedDay = (line[open + 1] - '0') * 10 + (line[open + 2] - '0');
  return a;
}

ScoredMonthLines ReadScoredMonthLines(const SavedMonth& month) {
  ScoredMonthLines m;
  const Lines& elements = month.section(MonthSection::Elements);
  // The section's heading, then the lines of the Sun .. Pluto in body order.
  for (BodyIndex p : body::Planets()) {
    const std::size_t row = static_cast<std::size_t>(p - body::Chiron);
    if (row >= elements.size()) break;
    // The added comma lets the last number match like the others. With the space in front it also
    // keeps house 1 apart: " 1," is not found in " 11,".
    const std::string line = elements[row] + ",";
    for (int h = 1; h <= 12; ++h) m.inHouse[p][h] = holds(line, (" " + std::to_string(h) + ",").c_str());
  }
  for (const std::string& line : month.section(MonthSection::SlowTransits))
    if (!line.empty()) m.slow.push_back(ParseScoredTransitLine(line));
  for (const Lines& day : month.block(MonthBlock::Transits)) {
    std::vector<ScoredTransitLine> parsed;
    for (const std::string& line : day) {
      if (line.empty()) break;
      parsed.push_back(ParseScoredTransitLine(line));
    }
    // A day with no lines still adds its empty list, so transits[d - 1] stays day d.
    m.transits.push_back(std::move(parsed));
  }
  const auto& natal = month.block(MonthBlock::NatalArcs);
  const auto& solar = month.block(MonthBlock::SolarArcs);
  const size_t days = std::max(natal.size(), solar.size());
  // The longer of the two blocks sets the length; a day missing from the other simply gets fewer
  // lines.
  m.arcs.resize(days);
  for (size_t d = 0; d < days; ++d) {
    if (d < natal.size())
      for (const std::string& line : natal[d]) m.arcs[d].push_back(ParseScoredArcLine(line));
    if (d < solar.size())
      for (const std::string& line : solar[d]) m.arcs[d].push_back(ParseScoredArcLine(line));
  }
  return m;
}

DayLineQuestions::DayLineQuestions(const ScoredMonthLines& lines, const DayScoringContext& context,
                                   int day)
    : lines_(lines), context_(context), day_(day) {
  // Three days either way, cut at the month's ends: day 2 of 30 gathers days 1 to 5. Lines are
  // gathered in day order, natal before solar, and arc() depends on that order.
  const int first = std::max(day - 3, 1), last = std::min(day + 3, context.daysInMonth);
  for (int d = first; d <= last && d <= static_cast<int>(lines.arcs.size()); ++d)
    for (const ScoredArcLine& a : lines.arcs[d - 1]) gathered_.push_back(&a);
}

bool DayLineQuestions::in(BodyIndex p, int h) const {
  return body::IsPlanet(p) && h >= 1 && h <= 12 && lines_.inHouse[p][h];
}

// A day outside the list is skipped, but the slow transits are still searched.
template <typename F>
bool DayLineQuestions::anyDayOrSlow(F&& f) const {
  if (day_ >= 1 && day_ <= static_cast<int>(lines_.transits.size()))
    for (const ScoredTransitLine& t : lines_.transits[day_ - 1])
      if (f(t)) return true;
  for (const ScoredTransitLine& t : lines_.slow)
    if (f(t)) return true;
  return false;
}

bool DayLineQuestions::conjunction(BodyIndex a, BodyIndex b) const {
  return anyDayOrSlow([&](const ScoredTransitLine& t) { return t.from == a && t.angle == 0 && t.to == b; });
}

bool DayLineQuestions::conjunction(BodyIndex a, ObjectCode cusp) const {
  // The caller must pass a real cusp code, because lines without a cusp hold the default one.
  return anyDayOrSlow([&](const ScoredTransitLine& t) { return t.from == a && t.angle == 0 && t.cusp == cusp; });
}

bool DayLineQuestions::selfAspect(BodyIndex a, int angle) const {
  return anyDayOrSlow(
      [&](const ScoredTransitLine& t) { return t.from == a && t.to == a && t.angle == angle; });
}

bool DayLineQuestions::selfAspectFiltered(BodyIndex a, int angle) const {
  const bool fast = a == body::Mercury || a == body::Venus || a == body::Mars;
  return anyDayOrSlow([&](const ScoredTransitLine& t) {
    return t.from == a && t.to == a && t.angle == angle && !(fast && t.lasting);
  });
}

bool DayLineQuestions::conjunctionMarked(BodyIndex a, BodyIndex b) const {
  auto dayHolds = [&](int d) {
    if (d < 1 || d > context_.daysInMonth || d > static_cast<int>(lines_.transits.size())) return false;
    // The Moon needs no marker, while another body needs "0]", "R]" or "D]". The slow transits are
    // not consulted.
    for (const ScoredTransitLine& t : lines_.transits[d - 1])
      if (t.from == a && t.to == b && t.angle == 0 && (a == body::Moon || t.exact || t.station)) return true;
    return false;
  };
  if (dayHolds(day_)) return true;
  return a != body::Moon && (dayHolds(day_ - 1) || dayHolds(day_ + 1));
}

bool DayLineQuestions::aspectMarked(BodyIndex a, BodyIndex b, int angle) const {
  if (angle == 0 || day_ < 1 || day_ > static_cast<int>(lines_.transits.size())) return false;
  for (const ScoredTransitLine& t : lines_.transits[day_ - 1])
    if (t.from == a && t.to == b && t.angle == angle && (t.exact || t.nearExact)) return true;
  return false;
}

bool DayLineQuestions::selfAspectMarked(BodyIndex a, int angle) const {
  if (day_ < 1 || day_ > static_cast<int>(lines_.transits.size())) return false;
  // Any line of the Moon with this angle counts; other bodies need an exact or near-exact marker.
  for (const ScoredTransitLine& t : lines_.transits[day_ - 1])
    if (t.from == a && t.to == a && t.angle == angle && (a == body::Moon || t.exact || t.nearExact))
      return true;
  return false;
}

bool DayLineQuestions::arc(int h, BodyIndex p, char mark, bool dollar) const {
  const ScoredArcLine* decisive = nullptr;
  for (const ScoredArcLine* a : gathered_) {
    if (a->mark != mark || a->house != h || a->point != p) continue;
    if (a->taggedDay > 0) {
      const int dd = a->taggedDay;
      // The tag gives only a day number, so it is tried in both neighbouring months. After a
      // 31-day month, day 2 is 31 + 2 - 30 = 3 days from a tagged 30 and keeps it, while a tagged
      // 29 gives 4 and drops out. Day 29 of 30 is 1 + 30 - 29 = 2 days from a tagged 1.
      const bool before = context_.previousMonthDays + day_ - dd < 4;
      const bool after = dd + context_.daysInMonth - day_ <= 3;
      if (!before && !after) continue;
    }
    decisive = a;
  }
  // With no matching line the answer is false for either value of dollar, so the two variants are
  // not opposites.
  return decisive && decisive->dollar == dollar;
}

}  // namespace vm
