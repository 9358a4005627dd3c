/*
 * Collects the name, kind, date, time and place of a chart, shows the universal time they give and
 * turns them into the current chart. Changes to the date, time, kind of time or place lead to
 * recompute, which builds an entry from the fields, stores the result in display_ and repaints the
 * panels. webApplied_ is true only while display_ holds values accepted from the time-zone
 * service, and the next recompute drops them. onApply judges display_, closes the window and
 * leaves building and saving the chart to commit, which runs shortly afterwards from a timer.
 */
#include "chartdata/ui/birthdatawindow.h"

#include "ui/choicelist.h"
#include "chartdata/archive.h"
#include "chartdata/archivelist.h"
#include "chartdata/archiveread.h"
#include "chartdata/atlas.h"
#include "chartdata/chartsave.h"
#include "chartdata/datastores.h"
#include "chartdata/timeregionfile.h"
#include "chartdata/timezoneweb.h"
#include "chartdata/ui/atlaslistpanel.h"
#include "chartdata/ui/chartdatalinks.h"
#include "ui/cp1251field.h"
#include "ui/buttonrow.h"
#include "ui/failureguard.h"
#include "ui/messages.h"
#include "ui/mainbutton.h"
#include "ui/numberbox.h"
#include "chartdata/webfetch.h"
#include "core/cp1251.h"
#include "core/sharedfilelock.h"
#include "core/fields.h"
#include "core/readordefaults.h"
#include "core/words.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace vm {
namespace {

// Purple marks values taken from the time-zone service; teal, maroon and navy follow the colour
// chosen by the calculation, as paintPanels shows.
constexpr const char* kTeal = "#008080";
constexpr const char* kMaroon = "#800000";
constexpr const char* kNavy = "#000080";
constexpr const char* kPurple = "#800080";

// The kind box's item: "мужской", "женский", "гороскоп события"; none clears the box.
int kindBoxIndex(BirthKindItem item) {
  switch (item) {
    case BirthKindItem::Male: return 0;
    case BirthKindItem::Female: return 1;
    case BirthKindItem::Event: return 2;
    case BirthKindItem::None: break;
  }
  return -1;
}

QString panelStyle(const char* colour) {
  return QStringLiteral("background: %1; color: white; padding: 2px 6px;").arg(QLatin1String(colour));
}

int fieldValue(const QComboBox* box) { return static_cast<int>(ToLong(FromQString(box->currentText()))); }

}  // namespace

BirthDataWindow::BirthDataWindow(ChartDataLinks& links, ChartData& chart, QWidget* parent)
    : QDialog(parent), links_(links), chart_(chart) {
  setObjectName(QStringLiteral("BirthDataWindow"));
  setWindowTitle(QStringLiteral("Исходные данные"));
  buildControls();
}

// The order counts: the layout, the tab order and paintPanels use widgets that the earlier calls
// create, and a pointer still null there would be followed.
void BirthDataWindow::buildControls() {
  buildNameAndKind();
  buildDateAndTime();
  buildResultPanel();
  buildAtlasPanel();
  layOutControls(buildCommandButtons());

  QWidget* tabOrder[] = {name_, kind_, day_, month_, year_, hour_,
                         minute_, second_, timeKind_, atlas_->list(), atlas_->searchField(),
                         save_, apply_, help_, close_, atlas_->editButton(),
                         atlas_->webButton(), webButton_, repeatedButton_};
  for (size_t i = 1; i < std::size(tabOrder); ++i) setTabOrder(tabOrder[i - 1], tabOrder[i]);
  SetMainButton(this, apply_);
  paintPanels();
}

// The name and the kind of the chart (sex or event).
void BirthDataWindow::buildNameAndKind() {
  nameLabel_ = new QLabel(QStringLiteral("Имя"), this);
  nameLabel_->setObjectName(QStringLiteral("nameLabel"));
  name_ = new QLineEdit(this);
  name_->setObjectName(QStringLiteral("name"));
  name_->setMaxLength(24);
  nameLabel_->setBuddy(name_);
  // textEdited is not sent by setText, so onNameEdited can put a corrected name back without
  // calling itself again.
  connect(name_, &QLineEdit::textEdited, this, &BirthDataWindow::onNameEdited);

  kindLabel_ = new QLabel(QStringLiteral("Пол"), this);
  kind_ = new QComboBox(this);
  kind_->setObjectName(QStringLiteral("kind"));
  kind_->addItems({QStringLiteral("мужской"), QStringLiteral("женский"),
                   QStringLiteral("гороскоп события")});
  kindLabel_->setBuddy(kind_);
  // The kind changes only captions and enabled states, not the time. A recompute here would
  // needlessly drop values accepted from the time-zone service.
  connect(kind_, &QComboBox::currentIndexChanged, this, [this] { refreshControlStates(); });
}

