/*
 * Turns one line of a forecast table (transit, arc, progression, direction) into a Russian
 * reading. WriteForecastReading builds a ForecastTextWriter and runs the caller's function on it;
 * the called method decodes the glyph bytes and house labels of the line, appends a headline,
 * opens a text file, finds the key line of the matching paragraph and copies that paragraph,
 * leaving out lines meant for the other sex. The output gathers in lines_, while footnote_
 * remembers that a starred form was shown and readerTextFile_ names the last file asked for. Text
 * is handled as Windows-1251 bytes, so glyphs are compared byte by byte.
 */
#include "interp/forecasttexts.h"

#include "chart/longitudetext.h"
#include "chart/rulerships.h"
#include "core/bodyrows.h"
#include "core/bodytables.h"
#include "core/chartsex.h"
#include "core/cp1251.h"
#include "core/glyphs.h"
#include "core/ownplaceholder.h"
#include "core/programfolder.h"
#include "core/words.h"

#include <cmath>
#include <cstdio>
#include <optional>

namespace vm {

namespace {

constexpr char kBullet = '\x95';  // '•'
// These are unsigned while strings hold plain char, so comparisons and assignments cast them
// first; where char is signed, an uncast 0x94 would not equal the same byte in a string.
const unsigned char kNorthNodeGlyph = 0x94, kSouthNodeGlyph = 0x96;

// The marks a transit line opens with in place of a transiting body's glyph (first byte)
// or of an aspect glyph (second byte); the Moon's phases and the eclipses open theirs with
// their own glyphs (kGlyphNewMoon .. kGlyphSolarEclipse).
namespace linemark {
constexpr unsigned char kVoidMoonMonth = '%';  // "%б/к": the Moon void of course, as the month page writes it
constexpr unsigned char kVoidMoonDay = 'M';    // "Mб/к [...]": the same on the daily page
constexpr unsigned char kVoidMoonOther = 'k';  // also read as the void Moon; no page of this version writes it
constexpr unsigned char kDayRuler = 'd';       // the ruler of the day
constexpr unsigned char kHourRuler = 'h';      // the ruler of the hour
constexpr unsigned char kLunarDay = 'G';       // the lunar days of the date and their times
constexpr unsigned char kRetrograde = 0xD0;    // 'Р': a body's retrograde period
constexpr unsigned char kMoonInSign = 0xF6;    // 'ц' second: the Moon in the sign whose glyph follows
constexpr unsigned char kMoonIngress = 0xF7;   // 'ч' second: the Moon enters the sign whose glyph follows
}  // namespace linemark

// The remainder from fmod keeps the sign of x, hence the correction: 725 gives 5, and -30 stays
// -30 until 360 is added, giving 330.
double norm360(double x) {
  x = std::fmod(x, 360.0);
  return x < 0 ? x + 360.0 : x;
}

// Wraps the name functions that fill an out-parameter, so that a name can be used inside a string
// expression.
std::string glyphName(void (*fn)(unsigned char, std::string&), unsigned char g) {
  std::string r;
  fn(g, r);
  return r;
}
std::string pointGenitive(int code) {
  std::string r;
  PointNameGenitive(code, r);
  return r;
}
std::string romanOf(int h) {
  std::string r;
  RomanNumeral(h, r);
  return r;
}

// In the key lines '"' stands for the North Node's glyph and '-' for the South Node's.
std::string keyForm(std::string line) {
  // Works on a copy used for matching keys. Paragraph lines are shown from the original, because
  // ordinary hyphens and quotes in them would turn into glyphs here.
  for (char& c : line) {
    if (c == '"') c = static_cast<char>(kNorthNodeGlyph);
    else if (c == '-') c = static_cast<char>(kSouthNodeGlyph);
  }
  return line;
}

bool has(const std::string& s, char c) { return s.find(c) != std::string::npos; }
bool has(const std::string& s, const std::string& t) { return s.find(t) != std::string::npos; }
bool beginsWith(const std::string& s, char c) { return !s.empty() && s[0] == c; }

// The line from its bullet (at most maxLength characters), whole without one.
std::string fromBullet(const std::string& line, std::size_t maxLength) {
  // The length limit applies just to a cut line; one that starts with its bullet or has none comes
  // back whole.
  if (beginsWith(line, kBullet)) return line;
  const std::size_t b = line.find(kBullet);
  if (b == std::string::npos) return line;
  return line.substr(b, maxLength);
}

// A line for one sex only begins with 'Ж' or 'М' followed by a blank or a bullet.
enum class SexRule { Both,
                     FemaleOnly };
std::optional<std::string> forSex(const std::string& line, ChartSex sex, SexRule rule = SexRule::Both) {
  // The blank or bullet after the letter is what makes it a mark: an ordinary word beginning with
  // the same letter is followed by another letter and passes as a line for both sexes.
  if (line.size() >= 2 && (line[0] == '\xC6' || line[0] == '\xCC') && (line[1] == ' ' || line[1] == kBullet)) {
    // Under FemaleOnly a line marked for men is shown to either sex and keeps its mark here;
    // callers then drop the mark with fromBullet when a bullet follows it.
    if (line[0] == '\xCC' && rule == SexRule::FemaleOnly) return line;
    // nullopt means "do not show", which callers must keep apart from an empty string, the result
    // for a line holding nothing but its mark and blanks.
    if ((line[0] == '\xC6' ? ChartSex::Female : ChartSex::Male) != sex) return std::nullopt;
    const std::size_t from = line.find_first_not_of(' ', 1);
    return from == std::string::npos ? std::string() : line.substr(from);
  }
  return line;
}

// Converts an object code to the numbering of the text files' keys, where codes 3 and 4 come last
// and the rest close up: 3 becomes 11, 4 becomes 12, 5 becomes 3 and 12 becomes 10.
int planetFileNumber(int code) {
  if (code == 1 || code == 2) return code;
  if (code == 3 || code == 4) return code + 8;
  if (code >= 5 && code <= 12) return code - 2;
  return code;
}
// Same numbering with code 93 added as 13, directly after the twelve.
int planetFileNumberChiron(int code) {
  if (code >= 1 && code <= 12) return planetFileNumber(code);
  return code == 93 ? 13 : code;
}

// Returns the glyph's position in the table counted from 1, or 0 when it is not there; moonInSigns
// treats 0 as an unreadable line.
int signOfMoonGlyph(unsigned char g) {
  static const unsigned char kSigns[12] = {165, 166, 170, 173, 175, 179, 183, 184, 190, 193, 195, 197};
  for (int s = 0; s < 12; ++s)
    if (kSigns[s] == g) return s + 1;
  return 0;
}

}  // namespace

// Cusps are read from indexes 1 to 12; element 0 is not used. Returns 0 when no house fits, so
// callers test for 0 before naming a house.
int HouseOfLongitude(const std::array<double, 13>& c, double x) {
  int house = 0;
  for (int k = 1; k <= 12; ++k) {
    const double next = c[k == 12 ? 1 : k + 1];
    // x is in house k when it lies less than 180 degrees past cusp k and has not yet reached the
    // next one. With cusps at 350 and 20 and x at 5, the differences are 15 and 345, so the wrap
    // through 0 needs no special case. The second test catches a point exactly on the cusp of a
    // house 180 degrees wide or wider, which the first one misses.
    if (norm360(x - c[k]) < 180 && norm360(x - next) > 180) house = k;
    else if (norm360(x - c[k]) == 0) house = k;
  }
  return house;
}

// House numbers are looked for with a blank on both sides, so " 1 " is not found inside " 11 ".
// Pass the line as read from the file: fromBullet would cut off numbers standing before the
// bullet. Without a signifiesHouse callback the answer is false.
bool HouseListedAndSignified(const ForecastChart& chart, const std::string& line, ObjectCode point) {
  for (int h = 1; h <= 12; ++h)
    if (has(line, " " + std::to_string(h) + " ") && chart.signifiesHouse && chart.signifiesHouse(h, point)) return true;
  return false;
}

// Copies the present values together with their addresses, so the pointed-to settings must outlive
// this object.
HouseSystemsRestored::HouseSystemsRestored(std::vector<HouseSystem*> systems) {
  for (HouseSystem* s : systems) saved_.emplace_back(s, *s);
}
// Runs on an early return or an exception too, so a caller may change the house systems
// temporarily without restoring them on every path.
HouseSystemsRestored::~HouseSystemsRestored() {
  for (auto& [where, value] : saved_) *where = value;
}

void ForecastTextWriter::append(const std::string& shown) {
  // Every line reaches the reader here: the words written for both sexes take the chart's.
  const std::string text = ResolveSexForms(shown, chart_.sex);
  std::size_t from = 0;
  while (true) {
    // Splitting at CRLF makes a trailing "\r\n" produce an extra empty line: "A\r\n" is stored as
    // "A" and "". The methods below use this for spacing, and an empty argument adds one empty
    // line.
    const std::size_t crlf = text.find("\r\n", from);
    if (crlf == std::string::npos) {
      lines_.push_back(text.substr(from));
      return;
    }
    lines_.push_back(text.substr(from, crlf - from));
    from = crlf + 2;
  }
}

Lines ForecastTextWriter::open(const char* name) {
  // Recorded before the read, so the reading still names the file when it cannot be read. A later
  // call replaces the name, which leaves the last file asked for.
  readerTextFile_ = std::string("TEXTS\\") + name;
  auto lines = ReadLines(ProgramFolder::resolveUnder(texts_.folder(), readerTextFile_));
  // The exception abandons the rest of the calling method; WriteForecastReading catches it and
  // keeps what was already appended.
  if (!lines)
    throw ForecastTextFileError("Не удаётся прочитать файл текстов " + Utf8FromCp1251(readerTextFile_));
  return *lines;
}

void ForecastTextWriter::formList(const Lines& lines, unsigned char moving, unsigned char aspect, unsigned char natal,
                                  std::size_t maxLength, bool alwaysHeading) {
  // With alwaysHeading the heading appears even if no form follows; otherwise it waits for the
  // first form actually shown.
  const std::string heading = Ru("Возможные формы реализации:");
  if (alwaysHeading) append(heading);
  bool headed = alwaysHeading;
  // Stays at lines.size() when no key matches, so the display loop, which starts one past it, does
  // nothing.
  std::size_t key = lines.size();
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const std::string l = keyForm(lines[i]);
    // The moving glyph must first occur at index 1, the aspect may stand anywhere, and the natal
    // glyph is searched from index 2. Starting there matters when both points are the same body:
    // the moving glyph cannot then count as the natal one as well.
    if (l.find(static_cast<char>(moving)) == 1 && has(l, static_cast<char>(aspect)) && l.size() > 2 &&
        l.substr(2, 99).find(static_cast<char>(natal)) != std::string::npos) {
      key = i;
      break;
    }
  }
  for (std::size_t i = key + 1; i < lines.size(); ++i) {
    const std::string& l = lines[i];
    // A blank line ends the paragraph here, whereas the block walkers in equatorialArc and
    // chartArc skip blanks and stop at the next '$'.
    if (IsBlankTextLine(l) || beginsWith(l, '$')) break;
    std::optional<std::string> shown;
    // A line opening with a bullet is for both sexes and is shown whole; another passes the sex
    // filter and is then cut to start at its bullet.
    if (beginsWith(l, kBullet)) shown = l;
    else if (auto s = forSex(l, chart_.sex)) shown = fromBullet(*s, maxLength);
    if (!shown) continue;
    if (!headed) {
      append(heading);
      headed = true;
    }
    // Only noted here; movingPoint decides afterwards whether the explanation of the star is
    // printed.
    if (has(*shown, '*')) footnote_ = true;
    append(*shown);
  }
}

