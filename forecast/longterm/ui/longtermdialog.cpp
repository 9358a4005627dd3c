/*
 * Lets the user choose the period, two house systems and twelve options of a long-term forecast.
 * The widgets themselves hold the choice: prepare() fills them for a chart and the getters read
 * them when asked. The buttons pass their work to commands_, apart from closing and the
 * recommended systems, which the dialog handles itself. Years are checked at each edit by
 * checkYearText and again by fixYearOnLeave, which the event filter calls when the field loses
 * focus or Enter is pressed.
 */
#include "forecast/longterm/ui/longtermdialog.h"
#include "ui/mainbutton.h"

#include "chartdata/birthdataform.h"
#include "ui/failureguard.h"
#include "ui/messages.h"
#include "core/cp1251.h"
#include "core/housesystems.h"
#include "core/words.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace vm {
namespace {

// The order is that of LongTermOptions::ticked: options() and setOptions() pair box and option by
// index alone, so moving a caption here would make its box switch another option.
const char* const kOptionCaptions[12] = {
    "транзиты через куспиды", "транзиты Хирона", "транзиты через Хирон",
    "транзиты по склонению", "прогрессии Юпитера", "прогрессии Сатурна",
    "только точные транзиты", "обратные прогрессии", "транзиты третьей категории",
    "дирекции 1° = 1 год", "дирекции солнечной дуги", "префекции 30° = 1 год"};

// Items stand in calendar order, so the month number is the item index plus one; monthFrom(),
// monthTo() and setPeriod() rely on it.
QComboBox* monthBox(QWidget* parent) {
  auto* box = new QComboBox(parent);
  for (int m = 1; m <= 12; ++m) {
    std::string name;
    MonthName(m, name);
    box->addItem(ToQString(name));
  }
  box->setMaxVisibleItems(12);
  return box;
}

QComboBox* yearBox(QWidget* parent) {
  auto* box = new QComboBox(parent);
  box->setEditable(true);
  box->lineEdit()->setMaxLength(4);
  // A typed year is used as text and does not join the list when Enter is pressed.
  box->setInsertPolicy(QComboBox::NoInsert);
  return box;
}

// Each item carries its system's code besides the name: selectSystems() finds an item by code,
// prepare() by name. Systems without houses are not offered.
QComboBox* systemBox(QWidget* parent) {
  auto* box = new QComboBox(parent);
  for (const HouseSystemRow& row : kHouseSystems)
    if (HasHouses(row.system)) box->addItem(ToQString(HouseSystemText(row.system)), HouseSystemCode(row.system));
  box->setMaxVisibleItems(box->count());
  return box;
}

}  // namespace

