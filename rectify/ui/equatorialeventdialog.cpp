/*
 * Collects events known to the month and hands each one on as a text line. prepare sets the date
 * limits, the wording and the year list for a chart; loadLine, called after it, fills the controls
 * from an existing line. The apply button builds a line from the controls, checks it against the
 * limits and passes it to the commands object, which may still turn it down. In wizard mode the
 * window stays open for further events, while in the other modes one accepted line closes it.
 */
#include "rectify/ui/equatorialeventdialog.h"

#include "ui/failureguard.h"
#include "ui/messages.h"
#include "core/cp1251.h"
#include "core/words.h"
#include "forecast/longterm/longtermrun.h"
#include "rectify/correctedtime.h"
#include "rectify/eventcheck.h"
#include "rectify/eventlines.h"
#include "rectify/ui/eventdialogparts.h"

#include <algorithm>

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace vm {

EquatorialEventDialog::EquatorialEventDialog(EventEntryCommands& commands, QWidget* parent)
    : QDialog(parent), commands_(commands) {
  setWindowTitle(QStringLiteral("Ректификация"));
  auto* layout = new QVBoxLayout(this);
  std::vector<std::string> kinds;
  // The male wording only fills the list for now; prepare rewrites each text for the chart's sex.
  // Row r of the list stands for event number r + 1.
  for (int e = 1; e <= kEquatorialEventKinds; ++e) kinds.push_back(EquatorialEventWords(e, ChartSex::Male).listText);
  events_ = AddEventKindList(layout, QStringLiteral("События для ректификации по экваториальным дугам"), kinds);
  auto* row = new QHBoxLayout;
  month_ = new QComboBox;
  for (int m = 1; m <= 12; ++m) {
    std::string name;
    MonthName(m, name);
    month_->addItem(ToQString(name));
  }
  year_ = new QComboBox;
  year_->setEditable(true);
  row->addWidget(month_);
  row->addWidget(year_);
  layout->addLayout(row);
  const WizardButtons buttons = AddWizardButtons(layout, this);
  apply_ = buttons.apply;
  next_ = buttons.next;
  connect(apply_, &QPushButton::clicked, this, GuardedCommand(this, std::bind_front(&EquatorialEventDialog::accept, this)));
  connect(next_, &QPushButton::clicked, this, GuardedCommand(this, std::bind_front(&EquatorialEventDialog::next, this)));
}

void EquatorialEventDialog::prepare(EventWizardMode mode, const EventDateLimits& limits, ChartSex sex) {
  mode_ = mode;
  sex_ = sex;
  limits_ = limits;
  const int birthYear = limits.birth.year;
  const int currentYear = limits.today.year;
  for (int e = 0; e < events_->count(); ++e)
    events_->item(e)->setText(ToQString(EquatorialEventWords(e + 1, sex).listText));
  FitEventKindList(events_);
  events_->setCurrentRow(0);
  year_->clear();
  for (int y = birthYear; y <= currentYear; ++y) year_->addItem(QString::number(y));
  // Must follow the filling of the list: the first item added to an empty combo box becomes
  // current, which would leave the birth year in the edit.
  year_->setEditText(mode == EventWizardMode::Wizard ? QString::number(currentYear) : QString());
  month_->setCurrentIndex(0);
  next_->setEnabled(mode == EventWizardMode::Wizard);
}

void EquatorialEventDialog::loadLine(const std::string& line) {
  const auto e = ParseEquatorialEventLine(line);
  // An unreadable line leaves the controls as prepare set them.
  if (!e) return;
  // Clamping keeps an out-of-range number from clearing the selection: month 13 selects row 11,
  // December.
  month_->setCurrentIndex(std::clamp(e->month, 1, 12) - 1);
  year_->setEditText(QString::number(e->year));
  events_->setCurrentRow(std::clamp(e->number, 1, kEquatorialEventKinds) - 1);
}

void EquatorialEventDialog::setNextEnabled(bool enabled) { next_->setEnabled(enabled); }

void EquatorialEventDialog::accept() {
  bool ok = false;
  const int year = year_->currentText().trimmed().toInt(&ok);
  if (!ok || year < 1 || year > 3000) {
    year_->setEditText(QString());
    Messages().inform(this, YearRangeMessage().toQString());
    return;
  }
  const int month = month_->currentIndex() < 0 ? 1 : month_->currentIndex() + 1;
  const int event = std::max(events_->currentRow(), 0) + 1;
  const std::string line = EquatorialEventLine(month, year, event, sex_);
  if (const auto problem = EquatorialEventLineProblem(line, limits_)) {
    Messages().inform(this, ("Событие не принято: " + *problem + ".").toQString());
    return;
  }
  // When the line was not written, the window stays open with the input intact, so the user can
  // try again.
  if (!commands_.accepted(line)) return;
  // The owner may have disabled the button through setNextEnabled; one accepted event is enough to
  // go on.
  next_->setEnabled(true);
  year_->setEditText(QString());
  if (mode_ == EventWizardMode::Wizard) {
    // The month stays as chosen, so a second event of the same month needs no new choice.
    Messages().inform(this, BoxText("Событие добавлено.\r\n\r\nВведите следующее событие\r\n"
                                    "или нажмите кнопку Далее."));
    return;
  }
  QDialog::accept();
}

void EquatorialEventDialog::next() {
  if (mode_ != EventWizardMode::Wizard) {
    QDialog::accept();
    return;
  }
  QDialog::accept();
  // The next window opens after this one's modal loop has ended.
  GuardedSingleShot(10, this, [this] { commands_.next(); });
}

}  // namespace vm
