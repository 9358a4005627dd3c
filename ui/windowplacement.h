#pragma once
// Where a window opened from another one shows: beside it rather than over it, so that both
// can be seen and neither hides the other's corner.
class QWidget;

namespace vm {

// Moves `window` next to `other` on the screen `other` is on: to its right where the screen
// has room for it, else to its left, below, above. Where no side has room (a small screen)
// it stands within the screen where it covers the fewest of the buttons of `other` (none if
// it can), and then as little of `other` as it can: down and to the right of its corner by
// a title bar's height, against a side of the screen or of `other`, or just above or below
// one of the buttons. A window never sized is given its layout's size first.
void PlaceBeside(QWidget* window, const QWidget* other);

}  // namespace vm
