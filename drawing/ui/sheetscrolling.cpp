/*
 * Moves a sheet's scroll area through its scroll bars, for keys and for the mouse wheel.
 */
#include "drawing/ui/sheetscrolling.h"

#include <QScrollArea>
#include <QScrollBar>

#include <cmath>

namespace vm {

void ScrollSheetBy(QScrollArea& area, int dx, int dy) {
  QScrollBar* h = area.horizontalScrollBar();
  QScrollBar* v = area.verticalScrollBar();
  // setValue() clamps to the bar's range, so a step past either end stops there.
  h->setValue(h->value() + dx);
  v->setValue(v->value() + dy);
}

// A delta of 120 gives 48 and -120 gives -48; truncation towards zero keeps both directions equal.
int WheelScrollStep(int wheelDelta) { return static_cast<int>(std::trunc(0.4 * wheelDelta)); }

void ScrollSheetByWheel(QScrollArea& area, int wheelDelta) { ScrollSheetBy(area, 0, -WheelScrollStep(wheelDelta)); }

bool ScrollSheetByKey(QScrollArea& area, int key, int endPosition) {
  QScrollBar* v = area.verticalScrollBar();
  // A visible height of 600 gives steps of 400, which leaves a third of the old view on screen.
  const int page = static_cast<int>(std::trunc(area.viewport()->height() * 2.0 / 3.0));
  switch (key) {
    case Qt::Key_Down: ScrollSheetBy(area, 0, 50); return true;
    case Qt::Key_Up: ScrollSheetBy(area, 0, -50); return true;
    case Qt::Key_PageDown: ScrollSheetBy(area, 0, page); return true;
    case Qt::Key_PageUp: ScrollSheetBy(area, 0, -page); return true;
    case Qt::Key_Home: v->setValue(0); return true;
    case Qt::Key_End: v->setValue(endPosition < 0 ? v->maximum() : endPosition); return true;
    case Qt::Key_Left: ScrollSheetBy(area, -50, 0); return true;
    case Qt::Key_Right: ScrollSheetBy(area, 50, 0); return true;
    default: return false;
  }
}

}  // namespace vm