// Expects the point's glyph as the first byte of the line. House and rulership sentences are
// written for planets alone, since they need a natal longitude; other points get their name and,
// if asked for, their strength.
void ForecastTextWriter::pointPlacement(const std::string& line, bool withStrength) {
  if (line.empty()) return;
  const unsigned char g = static_cast<unsigned char>(line[0]);
  append(glyphName(GlyphPointNameNominative, g) + "\r\n");
  const ObjectCode point = ObjectCodeOfText(line.substr(0, 1), mode_);
  if (const BodyIndex b = BodyOfObjectCode(point); body::IsPlanet(b)) {
    const int house = HouseOfLongitude(chart_.cuspsA, chart_.natal[b]);
    if (house != 0) {
      // The participle agrees with the body's Russian name: neuter for code 1, feminine for 2 and
      // 6, masculine for the rest.
      const char* verb = point.value == 1 ? "Расположено" : (point.value == 2 || point.value == 6 ? "Расположена" : "Расположен");
      append(Ru(verb) + (house == 2 ? Ru(" во ") : Ru(" в ")) + romanOf(house) + Ru(" доме натального гороскопа.") + "\r\n");
    }
    if (chart_.housesRuledText) append(chart_.housesRuledText(point) + "\r\n");
  }
  // The strength is the three characters from index 3, so a line shorter than six characters has
  // none to show.
  if (withStrength && line.size() >= 6) append(Ru("Имеет силу ") + line.substr(3, 3) + Ru(" балла.") + "\r\n");
}

