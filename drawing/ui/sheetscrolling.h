#pragma once
// Keys that move a sheet window's scroll area: Down and Up by 50, Page Down and Page Up by
// two thirds of the visible height, Home to the top, End to endPosition (the bottom when
// negative), Left and Right by 50 sideways.
class QScrollArea;

namespace vm {

void ScrollSheetBy(QScrollArea& area, int dx, int dy);
// The mouse wheel: trunc(0.4 x wheel delta) pixels, a turn away from the user moving up.
int WheelScrollStep(int wheelDelta);
void ScrollSheetByWheel(QScrollArea& area, int wheelDelta);
// True when the key is one of the scrolling keys (and the area has moved).
bool ScrollSheetByKey(QScrollArea& area, int key, int endPosition = -1);

}  // namespace vm
