#pragma once
// Benchmarks draw with the shipped program folder and its glyph fonts.
#include "core/programfolder.h"

#include <QDir>
#include <QFont>
#include <QFontDatabase>
#include <QFontInfo>
#include <QString>
#include <filesystem>

namespace vm::bench {

// Makes data/ of the source tree the program folder and registers its fonts; returns it.
inline std::filesystem::path UseShippedProgramFolder() {
  const std::filesystem::path data = std::filesystem::path(__FILE__).parent_path() / ".." / ".." / "data";
  ProgramFolder::setRoot(data);
  const QDir fonts(QString::fromStdString((data / "Fonts").string()));
  for (const QString& f : fonts.entryList({"*.ttf", "*.TTF", "*.otf"}, QDir::Files))
    for (const QString& family : QFontDatabase::applicationFontFamilies(QFontDatabase::addApplicationFont(fonts.filePath(f))))
      // Matched once now: on the off-screen platform a family first asked for after the
      // main window is made is not found, and the glyphs come out as boxes.
      (void)QFontInfo(QFont(family)).family();
  return data;
}

}  // namespace vm::bench