// The first character of the line grades the arc: '-' is weak, and '*' brings the sorted list of
// events. The sentence is built from the line alone; E-arcs.txt supplies the forms.
void ForecastTextWriter::equatorialArc(const std::string& line, bool showPeriod) {
  footnote_ = false;
  const unsigned char aspect = static_cast<unsigned char>(AspectGlyphOfText(line));
  const int house = HouseOfText(line);
  const ObjectCode point = ObjectCodeOfText(line, mode_);
  const unsigned char pointGlyph = GlyphOfObjectCode(point);
  std::string label;
  HouseNumeralAs(house, label);
  bool converse = false;  // a converse arc's line names its planet at the third character
  if (line.size() > 2)
    for (BodyIndex b : body::Planets())
      if (static_cast<char>(BodyRowOf(b).glyph) == line[2]) converse = true;
  std::string sentence = converse ? Ru("Обратная э") : Ru("Э");
  sentence += Ru("кваториальная дуга ");
  // A conjunction is left unnamed, so the sentence then reads as an arc of the point to the cusp.
  if (aspect != kGlyphConjunction) sentence += glyphName(AspectNameGenitive, aspect);
  std::string ordinal;
  HouseOrdinalGenitive(house, ordinal);
  sentence += pointGenitive(point.value) + Ru(" к вершине ") + ordinal + Ru(" дома.");
  append(sentence);
  if (showPeriod)
    append("\r\n" + Ru("Период влияния:  ± ") + (aspect == kGlyphConjunction ? "12" : "6") + Ru(" месяцев."));
  empty();
  const char strength = line.empty() ? ' ' : line[0];
  if (strength == '-') append(Ru("Дуга слабая, резонансные факторы отсутствуют.") + "\r\n");
  else append(Ru("Дуга сильная, резонансные факторы указывают на возможность следующих событий:"));
  // Marks other than '-' and '*' end the reading before the file is opened.
  if (strength != '-' && strength != '*') return;
  const Lines lines = open("E-arcs.txt");
  // The blanks around the three parts keep a short label from matching inside a longer one: " I "
  // is not found in " II ".
  const std::string k1 = " " + label + " ", k2 = std::string(" ") + static_cast<char>(aspect) + " ",
                    k3 = std::string(" ") + static_cast<char>(pointGlyph) + " ";
  // The three parts may stand in any order in the key line, and the first line holding them all
  // wins. The size of the list means "not found", which leaves the block below empty.
  auto findKey = [&] {
    for (std::size_t i = 0; i < lines.size(); ++i) {
      const std::string l = keyForm(lines[i]);
      if (has(l, k1) && has(l, k2) && has(l, k3)) return i;
    }
    return lines.size();
  };
  const std::size_t key = findKey();
  // Visits the non-blank lines between the key and the next '$'. It can be run repeatedly, which
  // lets the strong case go over the same paragraph twice.
  auto block = [&](auto each) {
    for (std::size_t i = key + 1; i < lines.size() && !beginsWith(lines[i], '$'); ++i)
      if (!IsBlankTextLine(lines[i])) each(lines[i]);
  };
  auto show = [&](const std::string& s) {
    if (has(s, '*')) footnote_ = true;
    append(s);
  };
  if (strength == '-') {
    // One heading serves the whole list, and its wording depends on whether the first line shown
    // opens with a bullet.
    bool headed = false, any = false;
    block([&](const std::string& l) {
      if (beginsWith(l, kBullet)) {
        if (!headed) append(Ru("Возможные формы проявления:"));
        headed = any = true;
        show(l);
        return;
      }
      auto s = forSex(l, chart_.sex);
      if (!s) return;
      if (!headed) append(Ru("Возможные формы реализации:"));
      headed = any = true;
      show(fromBullet(*s, 200));
    });
    // Reached when there is no paragraph, or when its lines are all for the other sex.
    if (!any) append(Ru("Какие-либо серьезные события маловероятны."));
  } else {
    // First pass: forms whose listed houses include one the point signifies, placed directly under
    // the opening sentence. Bullet lines list no house in front and are left for the second pass.
    block([&](const std::string& l) {
      if (beginsWith(l, kBullet)) return;
      auto s = forSex(l, chart_.sex);
      if (s && HouseListedAndSignified(chart_, l, point)) show(fromBullet(*s, 200));
    });
    bool headed = false;
    // Second pass: everything the first one left out, in file order. The heading flag is shared,
    // so one heading appears, chosen by the kind of line that comes first.
    block([&](const std::string& l) {
      if (beginsWith(l, kBullet)) {
        if (!headed) {
          empty();
          append(Ru("Менее значимые формы проявления:"));
          headed = true;
        }
        show(l);
        return;
      }
      auto s = forSex(l, chart_.sex);
      // The exact complement of the first pass's test, so a form is shown in one of the two passes
      // and never in both.
      if (!s || HouseListedAndSignified(chart_, l, point)) return;
      if (!headed) {
        empty();
        append(Ru("Менее вероятные формы проявления:"));
        headed = true;
      }
      show(fromBullet(*s, 200));
    });
  }
  // show() sets the flag when a starred line is really displayed, so stars in lines for the other
  // sex do not bring up the note.
  if (footnote_) {
    empty();
    append(Ru(
        " *)  События, отмеченные звездочкой, могут произойти только в том случае, если на их возможность в "
        "это же время указывают гороскопы всех родственников и близких, имеющих отношение к данному событию "
        "или его участникам."));
  }
}

// Common path of progressions, directions and prefections. It decodes both points and the aspect,
// builds one grammatical sentence, then has formList copy the forms from the given file. The kinds
// differ in how the line is divided, in gender rules and in the closing note.
void ForecastTextWriter::movingPoint(const std::string& line, Direction kind, const char* file) {
  footnote_ = false;
  const bool direction = kind == Direction::DegreeDirection || kind == Direction::SolarArc;
  ObjectCode moving, natal;
  if (direction) {
    // Direction lines are divided at the first blank after index 0, because the moving point's
    // text varies in length.
    const std::size_t blank = line.find(' ', 1);
    // The count is taken from index 1, so the blank itself is included: with the blank at index 3,
    // characters 1 to 3 are passed on.
    const std::string first = line.size() > 1 ? line.substr(1, blank == std::string::npos ? std::string::npos : blank) : "";
    moving = ObjectCodeOfText(first, mode_);
    natal = blank == std::string::npos ? ObjectCode{} : ObjectCodeOfText(line.substr(blank, 9) + "  ", mode_);
  } else {
    // Here the columns are fixed: the first five characters hold the moving point and the next
    // eight the natal one. A shorter line gives an empty natal part padded with two blanks.
    moving = ObjectCodeOfText(line.substr(0, 5), mode_);
    natal = ObjectCodeOfText((line.size() > 5 ? line.substr(5, 8) : std::string()) + "  ", mode_);
  }
  const unsigned char aspect = static_cast<unsigned char>(AspectGlyphOfText(line));
  const bool conjunction = aspect == kGlyphConjunction;
  const unsigned char mg = GlyphOfObjectCode(moving), ng = GlyphOfObjectCode(natal);
  // Rows are indexed by the Direction value and columns by gender (neuter, feminine, masculine),
  // so reordering the enumerators requires reordering the rows.
  static const char* kAdjectives[4][3] = {{"Прогрессивное ", "Прогрессивная ", "Прогрессивный "},
                                          {"Дирекционное ", "Дирекционная ", "Дирекционный "},
                                          {"Дирекционное ", "Дирекционная ", "Дирекционный "},
                                          {"Префекционное ", "Префекционная ", "Префекционный "}};
  const int gender = moving.value == 1 ? 0 : (moving.value == 2 || moving.value == 6 ? 1 : 2);
  std::string s = Ru(kAdjectives[static_cast<int>(kind)][gender]);
  s += glyphName(direction ? GlyphPointCuspNameNominative : GlyphPointNameNominative, mg) + Ru(" в ");
  // '=' at the start of a progression line marks an exact aspect. The opposition is feminine in
  // Russian and takes its own ending.
  if (kind == Direction::Progression && beginsWith(line, '='))
    s += aspect == kGlyphOpposition ? Ru("точной ") : Ru("точном ");
  s += glyphName(AspectNamePrepositional, aspect);
  bool feminine;
  // Directions treat codes 2 and 6 as feminine and the rest as not. The other kinds treat as
  // feminine whatever lies outside 1, 3 to 5 and 7 to 14, so code 15 gets the feminine form in a
  // progression but not in a direction.
  if (direction) feminine = natal.value == 2 || natal.value == 6;
  else feminine = !(natal.value == 1 || (natal.value >= 3 && natal.value <= 5) || (natal.value >= 7 && natal.value <= 14));
  // The preposition sets the case: a conjunction is "с" with the instrumental, another aspect "к"
  // with the dative. The name appended next must be chosen by the same test.
  if (conjunction) s += feminine ? Ru(" с натальной ") : Ru(" с натальным ");
  else s += feminine ? Ru(" к натальной ") : Ru(" к натальному ");
  if (direction) s += glyphName(conjunction ? GlyphPointCuspNameInstrumental : GlyphPointCuspNameDative, ng);
  else s += glyphName(conjunction ? GlyphPointNameInstrumental : GlyphPointNameDative, ng);
  s += ".";
  append(s);
  // A '-' anywhere in a progression line marks it as converse.
  if (kind == Direction::Progression && has(line, '-'))
    append("\r\n" + Ru("Прогрессия обратная, в большей степени проявляется психологически, чем событийно."));
  if (kind == Direction::Prefection) append(Ru("(указан день точного аспекта)"));
  empty();
  formList(open(file), mg, aspect, ng, 200, false);
  // formList may set the flag for directions and prefections too, but the wording speaks of
  // progressions, so it is limited to them.
  if (kind == Direction::Progression && footnote_) {
    empty();
    append(Ru(
        " *)  События, отмеченные звездочкой, могут произойти с большей вероятностью, если на них, кроме "
        "прогрессий, указывают также экваториальные дуги. При этом астрологические указания должны "
        "присутствовать в гороскопах всех родственников и близких, имеющих отношение к данному событию или "
        "его участникам."));
  }
}

