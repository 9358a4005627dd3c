/*
 * Turns the bracketed lines of the topic and person lists into houses, titles and a chain of
 * relations, and words the labels and messages shown for a horary question. A chosen person line
 * is put at the front of a chain that ends in the querent, and the chain is then read back as one
 * phrase and one house, each relation counted from the house of the person after it. Sign rulers,
 * significator items and the polar note work from longitudes and body numbers instead. Nothing is
 * kept between calls.
 */
#include "horary/quesitedquestion.h"

#include "chart/longitudetext.h"
#include "chart/rulerships.h"
#include "core/bodyrows.h"
#include "core/cp1251.h"
#include "core/fields.h"
#include "core/words.h"

#include <cmath>

namespace vm::horary {
namespace {

// The bracket has to be the very first character: an indented entry is passed over like a remark
// or a blank line.
bool isEntry(const std::string& line) { return !line.empty() && line[0] == '['; }

std::vector<std::string> entries(const Lines& file) {
  std::vector<std::string> out;
  for (const std::string& line : file)
    if (isEntry(line)) out.push_back(line);
  return out;
}

std::string roman(int house) {
  std::string numeral;
  RomanNumeral(house, numeral);
  return numeral;
}

// The bodies of the significator items: the Sun, the Moon, Mercury .. Pluto.
constexpr BodyIndex kSignificators[kSignificatorCount] = {body::Sun,     body::Moon,   body::Mercury, body::Venus,
                                                          body::Mars,    body::Jupiter, body::Saturn, body::Uranus,
                                                          body::Neptune, body::Pluto};

}  // namespace

std::string TopicFilePath(bool horaryMode) { return horaryMode ? "TEXTS\\Quesited.txt" : "TEXTS\\Loss.txt"; }
std::string PersonFilePath(bool horaryMode) { return horaryMode ? "TEXTS\\3-Person.txt" : "TEXTS\\Owner.txt"; }

// Only upward overflow wraps: 13 becomes 1 and 24 becomes 12, while zero and negative numbers all
// become 1.
int WrapHouse(int house) {
  if (house < 1) return 1;
  return (house - 1) % 12 + 1;
}

// Houses are counted inclusively, so relative house 1 is the base itself, hence the -1: the 3rd
// from the 10th is 12, the 10th from the 10th is 19, wrapped to 7.
int DerivedHouse(int base, int relative) { return WrapHouse(base + relative - 1); }

std::vector<std::string> TopicLines(const Lines& file) { return entries(file); }

int HouseOfEntry(const std::string& line) {
  return static_cast<int>(ToLong(Trim(Field(line, 1, 2)), 0));
}

// A topic house outside 1..12 counts as 1, which for a third person gives that person's own house.
// Topic 2 asked about the person of house 10 gives 11.
int DefaultQuesitedHouse(int topicHouse, bool aboutThirdPerson, int thirdPersonHouse) {
  int h = topicHouse < 1 || topicHouse > 12 ? 1 : topicHouse;
  if (aboutThirdPerson) h = DerivedHouse(h, thirdPersonHouse);
  return h;
}

std::string TopicTitle(const std::string& topicLine) {
  // The text starts after the five characters of a prefix such as "[02] ".
  const std::string topic = Trim(Field(topicLine, 5, 99));
  std::string title = Ru("Тема вопроса: ") + topic;
  // A topic written without its closing mark gets a full stop; a question keeps its own.
  if (!topic.empty() && std::string_view(".?!").find(topic.back()) == std::string_view::npos) title += '.';
  return title;
}

std::vector<std::string> PersonLines(const Lines& file) { return entries(file); }

std::string PersonListItem(const std::string& personLine) {
  // Without a "$" the find gives npos and the whole line is kept.
  return personLine.substr(0, personLine.find('$'));
}

// The result, "10мать$матери", has the fixed layout ReadPersonChain relies on: house in the first
// two characters, name from the third, genitive after "$".
std::string ChainLineOfPerson(const std::string& personLine) {
  // "[10] мать$матери": the two digits, then the name after "]" with its blanks dropped.
  const std::string digits(Field(personLine, 1, 2));
  const size_t close = personLine.find(']');
  const std::string rest = close == std::string::npos ? std::string(Field(personLine, 3, std::string::npos))
                                                      : personLine.substr(close + 1);
  return Trim(digits + Trim(rest));
}

Lines QuerentChain() { return {Ru("01$кверента")}; }

Lines ChainWithRelation(const std::string& personLine, const Lines& chain) {
  Lines out{ChainLineOfPerson(personLine)};
  for (const std::string& line : chain)
    if (!line.empty()) out.push_back(line);
  // Only the new relation is there, so it is attached to the querent; otherwise the chain would
  // have nobody to be counted from.
  if (out.size() == 1) out.push_back(QuerentChain().front());
  return out;
}

// The first line gives the nominative, each later one its genitive. "03брат$брата",
// "10мать$матери", "01$кверента" read as "брат матери кверента": house 3, then the 3rd from the
// 10th = 12, and the querent's 1 leaves it at 12.
PersonChain ReadPersonChain(const Lines& chain) {
  PersonChain out;
  if (chain.empty() || chain.front().empty()) {
    out.text = Ru("кверент");
    return out;
  }
  const std::string& first = chain.front();
  const long h = ToLong(Trim(Field(first, 0, 2)), 1);
  out.house = WrapHouse(static_cast<int>(h));
  // The length is the position of "$" less the two digits: in "10мать$матери" it is 6 - 2 = 4.
  out.text = std::string(Field(first, 2, first.find('$') == std::string::npos ? std::string::npos : first.find('$') - 2));
  for (size_t i = 1; i < chain.size(); ++i) {
    const std::string& line = chain[i];
    if (line.empty()) continue;
    const size_t dollar = line.find('$');
    const std::string genitive = dollar == std::string::npos ? std::string() : line.substr(dollar + 1, 100);
    out.text += ' ' + genitive;
    out.house = DerivedHouse(out.house, static_cast<int>(ToLong(Trim(Field(line, 0, 2)), 1)));
  }
  out.text = Trim(out.text);
  // The bare querent line "01$кверента" has no name before its "$", so the nominative is supplied
  // here.
  if (out.text.empty()) out.text = Ru("кверент");
  return out;
}

// An item of -1, the "not found" of the two lookups below, gives a blank.
unsigned char SignificatorGlyph(int item) {
  return item >= 0 && item < kSignificatorCount ? BodyRowOf(kSignificators[item]).glyph : ' ';
}

// The offsets must follow the order of kSignificators: 1 and 2 go to items 0 and 1, 5..12 to items
// 2..9; 3 and 4 have no item.
int SignificatorItemOfBody(int body) {
  if (body == 1 || body == 2) return body - 1;
  if (body >= 5 && body <= 12) return body - 3;
  return -1;
}

int SignificatorItemOfText(const std::string& text) {
  if (text.empty()) return -1;
  // The cast matters where char is signed: a byte above 127 would be negative and never equal an
  // unsigned glyph.
  for (int i = 0; i < kSignificatorCount; ++i)
    if (static_cast<unsigned char>(text[0]) == BodyRowOf(kSignificators[i]).glyph) return i;
  return -1;
}

// System 0 is the traditional one, any other value the modern; -10 marks a bad sign and has no
// significator item.
int RulerOfSign(int sign, int rulershipSystem) {
  if (sign < 1 || sign > 12) return -10;
  return (rulershipSystem == 0 ? TraditionalRulerOfSign(sign) : ModernRulerOfSign(sign)).value;
}

int SignOfCusp(double cuspLongitude) {
  // Floor brings negative longitudes into the circle too: -10 becomes 350, sign 12.
  const double x = cuspLongitude - 360.0 * std::floor(cuspLongitude / 360.0);
  const int sign = static_cast<int>(std::trunc(x / 30)) + 1;
  // A tiny negative longitude can round to exactly 360 above, which would give sign 13.
  return sign > 12 ? 12 : sign;
}

namespace {

// "20°56' Близнецов": the degree and minute within the sign and the sign's name.
std::string placeInSign(double longitude) {
  const double x = longitude - 360.0 * std::floor(longitude / 360.0);
  // Minutes are cut, not rounded, so the last moment of a sign doesn't show as 0°00' of it. For
  // 80.94, 4856 % 1800 = 1256, that is 20°56'.
  const int minutes = static_cast<int>(std::floor(x * 60)) % (30 * 60);
  std::string sign;
  SignNameGenitive(SignOfCusp(x), sign);
  return std::to_string(minutes / 60) + "\xB0" + TwoDigitText(minutes % 60) + "' " + sign;
}

std::string rulerName(double longitude, int rulershipSystem) {
  std::string name;
  BodyName(RulerOfSign(SignOfCusp(longitude), rulershipSystem), name);
  return name;
}

}  // namespace

// The mismatch of cusp and Ascendant is stated without being tested, so the caller must have
// established it.
std::string PolarQuerentNote(double firstCusp, double ascendant, int rulershipSystem) {
  const std::string cuspRuler = rulerName(firstCusp, rulershipSystem);
  const std::string ascendantRuler = rulerName(ascendant, rulershipSystem);
  std::string note = Ru("Карта за полярным кругом: куспид I дома заполярной системы домов (") +
                     placeInSign(firstCusp) + Ru(") не совпадает с Асцендентом (") + placeInSign(ascendant) +
                     Ru("). Дома вопроса судим равными, по 30° от Асцендента, кверента — по Асценденту: сигнификатор кверента по умолчанию — "
                        "управитель Асцендента, ") +
                     ascendantRuler;
  // Rulers are compared, not signs: Gemini and Virgo, both ruled by Mercury, also take this
  // ending.
  if (ascendantRuler == cuspRuler) return note + Ru(", он же управитель знака на куспиде I дома.");
  return note + Ru("; знаком на куспиде I дома управляет ") + cuspRuler + ".";
}

std::string QuerentHeader() { return Ru("Кверент  –  I дом  – "); }
std::string QuesitedHeader(int house) { return Ru("Квесит  –  ") + roman(house) + Ru(" дом  –  "); }
std::string ThirdPersonHeader(int house) { return Ru("Персонаж вопроса  –  ") + roman(house) + Ru(" дом  –  "); }

std::string ListFileReadFailureMessage(const std::string& relativePath, ReadFailure failure) {
  return Ru("Файл ") + relativePath + Ru(" в папке программы ") + ToCp1251(ReadFailureWords(failure)) +
         Ru(": список не обновлён.");
}

std::string NoEntriesMessage(const std::string& relativePath, bool topics) {
  return Ru("В файле ") + relativePath +
         (topics ? Ru(" нет ни одной темы: строка темы начинается с «[», например «[02] Будут ли деньги?».")
                 : Ru(" нет ни одного лица: строка лица начинается с «[», например «[10] мать$матери»."));
}

}  // namespace vm::horary
