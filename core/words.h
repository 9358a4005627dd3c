#pragma once
// Russian words of numbered things (weekdays, months, signs, chart bodies in their
// grammatical cases, house ordinals, house systems) and the fill operations that bring
// the text of a number to a fixed width. Every operation assigns its result to the text
// passed by reference; a key outside a table leaves that text as it was.
#include <array>
#include <cstddef>
#include <cstring>
#include <string>
#include <string_view>

namespace vm {

// Weekdays, 0 Sunday .. 6 Saturday.
void WeekdayFullName(int day, std::string& result);        // "Воскресенье"
void WeekdayShortName(int day, std::string& result);       // "Вс"
void WeekdayNameAccusative(int day, std::string& result);  // after "на": "воскресенье", "среду"

// Months, 1 January .. 12 December. The genitive empties the result first, so a month
// outside the table gives the empty text.
void MonthName(int month, std::string& result);
void MonthNameGenitive(int month, std::string& result);
void MonthNamePrepositional(int month, std::string& result);  // after "в": "январе"

// Signs 1 Aries .. 12 Pisces; 13..18 repeat 1..6.
void SignNameIn(int sign, std::string& result);        // "в Овне"
void SignNameGenitive(int sign, std::string& result);  // "Овна"
// Three-letter sign of a longitude in degrees (0 <= longitude < 360; the index truncates
// toward zero, so -10 still reads as Aries).
void SignAbbrev(std::string& result, double longitude);

// Chart bodies by BodyIndex (-7..13), by ObjectCode 91..98 and by 21, the table row of
// the Part of Fortune.
void BodyName(int key, std::string& result);
void BodyNameInstrumental(int key, std::string& result);
void BodyNameDative(int key, std::string& result);
void BodyNameGenitive(int key, std::string& result);
void BodyNameShort(int key, std::string& result);  // the nodes shortened
// Genitive by its own keys: 0 " - Н Е Т -", 1..12 the bodies, 13 and 93 Chiron,
// 99 the Part of Fortune, -7..-1.
void PointNameGenitive(int key, std::string& result);

void HouseOrdinalGenitive(int house, std::string& result);  // 1..12, "первого" ...

// The agreement of a count with its noun: the form for one (1, 21, 101 ...), for few (2-4,
// 22-24 ...) or for many (0, 5-20, 25-30, 111-114 ...). The words come in the caller's
// encoding (UTF-8 or Windows-1251); a negative count agrees as its absolute value.
std::string_view NounForCount(long long count, std::string_view one, std::string_view few, std::string_view many);
// The count and its noun: "21 строка", "2 строки", "5 строк".
std::string CountedNoun(long long count, std::string_view one, std::string_view few, std::string_view many);

// Fill operations over the text of a number.
// Two digits: "" -> "00", "7" -> "07", "12" unchanged; a longer text leaves result as it was.
void PadTwoDigits(std::string_view text, std::string& result);
// Three places: blanks in front when the text holds '-', zeros otherwise; longer texts
// leave result as it was.
void PadThreePlaces(std::string_view text, std::string& result);
// The same rule to four places.
void PadFourPlaces(std::string_view text, std::string& result);
// Zeros in front up to the width; nothing added to a text as long as the width or longer.
void ZeroPad(std::string_view text, int width, std::string& result);

// The text of a number through PadTwoDigits and PadThreePlaces; a number too long for the
// field is written whole.
std::string TwoDigitText(int value);
std::string ThreePlaceText(int value);
// The same texts appended to the caller's text, for the tables that write many of them.
void AppendTwoDigits(std::string& out, int value);
void AppendThreePlaces(std::string& out, int value);
// The two characters of each number 0..99, "00" .. "99", for the texts that write digits
// straight into their rooms.
inline constexpr std::array<char, 200> kDigitPairs = [] {
  std::array<char, 200> out{};
  for (int n = 0; n < 100; ++n) {
    out[2 * n] = static_cast<char>('0' + n / 10);
    out[2 * n + 1] = static_cast<char>('0' + n % 10);
  }
  return out;
}();
// The same texts written into the caller's room (kNumberRoom characters free); each answers
// the end of what it wrote. Two digits, the common case, are written in line.
constexpr std::size_t kNumberRoom = 12;
char* PutWholeNumber(char* at, int value);  // the plain number, as long as it is
inline char* PutTwoDigits(char* at, int value) {
  if (value < 0 || value >= 100) return PutWholeNumber(at, value);  // longer than two
  std::memcpy(at, &kDigitPairs[2 * static_cast<unsigned>(value)], 2);
  return at + 2;
}
char* PutThreePlaces(char* at, int value);

// At most maxChars characters of the text that "%.15g" writes for x: 15 significant digits,
// the fixed or the exponent form as the general format chooses, trailing zeros left out.
// Between 1e-4 and 1e4 the digits are worked out from the double's exact value in whole
// numbers; other numbers, negative ones and non-numbers are written by std::to_chars.
void AppendGeneral15(std::string& out, double x, std::size_t maxChars);

}  // namespace vm
