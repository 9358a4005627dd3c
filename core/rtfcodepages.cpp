#include "core/rtfcodepages.h"

#include "core/cp1251.h"

namespace vm {

namespace {

// Windows-1252 differs from Latin-1 in 0x80..0x9F only; its five unused bytes decode to the
// control character of the same number, so that every byte survives a round trip.
constexpr char16_t kCp1252High[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,  // 0x80
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,  // 0x88
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,  // 0x90
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,  // 0x98
};

}  // namespace

int RtfCodePageOfCharset(int charset) {
  switch (charset) {
    case 0: return 1252;    // ANSI (Western)
    case 1: return 0;       // the default: the document's code page
    case 2: return kRtfSymbolCodePage;
    case 77: return 10000;  // Macintosh Roman
    case 128: return 932;   // Japanese
    case 129: return 949;   // Korean
    case 134: return 936;   // Simplified Chinese
    case 136: return 950;   // Traditional Chinese
    case 161: return 1253;  // Greek
    case 162: return 1254;  // Turkish
    case 163: return 1258;  // Vietnamese
    case 177: return 1255;  // Hebrew
    case 178: return 1256;  // Arabic
    case 186: return 1257;  // Baltic
    case 204: return 1251;  // Cyrillic
    case 222: return 874;   // Thai
    case 238: return 1250;  // Central European
    case 255: return 437;   // OEM
    default: return 0;
  }
}

std::optional<char32_t> RtfCodePageCharacter(int codePage, unsigned char byte) {
  if (byte < 0x80) return byte;
  if (codePage == 1251) return Cp1251ToUnicode(byte);
  if (codePage == 1252) return byte < 0xA0 ? kCp1252High[byte - 0x80] : char32_t{byte};
  return std::nullopt;
}

}  // namespace vm
