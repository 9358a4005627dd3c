#pragma once
// Keys that move a sheet window's scroll area: Down and Up by 50, Page Down and Page Up by
// two thirds of the visible height, Home to the top, End to endPosition (the bottom when
// negative), Left and Right by 50 sideways.
class QScrollArea;

namespace vm {

void ScrollSheetBy(QScrollArea& area, int dx, int dy);
// True when the key is one of the scrolling keys (and the area has moved).
bool ScrollSheetByKey(QScrollArea& area, int key, int endPosition = -1);

}  // namespace vm
