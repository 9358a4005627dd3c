/*
 * Keeps what the user enters in a line edit within Windows-1251: each edit is checked, and refused
 * characters are taken out before a message names them.
 */
#include "ui/cp1251field.h"

#include "ui/messages.h"
#include "core/cp1251.h"

#include <QLineEdit>

namespace vm {

QString OutsideCp1251Message(const QString& characters) {
  QStringList quoted;
  // Going by code points keeps a surrogate pair whole: "😀" is two UTF-16 units but one entry, so
  // it gets the singular wording.
  for (char32_t cp : characters.toUcs4())
    quoted << QStringLiteral("«") + QString::fromUcs4(&cp, 1) + QStringLiteral("»");
  if (quoted.size() == 1)
    return QStringLiteral("Символа ") + quoted.front() +
           QStringLiteral(
               " нет в кодировке Windows-1251, в которой программа хранит тексты: "
               "он убран. Введите вместо него близкую букву.");
  return QStringLiteral("Символов ") + quoted.join(QStringLiteral(", ")) +
         QStringLiteral(
             " нет в кодировке Windows-1251, в которой программа хранит тексты: "
             "они убраны. Введите вместо них близкие буквы.");
}

Cp1251FieldCheck CheckCp1251Field(const QString& text) {
  Cp1251FieldCheck c{text, {}, 0};
  const QString outside = CharactersOutsideCp1251(text);
  if (outside.isEmpty()) return c;
  c.text = WithoutCharactersOutsideCp1251(text);
  c.message = OutsideCp1251Message(outside);
  // The caret goes where the first refused character stood (in UTF-16 units).
  for (int i = 0; i < text.size(); ++i) {
    const char32_t cp = text.at(i).isHighSurrogate() && i + 1 < text.size()
                            ? QChar::surrogateToUcs4(text.at(i), text.at(i + 1))
                            : text.at(i).unicode();
    if (!InCp1251(cp)) {
      // Everything before the first refused character stays, so the index also fits the cleaned
      // text: "abӨc" gives 2, between "b" and "c" in "abc".
      c.caret = i;
      break;
    }
  }
  return c;
}

void KeepFieldInCp1251(QLineEdit* field) {
  QObject::connect(field, &QLineEdit::textEdited, field, [field](const QString& text) {
    const Cp1251FieldCheck c = CheckCp1251Field(text);
    if (c.message.isEmpty()) return;
    // setText does not emit textEdited, so this does not re-enter the slot; it moves the caret to
    // the end, so the caret is set afterwards.
    field->setText(c.text);
    field->setCursorPosition(c.caret);
    Messages().inform(field->window(), c.message);
  });
}

}  // namespace vm
