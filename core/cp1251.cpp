/*
 * Text is converted character by character through Cp1251ToUnicode and UnicodeToCp1251, which
 * split the code page into ASCII, the Russian letters from 0xC0 and the table between them. The
 * QString and UTF-8 conversions loop over this pair, so they agree on what each byte means and on
 * '?' for a character the page lacks. The case functions work on the bytes directly, without going
 * through Unicode.
 */
#include "core/cp1251.h"

namespace vm {
namespace {

// Code points of bytes 0x80..0xBF; 0xC0..0xFF are U+0410..U+044F in order.
constexpr char16_t kHigh[64] = {
    0x0402,
    0x0403,
    0x201A,
    0x0453,
    0x201E,
    0x2026,
    0x2020,
    0x2021,
    0x20AC,
    0x2030,
    0x0409,
    0x2039,
    0x040A,
    0x040C,
    0x040B,
    0x040F,
    0x0452,
    0x2018,
    0x2019,
    0x201C,
    0x201D,
    0x2022,
    0x2013,
    0x2014,
    0x0098,
    0x2122,
    0x0459,
    0x203A,
    0x045A,
    0x045C,
    0x045B,
    0x045F,
    0x00A0,
    0x040E,
    0x045E,
    0x0408,
    0x00A4,
    0x0490,
    0x00A6,
    0x00A7,
    0x0401,
    0x00A9,
    0x0404,
    0x00AB,
    0x00AC,
    0x00AD,
    0x00AE,
    0x0407,
    0x00B0,
    0x00B1,
    0x0406,
    0x0456,
    0x0491,
    0x00B5,
    0x00B6,
    0x00B7,
    0x0451,
    0x2116,
    0x0454,
    0x00BB,
    0x0458,
    0x0405,
    0x0455,
    0x0457,
};

// The first byte tells the length and each later one carries six bits: U+0416 is written as D0 96.
void appendUtf8(std::string& out, char32_t cp) {
  if (cp < 0x80) {
    out += static_cast<char>(cp);
  } else if (cp < 0x800) {
    out += static_cast<char>(0xC0 | (cp >> 6));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else if (cp < 0x10000) {
    out += static_cast<char>(0xE0 | (cp >> 12));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (cp >> 18));
    out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  }
}

}  // namespace

char32_t Cp1251ToUnicode(unsigned char byte) {
  if (byte < 0x80) return byte;
  if (byte >= 0xC0) return 0x0410 + (byte - 0xC0);
  return kHigh[byte - 0x80];
}

unsigned char UnicodeToCp1251(char32_t cp) {
  if (cp < 0x80) return static_cast<unsigned char>(cp);
  if (cp >= 0x0410 && cp <= 0x044F) return static_cast<unsigned char>(0xC0 + (cp - 0x0410));
  // The table is searched backwards, from character to byte. U+0098 stands in it too, which brings
  // byte 0x98 back unchanged.
  for (int i = 0; i < 64; ++i)
    if (kHigh[i] == cp) return static_cast<unsigned char>(0x80 + i);
  return '?';
}

// '?' is also the mark of a miss, so a real '?' has to be accepted before the conversion is asked.
bool InCp1251(char32_t cp) { return cp == '?' || UnicodeToCp1251(cp) != '?'; }

QString CharactersOutsideCp1251(const QString& text) {
  QList<char32_t> found;
  // toUcs4 joins surrogate pairs, so a character beyond U+FFFF is tested and listed as one, not as
  // two halves.
  for (char32_t cp : text.toUcs4())
    if (!InCp1251(cp) && !found.contains(cp)) found.append(cp);
  return QString::fromUcs4(found.constData(), found.size());
}

QString WithoutCharactersOutsideCp1251(const QString& text) {
  QList<char32_t> kept;
  for (char32_t cp : text.toUcs4())
    if (InCp1251(cp)) kept.append(cp);
  return QString::fromUcs4(kept.constData(), kept.size());
}

QString ToQString(std::string_view cp1251) {
  QString out;
  out.reserve(static_cast<qsizetype>(cp1251.size()));
  // One QChar is enough, as no byte decodes to a code point above U+FFFF.
  for (unsigned char c : cp1251) out.append(QChar(static_cast<char16_t>(Cp1251ToUnicode(c))));
  return out;
}

std::string FromQString(const QString& text) {
  std::string out;
  out.reserve(static_cast<size_t>(text.size()));
  // Goes by code points, so an emoji of two UTF-16 units becomes a single '?'.
  for (char32_t cp : text.toUcs4()) out += static_cast<char>(UnicodeToCp1251(cp));
  return out;
}

std::string Cp1251ToUtf8(std::string_view cp1251) {
  std::string out;
  // Two bytes a character is an estimate: some signs, such as U+20AC, take three, and the string
  // then grows by itself.
  out.reserve(cp1251.size() * 2);
  for (unsigned char c : cp1251) appendUtf8(out, Cp1251ToUnicode(c));
  return out;
}

// Decodes by hand and does not fail on malformed input: each byte that cannot start a sequence, or
// whose sequence breaks off, gives one '?'.
std::string Utf8ToCp1251(std::string_view utf8) {
  std::string out;
  out.reserve(utf8.size());
  for (size_t i = 0; i < utf8.size();) {
    unsigned char c = static_cast<unsigned char>(utf8[i]);
    char32_t cp;
    int extra;
    if (c < 0x80) {
      cp = c;
      extra = 0;
    } else if ((c & 0xE0) == 0xC0) {
      cp = c & 0x1F;
      extra = 1;
    } else if ((c & 0xF0) == 0xE0) {
      cp = c & 0x0F;
      extra = 2;
    } else if ((c & 0xF8) == 0xF0) {
      cp = c & 0x07;
      extra = 3;
    } else {
      // A continuation byte without a lead, or a byte from 0xF8 up.
      out += '?';
      ++i;
      continue;
    }
    bool bad = false;
    for (int k = 1; k <= extra; ++k) {
      // The text may end inside a sequence; this check comes before the read past its end.
      if (i + k >= utf8.size()) {
        bad = true;
        break;
      }
      unsigned char cc = static_cast<unsigned char>(utf8[i + k]);
      if ((cc & 0xC0) != 0x80) {
        bad = true;
        break;
      }
      // For D0 96 the lead leaves 0x10, and 0x10 shifted by six with 0x16 added is 0x416, which
      // becomes byte 0xC6.
      cp = (cp << 6) | (cc & 0x3F);
    }
    if (bad) {
      out += '?';
      // Only the lead byte is skipped, so what follows is read afresh: D0 41 gives "?A" and the
      // letter is not lost.
      ++i;
      continue;
    }
    out += static_cast<char>(UnicodeToCp1251(cp));
    i += extra + 1;
  }
  return out;
}

unsigned char Cp1251Lower(unsigned char b) {
  if (b >= 'A' && b <= 'Z') return b + 32;
  // Capitals and small letters lie 32 apart in this block; Ё and ё lie outside it and need their
  // own line.
  if (b >= 0xC0 && b <= 0xDF) return b + 32;
  if (b == 0xA8) return 0xB8;  // Ё
  return b;
}

unsigned char Cp1251Upper(unsigned char b) {
  if (b >= 'a' && b <= 'z') return b - 32;
  // No upper bound is needed, as the small letters run to 0xFF.
  if (b >= 0xE0) return b - 32;
  if (b == 0xB8) return 0xA8;  // ё
  return b;
}

std::string Cp1251Lower(std::string_view text) {
  std::string out(text);
  for (auto& c : out) c = static_cast<char>(Cp1251Lower(static_cast<unsigned char>(c)));
  return out;
}

std::string Cp1251Upper(std::string_view text) {
  std::string out(text);
  for (auto& c : out) c = static_cast<char>(Cp1251Upper(static_cast<unsigned char>(c)));
  return out;
}

}  // namespace vm
