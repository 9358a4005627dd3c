// The shipped glyph fonts: every glyph code of tools/fonts/glyphs.tsv has a picture of its
// own in the faces that list it, and the program registers the faces from its folder.
#include <gtest/gtest.h>

#include <QFile>
#include <QFont>
#include <QFontInfo>
#include <QFontMetrics>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QRawFont>
#include <QTextStream>

#include <cmath>
#include <filesystem>
#include <map>

#include "ui/fonts.h"
#include "core/cp1251.h"
#include "core/glyphs.h"
#include "tests/support/widgettest.h"

#include <set>

namespace vm {
namespace {

const std::filesystem::path kSource = VELMORA_SOURCE_DIR;
const std::filesystem::path kFonts = kSource / "data" / "Fonts";

struct GlyphCode {
  int byte;
  QString faces;  // 'Z' "ZIDEREVA", 'V' "verirevuv"
  QString meaning;
};

QList<GlyphCode> readGlyphList() {
  QList<GlyphCode> codes;
  QFile file(QString::fromStdString((kSource / "tools" / "fonts" / "glyphs.tsv").string()));
  if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) return codes;
  QTextStream in(&file);
  while (!in.atEnd()) {
    const QString line = in.readLine();
    if (line.trimmed().isEmpty() || line.startsWith('#')) continue;
    const QStringList parts = line.split('\t');
    if (parts.size() != 4) {
      ADD_FAILURE() << "malformed line: " << line.toStdString();
      continue;
    }
    bool ok = false;
    codes.append({parts[0].toInt(&ok, 16), parts[1], parts[3]});
    EXPECT_TRUE(ok) << line.toStdString();
  }
  return codes;
}

struct Face {
  QChar letter;
  const char* family;
  const char* file;
};

const Face kFaces[] = {{'Z', "ZIDEREVA", "ZIDEREVA.ttf"}, {'V', "verirevuv", "verirevuv.ttf"}};

char32_t decoded(int byte) { return Cp1251ToUnicode(static_cast<unsigned char>(byte)); }

QString describe(const GlyphCode& code) {
  return QStringLiteral("0x%1 %2").arg(code.byte, 2, 16, QLatin1Char('0')).arg(code.meaning);
}

class GlyphFonts : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    testsupport::WidgetApplication();
    loadFailures() = LoadGlyphFonts(kFonts);
  }
  static QStringList& loadFailures() {
    static QStringList failures;
    return failures;
  }
  static QRawFont rawFont(const Face& face) {
    return QRawFont(QString::fromStdString((kFonts / face.file).string()), 48, QFont::PreferNoHinting);
  }
  // The outline of one character, empty when the font has no such glyph.
  // An outline as text, rounded to a tenth of a pixel, to compare shapes.
  static QString shape(const QPainterPath& path) {
    QString key;
    for (int i = 0; i < path.elementCount(); ++i) {
      const QPainterPath::Element e = path.elementAt(i);
      key += QStringLiteral("%1,%2,%3;").arg(e.type).arg(qRound(e.x * 10)).arg(qRound(e.y * 10));
    }
    return key;
  }
  static QPainterPath outline(const QRawFont& font, char32_t cp) {
    if (!font.supportsCharacter(cp)) return {};
    QList<quint32> glyphs = font.glyphIndexesForString(QString::fromUcs4(&cp, 1));
    if (glyphs.size() != 1 || glyphs[0] == 0) return {};
    return font.pathForGlyph(glyphs[0]);
  }
};

TEST_F(GlyphFonts, ProgramRegistersBothFacesUnderTheirFamilyNames) {
  EXPECT_TRUE(loadFailures().isEmpty()) << loadFailures().join("; ").toStdString();
  for (const Face& face : kFaces) {
    QFont font(QString::fromLatin1(face.family));
    font.setPixelSize(16);
    EXPECT_EQ(QFontInfo(font).family().toStdString(), face.family);
  }
}

