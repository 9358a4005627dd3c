#pragma once
// Messages and windows stand in front of the window that caused them. A message goes to the
// window the user is in when it is given (a dialog over the main window included), not to the
// main window behind it; a message or window opened from a window that stays on top of the
// others stays on top too, since it would otherwise open behind it.
class QWidget;

namespace vm {

// The window a message given now belongs to: the program's active window, else the window
// of `fallback` (which may be null).
QWidget* CausingWindow(QWidget* fallback);

// Gives `shown` (not yet shown, or shown again) the place in front of `opener`: it stays on
// top while the opener's window does; otherwise it takes the ordinary place it had.
void KeepInFrontOf(QWidget& shown, const QWidget* opener);

}  // namespace vm
