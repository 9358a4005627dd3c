/*
 * Builds a monospaced font of the asked point size, falling back to the system's fixed font where
 * Liberation Mono is not installed.
 */
#include "ui/fixedfont.h"

#include <QFontDatabase>
#include <QStringList>

namespace vm {

QFont FixedPitchFont(int pointSize) {
  QFont font(QStringLiteral("Liberation Mono"));
  font.setStyleHint(QFont::Monospace);
  font.setFixedPitch(true);
  if (!QFontDatabase::families().contains(font.family()))
    font = QFontDatabase::systemFont(QFontDatabase::FixedFont);
  // Set last, since the fallback replaces the whole font, size included.
  font.setPointSize(pointSize);
  return font;
}

}  // namespace vm
