#include "ui/numberbox.h"

#include "ui/messages.h"

#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTimer>

#include <algorithm>

namespace vm {
namespace {

QString padded(int value, int width) { return QString::number(value).rightJustified(width, QLatin1Char('0')); }

bool isDigit(QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9'); }

// "в поле «Час»" or nothing for a field without a name.
QString inField(const NumberBoxRule& rule) {
  return rule.name ? QStringLiteral(" в поле «%1»").arg(rule.name->toQString()) : QString();
}

QString range(const NumberBoxRule& rule) {
  return QStringLiteral("от %1 до %2").arg(padded(rule.min, rule.width), padded(rule.max, rule.width));
}

}  // namespace

QString NumberOutOfRangeMessage(const NumberBoxRule& rule, const QString& typed) {
  return QStringLiteral("Недопустимое значение «%1»%2: допустимы значения %3.")
      .arg(typed, inField(rule), range(rule));
}

QString NumberBadCharacterMessage(const NumberBoxRule& rule, QChar typed) {
  return QStringLiteral("Недопустимый символ «%1»%2: вводятся только цифры, %3.")
      .arg(typed, inField(rule), range(rule));
}

NumberBox::NumberBox(int from, int to, NumberBoxRule rule, QWidget* parent)
    : QComboBox(parent), rule_(rule), from_(from) {
  setEditable(true);
  setInsertPolicy(QComboBox::NoInsert);
  // No completion: a typed "3" stays "3" and is checked and padded as the user left it.
  setCompleter(nullptr);
  lineEdit()->setMaxLength(rule.width);
  QStringList items;
  for (int v = from; v <= to; ++v) items << padded(v, rule.width);
  addItems(items);
  setMaxVisibleItems(16);
  connect(lineEdit(), &QLineEdit::textEdited, this, [this] { check(); });
  connect(this, &QComboBox::editTextChanged, this, [this](const QString& text) {
    if (std::all_of(text.begin(), text.end(), isDigit)) kept_ = text;
  });
  connect(this, &QComboBox::activated, this, [this] {
    mark();
    emit numberChanged();
  });
}

int NumberBox::value() const {
  const QString t = currentText().trimmed();
  bool ok = false;
  const int v = t.toInt(&ok);
  return t.isEmpty() || !ok ? -1 : v;
}

bool NumberBox::holdsGoodNumber() const {
  const int v = value();
  return v >= rule_.min && v <= rule_.max;
}

QString NumberBox::problem() const {
  const int v = value();
  if (v < 0 || holdsGoodNumber()) return {};
  return NumberOutOfRangeMessage(rule_, currentText().trimmed());
}

void NumberBox::setNumber(int v) { setText(padded(v, rule_.width)); }

void NumberBox::setText(const QString& text) {
  const int i = findText(text);
  if (i >= 0) setCurrentIndex(i);
  setEditText(text);
  mark();
  emit numberChanged();
}

std::string NumberBox::text() const { return currentText().toStdString(); }

void NumberBox::takeCorrection() {
  setFocus(Qt::OtherFocusReason);
  lineEdit()->selectAll();
}

void NumberBox::showPopup() {
  const int index = value() - from_;
  if (value() >= 0 && index >= 0 && index < count()) {
    const QSignalBlocker block(this);
    setCurrentIndex(index);
  }
  QComboBox::showPopup();
}

void NumberBox::check() {
  if (checking_) return;
  checking_ = true;
  const QString typed = currentText();
  QChar refused;
  for (QChar c : typed)
    if (!isDigit(c)) refused = c;
  if (!refused.isNull()) {
    // The field keeps what it held before the edit: a letter typed over the selected hour
    // leaves the hour as it was.
    const int caret = lineEdit()->cursorPosition();
    QString kept = kept_;
    if (kept.isEmpty())  // nothing held before: the digits of what was typed stay
      for (QChar c : typed)
        if (isDigit(c)) kept += c;
    setEditText(kept);
    lineEdit()->setCursorPosition(std::min(static_cast<int>(kept.size()), std::max(0, caret - 1)));
  }
  checking_ = false;
  mark();
  emit numberChanged();
  if (!refused.isNull()) {
    Messages().inform(this, NumberBadCharacterMessage(rule_, refused));
    return;
  }
  // A number above the range is told at once, the text kept; one below it (a "0" on the way
  // to "05") only when the field is left.
  if (value() > rule_.max && said_ != currentText()) {
    said_ = currentText();
    Messages().inform(this, problem());
  }
}

void NumberBox::mark() {
  const bool bad = value() >= 0 && !holdsGoodNumber();
  const QString style = bad ? QStringLiteral("QLineEdit { background: #FFD8D8; }") : QString();
  if (lineEdit()->styleSheet() != style) lineEdit()->setStyleSheet(style);
}

void NumberBox::pad() {
  const QString t = currentText().trimmed();
  QString shown;
  if (t.isEmpty()) {
    // An emptied field of a range from 0 reads 0, as "00" of the editors' own items.
    if (rule_.min > 0) return;
    shown = padded(0, rule_.width);
  } else if (holdsGoodNumber()) {
    shown = padded(value(), rule_.width);
  } else {
    return;  // a bad number stays as typed
  }
  if (shown != currentText()) setText(shown);
}

void NumberBox::sayOnLeaving() {
  const QString text = problem();
  if (text.isEmpty()) return;
  said_ = currentText();
  Messages().inform(this, text);
  takeCorrection();
}

void NumberBox::focusOutEvent(QFocusEvent* event) {
  pad();
  QComboBox::focusOutEvent(event);
  mark();
  // Tab, Shift+Tab and Enter leave by the keyboard; a click elsewhere (a button the user
  // presses, another window) only leaves the mark, and the window's own check says the rest.
  const bool byKeyboard =
      event->reason() == Qt::TabFocusReason || event->reason() == Qt::BacktabFocusReason;
  if (byKeyboard && !problem().isEmpty()) QTimer::singleShot(0, this, [this] { sayOnLeaving(); });
}

void NumberBox::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
    if (!problem().isEmpty()) {
      sayOnLeaving();
      return;
    }
    pad();
    focusNextChild();
    return;
  }
  QComboBox::keyPressEvent(event);
}

}  // namespace vm
