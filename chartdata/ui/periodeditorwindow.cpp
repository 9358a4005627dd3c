/*
 * Edits one line of a time region's table: the start of a period, its standard offset and its
 * optional daylight rules. open splits the fixed-column line into the boxes, and the switch
 * methods reread selectedLine_ when a section is turned on or off. fields gathers the boxes again,
 * and ComposePeriodLine makes the new line from them. writeInto puts that line into one region
 * file, called once by apply and in a loop by applyToCountry. Both then call afterWrite, recompute
 * the archive and close the window.
 */
#include "chartdata/ui/periodeditorwindow.h"

#include "ui/buttonrow.h"
#include "ui/choicelist.h"
#include "chartdata/atlas.h"
#include "core/calendar.h"
#include "chartdata/columns.h"
#include "chartdata/timeregionfile.h"
#include "chartdata/timeregionfolder.h"
#include "chartdata/ui/archiverecompute.h"
#include "chartdata/ui/chartdatalinks.h"
#include "ui/failureguard.h"
#include "ui/fixedfont.h"
#include "ui/messages.h"
#include "ui/numberbox.h"
#include "core/cp1251.h"
#include "core/fields.h"
#include "core/readordefaults.h"
#include "core/timebase.h"
#include "core/sharedfilelock.h"
#include "core/words.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

    namespace vm {
namespace {

// "Пн" .. "Вс": the week as the rule lines count it, Monday first.
QStringList weekdayChoices() {
  // WeekdayShortName is asked for Sunday as 0, but here it comes last, at index 6. Index plus one
  // therefore gives 1 to 7, Monday to Sunday, which fields and setRuleMode rely on.
  QStringList out;
  for (int day : {1, 2, 3, 4, 5, 6, 0}) {
    std::string name;
    WeekdayShortName(day, name);
    out << ToQString(name);
  }
  return out;
}

// Takes 1-based columns, both ends included, while Field and ColumnChar count from 0: cols(l, 5,
// 6) reads two characters from index 4.
std::string cols(std::string_view line, size_t from, size_t to) {
  return std::string(Field(line, from - 1, to - from + 1));
}

QString q(const std::string& cp1251) { return ToQString(cp1251); }

// Index plus one is the month number; setRuleMode and fields convert both ways on that basis.
QStringList monthItems() {
  QStringList items;
  for (int m = 1; m <= 12; ++m) {
    std::string name;
    MonthNameGenitive(m, name);
    items << ToQString(name);
  }
  return items;
}

// Two digits with a leading zero, the same form in which a rule stores its day of the month.
QStringList dayItems() {
  QStringList items;
  for (int d = 1; d <= 31; ++d) items << QString::fromStdString(ZeroPadded(d, 2));
  return items;
}

QString headerText(const std::string& region, PeriodEditorWindow::Mode mode) {
  return QStringLiteral("%1 (%2)")
      .arg(mode == PeriodEditorWindow::Mode::Add ? QStringLiteral("Добавляем новую строку")
                                                 : QStringLiteral("Редактируем строку"),
           ToQString(region));
}

}  // namespace

PeriodEditorWindow::PeriodEditorWindow(ChartDataLinks& links, QWidget* parent)
    : QDialog(parent), links_(links) {
  setObjectName(QStringLiteral("PeriodEditorWindow"));
  setWindowTitle(QStringLiteral("Добавляем новую строку"));

  // Start of the period.
  day_ = new NumberBox(1, 31, {.min = 1, .max = 31, .width = 2, .name = "День"}, this);
  month_ = new NumberBox(1, 12, {.min = 1, .max = 12, .width = 2, .name = "Месяц"}, this);
  year_ = new NumberBox(1, 3000, {.min = 1, .max = 3000, .width = 4, .name = "Год"}, this);
  hour_ = new NumberBox(0, 23, {.min = 0, .max = 23, .width = 2, .name = "Часы"}, this);
  minute_ = new NumberBox(0, 59, {.min = 0, .max = 59, .width = 2, .name = "Минуты"}, this);
  second_ = new NumberBox(0, 59, {.min = 0, .max = 59, .width = 2, .name = "Секунды"}, this);
  day_->setObjectName(QStringLiteral("periodDay"));
  month_->setObjectName(QStringLiteral("periodMonth"));
  year_->setObjectName(QStringLiteral("periodYear"));
  weekday_ = new QLabel(this);
  weekday_->setFixedWidth(36);
  weekday_->setAlignment(Qt::AlignCenter);
  // Keeps the weekday label in step with the date while it is being typed.
  for (NumberBox* b : {day_, month_, year_}) connect(b, &NumberBox::numberChanged, this, &PeriodEditorWindow::showWeekday);
  auto* startBox = new QGroupBox(QStringLiteral("Начало периода"), this);
  auto* startRow = new QHBoxLayout(startBox);
  for (QWidget* w : std::initializer_list<QWidget*>{day_, month_, year_, weekday_, hour_, minute_, second_})
    startRow->addWidget(w);
  startRow->addStretch(1);

  // Standard offset.
  utcDifference_ = new QCheckBox(QStringLiteral("Разница с GMT"), this);
  utcDifference_->setObjectName(QStringLiteral("utcDifference"));
  offsetPlus_ = new QRadioButton(QStringLiteral("+"), this);
  offsetMinus_ = new QRadioButton(QStringLiteral("-"), this);
  // The signs of the offset and of the daylight shift are two separate choices. A button group for
  // each pair keeps one from unticking the other, whatever their parent widget.
  auto* offsetSign = new QButtonGroup(this);
  offsetSign->addButton(offsetPlus_);
  offsetSign->addButton(offsetMinus_);
  offsetPlus_->setChecked(true);
  static constexpr Utf8Literal kOffsetNames[] = {"Часы смещения", "Минуты смещения", "Секунды смещения"};
  for (int i = 0; i < 3; ++i)
    offset_[i] = new NumberBox(0, i == 0 ? 23 : 59, {.min = 0, .max = i == 0 ? 23 : 59, .width = 2, .name = kOffsetNames[i]},
                               this);
  offset_[0]->setObjectName(QStringLiteral("offsetHours"));
  capitalLabel_ = new QLabel(QStringLiteral("Столица региона"), this);
  capitals_ = new QListWidget(this);
  capitals_->setObjectName(QStringLiteral("capitals"));
  capitals_->setFont(FixedPitchFont(9));
  capitals_->setSortingEnabled(true);
  capitals_->setMaximumHeight(90);
  // clicked is not raised by setChecked, which is why open calls switchCapital itself after
  // setting the box. The same holds for daylight_ and switchDaylight below.
  connect(utcDifference_, &QCheckBox::clicked, this, &PeriodEditorWindow::switchCapital);
  connect(capitals_, &QListWidget::currentRowChanged, this, &PeriodEditorWindow::chooseCapital);
  auto* offsetBox = new QGroupBox(QStringLiteral("Смещение"), this);
  auto* offsetGrid = new QGridLayout(offsetBox);
  offsetGrid->addWidget(utcDifference_, 0, 0);
  offsetGrid->addWidget(offsetPlus_, 0, 1);
  offsetGrid->addWidget(offsetMinus_, 0, 2);
  for (int i = 0; i < 3; ++i) offsetGrid->addWidget(offset_[i], 0, 3 + i);
  offsetGrid->addWidget(capitalLabel_, 1, 0);
  offsetGrid->addWidget(capitals_, 2, 0, 1, 6);

  // Daylight time.
  daylight_ = new QCheckBox(QStringLiteral("Летнее время"), this);
  daylight_->setObjectName(QStringLiteral("daylight"));
  shiftPlus_ = new QRadioButton(QStringLiteral("+"), this);
  shiftMinus_ = new QRadioButton(QStringLiteral("-"), this);
  auto* shiftSign = new QButtonGroup(this);
  shiftSign->addButton(shiftPlus_);
  shiftSign->addButton(shiftMinus_);
  shiftPlus_->setChecked(true);
  static constexpr Utf8Literal kShiftNames[] = {"Часы сдвига", "Минуты сдвига", "Секунды сдвига"};
  for (int i = 0; i < 3; ++i)
    shift_[i] = new NumberBox(0, i == 0 ? 23 : 59, {.min = 0, .max = i == 0 ? 23 : 59, .width = 2, .name = kShiftNames[i]},
                              this);
  shift_[0]->setNumber(1);
  connect(daylight_, &QCheckBox::clicked, this, &PeriodEditorWindow::switchDaylight);
  auto* daylightBox = new QGroupBox(this);
  auto* daylightGrid = new QGridLayout(daylightBox);
  daylightGrid->addWidget(daylight_, 0, 0);
  daylightGrid->addWidget(new QLabel(QStringLiteral("сдвиг"), this), 0, 1);
  daylightGrid->addWidget(shiftPlus_, 0, 2);
  daylightGrid->addWidget(shiftMinus_, 0, 3);
  for (int i = 0; i < 3; ++i) daylightGrid->addWidget(shift_[i], 0, 4 + i);
  // daylight_ must exist by now, because buildRule calls setRuleMode, which reads it to decide
  // whether the ordinal list is enabled.
  daylightGrid->addWidget(buildRule(rules_[0], QStringLiteral("Начало летнего времени")), 1, 0, 1, 7);
  daylightGrid->addWidget(buildRule(rules_[1], QStringLiteral("Окончание летнего времени")), 2, 0, 1, 7);

  // The captions and the indexes used below go together: a change in the order of one needs the
  // same change in the other.
  const auto buttons =
      MakeButtonRow(this, {"Применить", "Для всей страны", "Справка", "Закрыть"}, StretchBefore(2), 0);
  apply_ = buttons.buttons[0], country_ = buttons.buttons[1];
  help_ = buttons.buttons[2], close_ = buttons.buttons[3];
  apply_->setObjectName(QStringLiteral("apply"));
  country_->setObjectName(QStringLiteral("country"));
  connect(apply_, &QPushButton::clicked, this, GuardedCommand(this, std::bind_front(&PeriodEditorWindow::apply, this)));
  connect(country_, &QPushButton::clicked, this, GuardedCommand(this, std::bind_front(&PeriodEditorWindow::applyToCountry, this)));
  connect(help_, &QPushButton::clicked, this, GuardedCommand(this, [this] { links_.openHelpTopic("Таблица параметров времени"); }));
  connect(close_, &QPushButton::clicked, this, &QDialog::reject);

  progress_ = new QProgressBar(this);
  progress_->setRange(0, 100);
  progress_->hide();

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(startBox);
  layout->addWidget(offsetBox);
  layout->addWidget(daylightBox);
  layout->addWidget(progress_);
  layout->addLayout(buttons.layout);
}

// Fills one element of rules_ and returns the widget that holds it. r has to be an element of that
// array: its address tells the start rule from the end rule, and the lambdas below keep using it
// while the window lives.
QWidget* PeriodEditorWindow::buildRule(RuleWidgets& r, const QString& title) {
  auto* box = new QWidget(this);
  auto* row = new QHBoxLayout(box);
  row->setContentsMargins(0, 0, 0, 0);
  r.label = new QLabel(title, box);
  r.label->setMinimumWidth(170);
  r.mode = new QComboBox(box);
  r.mode->addItems({QStringLiteral("День недели"), QStringLiteral("Число месяца")});
  r.ordinal = new QComboBox(box);
  r.weekday = new QComboBox(box);
  r.weekday->setMinimumWidth(56);
  r.month = new QComboBox(box);
  r.month->addItems(monthItems());
  // No month is chosen until a line supplies one; fields reports this state as month 0.
  r.month->setCurrentIndex(-1);
  const bool start = &r == &rules_[0];
  r.hour = new NumberBox(0, 24, {.min = 0, .max = 24, .width = 2, .name = start ? Utf8Literal("Часы начала летнего времени") : Utf8Literal("Часы окончания летнего времени")}, box);
  r.minute = new NumberBox(0, 59, {.min = 0, .max = 59, .width = 2, .name = start ? Utf8Literal("Минуты начала летнего времени") : Utf8Literal("Минуты окончания летнего времени")}, box);
  r.second = new NumberBox(0, 59, {.min = 0, .max = 59, .width = 2, .name = start ? Utf8Literal("Секунды начала летнего времени") : Utf8Literal("Секунды окончания летнего времени")}, box);
  for (QComboBox* c : {r.mode, r.ordinal, r.month}) SetChoiceColours(*c);
  for (QWidget* w : std::initializer_list<QWidget*>{r.label, r.mode, r.ordinal, r.weekday, r.month, r.hour, r.minute, r.second})
    row->addWidget(w);
  const int index = &r == &rules_[0] ? 0 : 1;
  // activated answers the user's choice and not setCurrentIndex, so setRuleMode can set the mode
  // without calling itself. Passing false for fromLine keeps the month and time already entered.
  connect(r.mode, &QComboBox::activated, this, [this, index](int i) { setRuleMode(index, i == 0, false); });
  connect(r.weekday, &QComboBox::currentTextChanged, this, [this, index] { rebuildOrdinals(index); });
  // An hour of 24 leaves no minutes or seconds in the rule.
  auto noMinutes = [&r] {
    if (r.hour->value() == 24) {
      // Boxes that already show "00" are left alone, so a change signal caused by these calls
      // finds nothing more to do.
      if (r.minute->text() != "00") r.minute->setNumber(0);
      if (r.second->text() != "00") r.second->setNumber(0);
    }
  };
  for (NumberBox* b : {r.hour, r.minute, r.second}) connect(b, &NumberBox::numberChanged, this, noMinutes);
  setRuleMode(index, true, false);
  return box;
}

// Switches a rule between "n-th weekday" and "day of the month"; the weekday box serves both, as a
// fixed list or as an editable day. With fromLine the ten characters of the rule are loaded as
// well. For example "5003020000" gives the second Sunday of March at 02:00:00: '5' is ordinal
// index 1, '0' is Sunday, then come month 03 and the time.
void PeriodEditorWindow::setRuleMode(int rule, bool weekdayMode, bool fromLine) {
  RuleWidgets& r = rules_[rule];
  const std::string_view line = selectedLine_;
  const size_t at = rule == 0 ? 23 : 33;  // 0-based start of the rule
  const std::string text(Field(line, at, 10));
  const char kind = ColumnChar(line, at);
  r.mode->setCurrentIndex(weekdayMode ? 0 : 1);
  // Signals stay off while the list is refilled, or rebuildOrdinals would run on half-made
  // contents. It is called once below instead.
  r.weekday->blockSignals(true);
  r.weekday->clear();
  if (weekdayMode) {
    r.weekday->setEditable(false);
    r.weekday->addItems(weekdayChoices());
    r.weekday->setCurrentIndex(6);
    SetChoiceColours(*r.weekday);
    r.ordinal->setEnabled(daylight_ && daylight_->isChecked());
    // Index 5 is "Посл.", the last such weekday of the month. It stands when the rule starts with
    // 'L' or is not read from the line.
    int ordinal = 5;
    if (fromLine && line.size() > (rule == 0 ? 32u : 42u)) {
      // '4' to '8' mean the first to the fifth weekday and '9' the last, which matches indexes 0
      // to 5 of the ordinal list.
      if (kind >= '4' && kind <= '9') ordinal = kind - '4';
      int w = kind >= '0' && kind <= '3' ? ColumnInt(line, at, 2) : ColumnChar(line, at + 1) - '0';
      // Sunday may be written as 0 or 7; both end at list index 6.
      if (w == 0) w = 7;
      if (w >= 1 && w <= 7) r.weekday->setCurrentIndex(w - 1);
    }
    r.weekday->blockSignals(false);
    rebuildOrdinals(rule);
    // Set after rebuildOrdinals, which refills the list and restores the previous index rather
    // than the one from the line.
    r.ordinal->setCurrentIndex(ordinal);
  } else {
    r.weekday->setEditable(true);
    r.weekday->addItems(dayItems());
    r.weekday->setCurrentIndex(0);
    r.weekday->lineEdit()->setMaxLength(2);
    SetChoiceColours(*r.weekday, false);
    r.ordinal->clear();
    r.ordinal->setEnabled(false);
    if (fromLine && line.size() > (rule == 0 ? 30u : 34u))
      r.weekday->setEditText(kind >= '0' && kind <= '3' ? ToQString(text.substr(0, 2)) : QStringLiteral("01"));
    r.weekday->blockSignals(false);
  }
  if (fromLine && line.size() > (rule == 0 ? 30u : 34u)) {
    const int month = ColumnInt(text, 2, 2);
    // A month outside 1 to 12 leaves the list without a choice.
    r.month->setCurrentIndex(month >= 1 && month <= 12 ? month - 1 : -1);
    r.hour->setText(ToQString(text.substr(4, 2)));
    r.minute->setText(ToQString(text.substr(6, 2)));
    r.second->setText(ToQString(text.substr(8, 2)));
  }
}

// Refills the ordinals with the ending that agrees with the weekday's gender: "2-й" for "Пн",
// "2-я" for "Ср", "2-е" for "Вс". It does nothing in day-of-month mode, where the box holds a
// number.
void PeriodEditorWindow::rebuildOrdinals(int rule) {
  RuleWidgets& r = rules_[rule];
  if (r.mode->currentIndex() != 0) return;
  const QString wd = r.weekday->currentText();
  const QString ending = wd == QStringLiteral("Ср") || wd == QStringLiteral("Пт") || wd == QStringLiteral("Сб")
                             ? QStringLiteral("я")
                         : wd == QStringLiteral("Вс") ? QStringLiteral("е")
                                                      : QStringLiteral("й");
  // Read before clear, which drops the index. With no earlier choice the list falls back to
  // "Посл.".
  const int chosen = r.ordinal->currentIndex();
  r.ordinal->clear();
  for (int n = 1; n <= 5; ++n) r.ordinal->addItem(QString::number(n) + QStringLiteral("-") + ending);
  r.ordinal->addItem(QStringLiteral("Посл."));
  r.ordinal->setCurrentIndex(chosen < 0 ? 5 : chosen);
}

// Loads a line into the boxes, in both modes; in Add mode it is just a starting point.
// selectedLine_ has to be set before the switch methods at the end, since they read the offset and
// the rules from it.
void PeriodEditorWindow::open(Mode mode, const std::string& region, const std::string& line) {
  mode_ = mode;
  region_ = region;
  selectedLine_ = line;
  progress_->hide();
  setWindowTitle(headerText(region, mode));
  const std::string_view l = selectedLine_;

  // The start fills columns 1 to 14 as year, month, day, hour, minute, second: "19810401000000" is
  // 1 April 1981 at midnight.
  day_->setText(ToQString(cols(l, 7, 8)));
  month_->setText(ToQString(cols(l, 5, 6)));
  year_->setText(ToQString(cols(l, 1, 4)));
  hour_->setText(ToQString(cols(l, 9, 10)));
  minute_->setText(ToQString(cols(l, 11, 12)));
  second_->setText(ToQString(cols(l, 13, 14)));
  // The offset ends at column 23 and the rules follow it, so a longer line is taken to have
  // daylight time.
  daylight_->setChecked(l.size() > 25);
  (ColumnChar(l, 14) == '-' ? offsetMinus_ : offsetPlus_)->setChecked(true);
  // Column 15 holds the sign of the offset, or '?' or 'S' where the line gives no figures. The
  // parts stand three columns apart: hours in 16-17, minutes in 19-20, seconds in 22-23.
  const char c15 = ColumnChar(l, 14);
  for (int i = 0; i < 3; ++i)
    offset_[i]->setText(c15 == '?' || c15 == 'S' || l.size() <= 20 ? QStringLiteral("00")
                                                                   : ToQString(cols(l, 16 + 3 * i, 17 + 3 * i)));

  // The capitals: every atlas place of the region.
  capitals_->blockSignals(true);
  capitals_->clear();
  // An item is the 25-character name, two spaces and the 11 characters of the atlas line from
  // index 50, 38 in total. switchCapital reads the longitude from fixed places in that text, so
  // the layout must not change on its own.
  for (const auto& a : ReadLinesOrDefaults(AtlasPath()))
    if (AtlasRegion(a) == region && a.size() >= 61)
      capitals_->addItem(ToQString(a.substr(0, 25) + "  " + a.substr(50, 11)));
  capitals_->setCurrentRow(-1);
  capitals_->blockSignals(false);

  // '~' between the hours and minutes of the offset marks it as the local mean time of a capital
  // rather than a plain difference.
  utcDifference_->setChecked(ColumnChar(l, 17) != '~');
  switchCapital();
  switchDaylight();
  showWeekday();
  day_->setFocus();
}

// Turning the box either way first brings back the offset of the loaded line, so figures typed
// since are replaced if the line has its own. Then either the offset boxes or the capital list is
// enabled.
void PeriodEditorWindow::switchCapital() {
  const std::string_view l = selectedLine_;
  if (l.size() > 20 && ColumnChar(l, 14) != '?' && ColumnChar(l, 14) != 'S') {
    (ColumnChar(l, 14) == '-' ? offsetMinus_ : offsetPlus_)->setChecked(true);
    for (int i = 0; i < 3; ++i) offset_[i]->setText(ToQString(cols(l, 16 + 3 * i, 17 + 3 * i)));
  }
  const bool difference = utcDifference_->isChecked();
  for (QWidget* w : std::initializer_list<QWidget*>{offsetPlus_, offsetMinus_, offset_[0], offset_[1], offset_[2]})
    w->setEnabled(difference);
  capitals_->setEnabled(!difference);
  capitalLabel_->setEnabled(!difference);
  if (difference) return;
  // The capital whose local mean time is the offset of the fields.
  const int wanted = std::max(0, offset_[0]->value()) * 3600 + std::max(0, offset_[1]->value()) * 60 +
                     std::max(0, offset_[2]->value());
  int found = -1;
  for (int i = 0; i < capitals_->count(); ++i) {
    const std::string item = FromQString(capitals_->item(i)->text());
    // The test below reads index 37, so shorter items must be skipped first.
    if (item.size() < 38) continue;
    const bool east = item[37] == '\xE2';
    if (east != offsetPlus_->isChecked()) continue;
    // The Earth turns one degree in 240 seconds of time and one arc minute in 4. A longitude of
    // 37°37' gives 8880 + 148 = 9028 seconds, or 2:30:28. If several places match, the last row
    // wins.
    if (ColumnInt(item, 30, 3) * 240 + ColumnInt(item, 34, 2) * 4 == wanted) found = i;
  }
  capitals_->setCurrentRow(found);
  // Called directly because setCurrentRow raises no signal when the row stays the same. With no
  // match there is no current item and the offset boxes keep their values.
  chooseCapital();
}

// Replaces the offset with the one worked out from the selected capital's text. Where none can be
// worked out, the boxes stay as they are.
void PeriodEditorWindow::chooseCapital() {
  const auto* item = capitals_->currentItem();
  if (!item) return;
  auto s = CapitalOffsetSeconds(FromQString(item->text()));
  if (!s) return;
  const OffsetParts p = CapitalOffsetParts(*s);
  (p.sign == '-' ? offsetMinus_ : offsetPlus_)->setChecked(true);
  offset_[0]->setNumber(p.hours);
  offset_[1]->setNumber(p.minutes);
  offset_[2]->setNumber(p.seconds);
}

// Turning daylight time on reloads the rules and the shift from the line; turning it off just
// disables the widgets and leaves their contents.
void PeriodEditorWindow::switchDaylight() {
  const bool on = daylight_->isChecked();
  const std::string_view l = selectedLine_;
  if (on) {
    // 'L' or a digit from '4' to '9' starts a weekday rule. Other rules, and lines too short to
    // have one, open as a day of the month.
    const bool hasRules = l.size() >= 25;
    setRuleMode(0, hasRules && (ColumnChar(l, 23) == 'L' || (ColumnChar(l, 23) >= '4' && ColumnChar(l, 23) <= '9')), true);
    setRuleMode(1, hasRules && (ColumnChar(l, 33) == 'L' || (ColumnChar(l, 33) >= '4' && ColumnChar(l, 33) <= '9')), true);
    // One hour forward is the default, replaced below if the line reaches column 52, the last one
    // of the shift.
    shiftPlus_->setChecked(true);
    shift_[0]->setNumber(1), shift_[1]->setNumber(0), shift_[2]->setNumber(0);
    if (l.size() > 51) {
      (ColumnChar(l, 43) == '-' ? shiftMinus_ : shiftPlus_)->setChecked(true);
      shift_[0]->setText(ToQString(cols(l, 45, 46)));
      shift_[1]->setText(ToQString(cols(l, 48, 49)));
      shift_[2]->setText(ToQString(cols(l, 51, 52)));
    }
  }
  for (RuleWidgets& r : rules_) {
    for (QWidget* w : std::initializer_list<QWidget*>{r.label, r.mode, r.weekday, r.month, r.hour, r.minute, r.second})
      w->setEnabled(on);
    // The ordinal has no meaning for a day of the month, so it needs the weekday mode as well.
    r.ordinal->setEnabled(on && r.mode->currentIndex() == 0);
  }
  for (QWidget* w : std::initializer_list<QWidget*>{shiftPlus_, shiftMinus_, shift_[0], shift_[1], shift_[2]})
    w->setEnabled(on);
}

void PeriodEditorWindow::showWeekday() {
  const int d = day_->value(), m = month_->value(), y = year_->value();
  // A negative value means that a box has no usable number yet, so no weekday is shown.
  if (d < 0 || m < 0 || y < 0) {
    weekday_->clear();
    return;
  }
  std::string name;
  WeekdayShortName(WeekdayOfDate(d, m, std::max(1, y)), name);
  weekday_->setText(ToQString(name));
  // A day past the end of its month turns the label dark red: 31 April is beyond, as 31 > 30. This
  // just marks the date; it does not block the input.
  const bool beyond = m >= 1 && m <= 12 && d > DaysInMonth(m, std::max(1, y));
  weekday_->setStyleSheet(beyond ? QStringLiteral("QLabel { color: white; background: #800000; border: 1px solid black; }")
                                 : QStringLiteral("QLabel { color: white; background: #008080; }"));
}

// Passes most boxes on as typed text, so that PeriodFieldsProblem can judge the input itself
// before a line is composed.
PeriodFields PeriodEditorWindow::fields() const {
  PeriodFields f;
  f.day = day_->text(), f.month = month_->text(), f.year = year_->text();
  f.hour = hour_->text(), f.minute = minute_->text(), f.second = second_->text();
  f.differenceFromUtc = utcDifference_->isChecked();
  f.offsetSign = offsetMinus_->isChecked() ? '-' : '+';
  f.offsetHours = offset_[0]->text(), f.offsetMinutes = offset_[1]->text(), f.offsetSeconds = offset_[2]->text();
  if (!f.differenceFromUtc && capitals_->currentItem()) f.capitalItem = FromQString(capitals_->currentItem()->text());
  f.daylight = daylight_->isChecked();
  f.shiftSign = shiftMinus_->isChecked() ? '-' : '+';
  f.shiftHours = shift_[0]->text(), f.shiftMinutes = shift_[1]->text(), f.shiftSeconds = shift_[2]->text();
  for (int i = 0; i < 2; ++i) {
    const RuleWidgets& r = rules_[i];
    RuleFields& rf = f.rules[i];
    rf.weekdayMode = r.mode->currentIndex() == 0;
    rf.ordinal = r.ordinal->currentIndex();
    // Both readings of the shared box are stored, and weekdayMode tells which one counts: in
    // weekday mode day holds a name such as "Вс", in the other mode the text is the day number.
    rf.weekday = r.weekday->currentIndex() + 1;
    rf.day = FromQString(r.weekday->currentText());
    rf.month = r.month->currentIndex() + 1;
    rf.hour = r.hour->text(), rf.minute = r.minute->text(), rf.second = r.second->text();
  }
  return f;
}

// Writes the line into one region's file and returns true once it is written. mode_ and
// selectedLine_ come from the window, so for a whole country the same old line is looked for in
// each region. batch silences the refusals and questions before the write, but not a busy file or
// a failed write.
bool PeriodEditorWindow::writeInto(const std::string& region, const std::string& line, bool batch) {
  const auto path = RegionFilePath(region);
  const LinesRead read = ReadLinesTellingWhy(path);
  const QString name = ToQString(region);
  PeriodWrite result;
  if (mode_ == Mode::Change) {
    if (!read) {
      if (!batch)
        Messages().inform(this, read.failure == ReadFailure::Missing
                                    ? QStringLiteral("Файл часового региона %1 не найден.").arg(name)
                                    : QStringLiteral("Файл часового региона %1 не удается прочитать.").arg(name));
      return false;
    }
    // The file may have changed since the editor was opened, so the line to be replaced is looked
    // up again.
    if (!PeriodLineExists(read.lines, selectedLine_)) {
      if (!batch)
        Messages().inform(this, QStringLiteral("Изменяемой строки в файле региона %1 уже нет: "
                                               "закройте редактор и выберите строку заново.")
                                    .arg(name));
      return false;
    }
    // Another period with the same start would make the table ambiguous, so the change is refused
    // before the file is touched.
    if (auto other = OverlappingPeriodLine(read.lines, selectedLine_, line)) {
      if (!batch)
        Messages().inform(this, QStringLiteral("Период, начинающийся %1.%2.%3 %4:%5:%6, уже есть в таблице.\n"
                                               "Два периода не могут начинаться в один момент: "
                                               "измените начало периода.")
                                    .arg(q(cols(line, 7, 8)), q(cols(line, 5, 6)), q(cols(line, 1, 4)),
                                         q(cols(line, 9, 10)), q(cols(line, 11, 12)), q(cols(line, 13, 14))));
      return false;
    }
    result = ChangePeriodLine(path, selectedLine_, line, ChangeHeader());
  } else {
    // A file that cannot be read is refused by the write below, with its message.
    const Lines& lines = read.lines;
    // In Add mode a batch run skips both checks and leaves an existing line or period to
    // AddPeriodLine.
    if (!batch && PeriodLineExists(lines, line)) {
      Messages().inform(this, QStringLiteral("Такая строка уже существует."));
      return false;
    }
    if (!batch && PeriodKeyTaken(lines, line) &&
        !Messages().ask(this, QString(), QStringLiteral("Параметры времени для этого периода уже установлены.\n\n"
                                                        " Внести изменения?"),
                        true))
      return false;
    result = AddPeriodLine(path, line, ChangeHeader());
  }
  // Told apart from other failures because the file is merely in use and the command can be
  // repeated.
  if (result == PeriodWrite::Busy) {
    Messages().inform(this, SharedFileBusyText(Utf8FromQString(QStringLiteral("TR\\%1.tr").arg(name))).toQString());
    return false;
  }
  if (result != PeriodWrite::Written) {
    Messages().inform(this, QStringLiteral("Не удалось записать файл часового региона %1; прежний файл сохранён.").arg(name));
    return false;
  }
  return true;
}

// Runs after the table has been written, since the charts are recomputed from it. The callback
// moves the bar by percent, and a beep marks the end.
void PeriodEditorWindow::recomputeArchive() {
  progress_->setValue(0);
  progress_->show();
  RecomputeArchiveAfterChange(this, links_.mode(), PlaceMatching::ExactCoordinates, [this](int percent) {
    progress_->setValue(percent);
  });
  progress_->hide();
  QApplication::beep();
}

void PeriodEditorWindow::apply() {
  const PeriodFields f = fields();
  // The fields are checked before ComposePeriodLine, which gets no input that failed the check.
  if (auto problem = PeriodFieldsProblem(f)) {
    Messages().inform(this, problem->toQString());
    return;
  }
  const std::string line = ComposePeriodLine(f);
  // After a refusal or a failed write the window stays open with the fields intact.
  if (!writeInto(region_, line, false)) return;
  // The first 14 characters are the start of the period, which lets the receiver find the written
  // line. The callback is optional.
  if (afterWrite) afterWrite(line.substr(0, 14));
  recomputeArchive();
  accept();
}

// Composes the line once and offers it to the regions that CountryRegions gives for the current
// one. A region that refuses does not stop the loop.
void PeriodEditorWindow::applyToCountry() {
  const PeriodFields f = fields();
  if (auto problem = PeriodFieldsProblem(f)) {
    Messages().inform(this, problem->toQString());
    return;
  }
  const QString verb = mode_ == Mode::Add ? QStringLiteral("Добавить") : QStringLiteral("Изменить");
  if (!Messages().confirm(this, verb + QStringLiteral(" эту строку для всех регионов страны?"))) return;
  const std::string line = ComposePeriodLine(f);
  const auto regions = CountryRegions(ListRegions(), region_);
  progress_->setValue(0);
  progress_->show();
  int written = 0;
  QStringList skipped;
  for (size_t i = 0; i < regions.size(); ++i) {
    if (writeInto(regions[i], line, true))
      ++written;
    else if (mode_ == Mode::Change && PeriodLineExists(ReadLinesOrDefaults(RegionFilePath(regions[i])), selectedLine_))
      skipped << ToQString(regions[i]);
    // Counts the region just handled: with four regions the bar shows 25 after the first and 100
    // after the last.
    progress_->setValue(static_cast<int>(100 * (i + 1) / regions.size()));
  }
  if (afterWrite) afterWrite(line.substr(0, 14));
  recomputeArchive();
  accept();
  QString text = QStringLiteral("Строка %1 для всех регионов страны.")
                     .arg(mode_ == Mode::Add ? QStringLiteral("добавлена") : QStringLiteral("изменена"));
  if (!skipped.isEmpty())
    text += QStringLiteral("\nНе изменены (период с таким началом уже есть): ") + skipped.join(QStringLiteral(", "));
  // This window has been closed by accept, so the message belongs to its parent.
  Messages().inform(parentWidget(), text);
}

}  // namespace vm
