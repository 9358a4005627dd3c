#include "interp/richtextview.h"

#include "core/cp1251.h"
#include "wheel/fonttable.h"

#include <QTextBlockFormat>
#include <QTextCharFormat>
#include <QTextCursor>
#include <QTextDocument>

namespace vm {

void FillTextDocument(const RtfDocument& model, QTextDocument& document) {
  document.clear();
  QTextCursor cursor(&document);
  bool first = true;
  for (const RtfParagraph& p : model.paragraphs) {
    QTextBlockFormat block;
    block.setAlignment(p.alignment == RtfAlignment::Centre ? Qt::AlignHCenter : Qt::AlignLeft);
    QTextCharFormat base;
    base.setFontFamilies({toQString(model.defaultFont)});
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
      QString text = toQString(r.text);
      if (!r.font.empty()) {
        QString face = toQString(r.font);
        // The astrological glyph faces draw through the project's own fonts.
        if (isGlyphFace(face)) {
          f.setFontFamilies({familyForFace(face)});
          text = textForFace(face, r.text);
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
    }
  }
}

}  // namespace vm
