#include "drawing/fonttable.h"

#include "core/cp1251.h"

namespace vm {

QString ChartFontFace(int number) {
  switch (number) {
    case 1: return QStringLiteral("ZIDEREVA");
    case 2: return QStringLiteral("ARIAL CYR");
    case 3:
    case 4:
    case 5: return QStringLiteral("courier NEW CYR");
    case 6: return QStringLiteral("SYMBOL");
    case 7: return QStringLiteral("microsoft sans serif");
    case 8: return QStringLiteral("VERDANA");
    default: return {};
  }
}

QString FamilyForFace(const QString& faceName) {
  const QString face = faceName.trimmed().toLower();
  if (face == QLatin1String("zidereva")) return QStringLiteral("ZIDEREVA");
  if (face == QLatin1String("verirevuv")) return QStringLiteral("verirevuv");
  if (face.startsWith(QLatin1String("courier"))) return QStringLiteral("Liberation Mono");
  if (face.startsWith(QLatin1String("arial"))) return QStringLiteral("Liberation Sans");
  return QStringLiteral("DejaVu Sans");  // symbol, verdana, ms sans serif and the rest
}

namespace {

// The characters of the symbol face that the pictures use: its Greek letters and marks.
char16_t symbolToUnicode(unsigned char c) {
  static constexpr char16_t kUpper[26] = {
      0x0391, 0x0392, 0x03A7, 0x0394, 0x0395, 0x03A6, 0x0393, 0x0397, 0x0399, 0x03D1,
      0x039A, 0x039B, 0x039C, 0x039D, 0x039F, 0x03A0, 0x0398, 0x03A1, 0x03A3, 0x03A4,
      0x03A5, 0x03C2, 0x03A9, 0x039E, 0x03A8, 0x0396};
  static constexpr char16_t kLower[26] = {
      0x03B1, 0x03B2, 0x03C7, 0x03B4, 0x03B5, 0x03C6, 0x03B3, 0x03B7, 0x03B9, 0x03D5,
      0x03BA, 0x03BB, 0x03BC, 0x03BD, 0x03BF, 0x03C0, 0x03B8, 0x03C1, 0x03C3, 0x03C4,
      0x03C5, 0x03D6, 0x03C9, 0x03BE, 0x03C8, 0x03B6};
  if (c >= 'A' && c <= 'Z') return kUpper[c - 'A'];
  if (c >= 'a' && c <= 'z') return kLower[c - 'a'];
  switch (c) {
    case 0xA9: return 0x2665;  // heart
    case 0xAA: return 0x2660;  // spade
    case 0xB0: return 0x00B0;  // degree
    case 0xB1: return 0x00B1;  // plus-minus
    case 0xBB: return 0x2248;  // approximately equal
    case 0xC4: return 0x2297;  // circled times: the Part of Fortune
    case 0xC5: return 0x2295;  // circled plus
    case 0xC6: return 0x2205;
    case 0xD7: return 0x22C5;
    default: return c < 0x80 ? c : 0x25CF;
  }
}

}  // namespace

QString TextForFace(const QString& faceName, std::string_view cp1251) {
  QString out;
  if (faceName.compare(QLatin1String("SYMBOL"), Qt::CaseInsensitive) == 0) {
    for (unsigned char c : cp1251) out.append(QChar(symbolToUnicode(c)));
  } else if (IsGlyphFace(faceName)) {
    // The glyph fonts carry every byte also at U+F000 + byte, where no code point has
    // special meaning to text layout (0xAD, Cancer, is the soft hyphen otherwise).
    for (unsigned char c : cp1251) out.append(QChar(c < 0x20 ? c : static_cast<char16_t>(0xF000 + c)));
  } else {
    out = ToQString(cp1251);
  }
  return out;
}

bool IsGlyphFace(const QString& faceName) {
  return faceName.compare(QLatin1String("ZIDEREVA"), Qt::CaseInsensitive) == 0 ||
         faceName.compare(QLatin1String("verirevuv"), Qt::CaseInsensitive) == 0;
}

}  // namespace vm
