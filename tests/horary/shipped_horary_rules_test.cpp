// The shipped judgement rule files (horary answer and preliminary considerations,
// lost-object search, election): every rule line is written in the columns of a condition
// form the evaluator knows, every rule holds for some real chart and question (and so can
// be reached), and the interpreter's scan finds each file's sections.
#include "horary/conditions.h"
#include "tests/support/modetext.h"
#include "horary/interpreter.h"
#include "horary/judgementstate.h"
#include "core/fields.h"
#include "core/points.h"
#include "tests/horary/horaryfixture.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <functional>
#include <random>
#include <set>
#include <sstream>

namespace vm::horary {
namespace {

using fixture::Utf8;

enum class RuleFile {
  Horary,    // "[П" and "[И" rules
  Election,  // "[В", "[Б", "[З", "[Н" rules, one text line each
  Finding,   // topic number in columns 2-3, heading after two blanks
};

struct RuleLine {
  int number;        // line number in the file, from 1
  std::string text;  // Windows-1251
};

// Column c (from 1) of a condition, or a blank past its end.
char col(std::string_view s, size_t c) { return c >= 1 && c <= s.size() ? s[c - 1] : ' '; }
std::string cols(std::string_view s, size_t from, size_t to) {
  std::string r;
  for (size_t c = from; c <= to; ++c) r += col(s, c);
  return r;
}
// The column of a condition's closing bracket (the first ']' or '}'), 0 when it has none.
size_t bracketColumn(std::string_view s) {
  const size_t c = std::min(s.find(']'), s.find('}'));
  return c == std::string_view::npos ? 0 : c + 1;
}

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// A two-column number: a leading blank or digit, then a digit; -1 otherwise.
int twoDigits(std::string_view s, size_t c) {
  char a = col(s, c), b = col(s, c + 1);
  if (!isDigit(b) || !(isDigit(a) || a == ' ')) return -1;
  return (a == ' ' ? 0 : (a - '0') * 10) + (b - '0');
}
// A right-aligned number in columns from..to; -1 when it is not one.
int number(std::string_view s, size_t from, size_t to) {
  std::string t = cols(s, from, to);
  size_t first = t.find_first_not_of(' ');
  if (first == std::string::npos) return -1;
  int n = 0;
  for (size_t i = first; i < t.size(); ++i) {
    if (!isDigit(t[i])) return -1;
    n = n * 10 + (t[i] - '0');
  }
  return n;
}
bool oneOf(const std::string& v, std::initializer_list<const char*> utf8Values) {
  for (const char* u : utf8Values)
    if (v == Ru(u)) return true;
  return false;
}

// What a field of three columns may name: "" when it reads, else the fault.
std::string fieldFault(std::string_view s, size_t c, bool anyPartner = false, bool listAllowed = true) {
  const std::string letter = cols(s, c, c), rest = cols(s, c + 1, c + 2);
  const int n = twoDigits(s, c + 1);
  auto within = [&](int lo, int hi, bool askers) {
    return (n >= lo && n <= hi) || (askers && (n == 51 || n == 52));
  };
  if (letter == Ru("П"))
    return oneOf(rest, {"ПА", "СА", "СЛ", "ПЗ"}) || within(1, 21, true) || (anyPartner && n == 0)
               ? ""
               : "body field without a body";
  if (oneOf(letter, {"К", "С", "Т"})) return within(1, 12, true) ? "" : "house field without a house";
  if (letter == Ru("У"))
    return within(1, 12, true) || oneOf(rest, {"ПЧ", "ДН"}) ? "" : "ruler field without a house";
  if (oneOf(letter, {"Р", "Е", "В", "Л", "Х", "Н"})) return within(1, 12, false) ? "" : "house field without a house";
  if (oneOf(letter, {"Д", "Ц", "И"})) return within(1, 21, true) ? "" : "body field without a body";
  if (letter == Ru("А")) return "";
  if (oneOf(letter, {"М", "Э", "З"})) {
    if (!listAllowed) return "a list where one object is read";
    return within(1, 12, false) ? "" : "list field without a house or sign";
  }
  return "unknown field letter";
}

// The token of form 12 in columns 9-11.
std::string singleObjectFault(std::string_view s) {
  if (cols(s, 5, 11) == Ru("ЛУНАБКС")) return "";
  if (cols(s, 9, 10) == Ru("А0"))
    return oneOf(cols(s, 6, 7), {"АС", "АЛ", "АЗ"}) && isDigit(col(s, 11)) ? "" : "Moon aspect class misread";
  if (std::string f = fieldFault(s, 5, false, false); !f.empty()) return f;
  const std::string token = cols(s, 9, 11), t = cols(s, 9, 9);
  if (oneOf(token, {"СОЖ", "ЛУЧ", "КАЗ", "КРГ", "ОСА", "ПЕР", "ОБИ", "ИЗГ", "ЭКЗ", "ПАД", "ВКЛ", "РЕТ", "ПОС"}))
    return "";
  const int nn = twoDigits(s, 10);
  if (t == Ru("Ж")) {
    const std::string g = cols(s, 10, 10);
    return oneOf(g, {"р", "Р", "з", "З", "с", "С", "г", "Г"}) ? "" : "unknown malefic contact";
  }
  if (t == Ru("В") || t == Ru("Д")) return (nn >= 1 && nn <= 19) || nn == 51 || nn == 52 ? "" : "no such house";
  if (t == Ru("З")) return nn >= 1 && nn <= 19 ? "" : "no such sign";
  if (t == Ru("Г")) return nn >= 1 && nn <= 30 ? "" : "no such degree";
  return "unknown token";
}

std::string aspectTokenFault(std::string_view s) {
  const std::string token = cols(s, 9, 11), motion = cols(s, 12, 12);
  // A reception has no direction: column 12 is blank or "О" (any).
  if (oneOf(token, {"ВРУ", "ВРЭ", "ВРИ", "ВРП"}))
    return motion == " " || motion == Ru("О") ? "" : "reception with a direction";
  if (!oneOf(token, {"000", "030", "045", "060", "090", "120", "135", "150", "180", "ААА", "МММ", "ННН", "ГГГ",
                     "072", "036", "144", "108", "051", "020", "040", "080", "100", "ПРЛ", "КПР"}))
    return "unknown aspect token";
  return oneOf(motion, {"О", "С", "Р", "о", "с", "р"}) ? "" : "unknown motion letter";
}

// The fault of one condition (a rule line, or a chained condition from its own '['); ""
// when the evaluator reads it as written.
std::string conditionFault(std::string_view s, RuleFile file) {
  if (col(s, 1) != '[') return "no '['";
  const std::string section = cols(s, 2, 2), key = cols(s, 3, 3);
  switch (file) {
    case RuleFile::Horary:
      if (section == Ru("П") && key != "+" && key != "-") return "preliminary key is not + or -";
      if (section == Ru("И") && key != "+" && key != "-" && key != Ru("К")) return "answer key is not +, - or К";
      if (section != Ru("П") && section != Ru("И")) return "unknown section";
      break;
    case RuleFile::Election:
      if (!oneOf(section, {"В", "Б", "З", "Н"})) return "unknown section";
      if (key != "+" && key != "-" && key != "0") return "colour key is not +, - or 0";
      break;
    case RuleFile::Finding:
      if (!isDigit(col(s, 2)) || !isDigit(col(s, 3))) return "no topic number";
      if (col(s, 4) != ' ' && col(s, 4) != ']' && col(s, 4) != '}') return "column 4 is not blank or a bracket";
      break;
  }
  const size_t c = bracketColumn(s);
  if (c == 0) return "no closing bracket";
  const bool search = file == RuleFile::Finding;
  switch (c) {
    case 4: return search ? "" : "topic form outside the search rules";
    case 6:
      if (!search) return "search scores outside the search rules";
      return oneOf(cols(s, 5, 5), {"У", "С", "П"}) ? "" : "unknown house group";
    case 8:
      if (file == RuleFile::Horary) {
        if (section == Ru("П")) return "topic form in the preliminary considerations";
        if (!oneOf(cols(s, 5, 5), {"Д", "Н"})) return "unknown topic letter";
        return twoDigits(s, 6) >= 1 ? "" : "topic without a number";
      }
      if (cols(s, 5, 5) != Ru("Л")) return "Moon form without 'Л'";
      if (cols(s, 6, 6) == Ru("Ф")) return col(s, 7) >= '1' && col(s, 7) <= '4' ? "" : "no such quarter";
      if (col(s, 6) >= '0' && col(s, 6) <= '3') return twoDigits(s, 6) >= 1 && twoDigits(s, 6) <= 30 ? "" : "no such lunar day";
      return "unknown Moon form";
    case 12: return singleObjectFault(s);
    case 17: {
      if (std::string f = fieldFault(s, 5); !f.empty()) return "field A: " + f;
      const std::string token4 = cols(s, 9, 12);
      const bool anyPartner = !oneOf(token4, {"ВОСТ", "ЗАПД", "ОДНА", "ЗНАК", "ГРАД", "ДОММ", "РАСС"}) &&
                              cols(s, 9, 11) != Ru("ОТН");
      if (std::string f = fieldFault(s, 14, anyPartner); !f.empty()) return "field B: " + f;
      if (oneOf(token4, {"ВОСТ", "ЗАПД", "ОДНА", "ЗНАК", "ГРАД", "ДОММ", "РАСС"})) return "";
      if (cols(s, 9, 11) == Ru("ОТН")) {
        if (file != RuleFile::Horary || section != Ru("И")) return "relation analysis outside the answer";
        return oneOf(cols(s, 12, 12), {"А", "М", "С"}) ? "" : "unknown relation mode";
      }
      return aspectTokenFault(s);
    }
    case 18: {
      if (std::string f = fieldFault(s, 5, false, false); !f.empty()) return f;
      int a = number(s, 11, 13), z = number(s, 15, 17);
      if (cols(s, 8, 10) != "   " || a < 0 || z < 0 || a > z || z > 360) return "degree range misread";
      return "";
    }
    case 20: {
      if (std::string f = fieldFault(s, 5) + fieldFault(s, 9); !f.empty()) return f;
      if (cols(s, 17, 19) != "   ")
        if (std::string f = fieldFault(s, 17); !f.empty()) return "third field: " + f;
      return oneOf(cols(s, 13, 15), {"ССВ", "ПСВ"}) ? "" : "unknown light token";
    }
    case 21: {
      if (std::string f = fieldFault(s, 5, false, false); !f.empty()) return f;
      int d = number(s, 11, 13), m = number(s, 15, 16), orb = number(s, 18, 20);
      return d >= 0 && d < 360 && m >= 0 && m < 60 && orb > 0 ? "" : "fixed star misread";
    }
    case 23: {
      if (std::string f = fieldFault(s, 5) + fieldFault(s, 14, true); !f.empty()) return f;
      if (std::string f = aspectTokenFault(s); !f.empty()) return f;
      int d = number(s, 18, 19), m = number(s, 21, 22);
      return d >= 0 && m >= 0 && m < 60 ? "" : "orb misread";
    }
    default: return "bracket in no form column";
  }
}

// The columns of the object fields a condition reads, by its form.
std::vector<size_t> fieldColumns(std::string_view s) {
  switch (bracketColumn(s)) {
    case 12:
      if (cols(s, 5, 11) == Ru("ЛУНАБКС") || cols(s, 9, 10) == Ru("А0")) return {};
      return {5};
    case 17:
    case 23: return {5, 14};
    case 18:
    case 21: return {5};
    case 20: return cols(s, 17, 19) == "   " ? std::vector<size_t>{5, 9} : std::vector<size_t>{5, 9, 17};
    default: return {};
  }
}

// The field letters that name a modern ruler or a second ruler beside the traditional one:
// У (but the rulers of the hour and the day, УПЧ and УДН), Е, Д, and the pairs С, В, И.
bool namesModernRuler(std::string_view s, size_t c) {
  const std::string letter = cols(s, c, c);
  if (letter == Ru("У")) return !oneOf(cols(s, c + 1, c + 2), {"ПЧ", "ДН"});
  return oneOf(letter, {"Е", "Д", "С", "В", "И"});
}

// Each condition of a rule line with its chain.
std::vector<std::string> conditionsOf(const std::string& line) {
  std::vector<std::string> parts;
  std::string rest = line;
  for (size_t at; (at = rest.find("+[")) != std::string::npos; rest.erase(0, at + 1))
    parts.push_back(rest.substr(0, at));
  parts.push_back(rest);
  return parts;
}

// The heading of a lost-object rule begins after its first two blanks: two blanks inside
// a condition cut it there, and the rest of the condition ("П52]") is printed as the
// heading. "" when the heading stands after the last condition's bracket.
std::string findingHeadingFault(const std::string& rule) {
  const size_t blanks = rule.find("  ");
  const std::vector<std::string> chain = conditionsOf(rule);
  const size_t conditionEnd = rule.size() - chain.back().size() + bracketColumn(chain.back());
  if (blanks == std::string::npos || blanks + 2 >= rule.size()) return "no heading after two blanks";
  if (blanks < conditionEnd) return "two blanks inside the condition cut the heading";
  return "";
}

std::filesystem::path ShippedData() { return std::filesystem::path(VELMORA_SOURCE_DIR) / "data"; }

Lines ShippedFile(const std::string& name) {
  auto lines = ReadLines(ShippedData() / "TEXTS" / name);
  return lines ? *lines : Lines{};
}

// The rule lines the interpreter evaluates: every '[' line up to '^', in "Finding.txt"
// after the header.
std::vector<RuleLine> RuleLinesOf(const Lines& file, RuleFile kind) {
  std::vector<RuleLine> rules;
  size_t i = 0;
  if (kind == RuleFile::Finding)
    while (i < file.size()) {
      const std::string& h = file[i++];
      if (!h.empty() && (h[0] == '$' || h[0] == '^')) break;
    }
  for (; i < file.size(); ++i) {
    const std::string& line = file[i];
    if (!line.empty() && line[0] == '^') break;
    if (line.size() > 2 && line[0] == '[') rules.push_back({static_cast<int>(i) + 1, line});
  }
  return rules;
}

struct ShippedFileCase {
  const char* name;
  RuleFile kind;
  size_t atLeast;  // rule lines the file holds at least
};
const ShippedFileCase kFiles[] = {
    {"Horary.txt", RuleFile::Horary, 60},
    {"Election.txt", RuleFile::Election, 40},
    {"Finding.txt", RuleFile::Finding, 25},
};

TEST(ShippedHoraryRules, EveryRuleLineIsWrittenInAConditionForm) {
  for (const ShippedFileCase& f : kFiles) {
    Lines file = ShippedFile(f.name);
    std::vector<RuleLine> rules = RuleLinesOf(file, f.kind);
    EXPECT_GE(rules.size(), f.atLeast) << f.name;
    std::ostringstream faults;
    for (const RuleLine& r : rules) {
      for (const std::string& c : conditionsOf(r.text))
        if (std::string fault = conditionFault(c, f.kind); !fault.empty())
          faults << f.name << ":" << r.number << ": " << Utf8(r.text) << " -- " << fault << "\n";
      const bool hasText = static_cast<size_t>(r.number) < file.size() && !Trim(file[r.number]).empty();
      const bool distance = r.text.find(Ru("РАСС")) != std::string::npos;
      const bool relation = r.text.find(Ru("ОТН")) != std::string::npos;
      if (f.kind == RuleFile::Finding && !distance)
        if (std::string fault = findingHeadingFault(r.text); !fault.empty())
          faults << f.name << ":" << r.number << ": " << fault << "\n";
      if (!hasText && !distance && !relation) faults << f.name << ":" << r.number << ": rule without text\n";
    }
    EXPECT_EQ(faults.str(), "") << f.name;
  }
  // Start-up restores the horary rules from the reserve copy.
  EXPECT_EQ(ReadLines(ShippedData() / "Reserve" / "Horary.txt"),
            ReadLines(ShippedData() / "TEXTS" / "Horary.txt"));
}

// The significators of a chart follow the rulership system of its settings file; where
// that is the traditional one, a rule that names a modern ruler (or a second ruler) judges
// another planet than the significator: "the ruler of the seventh house is retrograde"
// would fire for Neptune while Jupiter, the significator, goes direct. An election is
// judged by the traditional rulers whatever the chart's settings show: its rules name
// the ruler of the Ascendant, the MC, the second and the fourth house by "Т".
struct RulershipOfFile {
  const char* rules;
  RuleFile kind;
  const char* settings;  // the kind settings file of the chart the rules judge
  size_t line;           // its rulership line (0 traditional)
  bool traditional;      // judged by the traditional rulers whatever that line holds
};
const RulershipOfFile kRulerships[] = {
    {"Horary.txt", RuleFile::Horary, "XH", 26, false},
    {"Election.txt", RuleFile::Election, "XI", 390, true},
    {"Finding.txt", RuleFile::Finding, "XD", 390, false},
};

bool usesModernRuler(const std::string& rule) {
  for (const std::string& c : conditionsOf(rule))
    for (size_t column : fieldColumns(c))
      if (namesModernRuler(c, column)) return true;
  return false;
}

// The rules of a file that name a modern ruler, one per line.
std::string modernRulerRules(const std::vector<RuleLine>& rules, const char* name) {
  std::ostringstream out;
  for (const RuleLine& r : rules)
    if (usesModernRuler(r.text)) out << name << ":" << r.number << ": " << Utf8(r.text) << "\n";
  return out.str();
}

TEST(ShippedHoraryRules, TraditionalSignificatorsMeetNoModernRuler) {
  int traditional = 0;
  for (const RulershipOfFile& f : kRulerships) {
    SCOPED_TRACE(f.rules);
    const auto settings = ReadLines(ShippedData() / f.settings);
    ASSERT_TRUE(settings && settings->size() >= f.line);
    if (!f.traditional && ToLong(Trim((*settings)[f.line - 1]), -1) != 0) continue;
    ++traditional;
    EXPECT_EQ(modernRulerRules(RuleLinesOf(ShippedFile(f.rules), f.kind), f.rules), "");
  }
  EXPECT_GE(traditional, 2);  // the horary chart and the election judge by the traditional rulers
  // The checker names the letters of modern and second rulers in every field column, and
  // leaves the house tokens and the rulers of the hour and the day alone.
  const std::vector<RuleLine> sample = {
      {1, Ru("[П- У07 РЕТ]")},
      {2, Ru("[П+ УПЧ ОДНА Т01]")},
      {3, Ru("[И+ П52 Д17]")},
      {4, Ru("[И+ Д04]+[И+ У04 Д04]")},
      {5, Ru("[И+ П51 ОДНА С07]")},
      {6, Ru("[И+ П02 Т07 ПСВ Е10]")},
      {7, Ru("[И+ Т01   100 200]")},
      {8, Ru("[И+ П51 060С Д52 05 00]")},
      {9, Ru("[П+ УДН ОДНА Т01]")},
      {10, Ru("[И+ И05 СОЖ]")},
  };
  EXPECT_EQ(modernRulerRules(sample, "x"),
            "x:1: [П- У07 РЕТ]\n"
            "x:4: [И+ Д04]+[И+ У04 Д04]\n"
            "x:5: [И+ П51 ОДНА С07]\n"
            "x:6: [И+ П02 Т07 ПСВ Е10]\n"
            "x:8: [И+ П51 060С Д52 05 00]\n"
            "x:10: [И+ И05 СОЖ]\n");
}

TEST(ShippedHoraryRules, TheCheckerNamesMisreadConditions) {
  struct Case {
    const char* line;
    RuleFile file;
    bool fine;
  };
  const Case cases[] = {
      {"[И+ П51 ОТНМ П52]", RuleFile::Horary, true},
      {"[П- П02   195 225]", RuleFile::Horary, true},
      {"[И+ П51 ОТНМ П52 ]", RuleFile::Horary, false},  // bracket in column 18: a degree range
      {"[П+ П51 ОТНМ П52]", RuleFile::Horary, false},   // no relation analysis in the preliminaries
      {"[И+ П02 СОЖ ]", RuleFile::Horary, false},
      {"[ИХ П02 СОЖ]", RuleFile::Horary, false},
      {"[И+ П22 СОЖ]", RuleFile::Horary, false},
      {"[В+ ЛФ5]", RuleFile::Election, false},
      {"[В+ П02 ГГГС П06]", RuleFile::Election, true},
      {"[В+ П02 ГГГ  П06]", RuleFile::Election, false},
      {"[00 П52 З13]", RuleFile::Finding, true},
      {"[0 П52 З13]", RuleFile::Finding, false},
      {"[00 П51 ВРУО П52]", RuleFile::Finding, true},
      {"[00 П51 ВРУ  П52]", RuleFile::Finding, true},
      {"[00 П51 ВРУС П52]", RuleFile::Finding, false},  // a reception has no direction
  };
  for (const Case& c : cases)
    EXPECT_EQ(conditionFault(Ru(c.line), c.file).empty(), c.fine) << c.line;
  const std::pair<const char*, bool> headings[] = {
      {"[00 П51 ВРУО П52]  Рецепция сигнификаторов", true},
      {"[00 П51 ВРУ  П52]  Рецепция сигнификаторов", false},  // printed "П52]  Рецепция…"
      {"[00 П52 Д01]+[00 П51 ВРУ  П52]  Рецепция", false},
      {"[00 П52 Д01]+[00 П02 Д04]  Луна в четвёртом доме", true},
      {"[00 П52 Д01]", false},
  };
  for (const auto& [rule, fine] : headings) EXPECT_EQ(findingHeadingFault(Ru(rule)).empty(), fine) << rule;
}

// Real charts of many moments, each judged for every topic house and every pair of
// significators among the seven planets, until every rule of a file has held at least once.
class ShippedRulesReach : public fixture::HoraryChartFixture {
 protected:
  void SetUp() override {
    HoraryChartFixture::SetUp();
    namespace fs = std::filesystem;
    fs::create_directories(folder() / "TEXTS");
    for (const char* name : {"Horary.txt", "Election.txt", "Finding.txt"})
      fs::copy_file(shippedData() / "TEXTS" / name, folder() / "TEXTS" / name, fs::copy_options::overwrite_existing);
  }