void ForecastTextWriter::progression(const std::string& line) { movingPoint(line, Direction::Progression, "Progress.txt"); }
void ForecastTextWriter::degreeDirection(const std::string& line) { movingPoint(line, Direction::DegreeDirection, "DIRG.txt"); }
void ForecastTextWriter::solarArcDirection(const std::string& line) { movingPoint(line, Direction::SolarArc, "DIRS.txt"); }
void ForecastTextWriter::prefection(const std::string& line) { movingPoint(line, Direction::Prefection, "PREF.txt"); }

// Serves natal arcs in mode 'N' and solar arcs otherwise. Strength is judged from the planet's
// score, from whether the point signifies the house and from a '*' in the line; that judgement
// also decides whether the forms are listed as they stand or sorted by house. withPeriods switches
// between stating the period of influence and stating that the arc is not exact.
void ForecastTextWriter::chartArc(const std::string& raw, bool withPeriods) {
  const bool natalArc = mode_ == 'N';
  // A line opening with 'd' has fixed wording and returns before a text file is opened, so
  // readerTextFile_ is left as it was.
  if (beginsWith(raw, 'd')) {
    append(Ru("СТЭ-конъюнкция") + (!withPeriods && has(raw, '[') ? Ru(" (не точная).") : std::string()));
    empty();
    append(Ru("Проявляется как ") + (natalArc ? Ru("натальная ") : Ru("солярная ")) + Ru("дуга, указывающая ") +
           Ru("на любое событие жизни."));
    append(Ru("Эффективн") + "a " + Ru("в сочетании с транзитами."));  // spelled with a Latin 'a'
    return;
  }
  const std::string line = " " + raw;
  // '{' marks an arc that is not exact; the text from it on is cut away before the point is
  // decoded. Without it the whole line is used.
  const std::string pointText = line.substr(0, line.find('{'));
  // The house label opens the line, the significance mark follows it without a blank.
  const std::size_t labelEnd = raw.find_first_not_of(std::string("AIVX") + '\xE5');
  // The label ends at the first byte outside the listed set; when there is none, labelEnd is npos
  // and the whole text is taken.
  const int house = HouseOfText(raw.substr(0, labelEnd));
  const ObjectCode point = ObjectCodeOfText(pointText, mode_);
  std::string label, ordinal;
  HouseNumeralAs(house, label);
  HouseOrdinalGenitive(house, ordinal);
  bool formsByHouse = false;
  append((natalArc ? Ru("Натальная дуга ") : Ru("Солярная дуга ")) + pointGenitive(point.value) + Ru(" к вершине ") + ordinal +
         Ru(" дома (") + HouseSystemText(natalArc ? chart_.natalArcHouseSystem : chart_.solarArcHouseSystem) + ")." +
         "\r\n");
  // Both callbacks are optional: a missing one counts as score 0 or as "does not signify".
  const double score = chart_.planetScore ? chart_.planetScore(point) : 0;
  const bool signifies = chart_.signifiesHouse && chart_.signifiesHouse(house, point);
  const bool approaching = has(line, '{');
  const std::string forms = Ru("Возможные формы реализации:");
  // The next three tests exclude one another. Score 5 with a signified house is very strong; score
  // 5 without it, or score 3 with it, is strong; score 3 without it is strong for certain forms
  // only, and needs the '*'.
  if (signifies && score > 4.49) {
    append(Ru("Дуга очень сильная") + (withPeriods ? Ru(", период влияния: ± 5 дней.")
                                                   : (approaching ? Ru(", но не точная.") : std::string("."))));
    empty();
    append(forms);
  }
  if ((signifies && score <= 4.49) || (score > 4.49 && !signifies)) {
    append(Ru("Дуга сильная") + (withPeriods ? Ru(", период влияния: ± 3 дня.")
                                             : (approaching ? Ru(", не точная.") : std::string("."))));
    empty();
    append(forms);
  }
  if (has(line, '*') && score <= 4.49 && !signifies) {
    if (withPeriods) append(Ru("Период влияния: ± 3 дня."));
    else if (approaching) append(Ru("Дуга не точная.") + "\r\n");
    append(Ru("Дуга является сильной в отношении следующих форм реализации:"));
    // Neither the score nor the house supports the arc in general, so the forms are sorted below:
    // those of signified houses first, the rest as less probable.
    formsByHouse = true;
  }
  if (!has(line, '*')) {
    append(Ru("Дуга слабая, ") + (approaching && !withPeriods ? Ru("не точная, ") : std::string()) +
           Ru("действует только ") + Ru("в резонансе с долгосрочными или ежедневными транзитами."));
    if (withPeriods) append(Ru("Период влияния: ± 2 дня."));
    empty();
    append(forms);
  }
  const Lines lines = open("NS-arcs.txt");
  const unsigned char pointGlyph = GlyphOfObjectCode(point);
  std::size_t key = lines.size();
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const std::string l = keyForm(lines[i]);
    if (has(l, " " + label + " ") && has(l, static_cast<char>(pointGlyph))) {
      key = i;
      break;
    }
  }
  auto block = [&](auto each) {
    for (std::size_t i = key + 1; i < lines.size() && !beginsWith(lines[i], '$'); ++i)
      if (!IsBlankTextLine(lines[i])) each(lines[i]);
  };
  if (!formsByHouse) {
    // All forms in file order. FemaleOnly lets lines marked for men through for a woman's chart as
    // well.
    block([&](const std::string& l) {
      if (beginsWith(l, kBullet)) append(l);
      else if (auto s = forSex(l, chart_.sex, SexRule::FemaleOnly)) append(fromBullet(*s, 200));
    });
  } else {
    block([&](const std::string& l) {
      if (beginsWith(l, kBullet)) return;
      auto s = forSex(l, chart_.sex, SexRule::FemaleOnly);
      if (s && HouseListedAndSignified(chart_, l, point)) append(fromBullet(*s, 200));
    });
    // The remainder of the same block: bullet lines, and forms whose listed houses the point does
    // not signify. The heading waits for the first of them.
    bool headed = false;
    block([&](const std::string& l) {
      std::optional<std::string> s;
      if (beginsWith(l, kBullet)) s = l;
      else if (auto f = forSex(l, chart_.sex, SexRule::FemaleOnly); f && !HouseListedAndSignified(chart_, l, point))
        s = fromBullet(*f, 200);
      if (!s) return;
      if (!headed) {
        empty();
        append(Ru("Менее вероятные формы реализации:"));
        headed = true;
      }
      append(*s);
    });
  }
  // Starting share of favourable influence in percent, one value for each planet beginning with
  // the Sun; points that are not planets start from 50.
  static constexpr BodyValues<int> kBenefic =
      BodyValuesFrom<int>(body::Sun, {80, 80, 70, 5, 75, 90, 50, 95, 10, 25, 55, 20});
  const BodyIndex planet = BodyOfObjectCode(point);
  int b = body::IsPlanet(planet) ? kBenefic[planet] : 50;
  // The replacements for afflicted Mars and Neptune must come before the house deduction, which
  // applies on top of them.
  if (point.value == 7 && chart_.marsAfflicted) b = 20;
  if (point.value == 11 && chart_.neptuneAfflicted) b = 25;
  if (house == 6 || house == 8 || house == 12) b -= 25;
  // The floor keeps the ratio within 5:95. An afflicted Mars in the eighth house gives 20 - 25 =
  // -5, raised to 5. The largest starting value is 95, so no upper limit is needed.
  if (b < 5) b = 5;
  empty();
  append(Ru("Качественный характер проявления дуги определяется соотношением благотворного и негативного "
            "влияния. В данном случае оно составляет ") +
         std::to_string(b) + ":" + std::to_string(100 - b) +
         Ru(", без учета \"проработки\" или \"запущенности\" планеты."));
  if (has(line, '*')) {
    empty();
    append(Ru("Натальные и солярные дуги проявляются гораздо эффективнее в сочетании с аналогичными по трактовке "
              "транзитами") +
           (withPeriods ? Ru(" (включая долгосрочные, приведенные над таблицей).") : std::string(".")));
  }
}

