/*
 * Asks for the moment of a forecast in one of three modes: daily forecast, lunar return, or the
 * date of a moving chart. A prepare call sets the mode and the starting values, and keepLooks then
 * fits the visible parts, the calendar and the lunar period to the mode and the typed fields.
 * Applying checks the year and the chart's record before the shared state is touched. It then
 * either raises the state's start flag, on which the forecast window runs, or has the shell ask
 * for a place.
 */
#include "forecast/daily/ui/forecastdatedialog.h"
#include "ui/buttonrow.h"
#include "ui/mainbutton.h"

#include "chartdata/archiveread.h"
#include "forecast/longterm/longtermfiles.h"
#include "forecast/longterm/longtermrun.h"
#include "ui/failureguard.h"
#include "core/cp1251.h"
#include "core/fields.h"
#include "core/programfolder.h"
#include "core/readordefaults.h"
#include "core/textfile.h"
#include "core/timebase.h"
#include "core/words.h"
#include "forecast/daily/dailyrun.h"
#include "forecast/daily/forecastdate.h"
#include "forecast/daily/monthnumber.h"

#include <QApplication>
#include <QCalendarWidget>
#include <QCheckBox>
#include <QComboBox>
#include <QDate>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QTabWidget>
#include <QTimer>
#include <QVBoxLayout>