  // The i-th chart of the sweep: moments drawn from six decades by a fixed sequence, so that
  // date, hour and the topic's house do not go in step.
  void computeSweepChart(int i, const std::string& mode) {
    std::mt19937 draw(static_cast<unsigned>(1000 + i));
    auto pick = [&](unsigned n) { return static_cast<int>(draw() % n); };
    setChart(1 + pick(28), 1 + pick(12), 1960 + pick(60), pick(24), pick(60), 0, {55, 45, 37, 37}, HouseSystem::Placidus);
    ChartComputeInput in;
    in.mode.kind = KindOfModeText(mode);
    in.callerMode = CallerMode::OpenChart;
    compute(in);
    context_.chartKind = KindOfModeText(mode);
  }

  bool chainHolds(std::string line, JudgementKind kind) {
    auto one = [&] {
      if (kind == JudgementKind::LostObject && !RuleSectionFilter(line, kind, context_.chartKind, judgement_)) return false;
      return HoraryConditionEval(context(), line, kind, context_, judgement_);
    };
    bool flag = one();
    for (size_t at; flag && (at = line.find("+[")) != std::string::npos;) {
      line.erase(0, at + 1);
      flag = one();
    }
    judgement_.relation.pending = false;
    judgement_.distance.pending = false;
    return flag;
  }

