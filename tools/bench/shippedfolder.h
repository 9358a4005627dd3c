#pragma once
// Benchmarks draw with the shipped program folder and its glyph fonts, or run in a copy of
// it.
#include "benchrun.h"
#include "chartdata/archive.h"
#include "core/housesystems.h"
#include "core/programfolder.h"
#include "core/textfile.h"

#include <QDir>
#include <QFont>
#include <QFontDatabase>
#include <QFontInfo>
#include <QString>
#include <filesystem>

namespace vm::bench {

// Makes data/ of the source tree the program folder and registers its fonts; returns it.
inline std::filesystem::path UseShippedProgramFolder() {
  const std::filesystem::path data = ShippedDataFolder();
  Require(std::filesystem::is_directory(data / "Fonts"), "no shipped data folder " + data.string());
  ProgramFolder::setRoot(data);
  const QDir fonts(QString::fromStdString((data / "Fonts").string()));
  for (const QString& f : fonts.entryList({"*.ttf", "*.TTF", "*.otf"}, QDir::Files))
    for (const QString& family : QFontDatabase::applicationFontFamilies(QFontDatabase::addApplicationFont(fonts.filePath(f))))
      // Matched once now: on the off-screen platform a family first asked for after the
      // main window is made is not found, and the glyphs come out as boxes.
      (void)QFontInfo(QFont(family)).family();
  return data;
}

// A copy of the shipped data folder as a fresh program folder, made the program folder, with
// an archive of the given lines and HOUSES (Placidus, Placidus, Koch, Placidus), as a user's
// folder stands after some work; false when a file could not be written.
inline bool CopyShippedProgramFolder(const std::filesystem::path& data, const std::filesystem::path& folder,
                                     const Lines& archive) {
  namespace fs = std::filesystem;
  std::error_code ec;
  fs::remove_all(folder, ec);
  fs::copy(data, folder, fs::copy_options::recursive, ec);
  if (ec) return false;
  ProgramFolder::setRoot(folder);
  const std::string placidus = HouseSystemText(HouseSystem::Placidus);
  const std::string koch = HouseSystemText(HouseSystem::Koch);
  return WriteLines(ArchivePath(), archive) &&
         WriteLines(ProgramFolder::path("HOUSES"), {placidus, placidus, koch, placidus});
}

}  // namespace vm::bench