// The date and time fields, the kind of time and the weekday.
void BirthDataWindow::buildDateAndTime() {
  day_ = new NumberBox(1, 31, {.min = 1, .max = 31, .width = 2, .name = "День"}, this);
  day_->setObjectName(QStringLiteral("day"));
  month_ = new QComboBox(this);
  month_->setObjectName(QStringLiteral("month"));
  month_->setEditable(true);
  month_->setInsertPolicy(QComboBox::NoInsert);
  month_->setCompleter(nullptr);  // the month is read from the first three letters typed
  month_->lineEdit()->setMaxLength(8);
  for (int m = 1; m <= 12; ++m) {
    std::string name;
    MonthNameGenitive(m, name);
    month_->addItem(ToQString(name));
  }
  month_->setMaxVisibleItems(12);
  year_ = new NumberBox(1, kMaxYear, {.min = 1, .max = kMaxYear, .width = 4, .name = "Год"}, this);
  year_->setObjectName(QStringLiteral("year"));
  hour_ = new NumberBox(0, 23, {.min = 0, .max = 23, .width = 2, .name = "Час"}, this);
  hour_->setObjectName(QStringLiteral("hour"));
  minute_ = new NumberBox(0, 59, {.min = 0, .max = 59, .width = 2, .name = "Минуты"}, this);
  minute_->setObjectName(QStringLiteral("minute"));
  second_ = new NumberBox(0, 59, {.min = 0, .max = 59, .width = 2, .name = "Секунды"}, this);
  second_->setObjectName(QStringLiteral("second"));
  timeKind_ = new QComboBox(this);
  timeKind_->setObjectName(QStringLiteral("timeKind"));
  timeKind_->addItems({QStringLiteral("местное"), QStringLiteral("GMT"), QStringLiteral("LMST")});

  // The number boxes check what is typed, say what is out of range and move on with Enter.
  for (NumberBox* box : {day_, year_, hour_, minute_, second_})
    connect(box, &NumberBox::numberChanged, this, [this] { recompute(); });
  connect(month_, &QComboBox::editTextChanged, this, &BirthDataWindow::onMonthText);
  // The box holds the focus and hands its focus events straight to its line edit, past the
  // line edit's filters: leaving the field is seen on the box itself.
  month_->installEventFilter(this);
  connect(timeKind_, &QComboBox::currentIndexChanged, this, [this] { recompute(); });
  // These fields get the Enter handling of eventFilter. The month is watched twice: the box itself
  // for the loss of focus, its line edit for Enter.
  for (QWidget* w : {static_cast<QWidget*>(name_), static_cast<QWidget*>(kind_),
                     static_cast<QWidget*>(month_->lineEdit()), static_cast<QWidget*>(timeKind_)})
    w->installEventFilter(this);

  weekday_ = new QLabel(this);
  weekday_->setObjectName(QStringLiteral("weekday"));
  weekday_->setAlignment(Qt::AlignCenter);
  weekday_->setMinimumWidth(36);
}

// The panel of the time offset, the daylight shift and the universal time, with the
// buttons of the time-zone service and of the repeated hour.
void BirthDataWindow::buildResultPanel() {
  resultPanel_ = new QFrame(this);
  resultPanel_->setObjectName(QStringLiteral("resultPanel"));
  offsetPanel_ = new QLabel(resultPanel_);
  offsetPanel_->setObjectName(QStringLiteral("offsetPanel"));
  shiftPanel_ = new QLabel(resultPanel_);
  shiftPanel_->setObjectName(QStringLiteral("shiftPanel"));
  universalPanel_ = new QLabel(resultPanel_);
  universalPanel_->setObjectName(QStringLiteral("universalPanel"));
  webButton_ = new QPushButton(QStringLiteral("G"), this);
  webButton_->setObjectName(QStringLiteral("webButton"));
  webButton_->setToolTip(QStringLiteral("Параметры времени от службы часовых поясов"));
  webButton_->setFixedWidth(28);
  repeatedButton_ = new QPushButton(QStringLiteral("Л"), this);
  repeatedButton_->setObjectName(QStringLiteral("repeatedHourButton"));
  repeatedButton_->setFixedWidth(28);
  repeatedButton_->setVisible(false);
  connect(webButton_, &QPushButton::clicked, this, GuardedCommand(this, [this] { runTimeZoneQuery(false); }));
  // Switches between the two passes of an hour that the clock shows twice. If clocks go back from
  // 03:00 to 02:00, then 02:30 occurs once before and once after the change; the choice reaches
  // the calculation through entry().
  connect(repeatedButton_, &QPushButton::clicked, this, GuardedCommand(this, [this] {
            repeatedChoice_ = !repeatedChoice_;
            recompute();
            atlas_->list()->setFocus();
          }));
  auto* resultLayout = new QHBoxLayout(resultPanel_);
  resultLayout->setContentsMargins(4, 2, 4, 2);
  resultLayout->addWidget(offsetPanel_, 3);
  resultLayout->addWidget(shiftPanel_, 3);
  resultLayout->addWidget(universalPanel_, 4);
}

// The atlas list with its search field.
void BirthDataWindow::buildAtlasPanel() {
  atlas_ = new AtlasListPanel(kRegionSortWidthBirthData, this);
  // Another place can mean another time region, so the result is worked out again for each new
  // line.
  connect(atlas_, &AtlasListPanel::currentLineChanged, this, [this] { recompute(); });
  connect(atlas_, &AtlasListPanel::enterPressed, this, [this] { atlas_->searchField()->setFocus(); });
  connect(atlas_, &AtlasListPanel::editRequested, this, [this] {
    links_.closing().closeHelpViewer();
    links_.openAtlasEditor();
  });
  connect(atlas_, &AtlasListPanel::webLookupRequested, this, [this] { links_.startWebPlaceLookup(); });
  atlas_->searchField()->installEventFilter(this);
}

