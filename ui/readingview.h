#pragma once
// The read-only texts of the viewers (documents, help, tables, analyses): the keys move the
// cursor through them as through an editable text (arrows, Home and End, Ctrl+Home and
// Ctrl+End, Page Up and Page Down, Shift to choose), and a text put in is shown from its start.
class QPlainTextEdit;
class QTextEdit;

namespace vm {

// Makes the view read only, its text chosen by the mouse and moved through by the keys.
void MakeReadingView(QTextEdit& view);
void MakeReadingView(QPlainTextEdit& view);

// The cursor and the view at the start of the text: after the text was put in, which leaves
// the cursor at its end.
void ShowFromStart(QTextEdit& view);
void ShowFromStart(QPlainTextEdit& view);

}  // namespace vm
