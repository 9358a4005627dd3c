/*
 * Collects events known to the day and hour and settles, for each, the place of the solar return
 * before it. prepare supplies the chart and must come before loadLine, which overwrites the
 * defaults it sets. Applying an event normalises the date, checks it, finds the preceding return,
 * decides or asks for its place, and only then sends the finished line to the commands object. The
 * wizard keeps the window open for more events; the other modes close it after one accepted line.
 */
#include "rectify/ui/natalsolareventdialog.h"
#include "chartdata/placechoice.h"

#include "ui/failureguard.h"
#include "ui/messages.h"
#include "core/cp1251.h"
#include "core/programfolder.h"
#include "core/readordefaults.h"
#include "core/textfile.h"
#include "core/timebase.h"
#include "core/words.h"
#include "forecast/longterm/longtermrun.h"
#include "rectify/correctedtime.h"
#include "rectify/eventcheck.h"
#include "rectify/natalsolarrecipes.h"
#include "rectify/solarreturnplace.h"
#include "rectify/ui/eventdialogparts.h"

#include <QButtonGroup>
#include <QCalendarWidget>
#include <QDate>
#include <QLocale>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>

namespace vm {

namespace {

// The confirmation of a prenatal place other than Giza is asked once per program run.
bool prenatalChoiceConfirmed = false;

}  // namespace

NatalSolarEventDialog::NatalSolarEventDialog(NatalSolarEntryCommands& commands, QWidget* parent)
    : QDialog(parent), commands_(commands) {
  setWindowTitle(QStringLiteral("Ректификация"));
  auto* layout = new QVBoxLayout(this);
  std::vector<std::string> kinds;
  for (int e = 1; e <= kNatalSolarEventKinds; ++e) kinds.push_back(NatalSolarEventWords(e, ChartSex::Male).listText);
  events_ = AddEventKindList(layout, QStringLiteral("События для ректификации по натальным и солярным дугам"), kinds);
  auto* row = new QHBoxLayout;
  day_ = new QLineEdit(QStringLiteral("1"));
  day_->setMaxLength(2);
  month_ = new QComboBox;
  for (int m = 1; m <= 12; ++m) {
    std::string name;
    MonthNameGenitive(m, name);
    month_->addItem(ToQString(name));
  }
  year_ = new QComboBox;
  year_->setEditable(true);
  hour_ = new QSpinBox;
  hour_->setRange(0, 24);
  hour_->setValue(12);
  row->addWidget(day_);
  row->addWidget(month_);
  row->addWidget(year_);
  row->addWidget(new QLabel(QStringLiteral("Час")));
  row->addWidget(hour_);
  row->addWidget(new QLabel(QStringLiteral("GMT")));
  layout->addLayout(row);
  // The calendar mirrors the typed date; a click on a day types that day.
  calendar_ = new QCalendarWidget;
  calendar_->setFirstDayOfWeek(Qt::Monday);
  calendar_->setLocale(QLocale(QLocale::Russian, QLocale::Russia));
  layout->addWidget(calendar_);
  // Runs on each change of day, month or year. A year that is incomplete or outside 1 to 3000
  // leaves the calendar where it was. A day the month lacks, such as 31 in April, shows as the 1st
  // in the calendar while the typed text stays; accept takes the month's last day instead.
  auto follow = [this] {
    bool ok = false;
    const int year = year_->currentText().trimmed().toInt(&ok);
    if (!ok || year < 1 || year > 3000) return;
    const int month = std::max(month_->currentIndex(), 0) + 1;
    int day = day_->text().trimmed().toInt();
    if (!IsValidDayOfMonth(day, month, year)) day = 1;
    calendar_->setSelectedDate(QDate(year, month, day));
  };
  connect(day_, &QLineEdit::textChanged, this, follow);
  connect(month_, &QComboBox::currentIndexChanged, this, follow);
  connect(year_, &QComboBox::currentTextChanged, this, follow);
  connect(calendar_, &QCalendarWidget::clicked, this,
          [this](const QDate& d) { day_->setText(QString::number(d.day())); });
  auto* box = new QGroupBox(QStringLiteral(" Координаты пренатального соляра "));
  auto* boxLayout = new QVBoxLayout(box);
  prenatal_ = new QButtonGroup(this);
  const char* items[] = {"Гиза, Египет ", "место рождения", "ввести для данного соляра",
                         "для всех пренатальных соляров"};
  // The button ids 0 to 3 are cast to PrenatalPlaceChoice in accept, so the order of the captions
  // must match that enumeration.
  for (int i = 0; i < 4; ++i) {
    auto* b = new QRadioButton(QString::fromUtf8(items[i]));
    prenatal_->addButton(b, i);
    boxLayout->addWidget(b);
  }
  prenatal_->button(0)->setChecked(true);
  layout->addWidget(box);
  const WizardButtons buttons = AddWizardButtons(layout, this);
  apply_ = buttons.apply;
  next_ = buttons.next;
  connect(apply_, &QPushButton::clicked, this, GuardedCommand(this, std::bind_front(&NatalSolarEventDialog::accept, this)));
  connect(next_, &QPushButton::clicked, this, GuardedCommand(this, std::bind_front(&NatalSolarEventDialog::next, this)));
  // idClicked reports clicks and not setChecked, which is why choosePrenatalPlace calls the
  // handler itself.
  connect(prenatal_, &QButtonGroup::idClicked, this, &NatalSolarEventDialog::prenatalChoiceChanged);
}

void NatalSolarEventDialog::prepare(EventWizardMode mode, const RectificationBirth& birth,
                                    const SolarReturnPlace& birthPlace, const CivilDateTime& today) {
  mode_ = mode;
  birth_ = birth;
  birthPlace_ = birthPlace;
  today_ = today;
  const int currentYear = today.year;
  for (int e = 0; e < events_->count(); ++e)
    events_->item(e)->setText(ToQString(NatalSolarEventWords(e + 1, birth.sex).listText));
  FitEventKindList(events_);
  events_->setCurrentRow(0);
  year_->clear();
  // The list starts 60 years before the birth, as events before it are allowed here; the birth
  // year therefore stands at index 60. For a birth in 1970 the list begins with 1910 and 1970 is
  // selected. The minimum covers a list that ends sooner.
  for (int y = birth.moment.year - 60; y <= currentYear; ++y) year_->addItem(QString::number(y));
  year_->setCurrentIndex(std::min(60, year_->count() - 1));
  day_->setText(QStringLiteral("1"));
  next_->setEnabled(mode == EventWizardMode::Wizard);
}

void NatalSolarEventDialog::loadLine(const std::string& line) {
  const auto e = ParseRectificationEventLine(line);
  // A line that cannot be parsed changes nothing in the controls.
  if (!e) return;
  day_->setText(QString::number(e->day));
  month_->setCurrentIndex(std::clamp(e->month, 1, 12) - 1);
  year_->setEditText(QString::number(e->year));
  hour_->setValue(e->hour);
  events_->setCurrentRow(std::clamp(e->number, 1, kNatalSolarEventKinds) - 1);
}

void NatalSolarEventDialog::setNextEnabled(bool enabled) { next_->setEnabled(enabled); }

void NatalSolarEventDialog::choosePrenatalPlace(int item) {
  if (auto* b = prenatal_->button(item)) b->setChecked(true);
  prenatalChoiceChanged(item);
}

// Asks for confirmation when something other than Giza is chosen, at most once per run. The flag
// is set before the question, so even after a refusal, which puts the choice back to Giza, the
// next different choice is taken without asking.
void NatalSolarEventDialog::prenatalChoiceChanged(int item) {
  if (item == 0 || prenatalChoiceConfirmed || settingChoice_) return;
  prenatalChoiceConfirmed = true;
  const bool keep = Messages().ask(
      this, windowTitle(),
      BoxText(" Комплексная предсказательная методика         \r\n предусматривает использование "
              "географических    \r\n координат Гизы (Египет) в качестве параметров      \r\n "
              "пренатальных солярных гороскопов.  \r\n Если Вы считаете иначе или хотите провести  "
              "\r\n эксперимент, подтвердите Ваше решение.    \r\n"),
      true);
  if (!keep) {
    settingChoice_ = true;
    prenatal_->button(0)->setChecked(true);
    settingChoice_ = false;
  }
}

void NatalSolarEventDialog::accept() {
  bool dayOk = false, yearOk = false;
  int day = day_->text().trimmed().toInt(&dayOk);
  // A missing or unreadable day is not refused: it becomes the 1st, and the edit shows the
  // correction.
  if (!dayOk || day < 1) {
    day = 1;
    day_->setText(QStringLiteral("1"));
  }
  const int year = year_->currentText().trimmed().toInt(&yearOk);
  if (!yearOk || year < 1 || year > 3000) {
    year_->setEditText(QString());
    Messages().inform(this, YearRangeMessage().toQString());
    return;
  }
  NatalSolarEvent e;
  e.number = std::max(events_->currentRow(), 0) + 1;
  // A day past the end of the month is drawn back to its last day, so 31 typed for April is stored
  // as 30.
  e.day = std::min(day, DaysInMonth(month_->currentIndex() + 1, year));
  e.month = std::max(month_->currentIndex(), 0) + 1;
  e.year = year;
  e.hour = hour_->value();
  // The place is not known yet, so the birth place fills its part of the line for this check.
  // Checking first spares the user a question about the place of an event that would be refused
  // anyway.
  if (const auto problem = NatalSolarEventLineProblem(RectificationEventLine(e, birthPlace_, birth_.sex),
                                                      {birth_.moment, today_})) {
    Messages().inform(this, ("Событие не принято: " + *problem + ".").toQString());
    return;
  }
  const double eventT = JulianCenturiesET(e.day, e.month, e.year, e.hour, 0, 0);
  // The return can fall in the year before the event: for a birthday in July, an event of January
  // 1995 belongs to the return of July 1994, and 1994 is the year used to look up or ask for the
  // place.
  const CivilMoment sr = PrecedingSolarReturn(birth_.T, eventT);
  // Read afresh for each event, so a place stored while an earlier event was entered can be found
  // for the next one. Outside the wizard the stored places play no part.
  const Lines dnf = mode_ == EventWizardMode::Wizard
                        ? ReadLinesOrDefaults(ProgramFolder::path("DNF"))
                        : Lines{};
  const auto choice = static_cast<PrenatalPlaceChoice>(std::max(prenatal_->checkedId(), 0));
  SolarPlaceDecision d =
      DecideSolarPlace(birth_.T, eventT, sr.year, birth_.moment.year, birthPlace_, choice, dnf);
  if (d.ask) {
    const auto place = commands_.askPlace(birth_.name + Ru(" - Ректификация"), OwnerPlaceQuestion(birth_.name, sr, PlaceMoment::RectificationSolar), sr.year);
    // Without a place the event is not added, and the controls keep their values.
    if (!place) return;  // the place chooser keeps the year's place in DNF itself
    d.place = place;
  }
  // The place is set by now: either the decision gave one, or the user did.
  const std::string line = RectificationEventLine(e, *d.place, birth_.sex);
  // A line that was not written leaves the window open for another attempt.
  if (!commands_.accepted(line)) return;
  next_->setEnabled(true);
  if (mode_ == EventWizardMode::Wizard) {
    Messages().inform(this, BoxText("Событие добавлено.\r\n\r\nВведите следующее событие\r\n"
                                    "или нажмите кнопку Далее."));
    return;
  }
  QDialog::accept();
}

void NatalSolarEventDialog::next() {
  // The window closes first in every mode; the short delay lets its modal loop end before the
  // wizard opens the next window.
  QDialog::accept();
  if (mode_ != EventWizardMode::Wizard) return;
  GuardedSingleShot(10, this, [this] { commands_.next(); });
}

}  // namespace vm
