#pragma once
// Enter in a window presses its main button, the one that does what the window is for, and
// nothing else: every other push button of the window answers the mouse and Space only, so
// that Enter never opens another window (an editor, the help viewer) by chance, whichever
// field or button holds the focus. An editable list (a year typed or chosen) passes Enter on
// to the main button too, after taking the typed text; the number lists of the editors keep
// their own rule (Enter moves to the next field).
class QPushButton;
class QWidget;

namespace vm {

// `main` may be null: Enter in the window then presses no button. Buttons of windows that
// belong to this one (a dialog it owns) keep their own settings.
void SetMainButton(QWidget* window, QPushButton* main);

}  // namespace vm