LongTermForecastDialog::LongTermForecastDialog(LongTermDialogCommands& commands, QWidget* parent)
    : QDialog(parent), commands_(commands) {
  setWindowTitle(" ");
  auto* root = new QVBoxLayout(this);
  root->addWidget(new QLabel(QString::fromUtf8("Долгосрочный астрологический прогноз на период"), this));

  auto* period = new QHBoxLayout;
  // Both ends name their month alike, in the nominative.
  monthFrom_ = monthBox(this);
  yearFrom_ = yearBox(this);
  monthTo_ = monthBox(this);
  yearTo_ = yearBox(this);
  period->addWidget(new QLabel(QString::fromUtf8("первый месяц"), this));
  period->addWidget(monthFrom_);
  period->addWidget(yearFrom_);
  period->addWidget(new QLabel(QString::fromUtf8("последний месяц"), this));
  period->addWidget(monthTo_);
  period->addWidget(yearTo_);
  root->addLayout(period);

  auto* systems = new QGridLayout;
  firstSystem_ = systemBox(this);
  secondSystem_ = systemBox(this);
  systems->addWidget(new QLabel(QString::fromUtf8("Планеты как элементы домов"), this), 0, 0);
  systems->addWidget(firstSystem_, 0, 1);
  systems->addWidget(new QLabel(QString::fromUtf8("Транзиты через куспиды"), this), 1, 0);
  systems->addWidget(secondSystem_, 1, 1);
  root->addLayout(systems);

  auto* extra = new QGroupBox(QString::fromUtf8("Дополнительно"), this);
  auto* grid = new QGridLayout(extra);
  for (int i = 0; i < 12; ++i) {
    checks_[i] = new QCheckBox(QString::fromUtf8(kOptionCaptions[i]), extra);
    // Fills the two columns downwards, six to each: option 7 goes to row 1, column 1.
    grid->addWidget(checks_[i], i % 6, i / 6);
  }
  root->addWidget(extra);

  auto* buttons = new QGridLayout;
  apply_ = new QPushButton(QString::fromUtf8("Применить"), this);
  close_ = new QPushButton(QString::fromUtf8("Закрыть"), this);
  fromArchive_ = new QPushButton(QString::fromUtf8("Из архива"), this);
  recommended_ = new QPushButton(QString::fromUtf8("Рекомендуемые"), this);
  transitOrbs_ = new QPushButton(QString::fromUtf8("Орбисы транзитов"), this);
  progressionOrbs_ = new QPushButton(QString::fromUtf8("Орбисы прогрессий"), this);
  buttons->addWidget(recommended_, 0, 0);
  buttons->addWidget(transitOrbs_, 0, 1);
  buttons->addWidget(progressionOrbs_, 0, 2);
  buttons->addWidget(fromArchive_, 1, 0);
  buttons->addWidget(apply_, 1, 1);
  buttons->addWidget(close_, 1, 2);
  root->addLayout(buttons);

  connect(apply_, &QPushButton::clicked, this, GuardedCommand(this, [this] { commands_.applyPeriod(); }));
  // close() and not accept() or reject(), so that closeEvent runs and the commands hear of the
  // closing.
  connect(close_, &QPushButton::clicked, this, GuardedCommand(this, [this] { close(); }));
  connect(fromArchive_, &QPushButton::clicked, this, GuardedCommand(this, [this] { commands_.openSaved(); }));
  // Sets the two house systems only; the ticks and the period stay as they are.
  connect(recommended_, &QPushButton::clicked, this, GuardedCommand(this, [this] { selectSystems(HouseSystem::Placidus, HouseSystem::Koch); }));
  connect(transitOrbs_, &QPushButton::clicked, this, GuardedCommand(this, [this] { commands_.openTransitOrbs(); }));
  connect(progressionOrbs_, &QPushButton::clicked, this,
          GuardedCommand(this, [this] { commands_.openProgressionOrbs(); }));
  for (QComboBox* box : {yearFrom_, yearTo_}) {
    connect(box, &QComboBox::editTextChanged, this, [this, box] { checkYearText(box); });
    // A year's events may reach the box or its inner line edit, so both are watched, and
    // eventFilter treats them as one field.
    box->lineEdit()->installEventFilter(this);
  }
  for (QWidget* w : std::initializer_list<QWidget*>{monthFrom_, yearFrom_, monthTo_, yearTo_,
                                                    firstSystem_, secondSystem_})
    w->installEventFilter(this);
  // Enter applies; "Из архива" and the orbs open their windows only when pressed.
  SetMainButton(this, apply_);
}

// Resets the dialog for a chart: January to December of the current year, with the stored systems
// and options. It may be called again for another chart, so the year lists are emptied before they
// are filled.
void LongTermForecastDialog::prepare(const std::string& chartName,
                                     const std::array<std::string, 2>& systemNames,
                                     const LongTermOptions& options, int currentYear) {
  setWindowTitle(ToQString(chartName));
  monthFrom_->setCurrentIndex(0);
  monthTo_->setCurrentIndex(11);
  for (QComboBox* box : {yearFrom_, yearTo_}) {
    box->clear();
    // For a current year of 2000 the items run from 1999 to 2006, and index 1, selected below, is
    // 2000.
    for (int y = currentYear - 1; y <= currentYear + 6; ++y) box->addItem(QString::number(y));
  }
  yearFrom_->setCurrentIndex(1);
  yearTo_->setCurrentIndex(1);
  // The defaults are set first, so a stored name that is not in its list (findText gives -1)
  // leaves Placidus or Koch selected.
  selectSystems(HouseSystem::Placidus, HouseSystem::Koch);
  const int first = firstSystem_->findText(ToQString(systemNames[0]));
  const int second = secondSystem_->findText(ToQString(systemNames[1]));
  if (first >= 0) firstSystem_->setCurrentIndex(first);
  if (second >= 0) secondSystem_->setCurrentIndex(second);
  setOptions(options);
}

int LongTermForecastDialog::monthFrom() const { return monthFrom_->currentIndex() + 1; }
int LongTermForecastDialog::monthTo() const { return monthTo_->currentIndex() + 1; }
QString LongTermForecastDialog::yearFromText() const { return yearFrom_->currentText(); }
QString LongTermForecastDialog::yearToText() const { return yearTo_->currentText(); }