// "сохранить изменения", "Применить", "Справка", "Закрыть".
QHBoxLayout* BirthDataWindow::buildCommandButtons() {
  save_ = new QCheckBox(QStringLiteral("сохранить изменения "), this);
  save_->setObjectName(QStringLiteral("save"));
  save_->setChecked(true);
  save_->installEventFilter(this);
  // The check box left of the stretch; Enter is bound once the window has all its buttons.
  const auto buttons = MakeButtonRow(this, {"Применить", "Справка", "Закрыть"}, kLeadingStretch, kNoMainButton);
  buttons.layout->insertWidget(0, save_);
  apply_ = buttons.buttons[0], help_ = buttons.buttons[1], close_ = buttons.buttons[2];
  apply_->setObjectName(QStringLiteral("apply"));
  connect(apply_, &QPushButton::clicked, this, GuardedCommand(this, std::bind_front(&BirthDataWindow::onApply, this)));
  connect(help_, &QPushButton::clicked, this, GuardedCommand(this, [this] {
            // The help topic depends on whether the kind can be chosen in this opening.
            links_.openHelpTopic(kind_->isEnabled() ? Utf8Text("Исходные данные") : Utf8Text("Исходные данные - 2"));
          }));
  connect(close_, &QPushButton::clicked, this, &QDialog::reject);
  return buttons.layout;
}

// The grid of the fields, the result row, the atlas and the buttons, top to bottom.
void BirthDataWindow::layOutControls(QHBoxLayout* commandRow) {
  auto* top = new QGridLayout;
  top->addWidget(nameLabel_, 0, 0);
  top->addWidget(name_, 0, 1, 1, 4);
  top->addWidget(kindLabel_, 0, 5, Qt::AlignRight);
  top->addWidget(kind_, 0, 6, 1, 2);
  auto* dateRow = new QHBoxLayout;
  dateRow->addWidget(day_);
  dateRow->addWidget(month_, 1);
  dateRow->addWidget(year_);
  dateRow->addWidget(weekday_);
  auto* timeRow = new QHBoxLayout;
  timeRow->addWidget(hour_);
  timeRow->addWidget(new QLabel(QStringLiteral(":"), this));
  timeRow->addWidget(minute_);
  timeRow->addWidget(new QLabel(QStringLiteral(":"), this));
  timeRow->addWidget(second_);
  timeRow->addWidget(timeKind_);
  auto* dateLabel = new QLabel(QStringLiteral("Дата"), this);
  dateLabel->setBuddy(day_);
  auto* timeLabel = new QLabel(QStringLiteral("Время"), this);
  timeLabel->setBuddy(hour_);
  top->addWidget(dateLabel, 1, 0);
  top->addLayout(dateRow, 1, 1, 1, 4);
  top->addWidget(timeLabel, 1, 5, Qt::AlignRight);
  top->addLayout(timeRow, 1, 6, 1, 2);
  top->setColumnStretch(1, 1);

  auto* resultRow = new QHBoxLayout;
  resultRow->addWidget(resultPanel_, 1);
  resultRow->addWidget(repeatedButton_);
  resultRow->addWidget(webButton_);

  auto* layout = new QVBoxLayout(this);
  layout->addLayout(top);
  layout->addLayout(resultRow);
  layout->addWidget(atlas_, 1);
  layout->addLayout(commandRow);
  resize(720, 560);
}

// The steps run from general to particular: a new entry first sets its defaults, then the opener's
// fields, kind and moment replace them. A new chart opened with a moment but no fields thus shows
// that moment instead of 1 January 1980, 12:00:00, while the rest of the new entry stays.
void BirthDataWindow::open(const BirthDataOpening& o) {
  // Nothing of an earlier opening stays: the caption, the search and its "не найдено".
  atlas_->clearSearch();
  if (o.newChart) prepareNewEntry();
  setWindowTitle(o.windowCaption.empty() ? QStringLiteral("Исходные данные") : o.windowCaption.toQString());
  if (!o.nameLabel.empty()) nameLabel_->setText(o.nameLabel.toQString());
  if (!o.saveBoxCaption.empty()) {
    save_->setText(o.saveBoxCaption.toQString());
    if (!o.keepSaveBoxTick) save_->setChecked(o.saveBoxTicked);
    save_->setEnabled(o.saveBoxEnabled);
  }
  if (o.clearChosenAtlasLine) atlas_->clearCurrentLine();
  if (o.fields) fillFields(*o.fields);
  if (o.setKindBox) {
    // The blocked signal would only refresh the control states, and the recompute at the end does
    // that with everything in place.
    const QSignalBlocker block(kind_);
    kind_->setCurrentIndex(kindBoxIndex(o.kindItem));
    kind_->setEnabled(o.kindBoxEnabled);
  }
  if (o.moment) setMoment(*o.moment);
  recompute();
  name_->setFocus();
}

// Sets a number box without its numberChanged, so that filling several fields does not recompute
// on a half-set date, such as day 31 while the month is still February. The caller has to call
// recompute once the fields are complete.
void BirthDataWindow::setFieldText(NumberBox* box, const QString& text) {
  const QSignalBlocker block(box);
  box->setText(text);
}

