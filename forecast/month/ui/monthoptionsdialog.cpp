/*
 * One dialog serves the month forecast, the calendar of aspects and ingresses, the election
 * calendars and the conception calendar. A prepare call sets role_, the title and today's month
 * and year, and updateControls then shows the panel of that role. Applying checks the clock and
 * the year first and then branches on role_. The forecast options are stored and the run is handed
 * to the shell, the conception calendar is computed and written on the spot, and the other
 * calendars become a job that CalendarPump steps and that writes its document at the end.
 */
#include "forecast/month/ui/monthoptionsdialog.h"

#include "chart/settingsvalues.h"
#include "ui/mainbutton.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDate>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QIntValidator>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QTabWidget>
#include <QTimer>
#include <QColor>
#include <QPalette>
#include <QVBoxLayout>

#include "chart/settingsfiles.h"
#include "chart/settingsloaders.h"
#include "chartdata/archive.h"
#include "chartdata/atlas.h"
#include "chartdata/timeregionfolder.h"
#include "chartdata/timeregionoffset.h"
#include "forecast/longterm/longtermfiles.h"
#include "forecast/longterm/longtermrun.h"
#include "ui/failureguard.h"
#include "ui/messages.h"
#include "core/cp1251.h"
#include "core/fields.h"
#include "core/programfolder.h"
#include "core/rtf.h"
#include "core/textfile.h"
#include "core/timebase.h"
#include "core/words.h"
#include "forecast/daily/forecastdate.h"
#include "forecast/daily/monthnumber.h"
#include "forecast/month/calendarfiles.h"
#include "forecast/month/conceptioncalendar.h"
#include "forecast/month/electioncalendar.h"
#include "forecast/month/ui/calendarpump.h"

