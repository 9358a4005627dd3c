#include "core/words.h"

#include "core/bodyrows.h"
#include "core/rounding.h"
#include "core/signs.h"
#include "core/wordtable.h"

#include <cmath>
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

// Appends a number of at most `places` (2 or 3) digits written straight, zeros in front:
// the charts write dozens. Other numbers go through the fill operation `pad`, which leaves
// a longer text as it is.
template <int places>
void appendNumber(std::string& out, int value, void (*pad)(std::string_view, std::string&)) {
  static_assert(places == 2 || places == 3);
  if (value >= 0 && value < (places == 2 ? 100 : 1000)) {
    char digits[places];
    for (int i = places - 1; i >= 0; --i, value /= 10) digits[i] = static_cast<char>('0' + value % 10);
    out.append(digits, places);
    return;
  }
  const std::string text = std::to_string(value);
  std::string padded = text;
  pad(text, padded);
  out += padded;
}

}  // namespace

void AppendTwoDigits(std::string& out, int value) { appendNumber<2>(out, value, PadTwoDigits); }

void AppendThreePlaces(std::string& out, int value) { appendNumber<3>(out, value, PadThreePlaces); }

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