// Fills the window for a chart that has no data yet: 1 January 1980, 12:00:00 local time, at the
// place of Actual. When Actual is missing or its coordinates match no line of the atlas, the place
// is left empty.
void BirthDataWindow::prepareNewEntry() {
  automaticWeb_ = false;
  name_->clear();
  atlas_->resetSort();
  setFieldText(day_, QStringLiteral("01"));
  showMonth(1);
  setFieldText(year_, QStringLiteral("1980"));
  setFieldText(hour_, QStringLiteral("12"));
  setFieldText(minute_, QStringLiteral("00"));
  setFieldText(second_, QStringLiteral("00"));
  {
    const QSignalBlocker block(timeKind_);
    timeKind_->setCurrentIndex(0);
  }
  Lines atlas = ReadAtlasForList(this);
  CreateMissingTimeRegionFiles(atlas, NewRegionFile::HeaderOnly);
  // The state is read after the missing region files have been made, so the message reflects the
  // result of that step.
  const StoreState regions = DataStoreState(DataStore::TimeRegions);
  if (regions != StoreState::Ready)
    Messages().inform(this, DataStoreMessage(DataStore::TimeRegions, regions).toQString());
  std::string line;
  ActualPlaceValue& owner = links_.actualPlace();
  if (auto actual = owner.actualPlace()) {
    // The repaired place is used now; a failed write only repeats the repair next time.
    if (RepairActualLine(*actual, atlas)) (void)owner.changeActualPlace(*actual, atlas);
    if (auto i = FindAtlasLineByCoordinates(atlas, actual->coordinates)) line = atlas[*i];
  }
  atlas_->setLines(std::move(atlas));
  atlas_->setCurrentLine(line);
  // setCurrentLine signals only a different line. If the place stays the same, this call is what
  // brings the result in step with the fields set above.
  recompute();
  name_->setFocus();
}

void BirthDataWindow::fillFields(const BirthDataFields& f) {
  // setText sends no textEdited, so a name handed in by the opener does not go through the check
  // and the messages of onNameEdited.
  name_->setText(ToQString(f.name));
  {
    const QSignalBlocker block(kind_);
    kind_->setCurrentIndex(kindBoxIndex(f.kind));
  }
  setMoment(f.moment);
  {
    const QSignalBlocker block(timeKind_);
    timeKind_->setCurrentIndex(static_cast<int>(f.timeKind));
  }
  Lines atlas = ReadAtlasForList(this);
  std::string line;
  // With no match, line stays empty and the current place is cleared, so the place of an earlier
  // opening cannot pass for that of this chart.
  if (auto i = FindAtlasLineByCoordinateText(atlas, f.coordinateText)) line = atlas[*i];
  atlas_->setLines(std::move(atlas));
  atlas_->setCurrentLine(line);
  // setMoment has already recomputed, but with the earlier kind of time and place; this result is
  // the one that counts.
  recompute();
  name_->setFocus();
}

void BirthDataWindow::setMoment(const CivilDateTime& m) {
  setFieldText(day_, ToQString(TwoDigitText(m.day)));
  showMonth(m.month);
  // The year is filled up to four digits, so 987 is shown as 0987.
  setFieldText(year_, QString::number(m.year).rightJustified(4, QLatin1Char('0')));
  setFieldText(hour_, ToQString(TwoDigitText(m.hour)));
  setFieldText(minute_, ToQString(TwoDigitText(m.minute)));
  setFieldText(second_, ToQString(TwoDigitText(m.second)));
  recompute();
}

// With the signals blocked onMonthText does not run, so monthNumber_ and the field's colour are
// set here by hand. January has index 0, so month 3 selects index 2. Nothing is recomputed; that
// is left to the callers.
void BirthDataWindow::showMonth(int month) {
  const QSignalBlocker block(month_);
  month_->setCurrentIndex(month - 1);
  monthNumber_ = month;
  // A month set by the window names a month: the mark of an earlier wrong text goes.
  month_->lineEdit()->setStyleSheet(QString());
}

void BirthDataWindow::reloadAtlas() {
  // Reloading sends no currentLineChanged, so the result has to be renewed explicitly.
  atlas_->reload();
  recompute();
}

void BirthDataWindow::typedMoment(int& day, int& month, int& year, int& hour, int& minute,
                                  int& second) const {
  day = fieldValue(day_);
  // The month comes from monthNumber_, not from the box's index, because the user may type it. It
  // is 0 while the text names no month.
  month = monthNumber_;
  year = fieldValue(year_);
  hour = fieldValue(hour_);
  minute = fieldValue(minute_);
  second = fieldValue(second_);
}

BirthDataEntry BirthDataWindow::entry() const {
  BirthDataEntry e;
  // The fields are passed as text rather than as numbers, so the calculation can tell an emptied
  // field from a typed zero.
  e.day = FromQString(day_->currentText());
  e.month = std::to_string(monthNumber_);
  e.year = FromQString(year_->currentText());
  e.hour = FromQString(hour_->currentText());
  e.minute = FromQString(minute_->currentText());
  e.second = FromQString(second_->currentText());
  // The items of the box must keep the order of BirthTimeKind, since the index is cast directly.
  // An index of -1, no item chosen, counts as item 0, local time.
  e.kind = static_cast<BirthTimeKind>(std::max(0, timeKind_->currentIndex()));
  e.atlasLine = atlas_->currentLine();
  e.repeatedHourOnStandardClock = repeatedChoice_;
  return e;
}