void ForecastTextWriter::birthDataHeader() {
  char buf[160];
  append(chart_.name + "\r\n");
  std::snprintf(buf, sizeof buf, "%d.%02d.%d  %d:%02d:%02d GMT", chart_.moment.day, chart_.moment.month, chart_.moment.year, chart_.moment.hour,
                chart_.moment.minute, chart_.moment.second);
  append(Ru("Время рождения:  ") + buf + "\r\n");
  // The hemisphere comes from the signed coordinate, while degrees and minutes are printed as
  // absolute values; the letter after them is what carries the sign.
  const bool north = chart_.coordinates.latitude() >= 0, east = chart_.coordinates.longitude() >= 0;
  std::snprintf(buf, sizeof buf, "%02d\xB0%02d'", std::abs(chart_.coordinates.latDeg), std::abs(chart_.coordinates.latMin));
  std::string place = Ru("Место рождения:  ") + chart_.place + "   " + buf + (north ? Ru("с") : Ru("ю")) + " - ";
  std::snprintf(buf, sizeof buf, "%03d\xB0%02d'", std::abs(chart_.coordinates.lonDeg), std::abs(chart_.coordinates.lonMin));
  append(place + buf + (east ? Ru("в") : Ru("з")));
}

void ForecastTextWriter::retrogradeTransit(const std::string& line) {
  // Tries codes 5 to 12 and writes a reading for each glyph found in the line, so a line with two
  // such glyphs yields two.
  for (ObjectCode code{5}; code.value <= 12; ++code) {
    const unsigned char g = GlyphOfObjectCode(code);
    if (!has(line, static_cast<char>(g))) continue;
    append(glyphName(GlyphPointNameNominative, g) + Ru(" в ретроградной фазе движения."));
    const Lines lines = open("R-TR-PL.txt");
    empty();
    // This file is keyed by the object code itself, not by planetFileNumber: code 5 looks for
    // "[05".
    const std::string key = "[" + TwoDigitText(code.value);
    for (std::size_t i = 0; i < lines.size(); ++i) {
      if (lines[i].rfind(key, 0) != 0) continue;
      for (std::size_t j = i + 1; j < lines.size() && !IsBlankTextLine(lines[j]); ++j)
        if (auto s = forSex(lines[j], chart_.sex)) append(*s);
      break;
    }
  }
}

namespace {

// The paragraph after the first line the test accepts: every line up to a blank one.
template <typename Test>
int keyedParagraph(const Lines& lines, Test test, ChartSex sex, std::vector<std::string>& out) {
  // Counts the lines that passed the sex filter. cuspTransit uses the count to tell an empty
  // result from a real paragraph.
  int shown = 0;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    if (!test(lines[i])) continue;
    for (std::size_t j = i + 1; j < lines.size() && !IsBlankTextLine(lines[j]); ++j)
      if (auto s = forSex(lines[j], sex)) {
        out.push_back(*s);
        ++shown;
      }
    // The first accepted key ends the search, even if its paragraph turned out empty.
    break;
  }
  return shown;
}

}  // namespace

// Handles two layouts: one lunar day for the whole date, or several numbers joined by '/' with the
// times at which they change. Each day gets a heading and its paragraph from MOONDAYS.txt.
void ForecastTextWriter::lunarDay(const std::string& line) {
  const Lines lines = open("MOONDAYS.txt");
  auto day = [&](const std::string& number, const std::string& heading) {
    append(heading);
    empty();
    // Keys have two digits, so "7" is looked up as "[07".
    const std::string key = "[" + (number.size() == 1 ? "0" + number : number);
    keyedParagraph(
        lines, [&](const std::string& l) { return l.rfind(key, 0) == 0; }, chart_.sex, lines_);
  };
  const std::string under(19, '_');
  const std::size_t blank = line.find(' ');
  const std::size_t slash = line.find('/');
  const std::string lunar = Ru("-й лунный день");
  if (slash == std::string::npos) {
    // Index 0 is the mark. In "G12-й " the blank is at 5, so the shown part is "12-й" and the
    // number, without its two-character ending, is "12". A blank before index 4 leaves no room for
    // the ending, and the shown part serves as the number.
    const std::string shown = line.substr(1, blank == std::string::npos ? std::string::npos : blank - 1);
    const std::string number = blank != std::string::npos && blank >= 4 ? line.substr(1, blank - 3) : shown;
    day(number, shown + Ru(" лунный день"));
    return;
  }
  // Two lunar days or more: their numbers between the '/' up to the first blank, and the
  // times at which the second and the later ones begin, between " (" and ")" after ','.
  const std::size_t open = line.find(" ("), close = line.find(')', open == std::string::npos ? 0 : open);
  // The local named open hides the member function from here on, which is one reason the file is
  // read at the top.
  const std::string timeList = open == std::string::npos ? "" : line.substr(open + 2, close == std::string::npos ? std::string::npos : close - open - 2);
  auto split = [](const std::string& text, char separator) {
    std::vector<std::string> parts;
    std::size_t from = 0;
    for (std::size_t at; (at = text.find(separator, from)) != std::string::npos; from = at + 1)
      parts.push_back(text.substr(from, at - from));
    parts.push_back(text.substr(from));
    for (std::string& part : parts)
      while (!part.empty() && part[0] == ' ') part.erase(0, 1);
    return parts;
  };
  // "G12/13 (14:05)" gives the numbers 12 and 13 and the single time 14:05.
  const std::vector<std::string> numbers =
      split(line.substr(1, blank == std::string::npos ? std::string::npos : blank - 1), '/');
  const std::vector<std::string> times = split(timeList, ',');
  // A missing time reads as empty instead of running past the list.
  auto time = [&](std::size_t i) { return i < times.size() ? times[i] : std::string(); };
  for (std::size_t i = 0; i < numbers.size(); ++i) {
    const bool last = i + 1 == numbers.size();
    // There is one time fewer than there are days, so day i runs from time i-1 to time i, and the
    // two ends have one bound each. For 12/13 changing at 14:05 the headings say "до 14:05" and "с
    // 14:05".
    const std::string span = i == 0 ? Ru("до ") + time(0)
                             : last ? Ru("с ") + time(i - 1)
                                    : Ru("с ") + time(i - 1) + Ru(" до ") + time(i);
    day(numbers[i], numbers[i] + lunar + " (" + span + ")");
    // Leaves before the separator, which belongs between days and not after the last.
    if (last) break;
    append(under);
    empty();
  }
}

