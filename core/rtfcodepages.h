#pragma once
// The code pages of the bytes in an RTF text (\ansicpg, a font's \fcharset or \cpg): which
// character a byte stands for, in the code pages the program reads.
#include <optional>

namespace vm {

// A font's character set that leaves the bytes as they are: a symbol font's byte is the
// number of its glyph, not a character of a code page.
inline constexpr int kRtfSymbolCodePage = -2;

// The code page of a font's \fcharset: 0 for the default set (the document's code page),
// kRtfSymbolCodePage for a symbol font, else the Windows code page (1251 for 204 …).
int RtfCodePageOfCharset(int charset);

// The character a byte of 0x80 or more stands for in the code page (1251 or 1252), or
// nothing when the program does not read the code page.
std::optional<char32_t> RtfCodePageCharacter(int codePage, unsigned char byte);

}  // namespace vm
