/*
 * Picks the colour of one sheet line by matching characters in the line itself, without access to
 * the charts behind it. Each of the three public functions returns black when there is no topic;
 * otherwise it checks whether the topic selects the line and grades it by its planets, houses or
 * aspect mark. The layout of the lines is therefore a contract with the code that writes them: a
 * changed blank, label or glyph byte silently leads to another colour. Nothing is kept between
 * calls.
 */
#include "synastry/sheethighlight.h"

#include "core/chartsex.h"
#include "core/fields.h"

#include <algorithm>
#include <initializer_list>

namespace vm {
namespace {

// Planet glyphs of the astrological font.
constexpr char kSun = '[', kMoon = '_', kNorthNode = '\x94', kSouthNode = '\x96', kMercury = '`',
               kVenus = 'b', kMars = 'f', kJupiter = 'j', kSaturn = 'm', kUranus = 'o',
               kNeptune = 'r', kPluto = 'w', kBlackMoon = '\x98';
// These must equal the labels of SynastryPointLabel byte for byte, because aspect lines are
// searched for them.
const std::string kAscendant = "A\xE5", kDescendant = "D\xE5", kMidheaven = "MC", kEleventhCusp = "XI";

// Both sides are plain char, so glyph bytes above 127 match whether or not char is signed.
bool oneOf(char c, std::initializer_list<char> set) {
  return std::find(set.begin(), set.end(), c) != set.end();
}

// The planet glyph of an arc line: the character after the mark.
char arcPlanet(const std::string& line) {
  // With the first blank at index 1, the mark stands at 2 and the planet at 3. A line with no
  // blank, or one too short, yields a blank, which is in no planet set and so takes the topic's
  // default colour.
  const size_t blank = line.find(' ');
  return blank != std::string::npos && blank + 2 < line.size() ? line[blank + 2] : ' ';
}

}  // namespace

ColouredLine ArcLineColour(SynastryTopic topic, const std::string& line, bool man,
                           const SynastryColours& c) {
  ColouredLine out{kSheetBlack, line};
  if (topic == SynastryTopic::None) return out;
  // The added blanks let a label match at either end of the line, and the blanks within the
  // searched label keep V from matching inside VII.
  const std::string padded = " " + line + " ";
  auto atCusp = [&](const char* label) { return padded.find(label) != std::string::npos; };
  bool selected = false;
  switch (topic) {
    case SynastryTopic::Love:
    case SynastryTopic::Family: selected = atCusp(" V ") || atCusp(" VII "); break;
    case SynastryTopic::Friendship: selected = atCusp(" XI ") || atCusp(" VII "); break;
    case SynastryTopic::Business: selected = atCusp(" VII "); break;
    case SynastryTopic::None: break;
  }
  // Lines that are not selected leave here with their text unchanged, so their '*' stays.
  if (!selected) {
    out.colour = kSheetGrey;
    return out;
  }
  const char p = arcPlanet(line);
  bool plainMark = false;
  switch (topic) {
    case SynastryTopic::Love:
    case SynastryTopic::Family:
      // Once the cusp has selected the line, the planet alone sets the colour; one outside the
      // tense and green cases counts as harmonious.
      out.colour = oneOf(p, {kSouthNode, kSaturn, kUranus, kPluto}) ? c.tense
                   : p == kNeptune                                  ? kSheetGreen
                                                                    : c.harmonious;
      // The mark is decided apart from the colour. Under Love, Mercury and the North Node stay
      // harmonious but lose their '*', and Mars loses it only in a man's chart. Under Family a
      // line at cusp V loses it whatever its planet.
      if (topic == SynastryTopic::Love)
        plainMark = oneOf(p, {kSouthNode, kSaturn, kUranus, kNeptune, kPluto, kMercury,
                              kNorthNode}) ||
                    (p == kMars && man);
      else
        plainMark = oneOf(p, {kSouthNode, kSaturn, kUranus, kNeptune, kPluto}) || atCusp(" V ");
      break;
    case SynastryTopic::Friendship:
      out.colour = p == kSouthNode ? c.tense : p == kSaturn ? kSheetGreen
                                                            : c.harmonious;
      break;
    case SynastryTopic::Business:
      out.colour = oneOf(p, {kSouthNode, kSaturn, kUranus, kNeptune}) ? c.tense
                   : oneOf(p, {kPluto, kMars})                        ? kSheetGreen
                                                                      : c.harmonious;
      break;
    case SynastryTopic::None: break;
  }
  // Changes every '*' in the returned copy only; the caller's line is left as it was.
  if (plainMark) std::replace(out.text.begin(), out.text.end(), '*', '.');
  return out;
}

int ElementLineColour(SynastryTopic topic, const std::string& line, const SynastryColours& c) {
  if (topic == SynastryTopic::None) return kSheetBlack;
  if (line.empty()) return kSheetGrey;
  const char p = line[0];
  // The house takes the last two characters, since SynastryElementLine pads a one-digit house with
  // a trailing blank. No rule lists house 0, so a line that yields 0 stays grey.
  const int h = static_cast<int>(ToLong(line.size() >= 2 ? line.substr(line.size() - 2) : line, 0));
  auto houseIn = [h](std::initializer_list<int> hs) {
    return std::find(hs.begin(), hs.end(), h) != hs.end();
  };
  const int t = static_cast<int>(topic);
  int colour = kSheetGrey;
  // A rule applies when topic, planet and house all match, and a later match overwrites an earlier
  // one. No planet and house occur together twice under one topic, so the order of the calls is
  // free until an overlapping rule is added. Business with Mars in 10 gives green; Love with
  // Jupiter in 1 matches nothing and stays grey.
  auto rule = [&](bool topicApplies, std::initializer_list<char> planets,
                  std::initializer_list<int> houses, int ruleColour) {
    if (topicApplies && oneOf(p, planets) && houseIn(houses)) colour = ruleColour;
  };
  const bool loveOrFamily = t == 1 || t == 2;
  rule(loveOrFamily, {kSun, kMoon, kVenus, kJupiter, kNorthNode}, {5, 7}, c.harmonious);
  rule(t == 2, {kMercury}, {7}, c.harmonious);
  rule(loveOrFamily, {kMars, kNeptune, kPluto}, {5, 7}, kSheetGreen);
  rule(loveOrFamily, {kSaturn, kUranus, kSouthNode}, {1, 5, 7}, c.tense);
  rule(loveOrFamily, {kSun, kMoon, kVenus, kNorthNode}, {1}, c.harmonious);
  rule(t == 3, {kSun, kMoon, kMercury, kVenus, kMars, kJupiter, kUranus, kNeptune, kPluto, kNorthNode},
       {7, 11}, c.harmonious);
  rule(t == 3, {kSaturn, kSouthNode}, {1, 7, 11}, c.tense);
  rule(t == 3, {kSun, kMercury, kJupiter, kNorthNode}, {1}, c.harmonious);
  rule(t == 4, {kSun, kMoon, kMercury, kVenus, kJupiter, kNorthNode}, {2, 7, 10}, c.harmonious);
  rule(t == 4, {kMars, kPluto}, {2, 7, 10}, kSheetGreen);
  rule(t == 4, {kSaturn, kUranus, kNeptune, kSouthNode}, {1, 2, 7, 10}, c.tense);
  rule(t == 4, {kSun, kMercury, kJupiter, kNorthNode}, {1}, c.harmonious);
  return colour;
}

int AspectLineColour(SynastryTopic topic, const std::string& line, RecordKind firstKind,
                     RecordKind secondKind, const SynastryColours& c) {
  if (topic == SynastryTopic::None) return kSheetBlack;
  // This also protects the substr from position 1 below, which would throw on an empty line.
  if (line.size() < 2) return kSheetGrey;
  // The test text: a blank after the pass letter, "*" after the second point.
  const std::string text = line.substr(0, 1) + " " + line.substr(1, 29) + "*";
  // A label followed by a blank is taken as the first point, one followed by '*' as the second. V
  // is searched with a blank in front so that it must be a whole label; the blank inserted after
  // the pass letter makes that work for the first point, turning "SV" into "S V".
  auto firstIs = [&](const std::string& label) {
    return text.find((label == "V" ? " V" : label) + " ") != std::string::npos;
  };
  auto secondIs = [&](const std::string& label) {
    return text.find((label == "V" ? " V" : label) + "*") != std::string::npos;
  };
  auto involves = [&](const std::string& label) { return firstIs(label) || secondIs(label); };
  auto g = [](char glyph) { return std::string(1, glyph); };
  // Both points among a set; some members count only on a woman's side.
  auto bothAmong = [&](std::initializer_list<std::string> always,
                       std::initializer_list<std::string> womanOnly) {
    // The test passed in is firstIs or secondIs, so each side is checked against the sex of its
    // own chart. Under Love a woman's Sun with the partner's Ascendant is selected, but a man's
    // Sun with it is not.
    auto among = [&](auto is, RecordKind kind) {
      for (const std::string& l : always)
        if (is(l)) return true;
      if (SexOf(kind) == ChartSex::Female)
        for (const std::string& l : womanOnly)
          if (is(l)) return true;
      return false;
    };
    return among(firstIs, firstKind) && among(secondIs, secondKind);
  };
  bool selected = false;
  switch (topic) {
    case SynastryTopic::Love:
      // Venus, V or the Descendant on one side is enough, while bothAmong needs a listed point on
      // each side. The last two conditions admit the Sun or Mars with the Moon in either direction
      // and for either sex.
      selected = involves(g(kVenus)) || involves("V") || involves(kDescendant) ||
                 bothAmong({g(kMoon), kAscendant, g(kNorthNode), g(kSouthNode), g(kBlackMoon)},
                           {g(kSun)}) ||
                 (involves(g(kSun)) && involves(g(kMoon))) ||
                 (involves(g(kMars)) && involves(g(kMoon)));
      break;
    case SynastryTopic::Family:
      selected = involves(g(kVenus)) || involves(kDescendant) ||
                 bothAmong({kAscendant, g(kNorthNode), g(kSouthNode), g(kSun), g(kBlackMoon),
                            g(kMoon)},
                           {g(kMars)});
      break;
    case SynastryTopic::Friendship:
      selected = bothAmong({g(kSun), g(kJupiter), kEleventhCusp, kDescendant, g(kMercury), kAscendant,
                            g(kNorthNode), g(kSouthNode), g(kBlackMoon)},
                           {g(kMars), g(kVenus)});
      break;
    case SynastryTopic::Business:
      selected = bothAmong({g(kSun), g(kJupiter), kDescendant, g(kMercury), kAscendant, kMidheaven,
                            g(kNorthNode), g(kSouthNode), g(kBlackMoon), g(kMars), g(kSaturn),
                            g(kUranus), g(kPluto)},
                           {});
      break;
    case SynastryTopic::None: break;
  }
  if (!selected) return kSheetGrey;
  // The aspect: the token between the first and the second blank.
  const size_t a = line.find(' ');
  const size_t b = a == std::string::npos ? a : line.find(' ', a + 1);
  // With fewer than two blanks the token is empty, matches none of the groups below and ends as
  // grey.
  const std::string aspect = b == std::string::npos ? "" : line.substr(a + 1, b - a - 1);
  if (aspect == "\xD3" || aspect == "\xCB" || aspect == "\xCF" || aspect == "\xD5") return c.harmonious;
  if (aspect == "\xD7" || aspect == "\xCD" || aspect == "\xD8" || aspect == "\xD1") return c.tense;
  // For these marks the points decide. The tense points are tested before Neptune, so Saturn with
  // Neptune is tense and not green.
  if (aspect == "\xCA" || aspect == "\xE6" || aspect == "\xE7") {
    for (char malefic : {kSouthNode, kSaturn, kUranus, kPluto, kBlackMoon})
      if (involves(g(malefic))) return c.tense;
    if (involves(g(kNeptune))) return kSheetGreen;
    return c.harmonious;
  }
  return kSheetGrey;  // an aspect written in degrees
}

}  // namespace vm