namespace vm {
namespace {

const char* const kConceptionPrefix = "Календарь зачатия -- ";

// Widgets hold Unicode while the names read from files are Windows-1251 strings; q leads into the
// widgets and w back out of them.
QString q(const std::string& cp1251) { return ToQString(cp1251); }
std::string w(const QString& text) { return FromQString(text); }

// A light-yellow box, or grey while it is disabled.
void setBoxLook(QWidget* box, bool enabled) {
  // The state is set before the palette is read: a widget's palette takes its current colour group
  // from that state, so the Midlight of a disabled box comes from the disabled group.
  box->setEnabled(enabled);
  QPalette p = box->palette();
  p.setColor(QPalette::Base, enabled ? QColor(255, 255, 238) : box->palette().color(QPalette::Midlight));
  box->setPalette(p);
}

// The colours of the favourable and negative rule marks: the harmonious and tense
// families of ZR (stored blue, green, red from the low byte up), or the defaults, said over
// the parent, when ZR cannot be read.
ElectColours electColours(ChartSettingsValues& settings, QWidget* parent) {
  ElectColours c;
  AspectColours zr;
  try {
    zr = settings.aspectColours();
  } catch (const SettingsFileError& e) {
    Messages().inform(parent, QString::fromUtf8(e.what()) +
                                  QStringLiteral("\nЗнаки правил окрашены цветами по умолчанию."));
    return c;
  }
  // Swaps the lowest and the third byte and keeps the middle one, so 0x112233 becomes 0x332211.
  // Bits above the lower 24 are dropped.
  auto rgb = [](int bgr) { return ((bgr & 0xFF) << 16) | (bgr & 0xFF00) | ((bgr >> 16) & 0xFF); };
  c.favourable = rgb(zr.harmonious);
  c.negative = rgb(zr.tense);
  return c;
}

}  // namespace

// The month forecast and the conception calendar also fall into the default, so
// AspectsAndIngresses as an answer does not prove that the role is the aspect calendar. A
// different answer does prove an election role, and keyPressEvent relies on that.
CalendarKind CalendarKindOfRole(MonthOptionsRole role) {
  switch (role) {
    case MonthOptionsRole::ElectionMarriage: return CalendarKind::Marriage;
    case MonthOptionsRole::ElectionBusiness: return CalendarKind::Business;
    case MonthOptionsRole::ElectionRealEstate: return CalendarKind::RealEstate;
    default: return CalendarKind::AspectsAndIngresses;
  }
}

MonthOptionsDialog::MonthOptionsDialog(MonthOptionsShell& shell, ChartSettingsValues& settings, QWidget* parent)
    : QDialog(parent), shell_(shell), settings_(settings) {
  // The widgets have to exist before reloadSettings and prepareCalendar below, which fill and show
  // them.
  build();
  // startCalendar closes this dialog as soon as the pump has started, so the pump is given the
  // parent window, and the dialog only when there is no parent.
  pump_ = new CalendarPump(parent ? parent : this, this);
  looks_ = new QTimer(this);
  // While the dialog is visible the controls are brought into line with the role about twenty
  // times a second, so updateControls has to stay cheap and give the same result when repeated.
  // The timer starts in prepareMonthRoles.
  looks_->setInterval(50);
  ConnectGuardedTimer(looks_, this, [this] {
    if (isVisible()) updateControls();
  });
  reloadSettings();
  // The election options as the dialog closes become the value the dialog shows again, in
  // this run and the next (the month forecast's opening takes them afresh). A value that
  // could not be written is written again at the program's shut-down.
  connect(this, &QDialog::finished, this, [this] {
    if (electionOptions() != ReadStoredElectionOptions(settings_)) (void)writeElectionOptions();
  });
  prepareCalendar(CalendarKind::AspectsAndIngresses);
  // Enter applies; "Параметры", "Из архива" and the orbs open their windows only when pressed.
  SetMainButton(this, apply_);
}

MonthOptionsDialog::~MonthOptionsDialog() = default;

// The panels of the different roles stand side by side in one row and exist in every role;
// updateControls leaves visible only the one that belongs to role_. Code may therefore read a box
// of a hidden panel.
void MonthOptionsDialog::build() {
  auto* top = new QHBoxLayout(this);
  auto* left = new QVBoxLayout;
  top->addLayout(left);
  buildMonthAndYear(left);
  buildTimeAndRegion(left);
  left->addStretch();
  buildCommandButtons(left);

  // The month forecast's pages.
  pages_ = new QTabWidget(this);
  // Both page builders add their tab to pages_, so it is created before them.
  buildHousesPage();
  buildMorePage();
  top->addWidget(pages_);
  top->addWidget(buildAspectPanel());
  top->addWidget(buildElectionPanel());
  top->addWidget(buildConceptionPanel());
}

// The month and the year, the year typed or chosen from its list.
void MonthOptionsDialog::buildMonthAndYear(QVBoxLayout* left) {
  auto* dateGrid = new QGridLayout;
  left->addLayout(dateGrid);
  month_ = new QComboBox(this);
  // Item m - 1 holds month m, which setMonth and prepareMonthRoles rely on. Applying goes the
  // other way and reads the month back from the item's text.
  for (int m = 1; m <= 12; ++m) {
    std::string name;
    MonthName(m, name);
    month_->addItem(ToQString(name));
  }
  dateGrid->addWidget(new QLabel(QStringLiteral("мм/месяц"), this), 0, 0);
  dateGrid->addWidget(month_, 1, 0);
  year_ = new QComboBox(this);
  year_->setEditable(true);
  year_->lineEdit()->setMaxLength(4);
  // The validator lets 0 through; leaveYearBox turns it into the current year, and apply checks
  // the range 1 to 3000 once more.
  year_->setValidator(new QIntValidator(0, 3000, year_));
  // Without this policy a typed year could be added to the list on Enter, and the rule that year y
  // stands at index y - 1 would no longer hold.
  year_->setInsertPolicy(QComboBox::NoInsert);
  QStringList years;
  years.reserve(3000);
  for (int y = 1; y <= 3000; ++y) years << QString::number(y);
  year_->addItems(years);
  dateGrid->addWidget(new QLabel(QStringLiteral("гггг"), this), 0, 1);
  dateGrid->addWidget(year_, 1, 1);
  connect(year_->lineEdit(), &QLineEdit::editingFinished, this, [this] { leaveYearBox(); });
  // The list opens on the typed year.
  connect(year_->lineEdit(), &QLineEdit::textEdited, this, [this](const QString& text) {
    const int year = text.toInt();
    if (year < 1 || year > 3000) return;
    // Selecting an item replaces the edit text with the item's own, so the typed text is put back
    // afterwards: "0202" selects index 201, whose text is "202", and the box shows "0202" again.
    // Setting text from code does not emit textEdited, so this handler does not call itself.
    const QSignalBlocker quiet(year_);
    year_->setCurrentIndex(year - 1);
    year_->setEditText(text);
  });
}

// "весь год", local time or GMT, and the time region with its parameters.
void MonthOptionsDialog::buildTimeAndRegion(QVBoxLayout* left) {
  wholeYear_ = new QCheckBox(QStringLiteral("весь год"), this);
  left->addWidget(wholeYear_);

  auto* time = new QGroupBox(QStringLiteral(" Время "), this);
  auto* timeLayout = new QVBoxLayout(time);
  local_ = new QRadioButton(QStringLiteral("местное"), time);
  gmt_ = new QRadioButton(QStringLiteral("GMT"), time);
  auto* clock = new QButtonGroup(time);
  clock->addButton(local_, 0);
  clock->addButton(gmt_, 1);
  // Checked before toggled is connected below: updateControls would otherwise run while the panels
  // it shows and hides have not been built yet.
  local_->setChecked(true);
  timeLayout->addWidget(local_);
  timeLayout->addWidget(gmt_);
  left->addWidget(time);
  regionLabel_ = new QLabel(QStringLiteral("часовой регион"), this);
  left->addWidget(regionLabel_);
  region_ = new QComboBox(this);
  left->addWidget(region_);
  regionParameters_ = new QPushButton(QStringLiteral("Параметры"), this);
  left->addWidget(regionParameters_);
  connect(regionParameters_, &QPushButton::clicked, this, GuardedCommand(this, [this] {
            // The trimmed region name goes out behind 27 blanks, so the shell gets a string of
            // blanks, not an empty one, when no region is chosen.
            shell_.showTimeRegions(std::string(27, ' ') + regionName());
          }));
  connect(local_, &QRadioButton::toggled, this, [this] { updateControls(); });
  connect(wholeYear_, &QCheckBox::toggled, this, [this] { updateControls(); });
}

void MonthOptionsDialog::buildCommandButtons(QVBoxLayout* left) {
  apply_ = new QPushButton(QStringLiteral("Применить"), this);
  auto* archive = new QPushButton(QStringLiteral("Из архива"), this);
  auto* close = new QPushButton(QStringLiteral("Закрыть"), this);
  for (QPushButton* b : {apply_, archive, close}) left->addWidget(b);
  connect(apply_, &QPushButton::clicked, this, GuardedCommand(this, [this] { RunGuardedCommand(this, [this] { apply(); }); }));
  connect(archive, &QPushButton::clicked, this, GuardedCommand(this, [this] { fromArchive(); }));
  // Closing accepts the dialog just as a successful forecast or calendar start does, so the result
  // code does not tell whether anything was applied.
  connect(close, &QPushButton::clicked, this, GuardedCommand(this, [this] { accept(); }));
}

// The page of the house systems.
void MonthOptionsDialog::buildHousesPage() {
  auto* housesPage = new QWidget(pages_);
  auto* housesLayout = new QGridLayout(housesPage);
  const char* houseCaptions[] = {"Планеты как элементы домов", "Транзиты через куспиды",
                                 "Натальные дуги", "Солярные дуги "};
  // Box i stands for line i of HOUSES: prepareMonthForecast fills the boxes in this order and
  // applyMonthForecast writes them back in it. The boxes are editable, so their text need not be a
  // known system; houseSystems deals with that.
  for (int i = 0; i < 4; ++i) {
    auto* box = new QComboBox(housesPage);
    box->setEditable(true);
    for (const std::string& name : DailyHouseSystemNames()) box->addItem(q(name));
    housesLayout->addWidget(new QLabel(QString::fromUtf8(houseCaptions[i]), housesPage), i, 0);
    housesLayout->addWidget(box, i, 1);
    houses_[static_cast<std::size_t>(i)] = box;
  }
  auto* recommended = new QPushButton(QStringLiteral("Рекомендуемые"), housesPage);
  housesLayout->addWidget(recommended, 4, 1);
  connect(recommended, &QPushButton::clicked, this, GuardedCommand(this, [this] { recommendedHouses(); }));
  pages_->addTab(housesPage, QStringLiteral("Системы домов"));
}

// The page of the month's extra factors and its orbs.
void MonthOptionsDialog::buildMorePage() {
  auto* morePage = new QWidget(pages_);
  auto* moreLayout = new QVBoxLayout(morePage);
  // CONT-M line order.
  const char* monthCaptions[] = {"транзиты через куспиды", "транзиты Хирона", "транзиты через Хирон",
                                 "транзиты по склонению", "лунные факторы", "прогрессии Юпитера",
                                 "ретроградные планеты", "прогрессии Сатурна",
                                 "только точные транзиты", "обратные прогрессии",
                                 "транзиты третьей категории"};
  // The order they stand in on the page.
  const int shown[] = {0, 1, 2, 10, 3, 8, 5, 7, 9, 4, 6};
  // The boxes are stored by option line and laid out through shown, so the fourth box on the page
  // is number 10. To rearrange the page change only shown, keeping each index from 0 to 10 in it
  // once; a changed order of the captions would tie them to the wrong options.
  for (int i = 0; i < 11; ++i)
    monthBoxes_[static_cast<std::size_t>(i)] = new QCheckBox(QString::fromUtf8(monthCaptions[i]), morePage);
  for (int i : shown) moreLayout->addWidget(monthBoxes_[static_cast<std::size_t>(i)]);
  auto* orbs = new QHBoxLayout;
  orbs->addWidget(new QLabel(QStringLiteral("Орбисы"), morePage));
  auto* transitOrbs = new QPushButton(QStringLiteral("транзитов"), morePage);
  auto* progressionOrbs = new QPushButton(QStringLiteral("прогрессий"), morePage);
  orbs->addWidget(transitOrbs);
  orbs->addWidget(progressionOrbs);
  moreLayout->addLayout(orbs);
  connect(transitOrbs, &QPushButton::clicked, this, GuardedCommand(this, [this] {
            shell_.openTransitOrbs();
          }));
  connect(progressionOrbs, &QPushButton::clicked, this, GuardedCommand(this, [this] {
            shell_.openProgressionOrbs();
          }));
  pages_->addTab(morePage, QStringLiteral("Дополнительно"));
}

// The calendar of aspects and ingresses.
QWidget* MonthOptionsDialog::buildAspectPanel() {
  aspectPanel_ = new QWidget(this);
  auto* aspectLayout = new QVBoxLayout(aspectPanel_);
  const char* aspectCaptions[] = {"только соединения", "прочие мажорные аспекты",
                                  "ингрессии и точки орбиты", "Луна без курса",
                                  "лунные дни", "мажорные аспекты",
                                  "ингрессии", "ретроградное движение"};
  aspectLayout->addWidget(new QLabel(QStringLiteral("Использовать для Луны:"), aspectPanel_));
  // Boxes 0 to 4 concern the Moon and 5 to 7 the other planets, which is why the second heading
  // goes in before box 5. aspectCalendarOptions reads them by the same numbers. They start ticked
  // and are not taken from the settings.
  for (int i = 0; i < 8; ++i) {
    if (i == 5) aspectLayout->addWidget(new QLabel(QStringLiteral("Для остальных планет:"), aspectPanel_));
    auto* box = new QCheckBox(QString::fromUtf8(aspectCaptions[i]), aspectPanel_);
    box->setChecked(true);
    aspectLayout->addWidget(box);
    aspectBoxes_[static_cast<std::size_t>(i)] = box;
  }
  aspectLayout->addStretch();
  return aspectPanel_;
}

// The election calendars (ELECT line order).
QWidget* MonthOptionsDialog::buildElectionPanel() {
  electionPanel_ = new QGroupBox(QStringLiteral("Использовать в элекции"), this);
  auto* electLayout = new QVBoxLayout(electionPanel_);
  const char* electCaptions[] = {"Луна в знаках Зодиака", "лунные дни", "аспекты Хирона",
                                 "аспекты по склонению", "ретроградные планеты", "Луна без курса",
                                 "комментарии", "только точные аспекты"};
  const int electShown[] = {0, 5, 1, 2, 3, 7, 4, 6};
  // As on the month page, the index is the option's place in ElectionOptions and electShown gives
  // only the visible order: option 5 stands second. reloadSettings and electionOptions copy by
  // that index.
  for (int i = 0; i < 8; ++i)
    electBoxes_[static_cast<std::size_t>(i)] = new QCheckBox(QString::fromUtf8(electCaptions[i]), electionPanel_);
  for (int i : electShown) electLayout->addWidget(electBoxes_[static_cast<std::size_t>(i)]);
  auto* formulas = new QPushButton(QStringLiteral("Исходные формулы"), electionPanel_);
  electLayout->addWidget(formulas);
  connect(formulas, &QPushButton::clicked, this, GuardedCommand(this, [this] {
            shell_.openElectRules();
          }));
  return electionPanel_;
}

// The conception calendar.
QWidget* MonthOptionsDialog::buildConceptionPanel() {
  conceptionPanel_ = new QWidget(this);
  auto* conceptionLayout = new QVBoxLayout(conceptionPanel_);
  auto* conceptionTitle = new QLabel(QStringLiteral("Календарь зачатия"), conceptionPanel_);
  QFont f = conceptionTitle->font();
  f.setPointSize(f.pointSize() + 4);
  f.setBold(true);
  conceptionTitle->setFont(f);
  conceptionLayout->addWidget(conceptionTitle);
  auto* subtitle = new QLabel(QStringLiteral("<i>вероятность зачатия, пол ребёнка и факторы риска<br>"
                                             "на каждую четверть суток выбранного месяца</i>"),
                              conceptionPanel_);
  conceptionLayout->addWidget(subtitle);
  conceptionName_ = new QLabel(conceptionPanel_);
  conceptionLayout->addWidget(conceptionName_);
  conceptionLayout->addStretch();
  return conceptionPanel_;
}

// Fills the regions and the election boxes again from what is stored, so a region picked by hand
// and ticks not yet written are lost. It runs at construction and each time a month forecast or
// conception calendar is prepared.
void MonthOptionsDialog::reloadSettings() {
  region_->clear();
  // The blank first item means that no region is chosen; checkClock answers it by changing to GMT.
  region_->addItem(QString());
  for (const std::string& r : ListRegions()) region_->addItem(q(Trim(r)));
  const auto actual = settings_.actualPlace();
  const std::string own = actual ? Trim(actual->region) : std::string();
  const int i = own.empty() ? -1 : region_->findText(q(own));
  // findText gives -1 for a region that is not in the list, and such a region, like an unset one,
  // falls back to the blank item 0.
  region_->setCurrentIndex(i > 0 ? i : 0);
  const ElectionOptions o = ReadStoredElectionOptions(settings_);
  for (std::size_t k = 0; k < o.size(); ++k) electBoxes_[k]->setChecked(o[k]);
}

bool MonthOptionsDialog::writeElectionOptions() const {
  return WriteStoredElectionOptions(settings_, electionOptions());
}

// Expects a year from 1 to 3000, since the list index is the year less one; setMonth checks this
// before calling.
void MonthOptionsDialog::setYear(int year) {
  year_->setCurrentIndex(year - 1);
  year_->setEditText(QString::number(year));
}

// Month and year are checked separately: one out of range leaves its own box as it was while the
// other is still set.
void MonthOptionsDialog::setMonth(int month, int year) {
  if (month >= 1 && month <= 12) month_->setCurrentIndex(month - 1);
  if (year >= 1 && year <= 3000) setYear(year);
}

// Expects role_ to be set already, because updateControls chooses the panel by it. The date goes
// back to today, so a setMonth meant to last has to come after the prepare call.
void MonthOptionsDialog::prepareMonthRoles(const QString& caption) {
  setWindowTitle(caption);
  const QDate today = QDate::currentDate();
  month_->setCurrentIndex(today.month() - 1);
  setYear(today.year());
  updateControls();
  looks_->start();
}

void MonthOptionsDialog::prepareCalendar(CalendarKind kind) {
  switch (kind) {
    case CalendarKind::AspectsAndIngresses: role_ = MonthOptionsRole::AspectCalendar; break;
    case CalendarKind::Marriage: role_ = MonthOptionsRole::ElectionMarriage; break;
    case CalendarKind::Business: role_ = MonthOptionsRole::ElectionBusiness; break;
    case CalendarKind::RealEstate: role_ = MonthOptionsRole::ElectionRealEstate; break;
  }
  // The caption is picked by the numeric value of kind, so this list has to keep the order of the
  // CalendarKind enumerators.
  const char* captions[] = {"Аспекты и ингрессии", "Элекция - Брак", "Элекция - Бизнес",
                            "Элекция - Недвижимость"};
  prepareMonthRoles(QString::fromUtf8(captions[static_cast<int>(kind)]));
}

void MonthOptionsDialog::prepareMonthForecast(const std::string& ownerName) {
  role_ = MonthOptionsRole::MonthForecast;
  const Lines housesFile = ReadHousesFile(settings_).lines;
  for (std::size_t i = 0; i < houses_.size(); ++i) {
    // A missing line counts as empty text. A line that matches no known system selects item 0 and
    // does not stay in the box as free text.
    const std::string line = i < housesFile.size() ? housesFile[i] : std::string();
    const int k = houses_[i]->findText(q(line));
    houses_[i]->setCurrentIndex(k >= 0 ? k : 0);
    houses_[i]->setEditText(houses_[i]->itemText(k >= 0 ? k : 0));
  }
  const MonthOptions o = ReadStoredMonthOptions(settings_);
  // monthBoxes_ and kMonthOptionLines are paired by position, here and in monthForecastOptions, so
  // a new option needs a box at the same index.
  for (std::size_t i = 0; i < kMonthOptionLines.size(); ++i) monthBoxes_[i]->setChecked(o.*kMonthOptionLines[i]);
  reloadSettings();
  prepareMonthRoles(q(ownerName));
}

void MonthOptionsDialog::prepareConception(const ConceptionChart& chart) {
  conception_ = chart;
  prepareMonthForecast(chart.name);
  // prepareMonthForecast has just set the role and the title for the forecast, so both are
  // replaced after it, and updateControls runs again below to change the panel.
  role_ = MonthOptionsRole::Conception;
  std::string name = chart.name;
  // The name in the title is padded or cut to 24 characters; the label on the panel gets it uncut.
  name.resize(24, ' ');
  setWindowTitle(QString::fromUtf8(kConceptionPrefix) + q(name));
  conceptionName_->setText(q(Trim(chart.name)));
  updateControls();
}

bool MonthOptionsDialog::localTime() const { return local_->isChecked(); }
std::string MonthOptionsDialog::regionName() const { return Trim(w(region_->currentText())); }

MonthOptions MonthOptionsDialog::monthForecastOptions() const {
  MonthOptions o;
  for (std::size_t i = 0; i < kMonthOptionLines.size(); ++i) o.*kMonthOptionLines[i] = monthBoxes_[i]->isChecked();
  return o;
}

ElectionOptions MonthOptionsDialog::electionOptions() const {
  ElectionOptions o{};
  for (std::size_t i = 0; i < o.size(); ++i) o[i] = electBoxes_[i]->isChecked();
  return o;
}

AspectCalendarOptions MonthOptionsDialog::aspectCalendarOptions() const {
  auto on = [this](int i) { return aspectBoxes_[static_cast<std::size_t>(i)]->isChecked(); };
  AspectCalendarOptions o;
  o.moonConjunctions = on(0);
  o.moonOtherAspects = on(1);
  o.moonIngresses = on(2);
  o.voidMoon = on(3);
  o.lunarDays = on(4);
  o.planetAspects = on(5);
  o.planetIngresses = on(6);
  o.retrograde = on(7);
  return o;
}

// Text that is not exactly one of the known names becomes "Плацидус" for that box alone, so what
// goes to HOUSES is a known name even after free typing.
std::array<std::string, 4> MonthOptionsDialog::houseSystems() const {
  std::array<std::string, 4> out;
  const auto& names = DailyHouseSystemNames();
  for (std::size_t i = 0; i < out.size(); ++i) {
    const std::string text = w(houses_[i]->currentText());
    bool known = false;
    for (const std::string& n : names) known = known || n == text;
    out[i] = known ? text : Ru("Плацидус");
  }
  return out;
}

// Reads the clock buttons at the moment of the call, so it already follows a change to GMT that
// checkClock made earlier in the same apply.
RegionCorrection MonthOptionsDialog::regionCorrection() const {
  return MakeRegionCorrection(localTime(), regionName());
}

void MonthOptionsDialog::updateControls() {
  const bool local = localTime();
  setBoxLook(region_, local);
  regionParameters_->setEnabled(local);
  regionLabel_->setEnabled(local);
  const bool monthRoles = role_ == MonthOptionsRole::MonthForecast || role_ == MonthOptionsRole::Conception;
  const bool election = role_ == MonthOptionsRole::ElectionMarriage ||
                        role_ == MonthOptionsRole::ElectionBusiness ||
                        role_ == MonthOptionsRole::ElectionRealEstate;
  pages_->setVisible(role_ == MonthOptionsRole::MonthForecast);
  conceptionPanel_->setVisible(role_ == MonthOptionsRole::Conception);
  electionPanel_->setVisible(election);
  aspectPanel_->setVisible(role_ == MonthOptionsRole::AspectCalendar);
  wholeYear_->setVisible(!monthRoles);
  if (monthRoles) {
    // An earlier calendar role with "весь год" ticked may have left the month box disabled. That
    // tick is kept but hidden in these roles, so the month is enabled without looking at it.
    setBoxLook(month_, true);
    local_->setEnabled(true);
    gmt_->setEnabled(true);
    return;
  }
  const bool whole = wholeYear_->isChecked();
  // The aspect calendar shows January while the whole year is chosen, and January stays selected
  // after the tick is removed. The election calendars keep the month that was selected.
  if (whole && role_ == MonthOptionsRole::AspectCalendar) month_->setCurrentIndex(0);
  setBoxLook(month_, !whole);
}

// Text that is not a number also converts to 0, so it gives the current year just as an empty box
// or a typed zero does.
void MonthOptionsDialog::leaveYearBox() {
  const QString t = year_->currentText().trimmed();
  if (t.isEmpty() || t.toInt() == 0) setYear(QDate::currentDate().year());
}

// Changes the boxes only; HOUSES is written when the forecast is applied.
void MonthOptionsDialog::recommendedHouses() {
  const char* names[] = {"Плацидус", "Кох", "Плацидус", "Плацидус"};
  for (std::size_t i = 0; i < houses_.size(); ++i) {
    const int k = houses_[i]->findText(QString::fromUtf8(names[i]));
    houses_[i]->setCurrentIndex(k);
    houses_[i]->setEditText(QString::fromUtf8(names[i]));
  }
}

// The two buttons exclude each other, so checking GMT clears the local one. From then on
// localTime() answers false, and the callers that go on work in GMT without being told separately.
void MonthOptionsDialog::switchToGmt(const QString& message) {
  QApplication::beep();
  Messages().inform(this, message);
  gmt_->setChecked(true);
  updateControls();
}

// Returns false only when the file of the chosen region cannot be read, and then nothing is
// applied. With no region, an empty file or a damaged one it changes the dialog to GMT and returns
// true, so the caller has to ask localTime() again afterwards.
bool MonthOptionsDialog::checkClock() {
  if (!localTime()) return true;
  const std::string region = regionName();
  if (region.empty()) {
    switchToGmt(QStringLiteral("Часовой регион не выбран. Будет использовано время по Гринвичу."));
    return true;
  }
  const LinesRead file = ReadLinesTellingWhy(RegionFilePath(region));
  if (!file) {
    // The list came from the folder, so the file went away since or cannot be read.
    showProblem(Ru("Файл часового региона ") + region + Ru(" в папке TR ") +
                ToCp1251(ReadFailureWords(file.failure)) + ".");
    return false;
  }
  if (file.lines.empty()) {
    switchToGmt(BoxText(
        "Для данного часового региона параметры не установлены.\r\n"
        "Будет использовано время по Гринвичу."));
    return true;
  }
  // A damaged file gives no offset: the times would be universal time labelled local.
  const TimeRegionTable table = TimeRegionTable::fromLines(file.lines);
  if (table.damaged())
    switchToGmt(q(TimeRegionDamageText(region, table.damagedLine()) +
                  Ru("\nМестное время по нему не определить: будет использовано время по Гринвичу.")));
  return true;
}

void MonthOptionsDialog::showProblem(const std::string& cp1251Text) {
  // writeConception reaches this with its wait cursor still set, and the cursor is taken off
  // before the message waits for the user. For callers that set none, the call does nothing.
  QApplication::restoreOverrideCursor();
  Messages().inform(this, q(cp1251Text));
}

void MonthOptionsDialog::apply() {
  // The clock comes first because it may change the dialog to GMT. That change stays even if the
  // year is then refused.
  if (!checkClock()) return;
  bool ok = false;
  const int year = year_->currentText().trimmed().toInt(&ok);
  if (!ok || year < 1 || year > 3000) {
    year_->setEditText(QString());
    QApplication::beep();
    Messages().inform(this, YearRangeMessage().toQString());
    return;
  }
  // Reached only after the clock and the year have passed, so a refused apply leaves the
  // highlighting and the previously chosen month and year alone.
  shell_.resetHighlighting();
  chosenMonth_ = MonthNumberOfText(w(month_->currentText()));
  chosenYear_ = year;
  switch (role_) {
    case MonthOptionsRole::Conception: writeConception(); return;
    case MonthOptionsRole::MonthForecast: applyMonthForecast(); break;
    default: startCalendar(); break;
  }
}

void MonthOptionsDialog::applyMonthForecast() {
  Lines houses;
  for (const std::string& h : houseSystems()) houses.push_back(h);
  // If HOUSES cannot be written, the month options are not tried. On either failure the dialog
  // stays open and no forecast starts.
  if (!settings_.changeOptionLines("HOUSES", houses) || !WriteStoredMonthOptions(settings_, monthForecastOptions())) {
    showProblem(Ru("Не удалось записать настройки прогноза (файлы HOUSES и CONT-M) в папку программы."));
    return;
  }
  // The dialog closes first, and its finished handler stores changed election options before the
  // shell begins the forecast.
  accept();
  shell_.startMonthForecast(chosenMonth_, chosenYear_, localTime(), regionName());
}

void MonthOptionsDialog::startCalendar() {
  // The dialog closes while a calendar is still being made and can be used again meanwhile; this
  // keeps a second job from being started on the same pump.
  if (pump_->running()) {
    showProblem(Ru("Календарь ещё составляется. Дождитесь его окончания или нажмите «Отмена»."));
    return;
  }
  const CalendarKind kind = CalendarKindOfRole(role_);
  // Month 0 stands for the whole year, in the document path and in the run alike; chosenMonth_ is
  // set to match.
  const int month = wholeYear_->isChecked() ? 0 : chosenMonth_;
  if (month == 0) chosenMonth_ = 0;
  const std::string documentPath = CalendarDocumentPath(kind, month, chosenYear_);
  // The input files are read before the pump starts, so one that cannot be read is reported while
  // the dialog is still open and no job exists.
  const CalendarFileRead<CalendarPlace> place = ReadCalendarPlace(settings_.actualFile());
  if (!place) return showProblem(place.problem + Ru(" Календарь не составлен."));
  const std::string region = localTime() ? regionName() : std::string();
  const QString title = windowTitle();

  // Either calendar steps a day at a time and is written to its document when done.
  auto jobOf = [this, &documentPath](auto run) {
    CalendarJob job;
    job.step = [run] { return run->step(); };
    // Whole-number percent of the days done: 7 of 31 gives 700 / 31 = 22. A run without days
    // counts as complete, which avoids dividing by zero.
    job.percent = [run] { return run->dayTotal() ? run->daysDone() * 100 / run->dayTotal() : 100; };
    // The pump calls this after startCalendar has returned, so the path is captured by value
    // although jobOf itself holds it by reference. The copies of run in the three functions share
    // one calculation and keep it alive as long as the job.
    job.finish = [this, run, documentPath] {
      const std::filesystem::path file = ProgramFolder::path(documentPath);
      // The error code only keeps create_directories from throwing; a folder that could not be
      // made shows up as a failed write just below.
      std::error_code ec;
      std::filesystem::create_directories(file.parent_path(), ec);
      if (!WriteFileAtomic(file, WriteRtf(run->document())))
        return showProblem(Ru("Не удалось записать календарь в файл ") + ShownPath(documentPath) + ".");
      // Set only after a successful write, so a failure keeps the path of the last document that
      // was really written.
      lastDocument_ = file;
      shell_.openDocument(file);
    };
    return job;
  };
  CalendarJob job;
  if (kind == CalendarKind::AspectsAndIngresses) {
    job = jobOf(std::make_shared<AspectCalendarRun>(month, chosenYear_, aspectCalendarOptions(), place.value,
                                                    regionCorrection(), region));
  } else {
    const CalendarFileRead<ElectionOrbTable> orbs = ReadElectionOrbs(settings_);
    if (!orbs) return showProblem(orbs.problem + Ru(" Календарь не составлен."));
    const CalendarFileRead<Lines> rules = ReadElectRules();
    if (!rules) return showProblem(rules.problem + Ru(" Календарь не составлен."));
    const CalendarFileRead<Lines> texts = ReadElectAspectTexts(kind);
    if (!texts) return showProblem(texts.problem + Ru(" Календарь не составлен."));
    ElectionCalendarSetup setup;
    setup.kind = kind;
    setup.month = month;
    setup.year = chosenYear_;
    setup.options = electionOptions();
    setup.place = place.value;
    setup.region = regionCorrection();
    setup.regionName = region;
    setup.orbs = orbs.value;
    setup.rules = rules.value;
    setup.aspectTexts = texts.value;
    // Unlike the files above, unreadable colours do not stop the calendar: the user is told and
    // the defaults are used.
    setup.colours = electColours(settings_, this);
    job = jobOf(std::make_shared<ElectionCalendarRun>(std::move(setup)));
  }
  // The job goes on after accept() has closed the dialog, and its finish function uses the
  // dialog's members, so the dialog object has to outlive the job.
  pump_->start(std::move(job), title);
  accept();
}

void MonthOptionsDialog::writeConception() {
  // This calendar is computed in one go without the pump, so the window does not respond until it
  // is done. The cursor is restored below on success and by showProblem on a failed write.
  QApplication::setOverrideCursor(Qt::WaitCursor);
  const ChartData natal = ParseArchiveLine(conception_.line);
  const CivilDateTime& m = natal.moment;
  ConceptionCalendarInput in;
  in.chartName = conception_.name;
  in.month = chosenMonth_;
  in.year = chosenYear_;
  in.localTime = localTime();
  // The region name is left empty for GMT, as in startCalendar, so the calendar does not name a
  // region that was not used.
  in.regionName = in.localTime ? regionName() : std::string();
  in.region = regionCorrection();
  in.natal = ConceptionNatalAt(JulianCenturiesET(m.day, m.month, m.year, m.hour, m.minute, m.second));
  const std::string relative =
      Ru("Календарь зачатия\\") + ConceptionCalendarFileName(conception_.name, chosenMonth_, chosenYear_);
  const std::filesystem::path file = ProgramFolder::path(relative);
  std::error_code ec;
  std::filesystem::create_directories(file.parent_path(), ec);
  if (!WriteFileAtomic(file, ConceptionCalendarHtml(in)))
    return showProblem(Ru("Не удалось записать календарь зачатия в файл ") + ShownPath(relative) + ".");
  lastDocument_ = file;
  QApplication::restoreOverrideCursor();
  // The dialog is not closed here, unlike after a forecast or another calendar, so a further month
  // can be applied at once for the same chart.
  shell_.openDocument(file);
}

void MonthOptionsDialog::fromArchive() {
  shell_.openArchive(role_);
  // Only the month forecast closes the dialog once the shell has been asked for the archive; in
  // the other roles it stays open.
  if (role_ == MonthOptionsRole::MonthForecast) accept();
}

void MonthOptionsDialog::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_F1) {
    Utf8Text helpTopic = "Параметры прогноза на месяц";
    if (role_ == MonthOptionsRole::AspectCalendar) helpTopic = "Аспекты и ингрессии";
    // True for the election roles alone, since CalendarKindOfRole gives AspectsAndIngresses for
    // the rest. The month forecast matches none of these tests and keeps the first topic.
    if (CalendarKindOfRole(role_) != CalendarKind::AspectsAndIngresses) helpTopic = "Элективные календари";
    if (role_ == MonthOptionsRole::Conception) helpTopic = "Календарь зачатия на месяц";
    shell_.openHelpTopic(helpTopic);
    return;
  }
  // F1 ends above; other keys go on to QDialog, which handles Enter and Escape.
  QDialog::keyPressEvent(event);
}

}  // namespace vm
