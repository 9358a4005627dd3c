// The shipped interpretation texts against the keys the section writers ask for: every key
// a chart can lead to has its paragraph, found where the writer's search finds it, and no
// key line stands where no search can reach it. A file not shipped yet is skipped, and the
// test says so.
#include "shippedtexts.h"
#include "chart/rulerships.h"
#include "core/cp1251.h"
#include "core/fixedstars_catalogue.h"
#include "core/programfolder.h"
#include "core/textfile.h"
#include "core/utf8text.h"
#include "core/words.h"
#include "interp/aspectcodes.h"
#include "interp/interpretationtexts.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <set>

namespace vm {
namespace {

const std::filesystem::path& kData = test::kShippedData;

// Returns nullopt for an absent file so the caller can skip instead of fail. The error_code
// overload of exists reports a file system error as false without throwing, so a folder that can't
// be examined counts as not shipped too.
std::optional<Lines> shipped(const std::string& name) {
  std::filesystem::path p = ProgramFolder::resolveUnder(kData, "TEXTS\\" + name);
  std::error_code ec;
  if (!std::filesystem::exists(p, ec)) return std::nullopt;
  return ReadLines(p);
}

// A key line at k has a paragraph: the next line is neither blank nor a '['-line.
bool hasParagraph(const Lines& l, std::size_t k) {
  // The length check covers a key on the last line, and also k == l.size(), the value the searches
  // give for "not found". Two key lines in a row leave the first without a paragraph: "[01.05]"
  // directly above "[01.06]" counts as missing.
  return k + 1 < l.size() && !IsBlankTextLine(l[k + 1]) && l[k + 1][0] != '[';
}

// Files whose every key has its text: a missing key fails the test. For the other files
// the missing keys are listed and the test is skipped, saying how many remain; a key line
// that no search reaches fails for every file.
const std::set<std::string> kCompleteFiles = {
    "P-SG-HS.txt", "MOONDRDX.txt", "MOONDAYS.txt", "H-Sign.txt", "Stars.txt",
    "SOL-P-HS.txt", "LUN-P-HS.txt", "SOL-P-HR.txt", "LUN-P-HR.txt", "HS-SOL-R.txt",
    "HS-LUN-R.txt", "P-Rel-Hs.txt", "Rel-asp.txt", "Rel-midp.txt", "Aspects.txt", "sol-asp.txt", "LUN-asp.txt",
    "MOONSIGN.txt", "PHASES.txt", "R-TR-PL.txt", "Asp-El-M.txt", "Asp-El-R.txt",
    "Asp-El-B.txt", "s-asp-R.txt", "L-asp-R.txt"};

// Collects problems and reports the first ones with their number.
struct Report {
  // Looked up in kCompleteFiles as spelled, upper and lower case distinct, so a name that differs
  // there from the one given by the test turns failures for missing keys into a skip.
  std::string file;
  // Both lists hold Windows-1251 text, since they are built from file lines and Ru() strings;
  // finish() converts them to UTF-8 when it prints.
  std::vector<std::string> missing, unreachable;
  // Call it last, once both lists are filled. The check on unreachable comes before the skip
  // because GoogleTest counts a test with a failed expectation as failed even when it is skipped
  // afterwards.
  void finish() const {
    auto list = [](const std::vector<std::string>& v) {
      std::string s;
      for (std::size_t i = 0; i < v.size() && i < 40; ++i) s += " " + Utf8FromCp1251(v[i]).utf8();
      if (v.size() > 40) s += " ...";
      return s;
    };
    EXPECT_TRUE(unreachable.empty()) << file << ": " << unreachable.size()
                                     << " key lines no search reaches:" << list(unreachable);
    if (kCompleteFiles.count(file)) {
      EXPECT_TRUE(missing.empty()) << file << ": " << missing.size()
                                   << " keys without a paragraph:" << list(missing);
    } else if (!missing.empty()) {
      // GTEST_SKIP returns from finish() alone, not from the calling test, so code after the call
      // still runs; the loop over the forecast files relies on that to reach its next file.
      GTEST_SKIP() << file << " is not complete yet: " << missing.size()
                   << " keys without a paragraph:" << list(missing);
    }
  }
};

// Has to stand directly in the test body, because GTEST_SKIP returns from the function it is
// written in. It declares the lines as a reference into the optional, which therefore lives as
// long as the test, and a variable named report, so one scope can hold it once. The semicolon
// after the macro call ends the declaration of report.
#define SHIPPED_OR_SKIP(name, lines)                              \
  auto lines##Opt = shipped(name);                                \
  if (!lines##Opt) GTEST_SKIP() << name << " is not shipped yet"; \
  const Lines& lines = *lines##Opt;                               \
  Report report {                                                 \
    name, {}, {}                                                  \
  }

// The 20 bodies of the planet sections: text numbers 01..11, 13..21.
std::vector<int> bodyNumbers() {
  std::vector<int> v;
  for (int n = 1; n <= 21; ++n)
    if (n != 12) v.push_back(n);
  return v;
}

// The first line from `from` whose columns hold a at colA and b at colB, with a minimum length.
std::size_t find(const Lines& l, std::size_t from, std::size_t minLength, std::size_t colA,
                 const std::string& a, std::size_t colB, const std::string& b,
                 std::string_view prefix = "") {
  // Columns count from 1: in "[05.11]" column 2 begins "05" and column 5 begins "11". The empty
  // default prefix accepts a line with any first character. The first match decides, so a later
  // copy of a key is not considered even when the first has no paragraph; l.size() means none was
  // found.
  for (std::size_t i = from; i < l.size(); ++i)
    if (l[i].size() >= minLength && l[i].compare(0, prefix.size(), prefix) == 0 &&
        ColumnsHold(l[i], colA, a) && ColumnsHold(l[i], colB, b))
      return i;
  return l.size();
}

// Key lines of a file that no required key matched.
void unreachableKeyLines(const Lines& l, const std::set<std::size_t>& used,
                         const std::function<bool(const std::string&)>& isKeyLine, Report& r) {
  // The callers mark a line as used only when it was the first match and had a paragraph. A second
  // copy of a key is therefore listed here, and a key line without text appears both here and
  // among the missing keys, which fails even a file that is not complete yet. Cutting at 16 bytes
  // splits no letter, as Windows-1251 has one byte per character.
  for (std::size_t i = 0; i < l.size(); ++i)
    if (isKeyLine(l[i]) && !used.count(i)) r.unreachable.push_back(l[i].substr(0, 16));
}

// The searches for one planet are chained: signs from the top of the file, houses after the
// planet's last sign key, the retrograde text after its last house key. The paragraphs of a planet
// must stand in that order, although different planets may come in any order.
TEST(ShippedTexts, PlanetsInSignsHousesAndRetrograde) {
  SHIPPED_OR_SKIP("P-SG-HS.txt", l);
  std::set<std::size_t> used;
  for (int n : bodyNumbers()) {
    std::string nn = TwoDigitText(n);
    // The zeros are the starting points when nothing is found: with no sign key the house search
    // begins at line index 1, and likewise the retrograde search with no house key.
    std::size_t lastSign = 0, firstHouse = l.size(), lastHouse = 0;
    for (int s = 1; s <= 12; ++s) {
      std::size_t k = find(l, 0, 6, 2, nn, 5, TwoDigitText(s), "[");
      if (k == l.size() || !hasParagraph(l, k)) report.missing.push_back("[" + nn + "." + TwoDigitText(s));
      else {
        used.insert(k);
        lastSign = std::max(lastSign, k);
      }
    }
    for (int h = 1; h <= 12; ++h) {
      // Beginning after lastSign makes position part of the key. If the sign keys of planet 05 end
      // at index 188, a line "[h05.03]" at index 50 is not found; it is reported as missing and
      // also as unreachable.
      std::size_t k = find(l, lastSign + 1, 6, 3, nn, 6, TwoDigitText(h), "[");
      if (k == l.size() || !hasParagraph(l, k)) report.missing.push_back("[h" + nn + "." + TwoDigitText(h));
      else {
        used.insert(k);
        firstHouse = std::min(firstHouse, k);
        lastHouse = std::max(lastHouse, k);
      }
    }
    // Numbers 1, 2, 11 and 21 need no "$" paragraph; the other sixteen do.
    bool retrograde = (n >= 3 && n <= 10) || (n >= 13 && n <= 20);
    if (retrograde) {
      std::size_t k = l.size();
      for (std::size_t i = lastHouse + 1; i < l.size(); ++i)
        if (l[i].compare(0, 3, "$" + nn) == 0) {
          k = i;
          break;
        }
      if (k == l.size() || !hasParagraph(l, k)) report.missing.push_back("$" + nn);
      else used.insert(k);
    }
  }
  unreachableKeyLines(
      l, used, [](const std::string& s) {
        // Three kinds of key line: "[05.11", "[h05.11" and "$05". The minimum lengths leave a lone
        // "$" out. The cast is needed because isdigit is undefined for negative values, and
        // Cyrillic letters in Windows-1251 are negative where char is signed.
        return (s.size() >= 6 && s[0] == '[' && std::isdigit((unsigned char)s[1])) ||
               (s.size() >= 7 && s.compare(0, 2, "[h") == 0) || (s.size() >= 3 && s[0] == '$');
      },
      report);
  report.finish();
}

TEST(ShippedTexts, PlanetsInRelocatedHouses) {
  SHIPPED_OR_SKIP("P-Rel-Hs.txt", l);
  std::set<std::size_t> used;
  for (int n : bodyNumbers())
    for (int h = 1; h <= 12; ++h) {
      // Unlike the houses of P-SG-HS.txt, the search starts at the top each time, so the order of
      // the blocks is free. The next line has only to be non-blank here; one beginning with '['
      // counts as text, which hasParagraph would refuse.
      std::size_t k = find(l, 0, 6, 3, TwoDigitText(n), 6, TwoDigitText(h), "[");
      if (k == l.size() || k + 1 >= l.size() || IsBlankTextLine(l[k + 1]))
        report.missing.push_back("[h" + TwoDigitText(n) + "." + TwoDigitText(h));
      else used.insert(k);
    }
  unreachableKeyLines(
      l, used, [](const std::string& s) { return s.compare(0, 2, "[h") == 0; }, report);
  report.finish();
}

TEST(ShippedTexts, CuspsInSignsAndHouseRulers) {
  SHIPPED_OR_SKIP("H-Sign.txt", l);
  std::set<std::size_t> used;
  for (int c = 1; c <= 13; ++c)
    for (int s = 1; s <= 12; ++s) {
      // In "[103.11]" the 1 after the bracket marks a cusp key, 03 is the cusp and 11 the sign.
      // That key has eight characters and the minimum is nine, so something must follow the
      // bracket on the same line.
      std::size_t k = find(l, 0, 9, 3, TwoDigitText(c), 6, TwoDigitText(s), "[1");
      if (k == l.size() || !hasParagraph(l, k)) report.missing.push_back("[1" + TwoDigitText(c) + "." + TwoDigitText(s));
      else used.insert(k);
    }
  for (int n = 1; n <= 12; ++n)
    for (int h = 1; h <= 12; ++h) {
      // "[u03->11]" has exactly nine characters and matches without anything after it; the arrow
      // puts the second number at column 7 instead of 6.
      std::size_t k = find(l, 0, 9, 3, TwoDigitText(n), 7, TwoDigitText(h), "[u");
      if (k == l.size() || !hasParagraph(l, k)) report.missing.push_back("[u" + TwoDigitText(n) + "->" + TwoDigitText(h));
      else used.insert(k);
    }
  unreachableKeyLines(
      l, used, [](const std::string& s) {
        return s.compare(0, 2, "[1") == 0 || s.compare(0, 2, "[u") == 0;
      },
      report);
  report.finish();
}

// Aspect-keyed files.
enum class Order { Either,
                   // The pair is searched in the given order alone: 01.090.05 and 05.090.01 are
                   // different texts, because the first point belongs to another chart than the
                   // second. With Either, one of the two orders is enough.
                   AsGiven };

// The aspect files number points differently from bodyNumbers(): 12 is in use here, and 13 to 24
// are left to the cusps, which is why the remaining bodies continue at 90.
const std::vector<int>& bodies() {
  static const std::vector<int> v = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 90, 91, 92, 93, 94};
  return v;
}
bool isCusp(int n) { return n >= 13 && n <= 24; }

// Receptions the dignity tables allow between planets 1..10 (aspect numbers), by letter.
std::vector<std::tuple<int, int, std::string>> receptions() {
  // Turns an aspect number into a body index by stepping over indexes 3 and 4: 2 stays 2, 3
  // becomes 5 and 10 becomes 12.
  auto bodyOf = [](int n) { return BodyIndex{n <= 2 ? n : n + 2}; };
  std::vector<std::tuple<int, int, std::string>> out;
  struct Relation {
    const char* code;
    std::function<bool(int sign, BodyIndex body)> holds;
  };
  const Relation relations[] = {
      {"ВРУ", [](int s, BodyIndex b) { return ModernRulerOfSign(s) == b || SecondRulerOfSign(s) == b ||
                                              TraditionalRulerOfSign(s) == b; }},
      {"ВРЭ", [](int s, BodyIndex b) { return ExaltationOfSign(s) == b; }},
      {"ВРИ", [](int s, BodyIndex b) { return ModernDetrimentOfSign(s) == b || SecondDetrimentOfSign(s) == b ||
                                              TraditionalDetrimentOfSign(s) == b; }},
      {"ВРП", [](int s, BodyIndex b) { return FallOfSign(s) == b; }}};
  for (int a = 1; a <= 10; ++a)
    for (int b = a + 1; b <= 10; ++b)
      for (const Relation& r : relations) {
        // A reception needs planet a in a sign belonging to b and b in a sign belonging to a. The
        // two signs are tried independently, so a pair drops out only when one of the planets has
        // no sign in that relation. Sun and Moon qualify by rulership, with the Sun in Cancer and
        // the Moon in Leo.
        bool possible = false;
        for (int sa = 1; sa <= 12 && !possible; ++sa)
          for (int sb = 1; sb <= 12 && !possible; ++sb)
            possible = r.holds(sa, bodyOf(b)) && r.holds(sb, bodyOf(a));
        if (possible) out.emplace_back(a, b, Ru(r.code));
      }
  return out;
}

// The codes a file needs for a pair: for every angle the pair can form, its own code and the
// fallback read when the own code has no paragraph (the same code where there is none).
// Mercury and Venus stay near the Sun, so within one chart the pairs Sun-Mercury, Sun-Venus
// and Mercury-Venus form only the smaller angles (largest elongation and an orb).
std::vector<std::pair<std::string, std::string>> neededCodes(int a, int b, bool sameChart) {
  // An angle equal to the limit is kept. For the pair 1 and 3 the limit 31 leaves 000, 030 and
  // 020; their fallbacks 060 and 040 are still accepted, although the pair can't form those angles
  // itself.
  int limit = 180;
  if (sameChart) {
    std::pair<int, int> p = {std::min(a, b), std::max(a, b)};
    if (p == std::pair{1, 3}) limit = 31;
    if (p == std::pair{1, 4}) limit = 50;
    if (p == std::pair{3, 4}) limit = 79;
  }
  static const std::pair<const char*, int> kAngles[] = {
      {"000", 0}, {"030", 30}, {"060", 60}, {"045", 45}, {"090", 90}, {"120", 120}, {"135", 135}, {"150", 150}, {"180", 180}, {"020", 20}, {"040", 40}, {"080", 80}, {"100", 100}, {"036", 36}, {"072", 72}, {"108", 108}, {"144", 144}, {"051", 51}};
  std::vector<std::pair<std::string, std::string>> out;
  for (auto [code, angle] : kAngles) {
    if (angle > limit) continue;
    std::string target = code;
    static const std::pair<const char*, const char*> kFallback[] = {
        {"030", "060"}, {"045", "090"}, {"135", "180"}, {"020", "040"}, {"080", "040"}, {"100", "040"}, {"036", "072"}, {"108", "072"}, {"144", "072"}};
    // No replacement code is itself a code to be replaced, so at most one step is taken. An entry
    // whose second code stood as the first code of a later entry would chain the two.
    for (auto [from, to] : kFallback)
      if (target == from) target = to;
    std::pair<std::string, std::string> wanted{code, target};
    if (std::find(out.begin(), out.end(), wanted) == out.end()) out.push_back(wanted);
  }
  return out;
}

// Works in three passes: end marks, then the required keys, then the key lines left over. The
// second pass fills used, and the third depends on it to pass over lines already matched.
void checkAspectFile(const Lines& l, const std::vector<std::pair<int, int>>& pairs, Order order,
                     bool withReceptions, Report& report) {
  std::set<std::size_t> used;
  // An aspect file may hold no line whose first character after spaces is '$'. It goes into the
  // unreachable list, so it fails incomplete files too.
  for (std::size_t i = 0; i < l.size(); ++i) {
    std::size_t first = l[i].find_first_not_of(' ');
    if (first != std::string::npos && l[i][first] == '$')
      report.unreachable.push_back("$ end mark at line " + std::to_string(i + 1));
  }
  // The first line with the key at column 2, as in "[01.090.05]", settles the answer: without a
  // paragraph the result is false, and later copies are not tried. Success also marks the line as
  // used.
  auto look = [&](int a, int b, const std::string& code) {
    std::string key = TwoDigitText(a) + "." + code + "." + TwoDigitText(b);
    for (std::size_t i = 0; i < l.size(); ++i)
      if (ColumnsHold(l[i], 2, key)) return hasParagraph(l, i) ? (used.insert(i), true) : false;
    return false;
  };
  for (auto [a, b] : pairs)
    for (const auto& [own, fallback] : neededCodes(a, b, order == Order::Either)) {
      auto lookEither = [&](const std::string& code) {
        bool found = look(a, b, code);
        // look stands before the || so that it runs even when the first order was found; otherwise
        // the line with the reversed pair would not be marked as used.
        if (order == Order::Either) found = look(b, a, code) || found;
        return found;
      };
      // The fallback is named as missing because its text would serve. One absent key can be
      // listed several times: without any text for 020, 040, 080 and 100, the key with 040 appears
      // four times, so the reported number counts angles and not distinct keys.
      if (!lookEither(own) && !lookEither(fallback))
        report.missing.push_back(TwoDigitText(a) + "." + fallback + "." + TwoDigitText(b));
    }
  // The single | in the condition below evaluates both sides, so both orders of a reception are
  // marked as used, where || would stop at the first.
  if (withReceptions)
    for (auto [a, b, code] : receptions())
      if (!(look(a, b, code) | look(b, a, code))) report.missing.push_back(TwoDigitText(a) + "." + code + "." + TwoDigitText(b));
  // Optional codes of their own (030, 045 ...) are reached too; anything else is not.
  for (std::size_t i = 0; i < l.size(); ++i) {
    const std::string& s = l[i];
    // Only lines shaped like "[01.090.05" are judged, with dots at indexes 3 and 7; the rest is
    // taken as text. A second copy of a valid key passes here, unlike in unreachableKeyLines,
    // since it is tested by its code and pair.
    if (s.size() < 10 || s[3] != '.' || s[7] != '.' || used.count(i)) continue;
    std::string code = s.substr(4, 3);
    auto& all = AllAspectCodes();
    bool knownCode = std::find(all.begin(), all.end(), code) != all.end() ||
                     code == Ru("ВРУ") || code == Ru("ВРЭ") || code == Ru("ВРИ") || code == Ru("ВРП");
    // atoi gives 0 for anything that is not a number, and 0 occurs in no pair, so a malformed
    // number ends up as unreachable.
    int a = std::atoi(s.substr(1, 2).c_str()), b = std::atoi(s.substr(8, 2).c_str());
    bool knownPair = std::find(pairs.begin(), pairs.end(), std::make_pair(a, b)) != pairs.end() ||
                     (order == Order::Either &&
                      std::find(pairs.begin(), pairs.end(), std::make_pair(b, a)) != pairs.end());
    // The Ascendant and Descendant form no aspect; ShippedAspectNames names their lines.
    const bool ascendantDescendant = std::min(a, b) == 13 && std::max(a, b) == 15 && order == Order::Either;
    if ((!knownCode || !knownPair) && !ascendantDescendant) report.unreachable.push_back(s.substr(0, 11));
  }
}

// Pairs of the chart's own aspects (smaller number first).
std::vector<std::pair<int, int>> chartPairs() {
  std::vector<int> points = bodies();
  for (int c = 13; c <= 24; ++c) points.push_back(c);
  std::vector<std::pair<int, int>> out;
  for (int a : points)
    for (int b : points) {
      // a >= b drops a point with itself and the reversed copies. Cusps come before the bodies
      // from 90 up, so the pair is (13, 90) and not (90, 13).
      if (a >= b || (a == 11 && b == 12) || (a == 13 && b == 15)) continue;  // no aspects
      // Between two cusps just 13 is paired, and with 16 to 24: 14 is excluded here and 15 by the
      // line above.
      if (isCusp(a) && isCusp(b) && !(a == 13 && b != 14)) continue;
      out.emplace_back(a, b);
    }
  return out;
}

// A return's points against the radix points, in that order.
std::vector<std::pair<int, int>> againstRadixPairs() {
  std::vector<int> points = bodies();
  for (int c = 13; c <= 24; ++c) points.push_back(c);
  std::vector<std::pair<int, int>> out;
  for (int a : points)
    for (int b : points) {
      // Pairs are listed in both orders because the caller searches AsGiven, so the exclusions
      // name both orders too. A point with itself, such as (1, 1), stays: it is the return's point
      // against its own radix place.
      if ((a == 11 && b == 12) || (a == 12 && b == 11) || (a == 13 && b == 14) || (a == 14 && b == 13))
        continue;
      if (isCusp(a) && isCusp(b) && a != 13 && b != 13) continue;
      out.emplace_back(a, b);
    }
  return out;
}

class ShippedAspectTexts : public ::testing::TestWithParam<const char*> {};

TEST_P(ShippedAspectTexts, EveryPairHasItsAspects) {
  std::string name = GetParam();
  SHIPPED_OR_SKIP(name, l);
  // The parameter picks the pairs. Files against the radix have a fixed order, no elongation
  // limits and no receptions; Rel-asp.txt pairs the 17 bodies with 13 and 14 alone, which makes 34
  // pairs. Any other name is checked as a single chart's aspects, receptions included.
  if (name == "s-asp-R.txt" || name == "L-asp-R.txt") {
    checkAspectFile(l, againstRadixPairs(), Order::AsGiven, false, report);
  } else if (name == "Rel-asp.txt") {
    std::vector<std::pair<int, int>> pairs;
    for (int b : bodies()) {
      pairs.emplace_back(b, 13);
      pairs.emplace_back(b, 14);
    }
    checkAspectFile(l, pairs, Order::AsGiven, false, report);
  } else {
    checkAspectFile(l, chartPairs(), Order::Either, true, report);
  }
  report.finish();
}

INSTANTIATE_TEST_SUITE_P(Files, ShippedAspectTexts,
                         ::testing::Values("Aspects.txt", "sol-asp.txt", "LUN-asp.txt",
                                           "s-asp-R.txt", "L-asp-R.txt", "Rel-asp.txt",
                                           "Asp-El-M.txt", "Asp-El-B.txt", "Asp-El-R.txt"));

class ShippedReturnTexts : public ::testing::TestWithParam<const char*> {};

TEST_P(ShippedReturnTexts, EveryPointInEveryHouse) {
  std::string name = GetParam();
  SHIPPED_OR_SKIP(name, l);
  std::vector<int> numbers;
  // The file name decides the first numbers: 20 bodies for "-P-HS", the same and 22 for "-P-HR",
  // and 1 to 12 for the remaining two files. Over twelve houses that gives 240, 252 and 144 keys.
  if (name.find("-P-HS") != std::string::npos) numbers = bodyNumbers();
  else if (name.find("-P-HR") != std::string::npos) {
    numbers = bodyNumbers();
    numbers.push_back(22);
  } else {
    for (int c = 1; c <= 12; ++c) numbers.push_back(c);
  }
  std::set<std::size_t> used;
  for (int n : numbers)
    for (int h = 1; h <= 12; ++h) {
      std::size_t k = find(l, 0, 6, 2, TwoDigitText(n), 5, TwoDigitText(h));
      if (k == l.size() || !hasParagraph(l, k)) report.missing.push_back("[" + TwoDigitText(n) + "." + TwoDigitText(h));
      else used.insert(k);
    }
  unreachableKeyLines(
      l, used, [](const std::string& s) {
        return s.size() >= 6 && s[0] == '[' && s[3] == '.';
      },
      report);
  report.finish();
}

INSTANTIATE_TEST_SUITE_P(Files, ShippedReturnTexts,
                         ::testing::Values("SOL-P-HS.txt", "LUN-P-HS.txt", "SOL-P-HR.txt",
                                           "LUN-P-HR.txt", "HS-SOL-R.txt", "HS-LUN-R.txt"));

class ShippedLunarDays : public ::testing::TestWithParam<const char*> {};

TEST_P(ShippedLunarDays, EveryDayFindsItsOwnKey) {
  std::string name = GetParam();
  SHIPPED_OR_SKIP(name, l);
  for (int day = 1; day <= 30; ++day) {
    // The day's text is also part of longer ones: "1-й лунный день" occurs in the lines of days 11
    // and 21. Key "[01]" must therefore stand above "[11]" and "[21]", or the search stops at the
    // wrong day and the check on own reports day 1 as missing.
    std::string text = std::to_string(day) + Ru("-й лунный день");
    std::size_t k = l.size();
    for (std::size_t i = 0; i < l.size(); ++i)
      if (!l[i].empty() && l[i][0] == '[' && (l[i] + " ").find(text) != std::string::npos) {
        k = i;
        break;
      }
    bool own = k < l.size() && l[k].compare(0, 4, "[" + TwoDigitText(day) + "]") == 0;
    if (!own || !hasParagraph(l, k)) report.missing.push_back("[" + TwoDigitText(day) + "] " + text);
  }
  report.finish();
}

INSTANTIATE_TEST_SUITE_P(Files, ShippedLunarDays, ::testing::Values("MOONDRDX.txt", "MOONDAYS.txt"));

TEST(ShippedTexts, EveryStarFindsItsOwnKey) {
  SHIPPED_OR_SKIP("Stars.txt", l);
  std::vector<std::string> names;
  auto add = [&](const char* label) {
    std::string s = Ru(label);
    // The name is the label up to " ("; a label without it is used whole, since find then returns
    // npos. Equal names from the two catalogues are checked once.
    std::string name = s.substr(0, s.find(" ("));
    if (std::find(names.begin(), names.end(), name) == names.end()) names.push_back(name);
  };
  for (const auto& s : stars::kMajorStars) add(s.label);
  for (const auto& s : stars::kMinorStars) add(s.label);
  for (const std::string& name : names) {
    std::size_t k = l.size();
    for (std::size_t i = 0; i < l.size(); ++i)
      if (l[i].find('[') != std::string::npos && (l[i] + " ").find(name) != std::string::npos) {
        k = i;
        break;
      }
    // The search accepts the name anywhere in a line with a '[', so a star whose name is part of a
    // longer one must have its key above that one. Keys of stars outside the catalogues are not
    // reported.
    bool own = k < l.size() && l[k].find("[" + name + "]") != std::string::npos;
    if (!own || !hasParagraph(l, k)) report.missing.push_back("[" + name + "]");
  }
  report.finish();
}

TEST(ShippedTexts, MidpointsOnTheAngles) {
  SHIPPED_OR_SKIP("Rel-midp.txt", l);
  for (int i = 1; i <= 9; ++i)
    for (int j = i + 1; j <= 10; ++j)
      for (const char* angle : {"000", "060", "090", "120", "180"})
        for (const char* point : {".13]", ".14]"}) {
          bool found = false;
          for (std::size_t k = 0; k + 1 < l.size() && !found; ++k) {
            const std::string& s = l[k];
            bool pair = (ColumnsHold(s, 2, TwoDigitText(i)) && ColumnsHold(s, 5, TwoDigitText(j))) ||
                        (ColumnsHold(s, 2, TwoDigitText(j)) && ColumnsHold(s, 5, TwoDigitText(i)));
            found = pair && ColumnsHold(s, 8, angle) && ColumnsHold(s, 11, point) &&
                    !l[k + 1].empty() && l[k + 1][0] != '[';
          }
          if (!found)
            report.missing.push_back("[" + TwoDigitText(i) + "." + TwoDigitText(j) + "." + angle + point);
        }
  report.finish();
}

// The forecast click texts: each key is the first line its search finds, with a paragraph.
struct ForecastKeys {
  const char* file;
  std::vector<std::string> keys;  // as the search reads them
  // Each file brings its own rule for a match, so the test below can run one loop over files that
  // are searched differently.
  std::function<bool(const std::string& line, const std::string& key)> matches;
};

std::vector<ForecastKeys> forecastKeys() {
  std::vector<std::string> signs, phases, retro;
  for (int s = 1; s <= 12; ++s) signs.push_back(TwoDigitText(s));
  for (int g = 248; g <= 253; ++g) phases.push_back(std::string("[") + static_cast<char>(g) + "]");
  for (const char* k : {"[M]", "[H]", "[D]"}) phases.push_back(k);
  // The closing bracket is left out, so "[05" matches whatever follows the number.
  for (int c = 5; c <= 12; ++c) retro.push_back("[" + TwoDigitText(c));
  auto beginsWith = [](const std::string& l, const std::string& key) { return l.rfind(key, 0) == 0; };
  return {{"MOONSIGN.txt", signs,
           [](const std::string& l, const std::string& key) {
             // the lunar search: a '['-line holding the number; the click on the chart: "[" + number
             return !l.empty() && l[0] == '[' && l.find(key) != std::string::npos;
           }},
          {"PHASES.txt", phases, beginsWith},
          {"R-TR-PL.txt", retro, beginsWith}};
}

TEST(ShippedTexts, ForecastClickTextsFindTheirOwnKeys) {
  // A file that is absent is passed over with continue, so the others are still checked; the trace
  // names the file in any failure.
  for (const ForecastKeys& f : forecastKeys()) {
    SCOPED_TRACE(f.file);
    auto opt = shipped(f.file);
    if (!opt) continue;
    const Lines& l = *opt;
    Report report{f.file, {}, {}};
    std::set<std::size_t> used;
    for (const std::string& key : f.keys) {
      std::size_t k = l.size();
      for (std::size_t i = 0; i < l.size(); ++i)
        if (f.matches(l[i], key)) {
          k = i;
          break;
        }
      if (k == l.size() || !hasParagraph(l, k)) report.missing.push_back(key);
      else used.insert(k);
      // The lunar search accepts the number anywhere in a '['-line, but the click needs it right
      // after the bracket. If a line "[03] 05" stood above "[05]", key 05 would stop there and be
      // reported by this check.
      if (std::string(f.file) == "MOONSIGN.txt" && k < l.size() && l[k].compare(0, 3, "[" + key) != 0)
        report.missing.push_back(key + " (the chart's click reads \"[" + key + "\")");
    }
    unreachableKeyLines(
        l, used, [](const std::string& line) { return !line.empty() && line[0] == '['; }, report);
    report.finish();
  }
}
}  // namespace
}  // namespace vm