TEST_F(GlyphFonts, EveryListedCodeHasItsOwnOutlineInItsFaces) {
  const QList<GlyphCode> codes = readGlyphList();
  ASSERT_GT(codes.size(), 80);
  for (const Face& face : kFaces) {
    const QRawFont font = rawFont(face);
    ASSERT_TRUE(font.isValid()) << face.file;
    EXPECT_EQ(font.familyName().toStdString(), face.family);
    std::map<QString, QString> seen;  // outline as text -> the code that drew it first
    for (const GlyphCode& code : codes) {
      if (!code.faces.contains(face.letter)) continue;
      const QString what = QString::fromLatin1(face.family) + ' ' + describe(code);
      const QPainterPath atCodePoint = outline(font, decoded(code.byte));
      const QPainterPath atMirror = outline(font, 0xF000 + code.byte);
      EXPECT_FALSE(atCodePoint.isEmpty()) << what.toStdString();
      // Hinting treats a glyph by the script of its code point, so the two copies agree to
      // within a pixel only; shapes are compared among the copies, which are hinted alike.
      const QRectF a = atCodePoint.boundingRect(), b = atMirror.boundingRect();
      EXPECT_TRUE(std::abs(a.left() - b.left()) <= 1 && std::abs(a.right() - b.right()) <= 1 &&
                  std::abs(a.top() - b.top()) <= 1 && std::abs(a.bottom() - b.bottom()) <= 1)
          << "U+F000 copy differs: " << what.toStdString();
      const QString key = shape(atMirror);
      auto [it, fresh] = seen.emplace(key, what);
      EXPECT_TRUE(fresh) << what.toStdString() << " looks like " << it->second.toStdString();
    }
  }
}

TEST_F(GlyphFonts, MetricsKnowEveryListedCodeAndTheLettersAround) {
  for (const Face& face : kFaces) {
    QFont font(QString::fromLatin1(face.family));
    font.setPixelSize(16);
    const QFontMetrics metrics(font);
    for (const GlyphCode& code : readGlyphList())
      if (code.faces.contains(face.letter)) {
        EXPECT_TRUE(metrics.inFontUcs4(decoded(code.byte))) << face.family << ' ' << describe(code).toStdString();
      }
    // Texts mix glyphs with letters, digits and signs, Latin and Cyrillic.
    for (char32_t cp : {U'0', U'9', U'P', U'G', U'(', U')', U'°', U'=', U'Р', U'б', U'я'})
      EXPECT_TRUE(metrics.inFontUcs4(cp)) << face.family << " U+" << std::hex << unsigned(cp);
  }
}

// Drawing goes through text layout, which hides some code points (the soft hyphen 0xAD,
// Cancer's code); every glyph must reach the page through its U+F000 copy.
TEST_F(GlyphFonts, EveryGlyphCodeDrawsInkThroughItsCopy) {
  for (const GlyphCode& code : readGlyphList()) {
    const Face& face = code.faces.contains('Z') ? kFaces[0] : kFaces[1];
    QImage image(40, 40, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    QFont font(QString::fromLatin1(face.family));
    font.setPixelSize(24);
    painter.setFont(font);
    painter.setPen(Qt::black);
    const char32_t cp = 0xF000 + code.byte;
    painter.drawText(QRect(0, 0, 40, 40), Qt::AlignCenter, QString::fromUcs4(&cp, 1));
    painter.end();
    int ink = 0;
    for (int y = 0; y < image.height(); ++y)
      for (int x = 0; x < image.width(); ++x) ink += qGray(image.pixel(x, y)) < 128;
    EXPECT_GT(ink, 6) << face.family << ' ' << describe(code).toStdString();
  }
}

TEST_F(GlyphFonts, LoaderNamesWhatIsMissingOrWrong) {
  const std::filesystem::path folder =
      std::filesystem::temp_directory_path() / "velmora_fonts_test";
  std::filesystem::remove_all(folder);
  std::filesystem::create_directories(folder);

  EXPECT_EQ(LoadGlyphFonts(folder).size(), 2);

  // Names are matched whatever their case; a file holding another family is refused.
  std::filesystem::copy_file(kFonts / "ZIDEREVA.ttf", folder / "zidereva.TTF");
  std::filesystem::copy_file(kFonts / "ZIDEREVA.ttf", folder / "verirevuv.ttf");
  const QStringList failures = LoadGlyphFonts(folder);
  ASSERT_EQ(failures.size(), 1);
  EXPECT_TRUE(failures[0].contains("verirevuv")) << failures[0].toStdString();

  std::filesystem::remove_all(folder);
}

}  // namespace
}  // namespace vm

namespace vm {
namespace {

// Every code the glyph tables use in "ZIDEREVA" is one the font build draws.
TEST(GlyphFontCoverage, TheFontDrawsEveryCodeOfTheGlyphTables) {
  std::set<int> built;
  for (const GlyphCode& code : readGlyphList())
    if (code.faces.contains(QLatin1Char('Z'))) built.insert(code.byte);
  ASSERT_FALSE(built.empty());
  for (unsigned char byte : ZiderevaGlyphCodes())
    EXPECT_TRUE(built.count(byte)) << "glyph code " << int(byte) << " has no glyph in the font build";
}

}  // namespace
}  // namespace vm
