#include "ui/readingview.h"

#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTextEdit>

namespace vm {
namespace {

template <typename View>
void makeReadingView(View& view) {
  view.setReadOnly(true);
  // Read only alone lets the mouse choose text but gives the keys no cursor to move.
  view.setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
}

template <typename View>
void showFromStart(View& view) {
  view.moveCursor(QTextCursor::Start);
  view.ensureCursorVisible();
  view.verticalScrollBar()->setValue(view.verticalScrollBar()->minimum());
  view.horizontalScrollBar()->setValue(view.horizontalScrollBar()->minimum());
}

}  // namespace

void MakeReadingView(QTextEdit& view) { makeReadingView(view); }
void MakeReadingView(QPlainTextEdit& view) { makeReadingView(view); }
void ShowFromStart(QTextEdit& view) { showFromStart(view); }
void ShowFromStart(QPlainTextEdit& view) { showFromStart(view); }

}  // namespace vm
