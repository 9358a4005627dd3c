#pragma once
// The editable number lists of the editors (day, month, year, hours, minutes, degrees). A
// typed non-digit is refused with a message, and the field keeps the text it held before; a
// number outside the field's range is kept as typed, marked, and the message names the field
// and its range; leaving such a field by the keyboard says so again and keeps the focus there
// for the correction. Leaving a field that holds a good number pads it with zeros (an emptied
// field of a range from 0 reads "00"). Enter moves to the next field. The list opens on the
// item of the typed number and never completes what is typed.
#include "core/utf8text.h"

#include <QComboBox>
#include <QStringList>
#include <optional>

namespace vm {

struct NumberBoxRule {
  int min = 0;
  int max = 59;
  int width = 2;               // digits written on leaving
  std::optional<Utf8Literal> name;  // the field's name in messages, "Час"
};

// The message for a number outside the range of a field, or for a non-digit
// typed into it.
QString NumberOutOfRangeMessage(const NumberBoxRule& rule, const QString& typed);
QString NumberBadCharacterMessage(const NumberBoxRule& rule, QChar typed);

class NumberBox : public QComboBox {
  Q_OBJECT
 public:
  // Items from..to written with the rule's width.
  NumberBox(int from, int to, NumberBoxRule rule, QWidget* parent = nullptr);
  const NumberBoxRule& rule() const { return rule_; }
  // The typed number, -1 when the field is empty.
  int value() const;
  // Whether the field holds a number of its range.
  bool holdsGoodNumber() const;
  // The text set without a check (padded as on leaving).
  void setNumber(int value);
  void setText(const QString& text);
  std::string text() const;
  // The message about the field's number when it is outside the range; empty otherwise.
  QString problem() const;
  // Puts the focus into the field with its text chosen, for the correction.
  void takeCorrection();

  void showPopup() override;

 signals:
  // After a check or a pad changed the text, and after every edit.
  void numberChanged();

 protected:
  void focusOutEvent(QFocusEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

 private:
  void check();
  void pad();
  void mark();
  // Leaving a field that holds a bad number: said once for each text, the focus comes back.
  void sayOnLeaving();

  NumberBoxRule rule_;
  int from_ = 0;
  bool checking_ = false;
  QString said_;  // the text whose problem was said last
  QString kept_;  // the last text of digits only, which a refused character gives back
};

}  // namespace vm