// The facts of one transit line of a body over a natal point or a cusp that its paragraphs
// read.
struct ForecastTextWriter::TransitLine {
  // Keeps a reference to the text, so the object must not outlive the line nor be built from a
  // temporary. bodyTransit fills the other fields before passing it on.
  explicit TransitLine(const std::string& text) : line(text) {}
  const std::string& line;
  unsigned char first = 0;   // the transiting body's glyph
  unsigned char aspect = 0;  // the aspect glyph
  ObjectCode transiting, natal;
  unsigned char natalGlyph = 0;
  bool cuspLine = false;       // the natal point is an angle or a cusp
  bool conjunction = false;    // a conjunction
  bool parallel = false;       // a parallel or contraparallel
  bool signifiesLove = false;  // the transiting body signifies the fifth or seventh house
  // Adds the Moon's duration sentence and changes the wording about exact transits from "this
  // time" to "this day".
  bool withPeriods = false;
};

// Entry point for a transit line: the first two bytes select the writer. Marks that replace the
// body's glyph are tested first, then the Moon's sign marks in the second byte, and what remains
// is read as a body's transit. An empty line writes nothing.
void ForecastTextWriter::transit(const std::string& line, bool withPeriods) {
  if (line.empty()) return;
  const unsigned char c1 = static_cast<unsigned char>(line[0]);
  const unsigned char c2 = line.size() > 1 ? static_cast<unsigned char>(line[1]) : 0;
  const ObjectCode transiting = ObjectCodeOfText(line.substr(0, 1), mode_);
  if (c1 >= kGlyphNewMoon && c1 <= kGlyphSolarEclipse) {
    moonPhaseOrEclipse(c1);
  } else if (c1 == linemark::kVoidMoonMonth || c1 == linemark::kVoidMoonDay || c1 == linemark::kVoidMoonOther ||
             c1 == linemark::kDayRuler || c1 == linemark::kHourRuler) {
    rulerOrVoidMoon(c1);
  } else if (c1 == linemark::kLunarDay) {
    lunarDay(line);
  } else if (c2 == linemark::kMoonInSign || c2 == linemark::kMoonIngress) {
    // An unreadable sign glyph ends the reading here, before the cusp step below.
    if (!moonInSigns(line, c2)) return;
  } else if (c1 == linemark::kRetrograde) {
    retrogradeTransit(line);
  } else {
    bodyTransit(line, withPeriods, transiting);
  }
  // Adds the cusp's own paragraphs after the general text. The range check keeps the house number
  // computed in cuspTransit between 1 and 12.
  if (HoldsCuspLabel(line)) {
    const int natal = CuspCodeFromNumeral(line);
    if (natal >= 13 && natal <= 24) cuspTransit(transiting, natal);
  }
}

void ForecastTextWriter::phasesParagraph(const std::string& key) {
  const Lines lines = open("PHASES.txt");
  keyedParagraph(
      lines, [&](const std::string& l) { return !IsBlankTextLine(l) && l.rfind(key, 0) == 0; }, chart_.sex,
      lines_);
}

void ForecastTextWriter::moonPhaseOrEclipse(unsigned char glyph) {
  append(glyphName(GlyphPointNameNominative, glyph));
  append(Ru("(указана координата и точное время)"));
  empty();
  // The glyph byte itself, in square brackets, is the key in PHASES.txt.
  phasesParagraph(std::string("[") + static_cast<char>(glyph) + "]");
}

void ForecastTextWriter::rulerOrVoidMoon(unsigned char mark) {
  if (mark == linemark::kHourRuler) append(Ru("Управитель часа"));
  else if (mark == linemark::kDayRuler) append(Ru("Управитель дня"));
  else {
    append(Ru("Луна без курса"));
    append(Ru("[в скобках указан последний аспект Луны]"));
  }
  empty();
  // The three void-Moon marks share one paragraph, "[M]".
  phasesParagraph(mark == linemark::kHourRuler ? "[H]" : (mark == linemark::kDayRuler ? "[D]" : "[M]"));
}

bool ForecastTextWriter::moonInSigns(const std::string& line, unsigned char mark) {
  // The sign's glyph is the third byte; a shorter line counts as unreadable.
  const int sign = line.size() > 2 ? signOfMoonGlyph(static_cast<unsigned char>(line[2])) : 0;
  if (sign == 0) return false;
  moonInSign(sign);
  if (mark == linemark::kMoonIngress) {
    append(std::string(19, '_'));
    empty();
    // At an ingress the sign being entered is described first, then the one being left. The sign
    // before the first is the twelfth.
    moonInSign(sign == 1 ? 12 : sign - 1);
  }
  return true;
}

void ForecastTextWriter::moonInSign(int sign) {
  std::string in;
  SignNameIn(sign, in);
  append(Ru("Луна ") + in);
  empty();
  const Lines lines = open("MOONSIGN.txt");
  const std::string key = TwoDigitText(sign);
  keyedParagraph(
      lines, [&](const std::string& l) { return beginsWith(l, '[') && has(l, key); }, chart_.sex, lines_);
}

// Decodes the line once into a TransitLine, then appends in order the headline, the Moon's
// duration, the category, the Transits.txt paragraphs and the closing remark on relationships.
void ForecastTextWriter::bodyTransit(const std::string& line, bool withPeriods, ObjectCode transiting) {
  TransitLine t(line);
  t.first = static_cast<unsigned char>(line[0]);
  t.aspect = line.size() > 1 ? static_cast<unsigned char>(line[1]) : 0;
  t.transiting = transiting;
  t.cuspLine = HoldsCuspLabel(line);
  // For a cusp the natal code comes from the house numeral; otherwise the third byte is the natal
  // point's glyph.
  t.natal = t.cuspLine ? ObjectCode{CuspCodeFromNumeral(line)}
                       : ObjectCodeOfText(line.size() > 2 ? line.substr(2, 1) : "", mode_);
  t.natalGlyph = GlyphOfObjectCode(t.natal);
  t.conjunction = t.aspect == kGlyphConjunction;
  t.parallel = t.aspect == kGlyphParallel || t.aspect == kGlyphContraparallel;
  t.signifiesLove = chart_.signifiesHouse &&
                    (chart_.signifiesHouse(5, transiting) || chart_.signifiesHouse(7, transiting));
  t.withPeriods = withPeriods;

  append(transitHeadline(t));
  if (transiting.value == 3 && !t.cuspLine) append(Ru("Действует одновременно с транзитом Южного Узла."));
  if (transiting.value == 2 && withPeriods) moonTransitDuration(t);
  transitCategory(t);
  // One of these letters, or a 'V' without an 'i', keeps out the Transits.txt paragraphs. For a
  // line with a cusp label, transit adds the texts of cuspTransit afterwards.
  if (line.find_first_of("AIXMD") == std::string::npos && (!has(line, 'V') || has(line, 'i'))) transitParagraphs(t);
  // Needs a conjunction between two different bodies with codes 1 to 12, a ']' in the line, and a
  // transiting body signifying house 5 or 7.
  if (t.conjunction && t.natal.value != transiting.value && transiting.value >= 1 && transiting.value <= 12 &&
      t.natal.value >= 1 && t.natal.value <= 12 && has(line, ']') && t.signifiesLove) {
    empty();
    append(Ru(
        "Если в этот день имеются астрологические указания на любовное знакомство (или знакомство уже "
        "состоялось), то отношения между людьми могут быть весьма продолжительными и запоминающимися."));
  }
}