// Values from the service belonged to the earlier input, so webApplied_ is cleared before
// paintPanels picks the colour. The choice for a repeated hour lasts only while the hour shown is
// repeated; after any other hour it has to be made anew.
void BirthDataWindow::recompute() {
  display_ = ComputeBirthDataDisplay(entry());
  webApplied_ = false;
  if (!display_.repeatedHour) repeatedChoice_ = false;
  paintPanels();
}

void BirthDataWindow::paintPanels() {
  const char* colour = kTeal;
  // The purple of service values comes before the colour found by the calculation, which display_
  // still holds from the last recompute.
  if (webApplied_) colour = kPurple;
  else if (display_.colour == PanelColour::Maroon) colour = kMaroon;
  else if (display_.colour == PanelColour::Navy) colour = kNavy;
  // QLabel is itself a QFrame, so the object name in the selector keeps this background from being
  // applied to the three labels inside.
  resultPanel_->setStyleSheet(QStringLiteral("QFrame#resultPanel { background: %1; }")
                                  .arg(QLatin1String(colour)));
  const QString offset = ToQString(display_.offsetPanel);
  const QString shift = ToQString(display_.shiftPanel);
  offsetPanel_->setText(offset);
  shiftPanel_->setText(shift);
  universalPanel_->setText(ToQString(display_.universalPanel));
  // A panel whose text is nothing but its caption has no value yet and is shown in grey; any
  // longer text is white.
  auto textColour = [](const QString& text, const char* label) {
    return text == QString::fromUtf8(label) ? QStringLiteral("color: rgb(170,170,170);")
                                            : QStringLiteral("color: white;");
  };
  offsetPanel_->setStyleSheet(textColour(offset, "Смещение:"));
  shiftPanel_->setStyleSheet(textColour(shift, "Летнее время:"));
  universalPanel_->setStyleSheet(QStringLiteral("color: white;"));
  weekday_->setText(ToQString(display_.weekday));
  weekday_->setStyleSheet(panelStyle(display_.weekdayMaroon ? kMaroon : kTeal));
  repeatedButton_->setVisible(display_.repeatedHour);
  refreshControlStates();
}

void BirthDataWindow::refreshControlStates() {
  // "X" tells that the next press drops the service's values; runTimeZoneQuery then recomputes
  // instead of asking again.
  webButton_->setText(webApplied_ ? QStringLiteral("X") : QStringLiteral("G"));
  // The service is asked only about local time, item 0, and only once the window has a universal
  // time of its own.
  webButton_->setEnabled(!display_.universalPanel.empty() && timeKind_->currentIndex() == 0 &&
                         !display_.weekdayMaroon);
  atlas_->editButton()->setEnabled(atlas_->state().currentHoldsText());
  // A field out of its range keeps "Применить" open: pressed, it names the field.
  bool fieldToCorrect = monthNumber_ == 0 && !month_->currentText().trimmed().isEmpty();
  fieldToCorrect = fieldToCorrect || !atlas_->state().currentHoldsText();
  for (NumberBox* box : {day_, year_, hour_, minute_, second_})
    fieldToCorrect = fieldToCorrect || !box->problem().isEmpty();
  // Either a universal time or something that sayMissingData can name opens the button. With the
  // month merely empty, a place chosen, no number box reporting a problem and no universal time,
  // neither holds and the button stays closed.
  apply_->setEnabled(!display_.universalPanel.empty() || fieldToCorrect);
  // Item 2 is an event, to which the caption for the sex does not apply. With no item, index -1,
  // the caption follows the box.
  kindLabel_->setEnabled(kind_->isEnabled() && kind_->currentIndex() <= 1);
  SetChoiceColours(*kind_, kind_->isEnabled());
  // An event, or a chart whose kind the opener has already set, carries a title instead of a
  // person's name.
  const bool titled = links_.mode().pendingChartKind() != ChartKind::None || kind_->currentIndex() == 2;
  nameLabel_->setText(titled ? QStringLiteral(" Название") : QStringLiteral("Имя"));
}

void BirthDataWindow::onNameEdited(const QString& typed) {
  // Characters the code page lacks are refused first with their own message: stored, they
  // would read "?", which the name check below would take for a forbidden character.
  const Cp1251FieldCheck outside = CheckCp1251Field(typed);
  // The name of a horary or lost-object chart is its question.
  const ChartKindRow& preset = ChartKindRowOf(links_.mode().pendingChartKind());
  // The second check works on the text the first one has already reduced, so one edit can fail
  // both; the text is then replaced once and the reasons appear in one message.
  const NameCheck c = CheckChartName(FromQString(outside.text), preset.horary ? NameKind::Question : NameKind::Chart);
  // A name with nothing refused is left untouched, because setText would move the cursor and clear
  // the undo history at each key.
  if (outside.message.isEmpty() && !c.refused && !c.controlRefused) return;
  const QString text = ToQString(c.text);
  name_->setText(text);
  // setText puts the cursor at the end, so its place is restored, but not beyond the shortened
  // text: position 5 in a text of 4 characters becomes 4.
  name_->setCursorPosition(std::min(outside.message.isEmpty() ? static_cast<int>(c.caret) : outside.caret,
                                    static_cast<int>(text.size())));
  QStringList said;
  if (!outside.message.isEmpty()) said << outside.message;
  if (c.controlRefused) said << kMsgNameControlCharacters.toQString();
  if (c.refused) said << kMsgNameCharacters.toQString();
  Messages().inform(this, said.join(QStringLiteral("\n\n")));
}

