#pragma once
// Where a window opened from another one shows: beside it rather than over it, so that both
// can be seen and neither hides the other's corner.
class QWidget;

namespace vm {

// Moves `window` next to `other` on the screen `other` is on: to its right where the screen
// has room for it, else to its left, below, above; where no side has room, down and to the
// right of its corner by a title bar's height, within the screen.
void PlaceBeside(QWidget* window, const QWidget* other);

}  // namespace vm
