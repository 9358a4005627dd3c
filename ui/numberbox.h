#pragma once
// The editable number lists of the editors (day, month, year, hours, minutes, degrees):
// a typed non-digit is taken out and a value above the maximum lowered, with the birth-data
// window's messages; leaving the field pads it with zeros (an emptied field reads "00");
// Enter moves to the next field.
#include <QComboBox>
#include <QStringList>

namespace vm {

struct NumberBoxRule {
  int max = 59;
  int width = 2;           // digits written on leaving
  bool zeroIsOne = false;  // "00" (or "0000") becomes "01" ("0001") on leaving
};

class NumberBox : public QComboBox {
  Q_OBJECT
 public:
  // Items from..to written with the rule's width.
  NumberBox(int from, int to, NumberBoxRule rule, QWidget* parent = nullptr);
  const NumberBoxRule& rule() const { return rule_; }
  // The typed number, -1 when the field is empty.
  int value() const;
  // The text set without a check (padded as on leaving).
  void setNumber(int value);
  void setText(const QString& text);
  std::string text() const;

 signals:
  // After a check or a pad changed the text, and after every edit.
  void numberChanged();

 protected:
  void focusOutEvent(QFocusEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

 private:
  void check();
  void pad();

  NumberBoxRule rule_;
  bool checking_ = false;
};

}  // namespace vm