void BirthDataWindow::onMonthText(const QString& text) {
  monthNumber_ = MonthNumberFromText(FromQString(text));
  // An empty field is unfinished, not wrong, and keeps its normal colour. Text that names no
  // month, such as "xyz", gives 0 and a pink field.
  const bool bad = monthNumber_ == 0 && !text.trimmed().isEmpty();
  const QString style = bad ? QStringLiteral("QLineEdit { background: #FFD8D8; }") : QString();
  // Setting a style sheet makes Qt restyle the field, so it is done only when the state changes
  // and not at each letter.
  if (month_->lineEdit()->styleSheet() != style) month_->lineEdit()->setStyleSheet(style);
  recompute();
}

void BirthDataWindow::leaveMonth(Qt::FocusReason reason) {
  if (monthNumber_ != 0 || month_->currentText().trimmed().isEmpty()) return;
  // Only Tab and Shift+Tab bring the message. A click elsewhere or a switch to another program
  // moves the focus without being interrupted.
  if (reason != Qt::TabFocusReason && reason != Qt::BacktabFocusReason) return;
  // The message waits until the current focus change is finished; opened inside it, the box would
  // compete for the focus with the field being entered. The month is checked again, since it may
  // have been set by then.
  QTimer::singleShot(0, this, [this] {
    if (monthNumber_ != 0) return;
    Messages().inform(this, kMsgNoMonth.toQString());
    month_->setFocus(Qt::OtherFocusReason);
    month_->lineEdit()->selectAll();
  });
}

// Makes Enter go from field to field: name, kind, day, then month to year, kind of time to the
// atlas list, and the search field to the save box and back to the name. A disabled kind box is
// skipped. The loss of focus of the month box is only noted and still passed on, so the box
// handles it as usual.
bool BirthDataWindow::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::FocusOut && watched == month_)
    leaveMonth(static_cast<QFocusEvent*>(event)->reason());
  if (event->type() != QEvent::KeyPress) return QDialog::eventFilter(watched, event);
  const int key = static_cast<QKeyEvent*>(event)->key();
  if (key != Qt::Key_Return && key != Qt::Key_Enter) return QDialog::eventFilter(watched, event);
  QWidget* next = nullptr;
  if (watched == name_) next = kind_->isEnabled() ? static_cast<QWidget*>(kind_) : day_;
  else if (watched == kind_) next = day_;
  else if (watched == month_->lineEdit()) next = year_;
  else if (watched == timeKind_) next = atlas_->list();
  else if (watched == atlas_->searchField()) next = save_;
  else if (watched == save_) next = name_;
  if (!next) return QDialog::eventFilter(watched, event);
  // The name and the kind do not affect the time, so Enter there leaves the result as it is, with
  // any values taken from the service.
  if (watched != name_ && watched != kind_) recompute();
  next->setFocus();
  return true;
}

// Acts on the verdict for the result on screen and closes the window only when all questions are
// answered. Each early return leaves it open with the fields still there for correction.
void BirthDataWindow::onApply() {
  const int day = fieldValue(day_), year = fieldValue(year_);
  const auto kind = static_cast<BirthTimeKind>(std::max(0, timeKind_->currentIndex()));
  switch (ApplyVerdictFor(display_, kind, day, monthNumber_, year)) {
    case ApplyVerdict::MissingData:
      sayMissingData();
      return;
    case ApplyVerdict::NoAutomaticConversion:
      // The time shown is local: kept under «GMT» it would be saved as universal time. The
      // time fields are emptied, so the next «Применить» takes only a time typed as GMT.
      timeKind_->setCurrentIndex(1);
      for (NumberBox* box : {hour_, minute_, second_}) setFieldText(box, QString());
      recompute();
      Messages().inform(this, display_.damagedRegion.empty()
                                  ? BoxText(kMsgNoAutomaticConversion)
                                  : ToQString(display_.damagedRegion) + QStringLiteral("\n\n") +
                                        BoxText(kMsgNoAutomaticConversion));
      hour_->setFocus();
      return;
    case ApplyVerdict::ConfirmDayCorrection:
      if (!Messages().confirm(
              this, BoxText(DayCorrectionQuestion(day, monthNumber_, year, FromQString(year_->currentText()))))) {
        // A refused question keeps the window open and leads the user back to the day; a confirmed
        // one goes on with the result already worked out.
        day_->takeCorrection();
        return;
      }
      break;
    case ApplyVerdict::Proceed: break;
  }
  // commit dereferences the universal time, so without one the window does not close, whatever the
  // verdict.
  if (!display_.universal) return;
  if (!confirmEmptyName()) return;
  links_.mode().natalChartChosen();
  links_.setBusyCursor(true);
  // The box is enabled in the next line, so its earlier state is kept for commit, which has to
  // know whether the user could choose the kind.
  kindWasEnabled_ = kind_->isEnabled();
  kind_->setEnabled(true);
  done(QDialog::Accepted);
  // commit runs from the event loop 10 ms after the window has closed, so the screen can be
  // repainted first. It still reads the fields, which outlive the closing as long as the window
  // object exists.
  GuardedSingleShot(10, this, [this] { commit(); });
}