// "Транзит <body> через <aspect> к натальному <point>." with single blanks.
std::string ForecastTextWriter::transitHeadline(const TransitLine& t) const {
  const ObjectCode natal = t.natal;
  std::string s = has(t.line, "[0]") ? Ru("Точный транзит ") : Ru("Транзит ");
  s += pointGenitive(t.transiting.value) + Ru(" через ");
  // Names that take "натальный" and "к натальному". Codes 1, 2 and 6 need forms of their own in a
  // conjunction, so they are tested ahead of this group there.
  const bool bodyLike = natal.value == 1 || natal.value == 3 || natal.value == 4 || natal.value == 5 || (natal.value >= 7 && natal.value <= 12) || natal.value == 93;
  // Compared first, because a body meeting its own natal place is worded with "свое" instead of
  // being named a second time.
  if (natal == t.transiting) {
    s += t.conjunction ? Ru("свое натальное положение.")
                       : glyphName(AspectNameAccusative, t.aspect) + Ru("к своему натальному положению.");
  } else if (t.conjunction) {
    // Cusp codes run from 13 for the first house, so code 16 is shown as IV.
    if (t.cuspLine) s += Ru("куспид ") + romanOf(natal.value - 12) + Ru(" дома (") + HouseSystemText(chart_.transitHouseSystem) + ")";
    else if (natal.value == 1) s += Ru("натальное Солнце.");
    else if (natal.value == 2) s += Ru("натальную Луну.");
    else if (natal.value == 6) s += Ru("натальную Венеру.");
    else if (bodyLike) s += Ru("натальный ") + glyphName(GlyphPointNameNominative, t.natalGlyph) + ".";
  } else if (bodyLike) {
    s += glyphName(AspectNameAccusative, t.aspect) + Ru("к натальному ") + glyphName(GlyphPointNameDative, t.natalGlyph) + ".";
  } else if (natal.value == 2 || natal.value == 6) {
    s += glyphName(AspectNameAccusative, t.aspect) + Ru("к натальной ") + glyphName(GlyphPointNameDative, t.natalGlyph) + ".";
  }
  while (has(s, "  ")) s.replace(s.find("  "), 2, " ");
  return s;
}

// How long a transit of the Moon acts around the time shown.
void ForecastTextWriter::moonTransitDuration(const TransitLine& t) {
  const unsigned char aspect = t.aspect;
  std::string duration;
  if (!t.cuspLine) {
    if (t.conjunction) duration = Ru(" 8 часов");
    else if (aspect == kGlyphSemisquare || aspect == kGlyphSesquiquadrate) duration = Ru(" 2 часа");
    else if (aspect == kGlyphSextile || aspect == kGlyphSquare || aspect == kGlyphTrine || aspect == kGlyphOpposition)
      duration = Ru(" 6 часов");
  } else {
    const int natal = t.natal.value;
    // Codes 13, 16, 19 and 22 are houses 1, 4, 7 and 10, which get the longer period.
    duration = natal == 13 || natal == 16 || natal == 19 || natal == 22 ? Ru(" 6 часов") : Ru(" 2 часа");
  }
  if (!duration.empty())
    append(Ru("Продолжительность влияния: ±") + duration + Ru(" относительно указанного времени."));
}

// The category of the transit: over its own place, a conjunction, another aspect.
void ForecastTextWriter::transitCategory(const TransitLine& t) {
  const ObjectCode natal = t.natal, transiting = t.transiting;
  // Parallels and contraparallels are given no category for a body's own place and none as a
  // third-category aspect.
  if (!t.parallel) {
    empty();
    if (natal == transiting) append(Ru("Транзит первой категории."));
  }
  if (natal != transiting && t.conjunction && !t.cuspLine) {
    std::string ending;
    // The marks are tested in order of precedence: an explicit mark in the line outranks the
    // Moon's wording, and that outranks the wording chosen by mode.
    if (has(t.line, "[0]") || has(t.line, "[R]") || has(t.line, "[D]"))
      ending = t.withPeriods ? Ru(" именно в этот день.") : Ru(" именно в это время.");
    else if (transiting.value == 2) ending = Ru(" в момент точного соединения.");
    else if (mode_ == 'T')
      ending = transiting.value >= 5 && transiting.value <= 7
                   ? Ru(" в день точного соединения (или в день максимального приближения).")
                   : Ru(" в день точного соединения.");
    else ending = Ru(" в дни точного соединения.");
    append(Ru("Транзит второй категории, наиболее эффективно проявляется") + ending);
  }
  if (natal != transiting && !t.conjunction && !t.parallel) {
    const unsigned char aspect = t.aspect;
    std::string s = Ru("Транзит третьей категории, самостоятельно проявляется слабо.");
    const bool soft = aspect == kGlyphSextile || aspect == kGlyphTrine || aspect == kGlyphSemisextile ||
                      aspect == kGlyphQuincunx;
    // The extra sentence needs a soft aspect, a transiting body above code 7 and a mode other than
    // 'Y'. A trine from code 8 can get it, one from code 7 cannot.
    if (t.signifiesLove && soft && transiting.value > 7 && mode_ != 'Y')
      s += Ru(" Однако если в ") + (mode_ == 'T' ? Ru("этот день") : Ru("дни точного аспекта")) +
           Ru(" имеются дуги или транзиты, указывающие на ") + Ru("любовное знакомство (или знакомство уже состоялось), то ") +
           Ru("отношения между людьми могут быть весьма продолжительными ") + Ru("и запоминающимися.");
    append(s);
  }
}

