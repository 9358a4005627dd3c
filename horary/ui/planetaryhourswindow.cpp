/*
 * Lets the user pick a first day, a number of days and a time basis, then has a page of planetary
 * hours computed, written and opened. The date lives in three widgets, the month list, the year
 * box and the calendar, and their handlers keep them in step, mostly through setCalendarDate. open
 * fills the fields for each showing, request gathers them, and apply adds the place, checks the
 * region, computes, writes and only then opens the page. showLastDay follows changes of the first
 * day or the count.
 */
#include "horary/ui/planetaryhourswindow.h"

#include "ui/buttonrow.h"
#include "ui/choicelist.h"

#include "chartdata/timeregionoffset.h"

#include "chartdata/atlas.h"
#include "ui/failureguard.h"
#include "ui/messages.h"
#include "ui/numberbox.h"
#include "core/cp1251.h"
#include "core/fields.h"
#include "core/programfolder.h"
#include "core/textfile.h"
#include "core/timebase.h"
#include "core/words.h"

#include <QCalendarWidget>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include <algorithm>

namespace vm::horary {
namespace {


}  // namespace

PlanetaryHoursWindow::PlanetaryHoursWindow(PlanetaryHoursShell& shell, QWidget* parent)
    : QDialog(parent), shell_(shell) {
  setWindowTitle(QStringLiteral("Планетарные часы"));
  setWindowFlags(windowFlags() | Qt::WindowStaysOnTopHint);
  auto* layout = new QVBoxLayout(this);

  auto* dateRow = new QHBoxLayout;
  month_ = new QComboBox(this);
  for (int m = 1; m <= 12; ++m) {
    std::string name;
    MonthName(m, name);
    month_->addItem(ToQString(name));
  }
  year_ = new NumberBox(2000, 2007, {.min = 1, .max = 3000, .width = 4, .name = "Год"}, this);
  dateRow->addWidget(month_, 1);
  dateRow->addWidget(year_);
  layout->addLayout(dateRow);

  calendar_ = new QCalendarWidget(this);
  calendar_->setLocale(QLocale(QLocale::Russian, QLocale::Russia));  // day names in Russian
  calendar_->setFirstDayOfWeek(Qt::Monday);
  calendar_->setNavigationBarVisible(false);
  calendar_->setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
  layout->addWidget(calendar_);

  auto* countRow = new QGridLayout;
  countRow->addWidget(new QLabel(QStringLiteral("Количество дней:"), this), 0, 0);
  days_ = new QSpinBox(this);
  days_->setRange(1, 7);
  days_->setValue(7);
  countRow->addWidget(days_, 0, 1);
  countRow->addWidget(new QLabel(QStringLiteral("Последний день:"), this), 1, 0);
  lastDay_ = new QLabel(this);
  countRow->addWidget(lastDay_, 1, 1);
  layout->addLayout(countRow);

  auto* time = new QGroupBox(QStringLiteral(" Время "), this);
  auto* timeLayout = new QGridLayout(time);
  local_ = new QRadioButton(QStringLiteral("местное"), time);
  universal_ = new QRadioButton(QStringLiteral("GMT"), time);
  // Checked before the signals are connected, so the constructor calls followTimeChoice itself at
  // the end.
  local_->setChecked(true);
  region_ = new QComboBox(time);
  SetChoiceColours(*region_);
  regionParameters_ = new QPushButton(QStringLiteral("Параметры"), time);
  timeLayout->addWidget(local_, 0, 0);
  timeLayout->addWidget(region_, 0, 1);
  timeLayout->addWidget(regionParameters_, 0, 2);
  timeLayout->addWidget(universal_, 1, 0);
  layout->addWidget(time);

  const auto buttons = MakeButtonRow(this, {"Применить", "Сегодня", "Справка", "Закрыть"}, kNoStretch, 0);
  auto [applyButton, todayButton, helpButton, closeButton] = buttons.buttons;
  layout->addLayout(buttons.layout);

  // activated comes only from the user's choice, so the setCurrentIndex calls elsewhere do not run
  // chooseMonth.
  connect(month_, &QComboBox::activated, this, [this](int i) { chooseMonth(i); });
  // A number still being typed is ignored until the box holds a good one, so the calendar does not
  // jump to the current year meanwhile.
  connect(year_, &NumberBox::numberChanged, this, [this] {
    if (year_->holdsGoodNumber()) acceptYear();
  });
  // An emptied year reads this year; a year out of range stays as typed, and the box says so.
  connect(year_->lineEdit(), &QLineEdit::editingFinished, this, [this] {
    if (year_->value() < 0) year_->setNumber(today()[2]);
    if (year_->holdsGoodNumber()) acceptYear();
  });
  connect(calendar_, &QCalendarWidget::selectionChanged, this, [this] {
    month_->setCurrentIndex(calendar_->selectedDate().month() - 1);
    showLastDay();
  });
  connect(days_, &QSpinBox::valueChanged, this, [this] { showLastDay(); });
  // The two radio buttons exclude each other, so watching one of them covers both.
  connect(local_, &QRadioButton::toggled, this, [this] { followTimeChoice(); });
  connect(regionParameters_, &QPushButton::clicked, this, GuardedCommand(this, [this] {
            shell_.openRegions(FromQString(region_->currentText()));
          }));
  connect(applyButton, &QPushButton::clicked, this, GuardedCommand(this, [this] { apply(); }));
  connect(todayButton, &QPushButton::clicked, this, GuardedCommand(this, [this] { showToday(); }));
  connect(helpButton, &QPushButton::clicked, this, GuardedCommand(this, [this] {
            shell_.openHelp("Планетарные часы");
          }));
  connect(closeButton, &QPushButton::clicked, this, &QDialog::close);
  followTimeChoice();
  showLastDay();
}

void PlanetaryHoursWindow::open(const PlanetaryHoursOpening& o) {
  year_->clear();
  for (int y : o.years) year_->addItem(QString::number(y));
  // An index outside the list is pulled to its nearest entry: with 3 years, index 5 becomes 2. An
  // empty list gives 0 and not a negative upper bound, which std::clamp does not allow.
  year_->setCurrentIndex(std::clamp(o.selectedYearIndex, 0, std::max(0, year_->count() - 1)));
  year_->setNumber(o.year);
  month_->setCurrentIndex(o.month - 1);
  setCalendarDate(o.day, o.month, o.year);
  // Set after the year and date, because acceptYear writes its own day count whenever it runs.
  days_->setValue(o.days);
  region_->clear();
  for (const std::string& r : o.regions) region_->addItem(ToQString(r));
  region_->setCurrentIndex(std::clamp(o.selectedRegionIndex, 0, std::max(0, region_->count() - 1)));
  showLastDay();
}

PlanetaryHoursRequest PlanetaryHoursWindow::request() const {
  PlanetaryHoursRequest r;
  // Only the day comes from the calendar; month and year come from their own boxes, which relies
  // on the handlers having kept the three in step.
  const QDate d = calendar_->selectedDate();
  r.day = d.day();
  r.month = month_->currentIndex() + 1;
  r.year = yearOrCurrent();
  r.days = days_->value();
  r.universal = universal_->isChecked();
  r.region = FromQString(region_->currentText().trimmed());
  return r;
}

bool PlanetaryHoursWindow::apply() {
  // An emptied year is filled in here so that the box shows the year that request uses.
  if (year_->currentText().trimmed().isEmpty()) year_->setNumber(today()[2]);
  PlanetaryHoursRequest r = request();
  const ActualFile& file = shell_.actualFile();
  const std::optional<ActualPlace>& actual = file.place;
  if (!actual) {
    Messages().inform(this, QStringLiteral("Файл Actual с координатами места %1. Задайте место в "
                                           "меню «Актуал – Координаты».")
                                .arg(ReadFailureWords(file.read.failure).toQString()));
    return false;
  }
  r.placeName = actual->name;
  r.place = actual->coordinates;
  if (!r.universal && !r.region.empty()) {
    const std::string problem = TimeRegionProblemText(r.region);
    if (!problem.empty()) {
      // The hours would be universal time under the label of local time.
      Messages().inform(this, ToQString(problem + Ru("\nМестное время по нему не определить: таблица "
                                                     "составлена по Гринвичу.")));
      universal_->setChecked(true);
      // r was taken before the button changed, so it needs the same switch; otherwise the page
      // would be computed for the region while the window shows GMT.
      r.universal = true;
    }
  }
  const std::vector<PlanetaryDay> days = ComputePlanetaryHours(r);
  const QString polar = ToQString(PolarDaysText(days, actual->name));
  // One day with a sunrise and a sunset is enough for a page; it also decides how the polar
  // message ends.
  const bool anyHours = std::any_of(days.begin(), days.end(),
                                    [](const PlanetaryDay& d) { return d.path == SunPath::RisesAndSets; });
  if (!polar.isEmpty())
    Messages().inform(this, polar + (anyHours ? QStringLiteral(" Остальные дни показаны в таблице.")
                                              : QStringLiteral(" Таблица не составлена.")));
  if (!anyHours) return false;
  const std::filesystem::path page = ProgramFolder::path("hours.htm");
  if (!WritePlanetaryHoursPage(r, days, page)) {
    Messages().inform(this, QStringLiteral("Не удалось записать страницу hours.htm в папку программы."));
    return false;
  }
  shell_.openPage(page);
  return true;
}

void PlanetaryHoursWindow::showToday() {
  const auto [day, month, year] = today();
  month_->setCurrentIndex(month - 1);
  if (year_->count() > 1) year_->setCurrentIndex(1);
  year_->setNumber(year);
  setCalendarDate(day, month, year);
  days_->setValue(std::min(7, DaysInMonth(month, year)));
  showLastDay();
}

void PlanetaryHoursWindow::chooseMonth(int index) {
  const int month = index >= 0 ? index + 1 : today()[1];
  const int year = yearOrCurrent();
  int day = calendar_->selectedDate().day();
  // Days 29 to 31 are missing from some months, so they fall back to the 1st: 31 January with
  // February chosen gives 1 February, not the 28th.
  if (day > 28) day = 1;
  setCalendarDate(day, month, year);
  days_->setValue(std::min(7, DaysInMonth(month, year)));
  showLastDay();
}

void PlanetaryHoursWindow::acceptYear() {
  const int typed = year_->value();
  const int year = typed >= 1 && typed <= 3000 ? typed : today()[2];
  const QDate d = calendar_->selectedDate();
  // 29 February 2000 moved to 2001 becomes 1 February, and a 30th or 31st goes to the 1st as well,
  // even where it exists.
  setCalendarDate(d.day() > 28 ? 1 : d.day(), d.month(), year);
  days_->setValue(std::min(7, DaysInMonth(d.month(), year)));
  showLastDay();
}

void PlanetaryHoursWindow::showLastDay() {
  const QDate d = calendar_->selectedDate();
  // The first day counts too, hence the minus one: 28 January with 7 days gives day 34, which
  // NormalizeDateTime carries over to 03.02. Noon needs no carrying of its own.
  int day = d.day() + days_->value() - 1, month = d.month(), year = d.year();
  int hour = 12, minute = 0, second = 0;
  NormalizeDateTime(day, month, year, hour, minute, second);
  lastDay_->setText(ToQString(TwoDigitText(day)) + QLatin1Char('.') + ToQString(TwoDigitText(month)) + QLatin1Char('.') +
                    QString::number(year));
}

// For GMT the region list is hidden and disabled, while the button beside it stays visible and is
// only disabled.
void PlanetaryHoursWindow::followTimeChoice() {
  const bool local = local_->isChecked();
  region_->setEnabled(local);
  region_->setVisible(local);
  regionParameters_->setEnabled(local);
}

std::array<int, 3> PlanetaryHoursWindow::today() const {
  return shell_.today();
}

int PlanetaryHoursWindow::yearOrCurrent() const {
  const int y = year_->value();
  return y >= 1 && y <= 3000 ? y : today()[2];
}

// The day is cut to the month's length, so 31 April becomes 30 April. A changed date emits
// selectionChanged, which updates the month list and the last day; an unchanged one emits nothing,
// which is why callers run showLastDay themselves.
void PlanetaryHoursWindow::setCalendarDate(int day, int month, int year) {
  const QDate d(year, month, std::min(day, DaysInMonth(month, year)));
  calendar_->setCurrentPage(year, month);
  calendar_->setSelectedDate(d);
}

}  // namespace vm::horary