bool BirthDataWindow::confirmEmptyName() {
  // A name made only of spaces counts as empty.
  if (!name_->text().trimmed().isEmpty()) return true;
  // The kind the commit will give the chart: the kind box's item, or the opener's kind.
  const int item = kind_->currentIndex();
  RecordKind kind = RecordKindOfAskedKind(links_.mode().pendingChartKind());
  // An enabled box decides: items 0 to 2 are looked up in the table, and no item, -1, leaves the
  // kind the chart already has. With the box disabled, the kind asked for by the opener stands.
  if (kind_->isEnabled()) kind = item >= 0 && item <= 2 ? kBirthKindChoices[item] : chart_.recordKind;
  if (Messages().confirm(this, BoxText(UnnamedChartQuestion(kind)))) return true;
  name_->setFocus();
  return false;
}

// Names one obstacle at a time and puts the focus on it, in the order number fields, month, place.
// Only when none of these explains the missing result does the general message appear.
void BirthDataWindow::sayMissingData() {
  // A field out of its range is named with its range, and the focus goes there.
  for (NumberBox* box : {day_, year_, hour_, minute_, second_})
    if (const QString problem = box->problem(); !problem.isEmpty()) {
      Messages().inform(this, problem);
      box->takeCorrection();
      return;
    }
  if (monthNumber_ == 0 && !month_->currentText().trimmed().isEmpty()) {
    Messages().inform(this, kMsgNoMonth.toQString());
    month_->setFocus(Qt::OtherFocusReason);
    month_->lineEdit()->selectAll();
    return;
  }
  if (!atlas_->state().currentHoldsText()) {
    Messages().inform(this, kMsgNoPlace.toQString());
    atlas_->searchField()->setFocus();
    atlas_->searchField()->selectAll();
    return;
  }
  Messages().inform(this, kMsgMissingData.toQString());
}

// Builds the new chart from the fields and the archive, makes it current, then saves it and
// reports the outcome. The chart replaces chart_ before the save, so a failed save does not lose
// it.
void BirthDataWindow::commit() {
  // onApply switched the busy cursor on, so this way out has to switch it off as well.
  if (!display_.universal) {
    links_.setBusyCursor(false);
    return;
  }
  ChartDataMode& mode = links_.mode();
  mode.combinedChartsDropped();
  links_.hideChartPairSelector();

  BirthDataCommitInput in;
  in.name = FromQString(WithoutCharactersOutsideCp1251(name_->text()));
  in.kindChooserEnabled = kindWasEnabled_;
  in.kindItem = kind_->currentIndex();
  in.presetKind = mode.pendingChartKind();
  typedMoment(in.typed.day, in.typed.month, in.typed.year, in.typed.hour, in.typed.minute, in.typed.second);
  in.universal = *display_.universal;
  in.atlasLine = atlas_->currentLine();
  in.kind = static_cast<BirthTimeKind>(std::max(0, timeKind_->currentIndex()));
  in.webValuesApplied = webApplied_;
  // Accepting the service's answer does not change clockAdvance in display_, which still belongs
  // to the window's own calculation; so it is passed as 0 along with service values.
  in.clockAdvance = webApplied_ ? 0 : display_.clockAdvance;
  in.saveTicked = save_->isChecked();
  in.newChart = mode.newChartAsked();
  in.resetSunShift = mode.sunShiftResetAsked();

  // The old chart goes in as a basis and is replaced only when the result is complete.
  const BirthDataCommit c =
      BuildBirthDataCommit(in, chart_, ReadLinesOrDefaults(ArchivePath()));
  chart_ = c.chart;
  mode.birthDataCommitted(c.chartKind, c.saveChart);
  links_.chart().returnToRadix();
  // The commit saves the chart itself; the CallerMode it leaves (OpenChart) keeps it from
  // being saved twice.
  ArchiveSaveState save = mode.archiveSaveState(c.newId);
  const ChartSaveResult saved = SaveFlaggedChart(save, chart_);
  mode.chartSaveSettled(save.callerMode);
  // The cursor is restored before the messages below, which wait for the user. They belong to the
  // parent, since this window is already closed.
  links_.setBusyCursor(false);
  if (c.archiveFull)
    Messages().inform(parentWidget(),
                      QStringLiteral("В архиве нет свободного номера: гороскоп не сохранён."));
  if (saved == ChartSaveResult::Busy)
    Messages().inform(parentWidget(), SharedFileBusyText(kArchiveFileName).toQString() +
                                          QStringLiteral("\nГороскоп показан, но в архив не записан: нажмите "
                                                         "«Применить» в окне исходных данных ещё раз."));
  if (saved == ChartSaveResult::Changed)
    Messages().inform(parentWidget(), ArchiveChartChangedText(chart_.archiveId).toQString());
  if (saved == ChartSaveResult::Failed) {
    const Utf8Text damage = ArchiveDamageMessage();
    Messages().inform(parentWidget(),
                      QStringLiteral("Не удалось записать гороскоп в архив (DataBase.dat).") +
                          (damage.empty() ? QString() : QStringLiteral("\n\n") + damage.toQString()));
  }
  // This runs whatever the save returned, because the chart is current even when the archive did
  // not take it.
  links_.birthDataCommitted();
}