// The paragraphs of Transits.txt: the aspect's own, then one for each house the transiting
// body is an element of.
void ForecastTextWriter::transitParagraphs(const TransitLine& t) {
  const ObjectCode natal = t.natal, transiting = t.transiting;
  empty();
  const Lines lines = open("Transits.txt");
  // The heading is forced, so it stands even when the file has no paragraph for this aspect.
  formList(lines, t.first, t.aspect, t.natalGlyph, 500, true);
  // Undecoded points and a body over its own place have no house-element paragraphs.
  if (natal.value != transiting.value && transiting.value > 0 && natal.value > 0) {
    const bool bothBenefic = [&] {
      auto benefic = [](int c) { return c == 1 || c == 2 || c == 3 || c == 5 || c == 6 || c == 8 || c == 13 || c == 93; };
      return benefic(transiting.value) && benefic(natal.value);
    }();
    const unsigned char aspect = t.aspect;
    char harmony;
    // For conjunctions, parallels and the quincunx the two bodies decide: code 2 with code 1 is Б,
    // code 2 with code 7 is Н. Other aspects decide by themselves, so a trine of 2 and 7 is Б.
    if (t.conjunction || t.parallel || aspect == kGlyphQuincunx) harmony = bothBenefic ? '\xC1' : '\xCD';  // Б / Н
    else harmony = aspect == kGlyphSextile || aspect == kGlyphTrine || aspect == kGlyphSemisextile ? '\xC1' : '\xCD';
    houseElementParagraphs(lines, t, harmony);
  }
  empty();
  append(mode_ == 'T' ? Ru("Транзиты действуют гораздо эффективнее в сочетании с аналогичными по трактовке "
                           "натальными или солярными дугами.")
                      : Ru("Транзит работает эффективнее в периоды действия аналогичных по трактовке натальных "
                           "или солярных дуг."));
}

// For each house the transiting body is an element of, its paragraph keyed "$<house> <Б|Н>
// <natal body>" in Transits.txt.
void ForecastTextWriter::houseElementParagraphs(const Lines& lines, const TransitLine& t, char harmony) {
  const ObjectCode transiting = t.transiting;
  bool first = true;
  for (int h = 1; h <= 12; ++h) {
    // Without the callback no house qualifies and nothing is added.
    if (!chart_.signifiesHouse || !chart_.signifiesHouse(h, transiting)) continue;
    empty();
    append((first ? Ru("Кроме того, влияние транзитно") : Ru("Влияние транзитно")) +
           (transiting.value == 2 || transiting.value == 6 ? Ru("й ") : Ru("го ")) + pointGenitive(transiting.value) +
           Ru(" как элемента ") + romanOf(h) + Ru(" дома") + " (" + HouseSystemText(chart_.elementsHouseSystem) + "):");
    first = false;
    const std::string hh = TwoDigitText(h), nn = " " + TwoDigitText(planetFileNumberChiron(t.natal.value));
    std::size_t key = lines.size();
    for (std::size_t i = 0; i < lines.size(); ++i) {
      const std::string& l = lines[i];
      // The house digits must first occur at index 2 and the letter at index 5. For house 7,
      // letter Б and natal code 5, whose file number is 3, the matching key reads "$ 07 Б 03".
      if (beginsWith(l, '$') && l.find(hh) == 2 && l.find(harmony) == 5 && has(l, nn)) {
        key = i;
        break;
      }
    }
    for (std::size_t i = key + 1; i < lines.size(); ++i) {
      const std::string& l = lines[i];
      if (beginsWith(l, '$')) break;
      // Blank lines do not end this paragraph; the next '$' does.
      if (IsBlankTextLine(l)) continue;
      if (beginsWith(l, kBullet)) append(l);
      else if (auto sx = forSex(l, chart_.sex)) append(fromBullet(*sx, 500));
    }
  }
}

// Writes the body's own paragraph for the cusp, a sentence on its natal house and rulerships, and
// one paragraph for each house it occupies or rules. Houses are measured here with cuspsC, whereas
// pointPlacement uses cuspsA.
void ForecastTextWriter::cuspTransit(ObjectCode transiting, int natal) {
  const Lines lines = open("Trans-C.txt");
  const int C = natal - 12;
  const std::string under(23, '_');
  auto paragraph = [&](const std::string& key) {
    // A key that is absent, or whose lines are all for the other sex, gives 0, and the placeholder
    // lines then replace the text and its underline.
    const int shown = keyedParagraph(
        lines, [&](const std::string& l) { return has(l, key); }, chart_.sex, lines_);
    if (shown > 0) append(under);
    else
      for (const std::string& l : OwnTextPlaceholderLines()) append(l);
    empty();
  };
  // Code 5 over the cusp with code 14 looks for "[03.02]": file number 3, house 2.
  paragraph("[" + TwoDigitText(planetFileNumber(transiting.value)) + "." + TwoDigitText(C) + "]");
  const BodyIndex planet = BodyOfObjectCode(transiting);
  // The rest needs a natal longitude, which just planets have here.
  if (!body::IsPlanet(planet)) return;
  const int H = HouseOfLongitude(chart_.cuspsC, chart_.natal[planet]);
  if (H != 0) {
    const unsigned char g = GlyphOfObjectCode(transiting);
    std::string verb;
    if (transiting.value == 1) verb = Ru("расположено");
    else if (transiting.value == 2 || transiting.value == 6) verb = Ru("расположена");
    else if (transiting.value != 3 && transiting.value != 4) verb = Ru("расположен");
    std::string ruled = chart_.housesRuledTextAlt ? chart_.housesRuledTextAlt(transiting) : std::string();
    // The phrase continues the sentence, so its first letter is replaced by a lower-case one. The
    // test for an empty string protects substr(1).
    if (!ruled.empty()) ruled = (has(ruled, Ru("У")) ? Ru("у") : Ru("д")) + ruled.substr(1);
    std::string s = glyphName(GlyphPointNameNominative, g) + " " + verb + (H == 2 ? Ru(" во ") : Ru(" в ")) + romanOf(H) +
                    Ru(" доме натального гороскопа, ") + ruled;
    for (int i = 0; i < 9 && has(s, "  "); ++i) s.replace(s.find("  "), 2, " ");
    // Drops the first full stop of the joined text, since the house system in brackets still
    // follows and closes the sentence.
    if (const std::size_t dot = s.find('.'); dot != std::string::npos) s.erase(dot, 1);
    s += " (" + HouseSystemText(chart_.transitHouseSystem) + ").";
    append(s);
    empty();
  }
  auto element = [&](int h) {
    std::string cusp;
    CuspName(natal, cusp);
    append(Ru("Транзит элемента ") + romanOf(h) + Ru(" дома через ") + cusp);
    // House-element keys use the three-place form of the house, which sets them apart from the
    // two-digit body keys in the same file.
    paragraph("[" + ThreePlaceText(h) + "." + TwoDigitText(C) + "]");
  };
  // The occupied house comes first; the loop then skips it, so a planet ruling the house it stands
  // in is not described twice.
  if (H != 0) element(H);
  for (int h = 1; h <= 12; ++h) {
    if (h == H) continue;
    // A cusp at 95 degrees gives 95 / 30 = 3 after truncation, so sign 4.
    const int sign = static_cast<int>(norm360(chart_.cuspsC[h]) / 30) + 1;
    // Either ruler is enough, and one test covers both, so a sign whose two rulers coincide still
    // yields a single paragraph.
    if (ObjectCodeOfBody(TraditionalRulerOfSign(sign)) == transiting || ObjectCodeOfBody(ModernRulerOfSign(sign)) == transiting)
      element(h);
  }
}

ForecastReading WriteForecastReading(const ForecastChart& chart, const InterpretationTexts& texts, char mode,
                                     const std::function<void(ForecastTextWriter& writer)>& write) {
  // The writer keeps its output as it goes, which is why a partial reading survives a failure
  // inside the callback.
  ForecastTextWriter writer(chart, texts, mode);
  try {
    write(writer);
  } catch (const ForecastTextFileError&) {
    // A text file that is missing leaves the headings written so far.
  }
  // After a failed read the file name returned is that of the file that could not be read, because
  // open() records it first.
  return {writer.lines(), writer.readerTextFile()};
}

}  // namespace vm