// Empties the edit fields only; the years offered in the lists remain.
void LongTermForecastDialog::clearYears() {
  yearFrom_->setEditText(QString());
  yearTo_->setEditText(QString());
}

void LongTermForecastDialog::setPeriod(int monthFrom, int yearFrom, int monthTo, int yearTo) {
  monthFrom_->setCurrentIndex(monthFrom - 1);
  monthTo_->setCurrentIndex(monthTo - 1);
  // Set as text, not by index, so a year outside the offered list can be shown too.
  yearFrom_->setEditText(QString::number(yearFrom));
  yearTo_->setEditText(QString::number(yearTo));
}

std::string LongTermForecastDialog::firstSystemName() const {
  return FromQString(firstSystem_->currentText());
}
std::string LongTermForecastDialog::secondSystemName() const {
  return FromQString(secondSystem_->currentText());
}

void LongTermForecastDialog::selectSystems(HouseSystem first, HouseSystem second) {
  // A system not in the lists (the cosmogram) selects the first item.
  firstSystem_->setCurrentIndex(std::max(firstSystem_->findData(HouseSystemCode(first)), 0));
  // findData gives -1 for a missing code, and max turns that into item 0.
  secondSystem_->setCurrentIndex(std::max(secondSystem_->findData(HouseSystemCode(second)), 0));
}

LongTermOptions LongTermForecastDialog::options() const {
  LongTermOptions o;
  for (int i = 0; i < 12; ++i) o.ticked[i] = checks_[i]->isChecked();
  return o;
}

void LongTermForecastDialog::setOptions(const LongTermOptions& o) {
  for (int i = 0; i < 12; ++i) checks_[i]->setChecked(o.ticked[i]);
}

// Runs at each change of a year's text, including changes made by prepare() and setPeriod().
// CheckNumericEdit compares the new text with the last one kept and returns the text to go on
// with.
void LongTermForecastDialog::checkYearText(QComboBox* box) {
  // The text the box held before this edit, kept for a refused character.
  const char* kKept = "keptText";
  const std::string text = box->currentText().toStdString();
  // Before the first edit the property is not set and reads as an empty string.
  const FieldCheck check = CheckNumericEdit(box->property(kKept).toString().toStdString(), text, kMaxYear);
  // Stored even when there is no message, so that the next edit is compared with the newest
  // accepted text.
  box->setProperty(kKept, QString::fromStdString(check.text));
  if (check.message == FieldMessage::None) return;
  // Without the block, putting the text back would emit editTextChanged and enter this method
  // again.
  QSignalBlocker block(box);
  box->setEditText(QString::fromStdString(check.text));
  Messages().inform(this, FieldMessageText(check.message).toQString());
}

// toInt() gives 0 for text that is not a number, so an empty field, "0" and letters all become
// "1", while "1999" stays.
void LongTermForecastDialog::fixYearOnLeave(QComboBox* box) {
  const QString text = box->currentText().trimmed();
  if (text.isEmpty() || text.toInt() < 1) box->setEditText("1");
}

bool LongTermForecastDialog::eventFilter(QObject* watched, QEvent* event) {
  auto isBox = [watched](QComboBox* box) { return watched == box || watched == box->lineEdit(); };
  // Losing focus is only noticed here; the event still goes on to the base class and the widget.
  if (event->type() == QEvent::FocusOut) {
    if (isBox(yearFrom_)) fixYearOnLeave(yearFrom_);
    if (isBox(yearTo_)) fixYearOnLeave(yearTo_);
  }
  if (event->type() == QEvent::KeyPress) {
    auto* k = static_cast<QKeyEvent*>(event);
    // Escape in the first month box goes through close(), so the options are kept. QDialog's own
    // handling of Escape rejects the dialog without a close event.
    if (k->key() == Qt::Key_Escape && watched == monthFrom_) {
      close();
      return true;
    }
    // Enter in any field presses «Применить», a year being typed taken first.
    if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) {
      // The year is put right before the click, because applying reads the text of the fields at
      // once. Returning true keeps the key from being handled a second time.
      if (isBox(yearFrom_)) fixYearOnLeave(yearFrom_);
      if (isBox(yearTo_)) fixYearOnLeave(yearTo_);
      if (apply_->isEnabled()) apply_->click();
      return true;
    }
  }
  return QDialog::eventFilter(watched, event);
}

void LongTermForecastDialog::closeEvent(QCloseEvent* event) {
  // Told first, while the boxes still show the choice, so the commands can read options(). Hiding
  // the dialog by accept() does not come through here.
  commands_.closing();
  QDialog::closeEvent(event);
}

}  // namespace vm
