/*
 * Holds the selection criteria as controls, turns them into a SelectionCriteria and has
 * RunArchiveSelection apply it, after which the archive list is filled with the result. A timer
 * calls refreshState, which derives what is enabled, visible and captioned from the boxes, the
 * radio buttons and the archive's current list, so most handlers need not touch other controls.
 * The buttons go through startRun, which shows a waiting list and defers run; search and extend
 * call run directly. Whether a search starts afresh or narrows depends on the list the archive
 * window shows at that moment.
 */
#include "chart/ui/archiveselectionwindow.h"

#include "core/signs.h"
#include "ui/choicelist.h"
#include "chartdata/archivelist.h"
#include "chartdata/birthdataform.h"
#include "chartdata/ui/archivewindow.h"
#include "ui/buttonrow.h"
#include "ui/cp1251field.h"
#include "ui/failureguard.h"
#include "ui/messages.h"
#include "core/cp1251.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpression>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTimer>
#include <QVBoxLayout>

#include <array>

namespace vm {

namespace {

// The order carries meaning, since chosen() passes on the place in the list counted from 1:
// "Солнце" is 1, "Антивертекс" 23. The motion list takes 18 entries from the third on, so an entry
// added or moved here shifts both lists.
const char* const kPoints[] = {
    "Солнце", "Луна", "Северный Узел", "Южный Узел", "Меркурий", "Венера", "Марс", "Юпитер",
    "Сатурн", "Уран", "Нептун", "Плутон", "Хирон", "Прозерпина", "Лилит", "Селена", "Церера",
    "Паллада", "Юнона", "Веста", "Парс Фортуны", "Вертекс", "Антивертекс"};
const char* const kRoman[] = {"I", "II", "III", "IV", "V", "VI",
                              "VII", "VIII", "IX", "X", "XI", "XII"};
// One word of each sign, Aries to Pisces: "Овне" of the list after "в", "Овна" of the one
// after "градус".
std::array<const char*, kSignCount> signWords(const char* SignRow::*word) {
  // The member pointer picks the grammatical form, so one loop serves both sign lists and keeps
  // them in the order of kSigns.
  std::array<const char*, kSignCount> out{};
  for (int i = 0; i < kSignCount; ++i) out[i] = kSigns[i].*word;
  return out;
}
// These are not sorted by angle. The criteria carry the place in this list and not the degrees, so
// "90°" goes out as 6 and "180°" as 7.
const char* const kAspects[] = {"0°", "30°", "60°", "120°", "150°", "90°",
                                "180°", "45°", "135°", "72°", "36°", "144°",
                                "108°", "40°", "80°", "100°", "20°", "51°26'"};
// The place of a kind here is the number cast to SelectionObjectKind in objectOf. Only the first
// kind is chosen from the list of points; the other three take a house.
const char* const kObjectKinds[] = {"планета", "куспид ", "управитель ", "соуправитель"};

// The colour of an enabled list: red 255, green 255, blue 238.
void paintList(QWidget* w, bool enabled) {
  w->setEnabled(enabled);
  if (auto* list = qobject_cast<QComboBox*>(w)) SetChoiceColours(*list, enabled);
  else w->setStyleSheet(QString());
}

QComboBox* comboOf(const char* const* items, int count, const char* suffix = "") {
  auto* box = new QComboBox;
  for (int i = 0; i < count; ++i) box->addItem(QString::fromUtf8(items[i]) + QString::fromUtf8(suffix));
  // A combo box selects its first item as soon as one is added, so the empty state has to be set
  // after the loop.
  box->setCurrentIndex(-1);
  return box;
}

// An empty list (index -1) gives 0 and the first item gives 1, so 0 stands for nothing chosen.
int chosen(const QComboBox* box) { return box->currentIndex() + 1; }

// The index of the checked button, from 0. The answer 0 for a group with nothing checked matches
// the constructor, which checks the first button of each group.
template <size_t N>
int checkedOf(QRadioButton* const (&buttons)[N]) {
  for (size_t i = 0; i < N; ++i)
    if (buttons[i]->isChecked()) return static_cast<int>(i);
  return 0;
}

}  // namespace

// Builds the controls for one object. The two combo boxes come back without a parent; the
// constructor puts them in the window's grid, which makes them the window's children. They share
// one cell there, and refreshState shows the one that fits the checked kind.
ArchiveSelectionWindow::ObjectControls ArchiveSelectionWindow::makeObjectControls(
    const QString& caption) {
  ObjectControls c;
  c.group = new QGroupBox(caption);
  auto* lay = new QVBoxLayout(c.group);
  for (int i = 0; i < 4; ++i) {
    // Radio buttons exclude each other within one parent, so a group box for each object keeps the
    // kinds of the first and the second object independent.
    c.kinds[i] = new QRadioButton(QString::fromUtf8(kObjectKinds[i]));
    lay->addWidget(c.kinds[i]);
  }
  c.kinds[0]->setChecked(true);
  c.points = comboOf(kPoints, 23);
  c.houses = comboOf(kRoman, 12, " дома");
  return c;
}

ArchiveSelectionWindow::ArchiveSelectionWindow(ArchiveWindow& archive, ArchiveSelectionShell& shell,
                                               QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::WindowStaysOnTopHint), archive_(archive), shell_(shell) {
  setWindowTitle(QStringLiteral("Селекция архива"));
  auto* top = new QVBoxLayout(this);

  // The beginning of the name: the charts of a client found among a thousand.
  auto* row = new QHBoxLayout;
  auto* nameLabel = new QLabel(QStringLiteral("Имя начинается с:"));
  nameField_ = new QLineEdit;
  nameField_->setObjectName(QStringLiteral("selectionName"));
  nameField_->setMaxLength(24);
  KeepFieldInCp1251(nameField_);
  nameLabel->setBuddy(nameField_);
  row->addWidget(nameLabel);
  row->addWidget(nameField_, 1);
  top->addLayout(row);

  // Sex and birth years.
  row = new QHBoxLayout;
  sexBox_ = new QCheckBox(QStringLiteral("Пол"));
  sexGroup_ = new QGroupBox(QStringLiteral(" Пол "));
  auto* sexLay = new QHBoxLayout(sexGroup_);
  const char* sexes[] = {"мужской", "женский", "событие"};
  for (int i = 0; i < 3; ++i) sexLay->addWidget(sex_[i] = new QRadioButton(QString::fromUtf8(sexes[i])));
  sex_[0]->setChecked(true);
  row->addWidget(sexBox_);
  row->addWidget(sexGroup_);
  top->addLayout(row);

  row = new QHBoxLayout;
  yearsBox_ = new QCheckBox(QStringLiteral("Год рождения:"));
  yearFrom_ = new QLineEdit;
  yearTo_ = new QLineEdit;
  for (QLineEdit* e : {yearFrom_, yearTo_}) {
    e->setMaxLength(4);
    e->setFixedWidth(60);
    // textEdited reports the user's typing only, so the setText in checkYearField does not start
    // the check again.
    connect(e, &QLineEdit::textEdited, this, [this, e] { checkYearField(e); });
    // The last text of digits only, which a refused character gives back.
    connect(e, &QLineEdit::textChanged, this, [e](const QString& text) {
      // Texts set by the program pass here too, so a corrected year or a filled-in "3000" becomes
      // the kept text as well.
      if (!text.contains(QRegularExpression(QStringLiteral("\\D")))) e->setProperty("keptText", text);
    });
  }
  row->addWidget(yearsBox_);
  row->addWidget(new QLabel(QStringLiteral("с")));
  row->addWidget(yearFrom_);
  row->addWidget(new QLabel(QStringLiteral("по")));
  row->addWidget(yearTo_);
  row->addStretch();
  top->addLayout(row);

  // The object and its location.
  objectBox_ = new QCheckBox(QStringLiteral("Объект в гороскопе"));
  top->addWidget(objectBox_);
  object_ = makeObjectControls(QStringLiteral(" Объект "));
  second_ = makeObjectControls(QStringLiteral(" Объект 2 "));
  locationGroup_ = new QGroupBox(QStringLiteral(" Расположение "));
  auto* locLay = new QVBoxLayout(locationGroup_);
  const char* locations[] = {"в знаке", "в градусе", "в доме", "в аспекте"};
  for (int i = 0; i < 4; ++i) locLay->addWidget(location_[i] = new QRadioButton(QString::fromUtf8(locations[i])));
  location_[0]->setChecked(true);
  // signWords returns a temporary array that lives to the end of this statement. That is long
  // enough, because comboOf copies the words into the items before it returns.
  signs_ = comboOf(signWords(&SignRow::locative).data(), kSignCount);
  degreeSigns_ = comboOf(signWords(&SignRow::genitive).data(), kSignCount);
  houses_ = comboOf(kRoman, 12, " доме");
  aspects_ = comboOf(kAspects, 18);
  degree_ = new QSpinBox;
  degree_->setRange(1, 30);
  orb_ = new QSpinBox;
  orb_->setRange(0, 30);
  orb_->setValue(5);
  inLabel_ = new QLabel(QStringLiteral("в"));
  aspectLabel_ = new QLabel(QStringLiteral("аспект"));
  orbLabel_ = new QLabel(QStringLiteral("орбис"));
  secondLabel_ = new QLabel(QStringLiteral("объект 2"));

  auto* grid = new QGridLayout;
  grid->addWidget(object_.group, 0, 0, 3, 1);
  // Several widgets share a cell on purpose, and refreshState shows one of them at a time. In row
  // 0, column 3 these are signs_, degree_, houses_ and aspects_, for locations 0 to 3. A widget
  // added to such a cell needs its own visibility rule there.
  grid->addWidget(object_.points, 0, 1);
  grid->addWidget(object_.houses, 0, 1);
  grid->addWidget(inLabel_, 0, 2);
  grid->addWidget(aspectLabel_, 0, 2);
  grid->addWidget(signs_, 0, 3);
  grid->addWidget(degree_, 0, 3);
  grid->addWidget(degreeSigns_, 0, 4);
  grid->addWidget(houses_, 0, 3);
  grid->addWidget(aspects_, 0, 3);
  grid->addWidget(orbLabel_, 1, 2);
  grid->addWidget(orb_, 1, 3);
  grid->addWidget(locationGroup_, 0, 5, 3, 1);
  grid->addWidget(secondLabel_, 2, 2);
  grid->addWidget(second_.group, 3, 0, 3, 1);
  grid->addWidget(second_.points, 3, 1);
  grid->addWidget(second_.houses, 3, 1);
  top->addLayout(grid);

  // Motion.
  row = new QHBoxLayout;
  motionBox_ = new QCheckBox;
  motionGroup_ = new QGroupBox(QStringLiteral(" Планета "));
  auto* motionLay = new QHBoxLayout(motionGroup_);
  motionLay->addWidget(motion_[0] = new QRadioButton(QStringLiteral("ретроградная")));
  motionLay->addWidget(motion_[1] = new QRadioButton(QStringLiteral("директная")));
  motion_[0]->setChecked(true);
  // From "Северный Узел" to "Веста": the Sun and the Moon before them and the three calculated
  // points after them are left out. criteria() makes up for the shifted start.
  bodies_ = comboOf(kPoints + 2, 18);
  row->addWidget(motionBox_);
  row->addWidget(motionGroup_);
  row->addWidget(bodies_);
  row->addStretch();
  top->addLayout(row);

  // Buttons.
  const auto buttons = MakeButtonRow(
      this, {"Найти в архиве", "Добавить к выборке", "Вернуть архив", "Справка", "Закрыть"}, kNoStretch,
      kNoMainButton);
  top->addLayout(buttons.layout);
  // The buttons are bound by place, so these names must follow the order of the captions above.
  auto [search, add, back, help, close] = buttons.buttons;
  search_ = search, add_ = add, back_ = back;

  connect(search_, &QPushButton::clicked, this, GuardedCommand(this, [this] { startRun(false); }));
  connect(add_, &QPushButton::clicked, this, GuardedCommand(this, [this] { startRun(true); }));
  connect(back_, &QPushButton::clicked, this, GuardedCommand(this, [this] { returnToArchive(); }));
  connect(help, &QPushButton::clicked, this, GuardedCommand(this, [this] { shell_.openHelpTopic("Селекция архива"); }));
  connect(close, &QPushButton::clicked, this, &QWidget::close);

  // Ticking selects the first item of each list, so no number read from them for the object test
  // is 0. Unticking empties them, and the earlier choices are lost; the radio buttons, the degree
  // and the orb keep their values.
  connect(objectBox_, &QCheckBox::toggled, this, [this](bool on) {
    for (QComboBox* b : {object_.points, object_.houses, second_.points, second_.houses, signs_,
                         degreeSigns_, houses_, aspects_})
      b->setCurrentIndex(on ? 0 : -1);
  });
  // Index 2 here is kPoints[4], because the list starts two entries into kPoints.
  connect(motionBox_, &QCheckBox::toggled, this,
          [this](bool on) { bodies_->setCurrentIndex(on ? 2 : -1); });  // "Меркурий"
  // Only empty fields are filled, so years typed earlier survive when the box is unticked and
  // ticked again.
  connect(yearsBox_, &QCheckBox::toggled, this, [this](bool on) {
    if (!on) return;
    if (yearFrom_->text().isEmpty()) yearFrom_->setText("1");
    if (yearTo_->text().isEmpty()) yearTo_->setText("3000");
  });
  connect(yearFrom_, &QLineEdit::editingFinished, this, [this] { leaveYearField(yearFrom_); });
  connect(yearTo_, &QLineEdit::editingFinished, this, [this] { leaveYearField(yearTo_); });
  // Enter in the name runs the search, as "Найти" does.
  connect(nameField_, &QLineEdit::returnPressed, this, GuardedCommand(this, [this] { startRun(false); }));
  connect(yearFrom_, &QLineEdit::returnPressed, yearTo_, [this] { yearTo_->setFocus(); });
  connect(yearTo_, &QLineEdit::returnPressed, objectBox_, [this] { objectBox_->setFocus(); });

  // The archive family and the kind of list can change outside this window, so the state is
  // polled, 20 times a second at 50 ms. The direct call at the end sets it before the first tick.
  stateTimer_ = new QTimer(this);
  ConnectGuardedTimer(stateTimer_, this, [this] { refreshState(); });
  stateTimer_->start(50);
  refreshState();
}

// Compares the typed text with the last one made of digits alone. Where CheckNumericEdit reports a
// message, its corrected text goes into the field before the user is told; without a message the
// typed text stays.
void ArchiveSelectionWindow::checkYearField(QLineEdit* field) {
  const FieldCheck c =
      CheckNumericEdit(FromQString(field->property("keptText").toString()), FromQString(field->text()), kMaxYear);
  if (c.message == FieldMessage::None) return;
  field->setText(ToQString(c.text));
  Messages().inform(this, FieldMessageText(c.message).toQString());
}

// Runs when a year field loses the focus or Enter is pressed in it. toInt gives 0 for "0" or
// "0000", which therefore becomes 1. The upper limit is not tested here, as checkYearField applies
// it while the year is typed.
void ArchiveSelectionWindow::leaveYearField(QLineEdit* field) {
  const QString text = field->text().trimmed();
  const int year = text.toInt();
  if (text.isEmpty()) field->setText(field == yearTo_ ? QStringLiteral("3000") : QStringLiteral("1"));
  else if (year < 1) field->setText(QStringLiteral("1"));
}

// Nothing about the selection is remembered in this window. The archive window's own list kind is
// asked each time, so a list changed elsewhere is noticed.
bool ArchiveSelectionWindow::selectionShown() const {
  return archive_.listKind() == kListSelection;
}

// Works only from the present state of the controls, the shell and the archive, and keeps nothing
// between calls, so it may run at any time and any number of times. A rule for showing or enabling
// a control belongs here, because the next tick would undo one set elsewhere.
void ArchiveSelectionWindow::refreshState() {
  // ChartKind::None is the family of persons and events. For the other families the sex and the
  // years are greyed but stay ticked, so criteria() has to repeat this test to leave them out.
  const bool persons = shell_.family() == ChartKind::None;
  sexBox_->setEnabled(persons);
  yearsBox_->setEnabled(persons);
  sexGroup_->setTitle(persons ? QStringLiteral(" Пол ") : QString());
  sexGroup_->setEnabled(persons && sexBox_->isChecked());
  for (QLineEdit* e : {yearFrom_, yearTo_}) e->setEnabled(yearsBox_->isChecked() && persons);

  const bool on = objectBox_->isChecked();
  const int where = checkedOf(location_);
  // Location 3 is the aspect, the only one with a second object and an orb.
  const bool aspect = where == 3;
  object_.group->setEnabled(on);
  locationGroup_->setEnabled(on);
  const bool firstIsPoint = object_.kinds[0]->isChecked();
  object_.points->setVisible(firstIsPoint);
  object_.houses->setVisible(!firstIsPoint);
  paintList(object_.points, on);
  paintList(object_.houses, on);
  inLabel_->setVisible(!aspect);
  signs_->setVisible(where == 0);
  degree_->setVisible(where == 1);
  degreeSigns_->setVisible(where == 1);
  houses_->setVisible(where == 2);
  for (QWidget* w : {static_cast<QWidget*>(aspects_), static_cast<QWidget*>(orb_),
                     static_cast<QWidget*>(aspectLabel_), static_cast<QWidget*>(orbLabel_),
                     static_cast<QWidget*>(secondLabel_), static_cast<QWidget*>(second_.group)})
    w->setVisible(aspect);
  for (QComboBox* b : {signs_, degreeSigns_, houses_}) paintList(b, on);
  degree_->setEnabled(on);
  // For the aspect controls, visibility follows the location alone, while being enabled needs the
  // object box ticked too. With the box unticked they can be seen but not used.
  paintList(aspects_, on && aspect);
  orb_->setEnabled(on && aspect);
  second_.group->setEnabled(on && aspect);
  const bool secondIsPoint = second_.kinds[0]->isChecked();
  second_.points->setVisible(aspect && secondIsPoint);
  second_.houses->setVisible(aspect && !secondIsPoint);
  paintList(second_.points, on && aspect);
  paintList(second_.houses, on && aspect);

  motionGroup_->setEnabled(motionBox_->isChecked());
  paintList(bodies_, motionBox_->isChecked());

  // The caption follows the same test as startRun, so the button names the run it will start.
  // Extending and going back make sense only with a selection shown.
  const bool selection = selectionShown();
  search_->setText(selection ? QStringLiteral("Найти в выборке") : QStringLiteral("Найти в архиве"));
  add_->setEnabled(selection);
  back_->setEnabled(selection);
}

// Reads one object's kind and the number from the list that goes with it: a point from 1 to 23, or
// a house from 1 to 12 for the other kinds. The hidden list keeps its own choice, which is not
// read.
SelectionObject ArchiveSelectionWindow::objectOf(const ObjectControls& c) const {
  const auto kind = static_cast<SelectionObjectKind>(checkedOf(c.kinds));
  return {kind, chosen(kind == SelectionObjectKind::Point ? c.points : c.houses)};
}

// A criterion that is not ticked, or a name of blanks only, stays unset in the result. The years
// go out as the texts of the fields, not as numbers.
SelectionCriteria ArchiveSelectionWindow::criteria() const {
  SelectionCriteria k;
  k.family = shell_.family();
  const bool persons = k.family == ChartKind::None;
  if (const QString name = nameField_->text().trimmed(); !name.isEmpty()) k.name = FromQString(name);
  if (persons && sexBox_->isChecked()) k.sex = static_cast<SelectionSex>(checkedOf(sex_));
  if (persons && yearsBox_->isChecked())
    k.years = std::pair{yearFrom_->text().toStdString(), yearTo_->text().toStdString()};
  if (objectBox_->isChecked()) {
    SelectionObjectTest t;
    t.object = objectOf(object_);
    t.location = static_cast<SelectionLocation>(checkedOf(location_));
    // Two lists hold the signs, one for each grammatical form, so the visible one must be read.
    // The other fields are filled whatever the location is.
    t.sign = chosen(t.location == SelectionLocation::InDegree ? degreeSigns_ : signs_);
    t.degree = degree_->value();
    t.house = chosen(houses_);
    t.aspect = chosen(aspects_);
    t.orb = orb_->value();
    t.second = objectOf(second_);
    k.object = t;
  }
  // The list starts at the first moving point and chosen() counts from 1, hence the - 1. "Северный
  // Узел" gives 1 and so FirstMoving itself; "Меркурий" gives 3 and so FirstMoving + 2.
  if (motionBox_->isChecked())
    k.motion = SelectionMotionTest{static_cast<SelectionMotion>(checkedOf(motion_)),
                                   chosen(bodies_) + selpoint::FirstMoving - 1};
  return k;
}

void ArchiveSelectionWindow::startRun(bool extending) {
  // The waiting entries stand in the archive list while the run works.
  QListWidget* list = archive_.list();
  list->clear();
  // Ten empty entries and 44 spaces move the waiting text down and towards the middle of the list.
  for (int i = 0; i < 10; ++i) list->addItem(QString());
  list->addItem(QString(44, ' ') + QStringLiteral("Ж Д И Т Е ..."));
  // The kind is settled now and captured by value, so a list change before the timer fires does
  // not alter it. The criteria are read later, in run.
  const SelectionRun kind = extending          ? SelectionRun::ExtendSelection
                            : selectionShown() ? SelectionRun::NarrowSelection
                                               : SelectionRun::SearchArchive;
  // Returning to the event loop lets the waiting entries be painted before run occupies the
  // thread. The delay is 1 ms for a search and 1000 ms for an extension.
  GuardedSingleShot(extending ? 1000 : 1, this, [this, kind] { run(kind); });
}

void ArchiveSelectionWindow::search() {
  run(selectionShown() ? SelectionRun::NarrowSelection : SelectionRun::SearchArchive);
}

void ArchiveSelectionWindow::extend() { run(SelectionRun::ExtendSelection); }

// Carries out the selection and shows its result. Only a SelectionError is handled here, by
// restoring the list and showing its text; other exceptions go on to the caller.
void ArchiveSelectionWindow::run(SelectionRun kind) {
  try {
    // The return type is written out because a lambda without it would return a copy of the lines.
    RunArchiveSelection(
        kind, criteria(), [this](const std::string& name) -> const Lines& { return shell_.settingsLines(name); },
        shell_.houseSystems());
  } catch (const SelectionError& e) {
    // A failed run selected nothing: the list the window showed comes back as it was.
    archive_.refill();
    refreshState();
    Messages().inform(this, QString::fromUtf8(e.what()));
    return;
  }
  // The sort column is set before the list is filled, so that the selection appears in file order.
  archive_.setSortColumn(ArchiveSortColumn::File);
  archive_.fillList(kListSelection);
  refreshState();
}

void ArchiveSelectionWindow::returnToArchive() {
  const ChartKind family = shell_.family();
  archive_.setSortColumn(ArchiveSortColumn::File);
  // Every family without a list of its own here, ChartKind::None among them, goes to the list of
  // persons.
  archive_.fillList(family == ChartKind::Horary         ? kListHorary
                    : family == ChartKind::SearchHorary ? kListSearch
                    : family == ChartKind::Election     ? kListElection
                                                        : kListPersons);
  refreshState();
}

// The button "Закрыть", Escape and the title bar all arrive here, so the archive window is not
// left showing a selection after this window closes.
void ArchiveSelectionWindow::closeEvent(QCloseEvent* event) {
  if (selectionShown()) returnToArchive();
  QWidget::closeEvent(event);
}

void ArchiveSelectionWindow::keyPressEvent(QKeyEvent* event) {
  // A plain QWidget, unlike a QDialog, does not close on Escape by itself.
  if (event->key() == Qt::Key_Escape) {
    close();
    return;
  }
  QWidget::keyPressEvent(event);
}

}  // namespace vm
