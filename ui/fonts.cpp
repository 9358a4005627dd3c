/*
 * Takes each listed font through three checks (the file exists, Qt can load it, the expected
 * family is inside) and collects a line of text for the first check that fails. A font that fails
 * does not stop the next one.
 */
#include "ui/fonts.h"

#include <QFontDatabase>
#include <QString>

#include "core/programfolder.h"

namespace vm {
namespace {

struct GlyphFontFile {
  const char* file;
  const char* family;
};

constexpr GlyphFontFile kGlyphFonts[] = {
    {"ZIDEREVA.ttf", "ZIDEREVA"},
    {"verirevuv.ttf", "verirevuv"},
};

}  // namespace

QStringList LoadGlyphFonts(const std::filesystem::path& folder) {
  QStringList failed;
  for (const GlyphFontFile& font : kGlyphFonts) {
    const std::filesystem::path file = ProgramFolder::resolveUnder(folder, font.file);
    const QString path = QString::fromStdString(file.string());
    // With an error code passed, a failed lookup counts as a missing file instead of throwing.
    std::error_code error;
    if (!std::filesystem::is_regular_file(file, error)) {
      failed << QStringLiteral("%1: нет файла").arg(path);
      continue;
    }
    const int id = QFontDatabase::addApplicationFont(path);
    if (id < 0) {
      failed << QStringLiteral("%1: файл шрифта не читается").arg(path);
      continue;
    }
    if (!QFontDatabase::applicationFontFamilies(id).contains(QLatin1String(font.family))) {
      // Unregistered again, so that a file with the wrong family leaves no faces in the
      // application.
      QFontDatabase::removeApplicationFont(id);
      failed << QStringLiteral("%1: в файле нет шрифта %2").arg(path, QLatin1String(font.family));
    }
  }
  return failed;
}

}  // namespace vm
