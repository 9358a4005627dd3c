#include "ui/wholelinetextview.h"

#include <QAbstractTextDocumentLayout>
#include <QEvent>
#include <QTextBlock>
#include <QTextLayout>

#include <cmath>

namespace vm {

WholeLineTextView::WholeLineTextView(QWidget* parent) : QPlainTextEdit(parent) {
  // The document's own margin stands above the first row only, so that a view scrolled
  // down would start its rows higher than one at the top; the space around the rows is
  // the frame's padding instead.
  document()->setDocumentMargin(0);
}

int WholeLineTextView::rowHeight() const {
  // The rows are laid out in lines of the document's font, leading included.
  const QTextBlock first = document()->firstBlock();
  if (first.isValid() && first.layout() && first.layout()->lineCount() > 0)
    return static_cast<int>(std::ceil(first.layout()->lineAt(0).height()));
  return fontMetrics().lineSpacing();
}

void WholeLineTextView::resizeEvent(QResizeEvent* event) {
  QPlainTextEdit::resizeEvent(event);
  fitWholeRows();
}

void WholeLineTextView::changeEvent(QEvent* event) {
  QPlainTextEdit::changeEvent(event);
  if (event->type() == QEvent::FontChange) fitWholeRows();
}

void WholeLineTextView::fitWholeRows() {
  const int row = rowHeight();
  if (row <= 0) return;
  // The viewport's height as it would be with no trim.
  const int full = viewport()->height() + viewportMargins().bottom();
  const int spare = full > row ? full % row : 0;
  if (spare != viewportMargins().bottom()) setViewportMargins(0, 0, 0, spare);
}

}  // namespace vm
