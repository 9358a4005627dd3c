#pragma once
// The question of the quesited window without the window: the topic and person files, the
// quesited and third-person houses, the third person's chain of relations kept in PERQ,
// the default significators and the header texts of the answer window. Texts are
// Windows-1251.
#include "core/textfile.h"

#include <optional>
#include <string>
#include <vector>

namespace vm::horary {

// The file names of the two modes, relative to the program folder.
std::string TopicFilePath(bool horaryMode);   // "TEXTS\Quesited.txt" / "TEXTS\Loss.txt"
std::string PersonFilePath(bool horaryMode);  // "TEXTS\3-Person.txt" / "TEXTS\Owner.txt"
inline constexpr const char* kPersonChainFile = "PERQ";

// A house counted on from another: 13 and above wrap round to 1..12.
int WrapHouse(int house);
// House `relative` counted from house `base` (both 1..12): base + relative - 1, wrapped.
int DerivedHouse(int base, int relative);

// Topic lines: every non-empty line beginning with "[", whole and in file order.
std::vector<std::string> TopicLines(const Lines& file);
// The house in columns 2-3 of a topic or person line; 0 when they hold no number.
int HouseOfEntry(const std::string& line);
// The quesited house "По умолчанию": the topic's house, counted from the third person's
// house when the question is about a third person.
int DefaultQuesitedHouse(int topicHouse, bool aboutThirdPerson, int thirdPersonHouse);
// "Тема вопроса: " + the topic text, with a full stop when the topic ends without its own
// ".", "?" or "!".
std::string TopicTitle(const std::string& topicLine);

// Person lines ("[10] мать$матери"): every non-empty line beginning with "[".
std::vector<std::string> PersonLines(const Lines& file);
// The list item of a person line: the part before its first "$".
std::string PersonListItem(const std::string& personLine);
// The PERQ line of a person line: "10мать$матери". The name is kept whole whether or not
// a blank follows "]".
std::string ChainLineOfPerson(const std::string& personLine);

// The chain of PERQ as the window shows it.
struct PersonChain {
  int house = 1;     // derived house of the newest person of the chain
  std::string text;  // "мать кверента", "кверент" for the querent alone
};
// The chain of a reset: the querent alone.
Lines QuerentChain();  // {"01$кверента"}
// The new PERQ after a relation is added in front of the old one.
Lines ChainWithRelation(const std::string& personLine, const Lines& chain);
// Reads a chain; an empty or unreadable chain is the querent.
PersonChain ReadPersonChain(const Lines& chain);

// Significators: items 0..9 of the combo boxes are Sun, Moon, Mercury .. Pluto.
inline constexpr int kSignificatorCount = 10;
// The glyph byte of an item 0..9.
unsigned char SignificatorGlyph(int item);
// The item of a body (BodyIndex 1, 2, 5..12); -1 for any other.
int SignificatorItemOfBody(int body);
// The item of a glyph text (its first character), -1 when it is none of the ten.
int SignificatorItemOfText(const std::string& text);
// The ruler of a sign 1..12 by the rulership system (0 traditional, else modern); -10 for
// no sign.
int RulerOfSign(int sign, int rulershipSystem);
// The sign 1..12 on a cusp of that longitude.
int SignOfCusp(double cuspLongitude);
// Beyond the polar circles the chart's first cusp is the polar house system's, not the
// Ascendant: what the quesited window says of it. The querent and the first house go by the
// Ascendant, so the querent's significator is the Ascendant's ruler; the ruler of the
// cusp's sign is named beside it where it differs (Windows-1251).
std::string PolarQuerentNote(double firstCusp, double ascendant, int rulershipSystem);

// The header lines of the answer window.
std::string QuerentHeader();               // "Кверент  –  I дом  – "
std::string QuesitedHeader(int house);     // "Квесит  –  X дом  –  "
std::string ThirdPersonHeader(int house);  // "Персонаж вопроса  –  V дом  –  "

// Russian messages of a list file that is missing, cannot be read or lists nothing
// (Windows-1251).
std::string ListFileReadFailureMessage(const std::string& relativePath, ReadFailure failure);
std::string NoEntriesMessage(const std::string& relativePath, bool topics);

}  // namespace vm::horary
