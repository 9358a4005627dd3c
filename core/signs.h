#pragma once
// The twelve signs, one row each from Aries to Pisces: the words every text, list and
// table names a sign by (UTF-8).

namespace vm {

struct SignRow {
  const char* locative;      // "Овне", after its preposition
  const char* preposition;   // "в", "во" before "Льве"
  const char* genitive;      // "Овна"
  const char* abbreviation;  // "Овн", three letters
};

inline constexpr int kSignCount = 12;

inline constexpr SignRow kSigns[kSignCount] = {
    {"Овне", "в", "Овна", "Овн"},           {"Тельце", "в", "Тельца", "Тел"},
    {"Близнецах", "в", "Близнецов", "Блз"}, {"Раке", "в", "Рака", "Рак"},
    {"Льве", "во", "Льва", "Льв"},           {"Деве", "в", "Девы", "Дев"},
    {"Весах", "в", "Весов", "Вес"},         {"Скорпионе", "в", "Скорпиона", "Ско"},
    {"Стрельце", "в", "Стрельца", "Стр"},   {"Козероге", "в", "Козерога", "Коз"},
    {"Водолее", "в", "Водолея", "Вод"},     {"Рыбах", "в", "Рыб", "Рыб"}};

}  // namespace vm
