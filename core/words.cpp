#include "core/words.h"

#include "core/bodyrows.h"
#include "core/rounding.h"
#include "core/signs.h"
#include "core/wordtable.h"

#include <algorithm>
#include <array>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <string>

namespace vm {
namespace {

// Signs 13..18 stand for 1..6 (a sign counted on past Pisces).
int signKey(int sign) { return sign >= 13 && sign <= 18 ? sign - 12 : sign; }

// The signs' words of the catalogue keyed first, first + 1 ... (Windows-1251).
WordTable signWords(int first, std::string (*word)(const SignRow&)) {
  WordTable t;
  for (int i = 0; i < kSignCount; ++i) t.add(first + i, word(kSigns[i]));
  return t;
}

const WordTable& signsIn() {
  static const WordTable t =
      signWords(1, [](const SignRow& s) { return std::string(s.preposition) + " " + s.locative; });
  return t;
}

const WordTable& signsGenitive() {
  static const WordTable t = signWords(1, [](const SignRow& s) { return std::string(s.genitive); });
  return t;
}

// The body tables are held by BodyIndex -7..13; the other numberings map onto it.
bool bodyIndexOfKey(int key, int& index) {
  if (key >= -7 && key <= 13) {
    index = key;
    return true;
  }
  switch (key) {
    case 21: index = 13; return true;  // table row of the Part of Fortune
    case 91: index = -5; return true;  // Selena
    case 92: index = -6; return true;  // Black Moon
    case 93: index = 0; return true;   // Chiron
    case 94: index = -7; return true;  // Proserpina
    case 95: index = -1; return true;  // Ceres
    case 96: index = -2; return true;  // Pallas
    case 97: index = -3; return true;  // Juno
    case 98: index = -4; return true;  // Vesta
    default: return false;
  }
}

// The bodies' words of the catalogue keyed by BodyIndex -7..13 (Windows-1251).
WordTable bodyWords(const char* BodyRow::*word) {
  WordTable t;
  for (const BodyRow& r : kBodyRows) t.add(r.body.value, r.*word);
  return t;
}

const WordTable& bodiesNominative() {
  static const WordTable t = bodyWords(&BodyRow::nominative);
  return t;
}

const WordTable& bodiesInstrumental() {
  static const WordTable t = bodyWords(&BodyRow::instrumental);
  return t;
}

const WordTable& bodiesDative() {
  static const WordTable t = bodyWords(&BodyRow::dative);
  return t;
}

const WordTable& bodiesGenitive() {
  static const WordTable t = bodyWords(&BodyRow::genitive);
  return t;
}

const WordTable& bodiesShort() {
  static const WordTable t = [] {
    WordTable w = bodiesNominative();
    w.add(3, "Сев.Узел");
    w.add(4, "Южн.Узел");
    return w;
  }();
  return t;
}

const WordTable& pointsGenitive() {
  static const WordTable t = [] {
    WordTable w;
    for (const BodyRow& r : kBodyRows)
      if (r.body < body::Chiron || body::IsPlanet(r.body)) w.add(r.body.value, r.genitive);
    w.add(0, " - Н Е Т -");
    w.add(13, BodyRowOf(body::Chiron).genitive);
    w.add(93, BodyRowOf(body::Chiron).genitive);
    w.add(99, BodyRowOf(body::PartOfFortune).genitive);
    return w;
  }();
  return t;
}

void fillBody(const WordTable& table, int key, std::string& result) {
  int index = 0;
  if (bodyIndexOfKey(key, index)) table.fill(index, result);
}

// Fill to a fixed number of places: blanks in front for a text with '-', else zeros.
void padPlaces(std::string_view text, size_t places, std::string& result) {
  if (text.size() > places) return;
  bool negative = text.find('-') != std::string_view::npos;
  result = std::string(places - text.size(), negative ? ' ' : '0');
  result += text;
}

}  // namespace

void WeekdayFullName(int day, std::string& result) {
  static const WordTable t = WordTable::consecutive(
      0, {"Воскресенье", "Понедельник", "Вторник", "Среда", "Четверг", "Пятница", "Суббота"});
  t.fill(day, result);
}

void WeekdayShortName(int day, std::string& result) {
  static const WordTable t =
      WordTable::consecutive(0, {"Вс", "Пн", "Вт", "Ср", "Чт", "Пт", "Сб"});
  t.fill(day, result);
}

void WeekdayNameAccusative(int day, std::string& result) {
  static const WordTable t = WordTable::consecutive(
      0, {"воскресенье", "понедельник", "вторник", "среду", "четверг", "пятницу", "субботу"});
  t.fill(day, result);
}

void MonthName(int month, std::string& result) {
  static const WordTable t = WordTable::consecutive(
      1, {"январь", "февраль", "март", "апрель", "май", "июнь", "июль", "август", "сентябрь",
          "октябрь", "ноябрь", "декабрь"});
  t.fill(month, result);
}

void MonthNameGenitive(int month, std::string& result) {
  static const WordTable t = WordTable::consecutive(
      1, {"января", "февраля", "марта", "апреля", "мая", "июня", "июля", "августа",
          "сентября", "октября", "ноября", "декабря"});
  result.clear();
  t.fill(month, result);
}

void MonthNamePrepositional(int month, std::string& result) {
  static const WordTable t = WordTable::consecutive(
      1, {"январе", "феврале", "марте", "апреле", "мае", "июне", "июле", "августе",
          "сентябре", "октябре", "ноябре", "декабре"});
  t.fill(month, result);
}

void SignNameIn(int sign, std::string& result) { signsIn().fill(signKey(sign), result); }

void SignNameGenitive(int sign, std::string& result) {
  signsGenitive().fill(signKey(sign), result);
}

void SignAbbrev(std::string& result, double longitude) {
  static const WordTable t = signWords(0, [](const SignRow& s) { return std::string(s.abbreviation); });
  if (!std::isfinite(longitude)) return;
  t.fill(TruncToInt(longitude / 30.0), result);
}

void BodyName(int key, std::string& result) { fillBody(bodiesNominative(), key, result); }
void BodyNameInstrumental(int key, std::string& result) {
  fillBody(bodiesInstrumental(), key, result);
}
void BodyNameDative(int key, std::string& result) { fillBody(bodiesDative(), key, result); }
void BodyNameGenitive(int key, std::string& result) {
  fillBody(bodiesGenitive(), key, result);
}
void BodyNameShort(int key, std::string& result) { fillBody(bodiesShort(), key, result); }

void PointNameGenitive(int key, std::string& result) { pointsGenitive().fill(key, result); }

void HouseOrdinalGenitive(int house, std::string& result) {
  static const WordTable t = WordTable::consecutive(
      1, {"первого", "второго", "третьего", "четвертого", "пятого", "шестого", "седьмого",
          "восьмого", "девятого", "десятого", "одиннадцатого", "двенадцатого"});
  t.fill(house, result);
}

void PadTwoDigits(std::string_view text, std::string& result) {
  switch (text.size()) {
    case 0: result = "00"; break;
    case 1: result = "0" + std::string(text); break;
    case 2: result = std::string(text); break;
    default: break;
  }
}

void PadThreePlaces(std::string_view text, std::string& result) {
  padPlaces(text, 3, result);
}

void PadFourPlaces(std::string_view text, std::string& result) { padPlaces(text, 4, result); }

void ZeroPad(std::string_view text, int width, std::string& result) {
  int missing = width - static_cast<int>(text.size());
  result = std::string(missing > 0 ? missing : 0, '0');
  result += text;
}

std::string_view NounForCount(long long count, std::string_view one, std::string_view few, std::string_view many) {
  const long long n = count < 0 ? -count : count;
  const long long last = n % 10, lastTwo = n % 100;
  if (lastTwo >= 11 && lastTwo <= 14) return many;
  if (last == 1) return one;
  if (last >= 2 && last <= 4) return few;
  return many;
}

std::string CountedNoun(long long count, std::string_view one, std::string_view few, std::string_view many) {
  return std::to_string(count) + " " + std::string(NounForCount(count, one, few, many));
}

namespace {

// Writes the two digits of n < 100 at to.
void putPair(char* to, unsigned n) { std::memcpy(to, &kDigitPairs[2 * n], 2); }

// The fixed form of "%.15g" for 1e-4 <= x < 1e4, written into buf (room for 40 characters),
// correct as far as maxChars; answers its length. The double is m * 2^-s exactly (m of 53
// bits, 39 <= s <= 66 here), so x * 10^k is m * 10^k / 2^s: the product fits 113 bits, and
// the quotient and the remainder give the 15 digits rounded as the general format rounds
// them, a half to the even digit.
std::size_t writeGeneral15Fixed(char* buf, double x, std::size_t maxChars) {
  using u128 = unsigned __int128;
  static constexpr std::array<std::uint64_t, 20> kPow10 = [] {
    std::array<std::uint64_t, 20> out{};
    out[0] = 1;
    for (std::size_t k = 1; k < out.size(); ++k) out[k] = out[k - 1] * 10;
    return out;
  }();
  constexpr std::uint64_t kLow = kPow10[14];  // the smallest number of 15 digits
  constexpr std::uint64_t kHigh = kPow10[15];
  const std::uint64_t bits = std::bit_cast<std::uint64_t>(x);
  const std::uint64_t m = (bits & ((std::uint64_t{1} << 52) - 1)) | (std::uint64_t{1} << 52);
  const int binary = static_cast<int>(bits >> 52) - 1023, s = 52 - binary;
  // The power of ten of the first digit: the power of two gives it or one less (1233 / 4096
  // is log10(2) from below, exact enough over these powers), and m * 10^(14 - e) / 2^s is
  // made sure of to have 15 digits before the point.
  int e = (binary * 1233) >> 12;
  u128 product = 0;
  std::uint64_t whole = 0;
  for (;;) {
    product = static_cast<u128>(m) * kPow10[14 - e];
    whole = static_cast<std::uint64_t>(product >> s);
    if (whole >= kHigh) ++e;
    else if (whole < kLow) --e;
    else break;
  }
  const u128 rest = product & ((u128{1} << s) - 1), half = u128{1} << (s - 1);
  if (rest > half || (rest == half && (whole & 1) != 0)) ++whole;
  if (whole == kHigh) {  // 9.99...95 and above: the rounding carries into a new first digit
    whole = kLow;
    ++e;
  }
  // The digits, zeros after the fifteenth. The first six come before the seventh character
  // in either form; the other nine are worked out only when more characters are asked for.
  char digits[32];
  std::memset(digits, '0', sizeof digits);
  const auto head = static_cast<std::uint32_t>(whole / 1000000000u);
  auto tail = static_cast<std::uint32_t>(whole % 1000000000u);
  putPair(digits, head / 10000);
  putPair(digits + 2, head / 100 % 100);
  putPair(digits + 4, head % 100);
  int last = 5;  // the last digit written that is not a trailing zero
  if (tail == 0) {
    while (last > 0 && digits[last] == '0') --last;
  } else if (maxChars > 6) {
    for (int i = 13; i >= 7; i -= 2, tail /= 100) putPair(digits + i, tail % 100);
    digits[6] = static_cast<char>('0' + tail);
    last = 14;
    while (digits[last] == '0') --last;
  }  // else: a later digit is not 0, and six digits make more than six characters
  if (e >= 0) {
    // The whole degrees, the point and the rest, when there is a rest.
    std::memcpy(buf, digits, 16);
    if (last <= e) return static_cast<std::size_t>(e) + 1;
    buf[e + 1] = '.';
    std::memcpy(buf + e + 2, digits + e + 1, 16);
    return static_cast<std::size_t>(last) + 2;
  }
  // "0.", the zeros after the point and the digits.
  std::memcpy(buf, "0.000000", 8);
  std::memcpy(buf + 1 - e, digits, 16);
  return static_cast<std::size_t>(2 - e + last);
}

}  // namespace

void AppendGeneral15(std::string& out, double x, std::size_t maxChars) {
  char buf[64];
  std::size_t length = 0;
  if (x >= 1e-4 && x < 1e4) length = writeGeneral15Fixed(buf, x, maxChars);
  else length = static_cast<std::size_t>(std::to_chars(buf, buf + sizeof buf, x, std::chars_format::general, 15).ptr - buf);
  out.append(buf, std::min(length, maxChars));
}

char* PutWholeNumber(char* at, int value) { return std::to_chars(at, at + kNumberRoom, value).ptr; }

char* PutThreePlaces(char* at, int value) {
  if (value >= 0 && value < 1000) {
    *at = static_cast<char>('0' + value / 100);
    putPair(at + 1, static_cast<unsigned>(value % 100));
    return at + 3;
  }
  if (value < 0 && value > -10) *at++ = ' ';  // "-5" takes a blank in front
  return PutWholeNumber(at, value);
}

void AppendTwoDigits(std::string& out, int value) {
  char room[kNumberRoom];
  out.append(room, static_cast<std::size_t>(PutTwoDigits(room, value) - room));
}

void AppendThreePlaces(std::string& out, int value) {
  char room[kNumberRoom];
  out.append(room, static_cast<std::size_t>(PutThreePlaces(room, value) - room));
}

std::string TwoDigitText(int value) {
  std::string out;
  AppendTwoDigits(out, value);
  return out;
}

std::string ThreePlaceText(int value) {
  std::string out;
  AppendThreePlaces(out, value);
  return out;
}

}  // namespace vm
