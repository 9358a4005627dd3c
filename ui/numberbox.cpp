#include "ui/numberbox.h"

#include "core/numericfield.h"
#include "ui/messages.h"
#include "core/cp1251.h"
#include "core/fields.h"

#include <QKeyEvent>
#include <QLineEdit>

namespace vm {

NumberBox::NumberBox(int from, int to, NumberBoxRule rule, QWidget* parent)
    : QComboBox(parent), rule_(rule) {
  setEditable(true);
  setInsertPolicy(QComboBox::NoInsert);
  lineEdit()->setMaxLength(rule.width);
  QStringList items;
  for (int v = from; v <= to; ++v) items << QString::fromStdString(zeroPad(v, rule.width));
  addItems(items);
  setMaxVisibleItems(16);
  connect(lineEdit(), &QLineEdit::textEdited, this, [this] { check(); });
  connect(this, &QComboBox::activated, this, [this] { emit numberChanged(); });
}

int NumberBox::value() const {
  const std::string t = trim(fromQString(currentText()));
  return t.empty() ? -1 : static_cast<int>(toLong(t, -1));
}

void NumberBox::setNumber(int v) { setText(QString::fromStdString(zeroPad(v, rule_.width))); }

void NumberBox::setText(const QString& text) {
  const int i = findText(text);
  if (i >= 0) setCurrentIndex(i);
  setEditText(text);
  emit numberChanged();
}

std::string NumberBox::text() const { return fromQString(currentText()); }

void NumberBox::check() {
  if (checking_) return;
  checking_ = true;
  const FieldCheck checked = checkNumericFieldFully(fromQString(currentText()), rule_.max);
  const std::string& text = checked.text;
  const FieldMessage first = checked.message;
  if (first != FieldMessage::None) {
    setEditText(toQString(text));
    lineEdit()->setCursorPosition(static_cast<int>(text.size()));
  }
  checking_ = false;
  emit numberChanged();
  if (first != FieldMessage::None) messages().inform(this, QString::fromUtf8(fieldMessageText(first)));
}

void NumberBox::pad() {
  const std::string t = trim(text());
  // An emptied field is completed too: "" reads 0, as "00" of the editors' own items.
  std::string padded = zeroPad(toLong(t), static_cast<size_t>(rule_.width));
  if (rule_.zeroIsOne && toLong(t) == 0) padded = zeroPad(1, static_cast<size_t>(rule_.width));
  if (padded != text()) setText(QString::fromStdString(padded));
}

void NumberBox::focusOutEvent(QFocusEvent* event) {
  pad();
  QComboBox::focusOutEvent(event);
}

void NumberBox::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
    pad();
    focusNextChild();
    return;
  }
  QComboBox::keyPressEvent(event);
}

}  // namespace vm
