#include "interp/richtextview.h"

#include "core/cp1251.h"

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
      if (!r.font.empty()) f.setFontFamilies({toQString(r.font)});
      if (r.halfPoints > 0) f.setFontPointSize(r.halfPoints / 2.0);
      f.setFontWeight(r.bold ? QFont::Bold : QFont::Normal);
      f.setFontItalic(r.italic);
      f.setFontUnderline(r.underline);
      f.setForeground(QColor((r.colour >> 16) & 0xFF, (r.colour >> 8) & 0xFF, r.colour & 0xFF));
      cursor.insertText(toQString(r.text), f);
    }
  }
}

}  // namespace vm