void BirthDataWindow::runTimeZoneQuery(bool automatic) {
  // The answer arrives after this method has returned, so the way the query was started is kept in
  // a member for showTimeZoneOutcome.
  automaticWeb_ = automatic;
  // An automatic query that cannot be carried out gives up the place, while one started by the
  // button keeps it. Clearing the flag at the end makes a second call do nothing.
  auto dropPlace = [this] {
    if (!automaticWeb_) return;
    atlas_->clearCurrentLine();
    recompute();
    automaticWeb_ = false;
  };
  const TimeZoneSettingsRead settings = ReadTimeZoneWebSettings();
  if (settings.state != TimeZoneSettingsState::Ready) {
    dropPlace();
    Messages().inform(this, BoxText(settings.state == TimeZoneSettingsState::NotSet ? kMsgServiceNotSet
                                                                                     : kMsgServiceUnsafe));
    atlas_->list()->setFocus();
    return;
  }
  if (!InternetConnected()) {
    dropPlace();
    Messages().inform(this, kMsgNotConnected.toQString());
    atlas_->list()->setFocus();
    return;
  }
  // With service values on screen the button works as an undo: recompute brings back the window's
  // own result and no request is sent.
  if (webApplied_) {
    recompute();
    atlas_->list()->setFocus();
    return;
  }
  if (display_.universalPanel.empty()) return;

  TimeZoneQueryInput in;
  in.atlasLine = atlas_->currentLine();
  typedMoment(in.moment.day, in.moment.month, in.moment.year, in.moment.hour, in.moment.minute, in.moment.second);
  // In a repeated hour the date and clock time fit two moments, so the shift in force goes along
  // to tell which one is meant.
  if (display_.repeatedHour) in.repeatedHourShift = display_.daylightShift;
  // The answer comes back on this window's event loop; a query started again, or the window
  // closed, drops the answer of the earlier one.
  const int query = ++timeZoneQuery_;
  // A query started while another is still running finds the cursor already busy. It is switched
  // on once, to match the single switch-off in dropTimeZoneQuery.
  if (!timeZoneBusy_) links_.setBusyCursor(true);
  timeZoneBusy_ = true;
  QueryTimeZone(
      in, settings.settings,
      [this](const std::string& url, TimeZoneFetchDone done) { FetchUrl(this, url, WebLimits{}, std::move(done)); },
      [this, query](TimeZoneQueryOutcome out) {
        // If query 1 is pending and a new one raises the counter to 2, the answer to 1 compares 1
        // with 2 and is ignored.
        if (query != timeZoneQuery_) return;
        // The query is ended before its outcome is shown, so the busy cursor is gone when a
        // message box opens.
        dropTimeZoneQuery();
        showTimeZoneOutcome(out);
      });
}

void BirthDataWindow::showTimeZoneOutcome(const TimeZoneQueryOutcome& out) {
  auto dropPlace = [this] {
    if (!automaticWeb_) return;
    atlas_->clearCurrentLine();
    recompute();
    automaticWeb_ = false;
  };
  using Status = TimeZoneQueryOutcome::Status;
  if (out.status == Status::FirstRequestFailed) {
    dropPlace();
    atlas_->list()->setFocus();
    Messages().inform(this, kMsgServiceUnreachable.toQString());
    automaticWeb_ = false;
    return;
  }
  // This does not end the handling: after the message, an answer found in spite of it is still
  // offered below.
  if (out.firstHadNoData) {
    atlas_->list()->setFocus();
    Messages().inform(this, kMsgNoData.toQString());
  }
  // Nothing in display_ changes until the user accepts the values; a refusal leaves the window's
  // own result in place.
  if (out.status == Status::Answer &&
      Messages().ask(this, kTimeZoneBoxCaption.toQString(), BoxText(out.boxText))) {
    // The values go straight into display_ and are painted, without recompute, which would replace
    // them with the window's own calculation. From here on commit uses this universal time.
    display_.offsetPanel = out.offsetPanel;
    display_.shiftPanel = out.shiftPanel;
    display_.universalPanel = out.universalPanel;
    display_.universal = out.universal;
    display_.undetermined = false;
    webApplied_ = true;
    paintPanels();
  }
  atlas_->list()->setFocus();
}

// For a visible dialog QDialog::closeEvent calls reject, so the clean-up can run twice; by then
// timeZoneBusy_ is false and the cursor is left alone.
void BirthDataWindow::closeEvent(QCloseEvent* event) {
  dropTimeZoneQuery();
  links_.closing().closeHelpViewer();
  name_->setFocus();
  QDialog::closeEvent(event);
}

// A request under way is not stopped; raising the counter makes its answer stale when it comes.
// The cursor is reset only if a query set it, so one set by onApply is not touched.
void BirthDataWindow::dropTimeZoneQuery() {
  ++timeZoneQuery_;
  if (timeZoneBusy_) links_.setBusyCursor(false);
  timeZoneBusy_ = false;
}

// Esc and the close button come here without a closeEvent, so the query and the help viewer have
// to be ended here too.
void BirthDataWindow::reject() {
  dropTimeZoneQuery();
  links_.closing().closeHelpViewer();
  name_->setFocus();
  QDialog::reject();
}

}  // namespace vm
