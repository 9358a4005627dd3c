#pragma once
// Typed, pasted or received text that goes into the system's Windows-1251 files: a
// character the code page lacks ("Ө", "😀", "张") is never stored as '?', it is refused with
// a message that names it.
#include <QString>

class QLineEdit;
class QWidget;

namespace vm {

// "Символа «Ө» нет в кодировке Windows-1251 …" for the characters given (each once).
QString OutsideCp1251Message(const QString& characters);
// Takes such characters out of the field as they are typed or pasted, and says so.
void KeepFieldInCp1251(QLineEdit* field);
// The field's text without such characters and the message naming them, or the text as it
// stands and an empty message.
struct Cp1251FieldCheck {
  QString text;
  QString message;
  int caret = 0;  // where the first refused character stood
};
Cp1251FieldCheck CheckCp1251Field(const QString& text);

}  // namespace vm
