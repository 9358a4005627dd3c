#pragma once
// The astrological glyph faces "ZIDEREVA" and "verirevuv" ship as TrueType files in the
// program folder's "Fonts" folder; the application registers them at start.
#include <filesystem>

#include <QStringList>

namespace vm {

// Registers the glyph fonts found in folder (file names matched case-insensitively) with
// the application. Returns one line per font that could not be used (missing, unreadable,
// or a file that does not hold the expected family); empty when both are in place.
QStringList LoadGlyphFonts(const std::filesystem::path& folder);

}  // namespace vm