namespace vm {
namespace {

// A two-digit field that refuses anything above its maximum while typing.
QLineEdit* numberField(int max, QWidget* parent) {
  auto* e = new QLineEdit(parent);
  e->setMaxLength(2);
  // The lower bound of 0 is needed for hours and minutes; for the day it lets a 0 through, which
  // is turned into 1 later.
  e->setValidator(new QIntValidator(0, max, e));
  e->setFixedWidth(36);
  e->setAlignment(Qt::AlignCenter);
  return e;
}

// The fallback stands for empty or non-numeric text. Callers that test the field pass 0 as a mark
// for "nothing usable", while typedMoment passes a value it can work with.
int number(const QString& text, int fallback) {
  bool ok = false;
  const int v = text.trimmed().toInt(&ok);
  return ok ? v : fallback;
}


// Moving charts of these four kinds take a date alone, so timeFieldsUsed switches the hour and
// minute off for them.
bool movingKindWithoutTime(char kind) { return kind == 'F' || kind == 'G' || kind == 'P' || kind == 'S'; }

}  // namespace

ForecastDateDialog::ForecastDateDialog(ForecastDateShell& shell, DailyForecastState& state, OptionFiles& optionFiles,
                                       QWidget* parent)
    : QDialog(parent), shell_(shell), state_(state), optionFiles_(optionFiles) {
  setObjectName(QStringLiteral("ForecastDateDialog"));
  setWindowTitle(QStringLiteral("Прогноз на день"));

  day_ = numberField(31, this);
  month_ = new QComboBox(this);
  // The names are added in calendar order, so the list index plus 1 is the month number throughout
  // the dialog.
  for (int m = 1; m <= 12; ++m) {
    std::string name;
    MonthNameGenitive(m, name);
    month_->addItem(ToQString(name));
  }
  year_ = new QComboBox(this);
  year_->setEditable(true);
  year_->setValidator(new QIntValidator(0, 3000, year_));
  year_->lineEdit()->setMaxLength(4);
  const int thisYear = QDate::currentDate().year();
  // The list offers 101 years around the present one, but the field is editable: another year up
  // to 3000 can be typed, and ForecastYearAccepted decides on it later.
  for (int y = thisYear - 50; y <= thisYear + 50; ++y) year_->addItem(QString::number(y));
  hour_ = numberField(23, this);
  minute_ = numberField(59, this);
  // A typed 0 passes the validator, so it is put right when the field is left.
  connect(day_, &QLineEdit::editingFinished, this, [this] {
    if (number(day_->text(), 0) == 0) day_->setText(QStringLiteral("1"));
  });
  connect(year_->lineEdit(), &QLineEdit::editingFinished, this, [this] {
    if (number(year_->currentText(), 0) == 0) year_->setEditText(QString::number(QDate::currentDate().year()));
  });
  connect(hour_, &QLineEdit::editingFinished, this, [this] {
    if (hour_->text().isEmpty()) hour_->setText(QStringLiteral("12"));
  });
  connect(minute_, &QLineEdit::editingFinished, this, [this] {
    if (minute_->text().isEmpty()) minute_->setText(QStringLiteral("00"));
  });
  // Enter moves on through the date and time.
  connect(day_, &QLineEdit::returnPressed, month_, [this] { month_->setFocus(); });
  connect(hour_, &QLineEdit::returnPressed, minute_, [this] { minute_->setFocus(); });
  // calendar_ is created only below; the lambda reads the member when Enter is pressed, by which
  // time it is set.
  connect(minute_, &QLineEdit::returnPressed, this, [this] { calendar_->setFocus(); });

  calendar_ = new QCalendarWidget(this);
  calendar_->setLocale(QLocale(QLocale::Russian, QLocale::Russia));
  calendar_->setFirstDayOfWeek(Qt::Monday);
  calendar_->setGridVisible(true);
  // Each field set here runs keepLooks, which moves the calendar to a half-changed date. Clicking
  // 31 March over a typed 5 February passes through 31 February, shown as 1 February, and ends on
  // 31 March. setSelectedDate does not emit clicked, so this cannot loop.
  connect(calendar_, &QCalendarWidget::clicked, this, [this](const QDate& d) {
    day_->setText(QString::number(d.day()));
    month_->setCurrentIndex(d.month() - 1);
    year_->setEditText(QString::number(d.year()));
  });

  auto* back = new QPushButton(QStringLiteral("<<"), this);
  auto* forward = new QPushButton(QStringLiteral(">>"), this);
  auto* now = new QPushButton(QStringLiteral("Сейчас"), this);
  // The main button is chosen at the end, once the dialog has all its buttons.
  const auto buttons = MakeButtonRow(this, {"Применить", "Закрыть"}, kLeadingStretch, kNoMainButton);
  // The bindings follow the order of the captions given to MakeButtonRow; both must be changed
  // together.
  auto [applyButton, close] = buttons.buttons;
  connect(back, &QPushButton::clicked, this, GuardedCommand(this, [this] { stepDay(-1); }));
  connect(forward, &QPushButton::clicked, this, GuardedCommand(this, [this] { stepDay(1); }));
  // The current moment is asked for when the delayed call fires, not at the press.
  connect(now, &QPushButton::clicked, this, GuardedCommand(this, [this] {
            GuardedSingleShot(10, this, [this] {
              setTypedMoment(shell_.now());
            });
          }));
  connect(applyButton, &QPushButton::clicked, this, GuardedCommand(this, [this] { apply(); }));
  // Ends with the code that accept() gives too, as QDialog::Accepted is 1, but leaves the shared
  // state and the option files alone.
  connect(close, &QPushButton::clicked, this, GuardedCommand(this, [this] { done(1); }));

  // The options of the daily forecast.
  pages_ = new QTabWidget(this);
  auto* systemsPage = new QWidget(pages_);
  auto* systems = new QGridLayout(systemsPage);
  const char* systemCaptions[4] = {"Планеты как элементы домов", "Транзиты через куспиды", "Натальные дуги",
                                   "Солярные дуги"};
  // The row index is also the line index in HOUSES: prepareForChart fills the boxes and
  // houseSystemTexts reads them in this order, so reordering the captions would swap the meaning
  // of stored choices.
  for (int i = 0; i < 4; ++i) {
    houses_[i] = new QComboBox(systemsPage);
    for (const std::string& name : DailyHouseSystemNames()) houses_[i]->addItem(ToQString(name));
    systems->addWidget(new QLabel(QString::fromUtf8(systemCaptions[i]), systemsPage), i, 0);
    systems->addWidget(houses_[i], i, 1);
  }
  auto* recommended = new QPushButton(QStringLiteral("Рекомендуемые"), systemsPage);
  connect(recommended, &QPushButton::clicked, this, GuardedCommand(this, [this] {
            // These are positions in the DailyHouseSystemNames list: the second name for transits
            // through cusps, the first for the other three. Only the boxes change; the choice is
            // stored when the dialog is applied.
            const int defaults[4] = {0, 1, 0, 0};
            for (int i = 0; i < 4; ++i) houses_[i]->setCurrentIndex(defaults[i]);
          }));
  systems->addWidget(recommended, 4, 1);
  pages_->addTab(systemsPage, QStringLiteral("Системы домов"));
  auto* extraPage = new QWidget(pages_);
  auto* extra = new QVBoxLayout(extraPage);
  // The order is shared with transitOptions and prepareForChart, which address the boxes by index.
  const char* optionCaptions[4] = {"транзиты через куспиды", "транзиты Хирона", "транзиты через Хирон",
                                   "транзиты по склонению"};
  for (int i = 0; i < 4; ++i) {
    options_[i] = new QCheckBox(QString::fromUtf8(optionCaptions[i]), extraPage);
    extra->addWidget(options_[i]);
  }
  auto* orbs = new QPushButton(QStringLiteral("Орбисы транзитов"), extraPage);
  connect(orbs, &QPushButton::clicked, this, GuardedCommand(this, [this] {
            shell_.openTransitOrbs();
          }));
  extra->addWidget(orbs);
  extra->addStretch(1);
  pages_->addTab(extraPage, QStringLiteral("Дополнительно"));

  lunarPrompt_ = new QLabel(QStringLiteral("Укажите любую дату,\nвходящую в период\nдействия лунара."), this);
  lunarPrompt_->setAlignment(Qt::AlignCenter);
  lunarMonth_ = new QLabel(this);
  lunarMonth_->setObjectName(QStringLiteral("lunarMonth"));
  lunarMonth_->setAlignment(Qt::AlignCenter);
  lunarMonth_->setStyleSheet(QStringLiteral("QLabel { font-weight: bold; }"));
  movingPrompt_ = new QLabel(this);
  movingPrompt_->setAlignment(Qt::AlignCenter);

  auto* dateRow = new QHBoxLayout;
  dateRow->addWidget(back);
  dateRow->addWidget(day_);
  dateRow->addWidget(month_);
  dateRow->addWidget(year_);
  dateRow->addWidget(forward);
  auto* timeRow = new QHBoxLayout;
  timeRow->addWidget(new QLabel(QStringLiteral("Время (GMT):"), this));
  timeRow->addWidget(hour_);
  timeRow->addWidget(new QLabel(QStringLiteral(":"), this));
  timeRow->addWidget(minute_);
  timeRow->addStretch(1);
  timeRow->addWidget(now);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(dateRow);
  layout->addLayout(timeRow);
  layout->addWidget(calendar_);
  layout->addWidget(pages_);
  layout->addWidget(lunarPrompt_);
  layout->addWidget(lunarMonth_);
  layout->addWidget(movingPrompt_);
  layout->addLayout(buttons.layout);

  // The dialog's looks follow the mode and the typed date.
  auto* looks = new QTimer(this);
  looks->setInterval(100);
  ConnectGuardedTimer(looks, this, [this] { keepLooks(); });
  looks->start();
  // These connections come after all the widgets are built, because keepLooks uses the pages, the
  // prompts and the calendar. Made earlier, filling the year list would call it with pointers not
  // yet set.
  for (QLineEdit* e : {day_, hour_, minute_}) connect(e, &QLineEdit::textChanged, this, [this] { keepLooks(); });
  connect(month_, &QComboBox::currentIndexChanged, this, [this] { keepLooks(); });
  connect(year_, &QComboBox::currentTextChanged, this, [this] { keepLooks(); });
  setTypedMoment(shell_.now());
  // Enter applies; "Орбисы транзитов" opens its window only when pressed.
  SetMainButton(this, applyButton);
}

// Reads the fields without showing an error: an empty day or a 0 becomes 1, and an empty hour or
// minute becomes 0. Where the time is not used, hour and minute keep the defaults of DailyMoment.
DailyMoment ForecastDateDialog::typedMoment() const {
  DailyMoment m;
  m.day = std::max(1, number(day_->text(), 1));
  m.month = month_->currentIndex() + 1;
  m.year = number(year_->currentText(), 1);
  if (timeFieldsUsed()) {
    m.hour = number(hour_->text(), 0);
    m.minute = number(minute_->text(), 0);
  }
  return m;
}

// Writes the moment into the fields, each change running keepLooks through its signal. The month
// is clamped so that the index stays within 0 to 11.
void ForecastDateDialog::setTypedMoment(const DailyMoment& m) {
  day_->setText(QString::number(m.day));
  month_->setCurrentIndex(std::clamp(m.month, 1, 12) - 1);
  year_->setEditText(QString::number(m.year));
  hour_->setText(ToQString(TwoDigitText(m.hour)));
  minute_->setText(ToQString(TwoDigitText(m.minute)));
  // Needed even when no field changed and so no signal came: callers may have just switched mode_
  // and rely on this call to show it.
  keepLooks();
}

// Daily and lunar modes use a time in each case; for a moving chart it depends on the kind the
// shell reports now.
bool ForecastDateDialog::timeFieldsUsed() const {
  if (mode_ != ForecastDateMode::MovingMoment) return true;
  return !movingKindWithoutTime(shell_.movingChartKind());
}

// The day is moved first and may leave the month: 31 December plus 1 is day 32, and 1 March minus
// 1 is day 0. NormalizeDateTime is left to carry that into month and year.
void ForecastDateDialog::stepDay(int days) {
  DailyMoment m = typedMoment();
  int d = m.day + days, mo = m.month, y = m.year, h = m.hour, mi = m.minute, s = 0;
  NormalizeDateTime(d, mo, y, h, mi, s);
  // A step out of the accepted years is dropped without a message, and the fields keep the old
  // date.
  if (!ForecastYearAccepted(y)) return;
  setTypedMoment({d, mo, y, h, mi, 0});
}

std::array<std::string, 4> ForecastDateDialog::houseSystemTexts() const {
  std::array<std::string, 4> texts;
  for (int i = 0; i < 4; ++i) texts[i] = FromQString(houses_[i]->currentText());
  return texts;
}

DailyTransitOptions ForecastDateDialog::transitOptions() const {
  // The values fill DailyTransitOptions by position, so they must follow the order of its fields.
  return {options_[0]->isChecked(), options_[1]->isChecked(), options_[2]->isChecked(), options_[3]->isChecked()};
}

// Starts the dialog for a chart at the present moment, with the stored house systems and transit
// options. Choices left unapplied from an earlier opening are overwritten.
void ForecastDateDialog::prepareForChart(ForecastDateMode mode, const std::string& chartId,
                                         const std::string& chartName) {
  // Mode and chart id are set before setTypedMoment, because that runs keepLooks, which picks the
  // visible parts by the mode and reads the lunar period by the id.
  mode_ = mode;
  chartId_ = chartId;
  setWindowTitle(ToQString(chartName + Ru(mode == ForecastDateMode::LunarReturn ? " - Лунар" : " - Прогноз на день")));
  setTypedMoment(shell_.now());
  const Lines houses = ReadHousesFile(optionFiles_).lines;
  for (int i = 0; i < 4; ++i) {
    // A stored name that is not in the list falls back to the first one, so a box never stays
    // without a choice. The loop relies on HOUSES giving at least four lines.
    const int found = houses_[i]->findText(ToQString(Trim(houses[i])));
    houses_[i]->setCurrentIndex(found >= 0 ? found : 0);
  }
  const DailyTransitOptions o = ParseTransitOptionLines(optionFiles_.optionLines("CONT-D").lines);
  options_[0]->setChecked(o.throughCusps);
  options_[1]->setChecked(o.chironTransits);
  options_[2]->setChecked(o.overChiron);
  options_[3]->setChecked(o.byDeclination);
  keepLooks();
}

// No chart id is needed, since apply returns in this mode before the archive is read. The new mode
// becomes visible through the keepLooks call at the end of setTypedMoment.
void ForecastDateDialog::prepareForMovingChart(const DailyMoment& moment) {
  mode_ = ForecastDateMode::MovingMoment;
  setWindowTitle(QStringLiteral("Дата"));
  setTypedMoment(moment);
}

// Unlike prepareForChart this keeps the typed date, the chart id and the options as they are; the
// name given goes into the title alone.
void ForecastDateDialog::reopen(const std::string& chartName) {
  mode_ = ForecastDateMode::DailyForecast;
  setWindowTitle(ToQString(chartName + Ru(" - Прогноз на день")));
  keepLooks();
}

// The text under the lunar prompt: the two dates that bound the lunar month around the typed
// moment, the reason when the record cannot be loaded, or nothing for a year outside the accepted
// range.
std::string ForecastDateDialog::lunarMonthText() const {
  DailyForecastState record;
  record.chartId = chartId_;
  // Without the chart's record the line says why instead of the dates.
  if (std::string problem = LoadDailyChartRecord(record); !problem.empty()) return problem;
  DailyMoment typed = typedMoment();
  // The month is taken from the shown name by its letters: "июня" has н as its third letter and
  // gives 6, "июля" gives 7.
  typed.month = MonthNumberOfText(FromQString(month_->currentText()));
  if (!ForecastYearAccepted(typed.year)) return {};
  // The lunar return before the typed moment and the next one close the period.
  const LunarReturnPeriod period = LunarReturnPeriodAt(record.birthMoment, typed);
  // The typed year may be accepted and a bound still fall outside, as when the next return comes
  // in January after the last accepted year.
  if (!ForecastYearAccepted(period.start.year) || !ForecastYearAccepted(period.end.year)) return {};
  auto text = [&](const DailyMoment& r) {
    return std::to_string(r.day) + "." + TwoDigitText(r.month) + "." + std::to_string(r.year);
  };
  return text(period.start) + Ru("  —  ") + text(period.end);
}

// Runs on the timer and on each change of a field, so it must be cheap to repeat: calendar and
// period text are set only when they differ from what is shown.
void ForecastDateDialog::keepLooks() {
  const bool moving = mode_ == ForecastDateMode::MovingMoment;
  const bool lunar = mode_ == ForecastDateMode::LunarReturn;
  pages_->setVisible(mode_ == ForecastDateMode::DailyForecast);
  lunarPrompt_->setVisible(lunar);
  lunarMonth_->setVisible(lunar);
  movingPrompt_->setVisible(moving);
  const char kind = shell_.movingChartKind();
  if (moving)
    movingPrompt_->setText(kind == 'T' ? QStringLiteral("Укажите интересующие\nВас дату и время")
                                       : QStringLiteral("Укажите интересующую\nВас исходную дату"));
  const bool timeOn = timeFieldsUsed() || lunar;
  hour_->setEnabled(timeOn);
  minute_->setEnabled(timeOn);
  // The calendar shows the typed date; a day the month lacks shows as the first.
  const int y = number(year_->currentText(), 0), mo = month_->currentIndex() + 1, d = number(day_->text(), 0);
  if (ForecastYearAccepted(y)) {
    QDate shown(y, mo, 1);
    // The first of the month is the starting value, so 31 with February shows 1 February while the
    // field itself keeps the 31.
    if (d >= 1 && QDate::isValid(y, mo, d)) shown = QDate(y, mo, d);
    if (calendar_->selectedDate() != shown) calendar_->setSelectedDate(shown);
  }
  // Working out the period loads the chart's record, so it is done only in lunar mode and while
  // the dialog is on screen.
  if (lunar && isVisible()) {
    const QString text = ToQString(lunarMonthText());
    if (lunarMonth_->text() != text) lunarMonth_->setText(text);
  }
}

// Returns false and leaves the dialog open when the year is refused or the chart's record cannot
// be loaded; in both cases the shared state and the stored options are still unchanged.
bool ForecastDateDialog::apply() {
  if (number(day_->text(), 0) == 0) day_->setText(QStringLiteral("1"));
  const int year = number(year_->currentText(), 0);
  if (!ForecastYearAccepted(year)) {
    year_->setEditText(QString());
    QApplication::beep();
    shell_.showMessage(YearRangeMessage().toQString());
    return false;
  }
  const DailyMoment chosen = typedMoment();
  // A moving chart needs just the moment, so this branch leaves before the record, the options and
  // the plan.
  if (mode_ == ForecastDateMode::MovingMoment) {
    shell_.applyMovingMoment(chosen);
    accept();
    return true;
  }

  DailyForecastState& state = state_;
  // The record is loaded into a copy, so a failed load cannot leave the shared state with a
  // half-changed chart.
  DailyForecastState record = state;
  record.chartId = chartId_;
  const std::string missing = LoadDailyChartRecord(record);
  if (!missing.empty()) {
    shell_.showMessage(ToQString(missing));
    return false;
  }
  if (mode_ == ForecastDateMode::DailyForecast) {
    // The lists always hold one of the nine names; their owner keeps the choice and writes it.
    bool written = optionFiles_.changeOptionLines("HOUSES", DailyHousesLines(houseSystemTexts()));
    // The call stands before "&& written" on purpose: the other way round, a failed HOUSES would
    // short-circuit it and CONT-D would not be changed at all.
    written = optionFiles_.changeOptionLines("CONT-D", TransitOptionLines(transitOptions())) && written;
    // A failed write is reported but does not stop the forecast.
    if (!written)
      shell_.showMessage(QStringLiteral(
          "Не удалось сохранить системы домов и параметры прогноза "
          "(файлы HOUSES и CONT-D); прогноз будет рассчитан с ними."));
  }
  const Lines dnf = ReadLinesOrDefaults(ProgramFolder::path("DNF"));
  // Without an actual place the birth place stands in.
  const EarthPlace actual = shell_.actualPlace().value_or(record.birthPlace);
  const ForecastDatePlan plan = PlanForecastDate(mode_, record, chosen, dnf, actual, shell_.placeChosenFor(record.chartId));

  // The dialog closes before the shell is given the result, so nothing below can return to it for
  // a correction.
  accept();
  if (mode_ == ForecastDateMode::LunarReturn) {
    // In lunar mode the record and the return moment go to the shell, and this method leaves the
    // shared state alone.
    shell_.takeLunarReturn(record, plan.returnMoment);
  } else {
    // The whole state is overwritten, so the moments and the arc must be set after this line.
    state = record;  // the chart of the record, its id and name
    state.forecastMoment = chosen;
    state.dayArc = plan.dayArc;
    state.returnMoment = plan.returnMoment;
    // Both stored places are dereferenced unchecked, so a plan with startNow set must carry them.
    if (plan.startNow) {
      state.returnPlace = *plan.storedReturnPlace;
      state.lunarDayPlace = *plan.storedLunarDayPlace;
      // Raised last, when the state is complete; the forecast window's timer finds it and starts
      // the run. The return after it skips the place chooser.
      state.startFlag = true;
      return true;
    }
  }
  // Copies for the delayed call, which runs after plan has gone out of scope.
  const std::string caption = plan.chooserCaption, question = plan.chooserQuestion;
  const std::optional<std::string> line = plan.chooserLine;
  // The short delay lets this method return and the closed dialog finish before the place chooser
  // opens. The start flag is not set on this path, as the place is still to be chosen.
  GuardedSingleShot(10, this, [this, caption, question, line] {
    shell_.askPlace(caption, question, line);
  });
  return true;
}

}  // namespace vm
