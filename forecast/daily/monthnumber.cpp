#include "forecast/daily/monthnumber.h"

#include <cctype>
#include <climits>

namespace vm {
namespace {

// Lower case of a Windows-1251 letter (Cyrillic capitals 0xC0..0xDF, Ё 0xA8).
unsigned char lowerLetter(char c) {
  const auto u = static_cast<unsigned char>(c);
  if (u >= 0xC0 && u <= 0xDF) return static_cast<unsigned char>(u + 0x20);
  if (u == 0xA8) return 0xB8;
  return static_cast<unsigned char>(std::tolower(u));
}

bool isWholeNumber(const std::string& text) {
  size_t i = (text[0] == '+' || text[0] == '-') ? 1 : 0;
  if (i == text.size()) return false;
  for (; i < text.size(); ++i)
    if (!std::isdigit(static_cast<unsigned char>(text[i]))) return false;
  return true;
}

}  // namespace

int MonthNumberOfText(const std::string& text) {
  if (text.empty()) return 1;
  if (isWholeNumber(text)) {
    // A long run of digits saturates instead of overflowing.
    long long n = 0;
    const bool negative = text[0] == '-';
    for (char c : text)
      if (std::isdigit(static_cast<unsigned char>(c)) && n < INT_MAX) n = n * 10 + (c - '0');
    if (negative) n = -n;
    return n < 1 ? 1 : n > 12 ? 12
                              : static_cast<int>(n);
  }
  const unsigned char first = lowerLetter(text[0]);
  const unsigned char third = text.size() >= 3 ? lowerLetter(text[2]) : 0;
  switch (first) {
    case 0xE0: return third == 0xF0 ? 4 : 8;  // а: апрель (р) or август
    case 0xE4: return 12;                     // д
    case 0xE8: return third == 0xED ? 6 : 7;  // и: июнь (н) or июль
    case 0xEC: return third == 0xF0 ? 3 : 5;  // м: март (р) or май
    case 0xED: return 11;                     // н
    case 0xEE: return 10;                     // о
    case 0xF1: return 9;                      // с
    case 0xF4: return 2;                      // ф
    default: return 1;
  }
}

}  // namespace vm
