#include "interp/richtextview.h"

#include "core/cp1251.h"
#include "wheel/fonttable.h"

#include <QImage>
#include <QTextBlock>
#include <QTextBlockFormat>
#include <QTextCharFormat>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextImageFormat>
#include <QUrl>

#include <cmath>

namespace vm {

namespace {

void insertPicture(QTextDocument& document, QTextCursor& cursor, const RtfPicture& picture, int number) {
  const QImage image = QImage::fromData(QByteArray(picture.bytes.data(), static_cast<qsizetype>(picture.bytes.size())),
                                        picture.format == RtfPictureFormat::Jpeg ? "JPG" : "PNG");
  if (image.isNull()) return;
  const QUrl name(QStringLiteral("picture%1.png").arg(number));
  document.addResource(QTextDocument::ImageResource, name, image);
  QTextImageFormat format;
  format.setName(name.toString());
  // Twips at 96 pixels an inch: 15 to a pixel.
  format.setWidth(picture.widthTwips > 0 ? picture.widthTwips / 15.0 : image.width());
  format.setHeight(picture.heightTwips > 0 ? picture.heightTwips / 15.0 : image.height());
  cursor.insertImage(format);
}

}  // namespace

void FillTextDocument(const RtfDocument& model, QTextDocument& document) {
  document.clear();
  QTextCursor cursor(&document);
  bool first = true;
  int pictures = 0;
  for (const RtfParagraph& p : model.paragraphs) {
    QTextBlockFormat block;
    block.setAlignment(p.alignment == RtfAlignment::Centre ? Qt::AlignHCenter : Qt::AlignLeft);
    QTextCharFormat base;
    base.setFontFamilies({ToQString(model.defaultFont)});
    base.setFontPointSize(model.defaultHalfPoints / 2.0);
    if (first) {
      cursor.setBlockFormat(block);
      cursor.setBlockCharFormat(base);
      first = false;
    } else {
      cursor.insertBlock(block, base);
    }
    for (const RtfRun& r : p.runs) {
      QTextCharFormat f = base;
      QString text = ToQString(r.text);
      if (!r.font.empty()) {
        QString face = ToQString(r.font);
        // The astrological glyph faces draw through the project's own fonts.
        if (IsGlyphFace(face)) {
          f.setFontFamilies({FamilyForFace(face)});
          text = TextForFace(face, r.text);
        } else {
          f.setFontFamilies({face});
        }
      }
      if (r.halfPoints > 0) f.setFontPointSize(r.halfPoints / 2.0);
      f.setFontWeight(r.bold ? QFont::Bold : QFont::Normal);
      f.setFontItalic(r.italic);
      f.setFontUnderline(r.underline);
      f.setForeground(QColor((r.colour >> 16) & 0xFF, (r.colour >> 8) & 0xFF, r.colour & 0xFF));
      cursor.insertText(text, f);
      if (!r.picture.bytes.empty()) insertPicture(document, cursor, r.picture, ++pictures);
    }
  }
}

RtfDocument RtfDocumentOf(const QTextDocument& document) {
  RtfDocument model;
  const QString defaultFamily = document.defaultFont().family();
  for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
    RtfParagraph paragraph;
    paragraph.alignment =
        block.blockFormat().alignment() & Qt::AlignHCenter ? RtfAlignment::Centre : RtfAlignment::Left;
    for (auto it = block.begin(); !it.atEnd(); ++it) {
      const QTextFragment fragment = it.fragment();
      if (!fragment.isValid()) continue;
      const QTextCharFormat f = fragment.charFormat();
      if (f.isImageFormat()) continue;
      RtfRun run;
      QString text = fragment.text();
      text.replace(QChar::LineSeparator, QLatin1Char(' '));
      text.replace(QChar::Nbsp, QLatin1Char(' '));
      run.text = FromQString(text);
      run.bold = f.fontWeight() >= QFont::Bold;
      run.italic = f.fontItalic();
      run.underline = f.fontUnderline();
      if (f.hasProperty(QTextFormat::ForegroundBrush)) {
        const QColor c = f.foreground().color();
        run.colour = (c.red() << 16) | (c.green() << 8) | c.blue();
      }
      const QStringList families = f.fontFamilies().toStringList();
      const QString family = families.isEmpty() ? QString() : families.front();
      if (!family.isEmpty() && family != defaultFamily && family != ToQString(model.defaultFont))
        run.font = FromQString(family);
      if (f.fontPointSize() > 0) run.halfPoints = static_cast<int>(std::lround(f.fontPointSize() * 2));
      if (run.halfPoints == model.defaultHalfPoints) run.halfPoints = 0;
      paragraph.runs.push_back(run);
    }
    model.paragraphs.push_back(paragraph);
  }
  return model;
}

}  // namespace vm