  // The rules of a file that never held over the sweep, one per line.
  std::string unreached(const char* name, RuleFile file, const std::string& mode, int charts) {
    std::vector<RuleLine> rules = RuleLinesOf(ShippedFile(name), file);
    std::vector<bool> reached(rules.size(), false);
    static const BodyIndex kPlanets[] = {body::Sun, body::Moon, body::Mercury, body::Venus, body::Mars, body::Jupiter,
                                         body::Saturn};
    for (int i = 0; i < charts && std::find(reached.begin(), reached.end(), false) != reached.end(); ++i) {
      computeSweepChart(i, mode);
      SignificatorState& s = judgement_.significators;
      s.thirdPersonHouse = 1;
      s.topicNumber = 1 + i % 5;
      for (size_t k = 0; k < rules.size(); ++k) {
        if (reached[k]) continue;
        const std::string& text = rules[k].text;
        JudgementKind kind = JudgementKind::HoraryAnswer;
        if (file == RuleFile::Finding) kind = JudgementKind::LostObject;
        if (file == RuleFile::Horary && text.compare(0, 2, Ru("[П")) == 0) kind = JudgementKind::Preliminary;
        if (file == RuleFile::Election) {
          kind = JudgementKind::Election;
          const std::string section = cols(text, 2, 2);
          judgement_.electionKind = section == Ru("Б")   ? ElectionKind::Marriage
                                    : section == Ru("З") ? ElectionKind::Business
                                    : section == Ru("Н") ? ElectionKind::RealEstate
                                                         : ElectionKind::None;
        }
        for (int topic = 1; topic <= 12 && !reached[k]; ++topic) {
          s.topicHouse = s.quesitedHouse = topic;
          for (BodyIndex owner : kPlanets) {
            for (BodyIndex quesited : kPlanets) {
              s.ownerSignificator = ObjectCodeOfBody(owner).value;
              s.quesitedSignificator = ObjectCodeOfBody(quesited).value;
              if (chainHolds(text, kind)) {
                reached[k] = true;
                break;
              }
            }
            if (reached[k]) break;
          }
        }
      }
    }
    std::ostringstream out;
    for (size_t k = 0; k < rules.size(); ++k)
      if (!reached[k]) out << name << ":" << rules[k].number << ": " << Utf8(rules[k].text) << "\n";
    return out.str();
  }
};

TEST_F(ShippedRulesReach, EveryHoraryRuleHoldsForSomeChart) {
  EXPECT_EQ(unreached("Horary.txt", RuleFile::Horary, "XH", 400), "");
}

TEST_F(ShippedRulesReach, EveryElectionRuleHoldsForSomeChart) {
  EXPECT_EQ(unreached("Election.txt", RuleFile::Election, "XI", 300), "");
}

TEST_F(ShippedRulesReach, EveryFindingRuleHoldsForSomeChart) {
  EXPECT_EQ(unreached("Finding.txt", RuleFile::Finding, "XD", 300), "");
}

// The interpreter's own scan of the shipped files over a few charts: both preliminary
// panes, the three answer panes, the election bullets of every kind and the lost-object
// document with its main heading and the distance line.
TEST_F(ShippedRulesReach, TheInterpreterFindsEverySection) {
  context_.question.querentLabel = "_";   // the Moon
  context_.question.quesitedLabel = "j";  // Jupiter
  context_.question.topicHouseText = "7";
  context_.question.topicNumberText = "1";
  std::set<AnswerPane> panes;
  std::set<ElectionKind> electionKinds;
  bool mainHeading = false, distance = false;
  for (int i = 0; i < 24; ++i) {
    computeSweepChart(i, "XH");
    panes_ = fixture::RecordingPanes{};
    ASSERT_TRUE(RunJudgement(context(), JudgementKind::Preliminary, context_, judgement_).ok);
    ASSERT_TRUE(RunJudgement(context(), JudgementKind::HoraryAnswer, context_, judgement_).ok);
    for (const auto& [pane, text] : panes_.additions) {
      panes.insert(pane);
      EXPECT_EQ(Utf8(text).rfind("• ", 0), 0u) << Utf8(text);
    }
    computeSweepChart(i, "XI");
    for (ElectionKind k : {ElectionKind::Marriage, ElectionKind::Business, ElectionKind::RealEstate}) {
      judgement_.electionKind = k;
      panes_ = fixture::RecordingPanes{};
      ASSERT_TRUE(RunJudgement(context(), JudgementKind::Election, context_, judgement_).ok);
      if (!panes_.bullets.empty()) electionKinds.insert(k);
    }
    computeSweepChart(i, "XD");
    panes_ = fixture::RecordingPanes{};
    ASSERT_TRUE(RunJudgement(context(), JudgementKind::LostObject, context_, judgement_).ok);
    for (const auto& [text, size] : panes_.outputLines) {
      if (size == 13 && Utf8(text) == "ОБЩАЯ ОЦЕНКА ПОИСКА") mainHeading = true;
      if (Utf8(text).rfind("• Расстояние от кверента", 0) == 0) distance = true;
    }
  }
  EXPECT_EQ(panes, (std::set<AnswerPane>{AnswerPane::Yes, AnswerPane::No, AnswerPane::Comments,
                                         AnswerPane::Radicality, AnswerPane::Limitations}));
  EXPECT_EQ(electionKinds.size(), 3u);
  EXPECT_TRUE(mainHeading);
  EXPECT_TRUE(distance);
}

// The lost-object document names the significator it reads (with its sign and house) and
// sends the client in one direction: never both up and down, whatever the charts.
TEST_F(ShippedRulesReach, TheLostObjectTextNamesItsSignificatorAndOneHeight) {
  context_.question.querentLabel = "_";   // the Moon
  context_.question.topicHouseText = "2";
  context_.question.topicNumberText = "1";
  const std::vector<std::string> up = {"высоко", "наверху", "под потолком", "на антресол"};
  const std::vector<std::string> down = {"низко", "внизу", "на полу", "в подвале"};
  auto holdsAny = [](const std::string& text, const std::vector<std::string>& words) {
    for (const std::string& w : words)
      if (text.find(w) != std::string::npos) return true;
    return false;
  };
  // The significators the question window may give: the Sun, Mercury, Venus, Mars, Jupiter
  // and Saturn by their glyphs.
  const struct {
    const char* glyph;
    const char* name;
  } kSignificators[] = {{"[", "Солнце"}, {"`", "Меркурий"}, {"b", "Венера"}, {"f", "Марс"}, {"j", "Юпитер"}, {"m", "Сатурн"}};
  int named = 0;
  for (int i = 0; i < 48; ++i) {
    const auto& significator = kSignificators[i % std::size(kSignificators)];
    context_.question.quesitedLabel = significator.glyph;
    computeSweepChart(i, "XD");
    panes_ = fixture::RecordingPanes{};
    ASSERT_TRUE(RunJudgement(context(), JudgementKind::LostObject, context_, judgement_).ok);
    std::string text;
    for (const std::string& piece : panes_.document) text += Utf8(piece) + "\n";
    if (text.find(std::string("сигнификатор вещи - ") + significator.name + " ") != std::string::npos) ++named;
    EXPECT_FALSE(holdsAny(text, up) && holdsAny(text, down)) << text;
  }
  EXPECT_EQ(named, 48);
}

}  // namespace
}  // namespace vm::horary
