#pragma once
// Windows-1251 is the text of the whole system: every file, table and glyph code is a
// byte string in that code page. Conversion to Unicode happens only at the edges.
#include <string>
#include <string_view>
#include <QList>
#include <QString>

namespace vm {

// Unicode code point of one Windows-1251 byte. Byte 0x98 has no character in the code
// page; it decodes to U+0098 so that every byte survives a round trip.
char32_t Cp1251ToUnicode(unsigned char byte);
// The byte of a code point, or '?' when the code page has no such character.
unsigned char UnicodeToCp1251(char32_t cp);

QString ToQString(std::string_view cp1251);
// Every character the code page lacks becomes '?': callers that keep typed or received text
// check it with charactersOutsideCp1251 first.
std::string FromQString(const QString& text);
// The code page holds the character.
bool InCp1251(char32_t cp);
// The characters of a text the code page lacks, each once, in their order ("" when none).
QString CharactersOutsideCp1251(const QString& text);
QString WithoutCharactersOutsideCp1251(const QString& text);

std::string Cp1251ToUtf8(std::string_view cp1251);
std::string Utf8ToCp1251(std::string_view utf8);

// Russian literals in the source are UTF-8; Ru("Радикс") yields the system's bytes.
inline std::string Ru(std::string_view utf8) { return Utf8ToCp1251(utf8); }

// Case folding of one Windows-1251 byte to lower case (Latin and Cyrillic, Ё included).
unsigned char Cp1251Lower(unsigned char byte);
unsigned char Cp1251Upper(unsigned char byte);
std::string Cp1251Lower(std::string_view text);
std::string Cp1251Upper(std::string_view text);

}  // namespace vm
