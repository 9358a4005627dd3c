/*
 * Runs a dialog for editing the place list cities.dat: the user picks a task by radio button,
 * fills in the place fields if the task needs them, and presses OK. open() has to come first,
 * since it takes the selected line into current_, decides which tasks are allowed and loads the
 * fields. OK leads to runTask(), which builds a line from the fields where needed, asks for
 * confirmation before an edit, and hands it to the atlas functions. Their AtlasEdit result either
 * becomes a message that leaves the dialog open, or passes through changed(), which updates
 * current_ and tells the rest of the program.
 */
#include "chartdata/ui/atlaseditorwindow.h"
#include "ui/buttonrow.h"

#include "chartdata/atlas.h"
#include "chartdata/atlasedit.h"
#include "chartdata/placelookup.h"
#include "chartdata/timeregionfolder.h"
#include "chartdata/ui/archiverecompute.h"
#include "chartdata/ui/chartdatalinks.h"
#include "ui/cp1251field.h"
#include "ui/failureguard.h"
#include "ui/messages.h"
#include "ui/numberbox.h"
#include "core/cp1251.h"
#include "core/sharedfilelock.h"
#include "core/fields.h"
#include "core/readordefaults.h"

#include <QApplication>
#include <QButtonGroup>
#include <QComboBox>
#include <QDesktopServices>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QUrl>
#include <QVBoxLayout>

namespace vm {
namespace {

// Callers come here only with a result other than Done, so the empty string at the end is not
// shown. The switch has no default, which lets a compiler warn when a new AtlasEdit value lacks a
// text.
QString editFailure(AtlasEdit e) {
  switch (e) {
    case AtlasEdit::Duplicate: return QStringLiteral("Эта строка уже есть в списке.");
    case AtlasEdit::Unchanged: return QStringLiteral("Строка не изменена.");
    case AtlasEdit::Protected:
      return QStringLiteral(
          "Строку поставляемого списка изменить или удалить нельзя: "
          "добавьте на её основе новую строку.");
    case AtlasEdit::NoLine: return QStringLiteral("Выделите нужную строку в списке.");
    case AtlasEdit::AtlasMissing: return QStringLiteral("Файл cities.dat не найден в папке программы.");
    case AtlasEdit::AtlasUnreadable: return QStringLiteral("Файл cities.dat не удается прочитать.");
    case AtlasEdit::ReserveMissing:
      return QStringLiteral("Файл Reserve/cities.dat не найден: восстановить список не из чего.");
    case AtlasEdit::ReserveUnreadable:
      return QStringLiteral("Файл Reserve/cities.dat не удается прочитать; прежний список сохранён.");
    case AtlasEdit::ReserveDamaged:
      return QStringLiteral("Файл Reserve/cities.dat повреждён (обрезан, заменён не той копией, которую поставила "
                            "или записала программа, или содержит строки, которые не читаются как строки атласа): "
                            "список не заменён им, прежний сохранён.");
    case AtlasEdit::WriteFailed:
      return QStringLiteral("Не удалось записать файл cities.dat; прежний список сохранён.");
    case AtlasEdit::Busy: return SharedFileBusyText(kAtlasFileName).toQString();
    case AtlasEdit::Done: break;
  }
  return {};
}

}  // namespace

// The wording relies on askWithRegion(): "Отмена" there puts the focus on the region list, as the
// last sentence promises.
QString PlaceWithoutRegionQuestion(const QString& place) {
  return QStringLiteral("Для места «%1» не выбран часовой регион. Местное время рождения в этом месте "
                        "программа не сможет перевести во всемирное: время карт, построенных для него, "
                        "придётся вводить по Гринвичу (GMT).\nСохранить место без часового региона? "
                        "Чтобы выбрать регион, нажмите «Отмена».")
      .arg(place);
}

// Only builds the widgets and their connections; no line is loaded and no task is checked until
// open().
AtlasEditorWindow::AtlasEditorWindow(ChartDataLinks& links, QWidget* parent) : QDialog(parent), links_(links) {
  setObjectName(QStringLiteral("AtlasEditorWindow"));
  setWindowTitle(QStringLiteral("Редактировать список"));

  tasks_ = new QButtonGroup(this);
  auto* taskBox = new QVBoxLayout;
  const char* const kTasks[5] = {"Изменить выделенную строку", "Удалить выделенную строку",
                                 "Удалить все добавленные строки", "Добавить новую строку",
                                 "Показать параметры времени"};
  // The index becomes the button's id, and task() casts that id back to Task, so the texts must
  // stay in the order of the Task values.
  for (int i = 0; i < 5; ++i) {
    auto* b = new QRadioButton(QString::fromUtf8(kTasks[i]), this);
    tasks_->addButton(b, i);
    taskBox->addWidget(b);
  }
  // idClicked comes from a user's click, not from setChecked(), which is why setTask() calls
  // onTaskChanged() itself.
  connect(tasks_, &QButtonGroup::idClicked, this, &AtlasEditorWindow::onTaskChanged);
  pressOk_ = new QLabel(QStringLiteral("Нажмите ОК"), this);
  pressOk_->setStyleSheet(QStringLiteral("QLabel { color: purple; font-weight: bold; }"));

  fields_ = new QWidget(this);
  auto* grid = new QGridLayout(fields_);
  grid->setContentsMargins(0, 0, 0, 0);
  name_ = new QLineEdit(fields_);
  name_->setObjectName(QStringLiteral("placeName"));
  name_->setMaxLength(24);
  KeepFieldInCp1251(name_);
  region_ = new QComboBox(fields_);
  region_->setObjectName(QStringLiteral("placeRegion"));
  region_->setMaxVisibleItems(16);
  latDeg_ = new NumberBox(0, 90, {.min = 0, .max = 90, .width = 2, .name = "Градусы широты"}, fields_);
  latMin_ = new NumberBox(0, 59, {.min = 0, .max = 59, .width = 2, .name = "Минуты широты"}, fields_);
  lonDeg_ = new NumberBox(0, 180, {.min = 0, .max = 180, .width = 3, .name = "Градусы долготы"}, fields_);
  lonMin_ = new NumberBox(0, 59, {.min = 0, .max = 59, .width = 2, .name = "Минуты долготы"}, fields_);
  latSide_ = new QComboBox(fields_);
  // The order is relied on elsewhere: index 0 is north or east, index 1 is south or west, both
  // when a line is read into the fields and when one is built from them.
  latSide_->addItems({QStringLiteral("с"), QStringLiteral("ю")});
  lonSide_ = new QComboBox(fields_);
  lonSide_->addItems({QStringLiteral("в"), QStringLiteral("з")});
  // 90° of latitude and 180° of longitude have no minutes.
  auto noMinutes = [](NumberBox* degrees, NumberBox* minutes, int limit) {
    // With 90 degrees and 30 minutes the minutes become 00. The comparison with "00" stops a
    // repeat: a change signal raised by setNumber() finds nothing left to do.
    if (degrees->value() == limit && minutes->text() != "00") minutes->setNumber(0);
  };
  // Both boxes are watched because the limit can be passed either way: by raising the degrees to
  // 90 while minutes are set, or by entering minutes at 90.
  for (NumberBox* b : {latDeg_, latMin_})
    connect(b, &NumberBox::numberChanged, this, [this, noMinutes] { noMinutes(latDeg_, latMin_, 90); });
  for (NumberBox* b : {lonDeg_, lonMin_})
    connect(b, &NumberBox::numberChanged, this, [this, noMinutes] { noMinutes(lonDeg_, lonMin_, 180); });
  search_ = new QPushButton(QStringLiteral("G"), fields_);
  connect(search_, &QPushButton::clicked, this, GuardedCommand(this, std::bind_front(&AtlasEditorWindow::searchWeb, this)));
  grid->addWidget(new QLabel(QStringLiteral("населенный пункт"), fields_), 0, 0);
  grid->addWidget(name_, 0, 1, 1, 3);
  grid->addWidget(search_, 0, 4);
  grid->addWidget(new QLabel(QStringLiteral("часовой регион"), fields_), 1, 0);
  grid->addWidget(region_, 1, 1, 1, 3);
  grid->addWidget(new QLabel(QStringLiteral("широта"), fields_), 2, 0);
  grid->addWidget(latDeg_, 2, 1);
  grid->addWidget(latMin_, 2, 2);
  grid->addWidget(latSide_, 2, 3);
  grid->addWidget(new QLabel(QStringLiteral("долгота"), fields_), 3, 0);
  grid->addWidget(lonDeg_, 3, 1);
  grid->addWidget(lonMin_, 3, 2);
  grid->addWidget(lonSide_, 3, 3);

  // "Нажмите ОК" left of the stretch, the buttons at the right edge.
  const auto buttons = MakeButtonRow(this, {"OK", "Справка", "Закрыть"}, kLeadingStretch, 0);
  buttons.layout->insertWidget(0, pressOk_);
  ok_ = buttons.buttons[0], help_ = buttons.buttons[1], close_ = buttons.buttons[2];
  ok_->setObjectName(QStringLiteral("ok"));
  connect(ok_, &QPushButton::clicked, this, GuardedCommand(this, std::bind_front(&AtlasEditorWindow::runTask, this)));
  connect(help_, &QPushButton::clicked, this, GuardedCommand(this, [this] { links_.openHelpTopic("Редактирование списка"); }));
  connect(close_, &QPushButton::clicked, this, &QDialog::reject);

  auto* layout = new QVBoxLayout(this);
  layout->addLayout(taskBox);
  layout->addWidget(fields_);
  layout->addStretch(1);
  layout->addLayout(buttons.layout);
}

// Prepares the dialog for one line of the list without showing it. A shipped line can't be changed
// or deleted, so the dialog then starts on adding a new line; otherwise it starts on changing the
// line.
void AtlasEditorWindow::open(const std::string& currentLine) {
  current_ = currentLine;
  const Lines shipped = ReadLinesOrDefaults(ShippedAtlasPath());
  const size_t atlasCount = ReadLinesOrDefaults(AtlasPath()).size();
  const bool shippedLine = IsShippedLine(shipped, current_);
  // Added lines are noticed by count alone: with 1000 shipped lines and 1003 in use the task is
  // enabled, with equal counts it is disabled.
  tasks_->button(DeleteAdded)->setEnabled(atlasCount != shipped.size());
  tasks_->button(ChangeLine)->setEnabled(!shippedLine);
  tasks_->button(DeleteLine)->setEnabled(!shippedLine);
  fillRegions();
  setTask(shippedLine ? AddLine : ChangeLine);
  // setTask(AddLine) leaves the fields untouched for a shipped line, so they are filled here.
  if (shippedLine) fillFromLine();  // a shipped line is the base of the new one
  // Must follow fillFromLine(), which selects the line's own region. Index 0 is the empty item, so
  // the region of the new line has to be chosen afresh.
  if (shippedLine) region_->setCurrentIndex(0);
}

void AtlasEditorWindow::fillRegions() {
  region_->clear();
  // The empty first item means "no region" and has to keep index 0: clearFields(), open() and the
  // fallback in fillFromLine() all select it by that number.
  region_->addItem(QString());
  for (const auto& r : ListRegions()) region_->addItem(ToQString(r));
}

void AtlasEditorWindow::setTask(Task task) {
  tasks_->button(task)->setChecked(true);
  onTaskChanged();
}

// checkedId() is -1 while no button is checked; max() turns that into 0, the first task.
AtlasEditorWindow::Task AtlasEditorWindow::task() const { return static_cast<Task>(std::max(0, tasks_->checkedId())); }

bool AtlasEditorWindow::taskEnabled(Task task) const { return tasks_->button(task)->isEnabled(); }

// Switching tasks also reloads the fields, so anything typed under the previous task can be lost.
void AtlasEditorWindow::onTaskChanged() {
  const Task t = task();
  fields_->setVisible(t == ChangeLine || t == AddLine);
  pressOk_->setVisible(t == DeleteLine || t == DeleteAdded || t == ShowTimeParameters);
  // Adding with a line of the user's own selected starts from empty fields; adding with a shipped
  // line keeps what the fields hold, as the base of the new line. The other tasks show the current
  // line again.
  if (t == AddLine && !IsShippedLine(ReadLinesOrDefaults(ShippedAtlasPath()), current_))
    clearFields();
  else if (t != AddLine)
    fillFromLine();
  // The field block and the "Нажмите ОК" label come and go with the task, so the window is fitted
  // to what is now visible.
  adjustSize();
}

void AtlasEditorWindow::clearFields() {
  name_->clear();
  for (NumberBox* b : {latDeg_, latMin_, lonDeg_, lonMin_}) b->setCurrentIndex(0);
  latSide_->setCurrentIndex(0);
  lonSide_->setCurrentIndex(0);
  region_->setCurrentIndex(0);
}

// A blank current line leaves the fields as they were.
void AtlasEditorWindow::fillFromLine() {
  if (Trim(current_).empty()) return;
  const AtlasFields f = AtlasFieldsOf(current_);
  name_->setText(ToQString(f.name));
  // Degrees go in before minutes. If the box still held 90 from an earlier place, minutes entered
  // first could be reset to 00 by the 90° rule.
  latDeg_->setText(ToQString(f.latDegrees));
  latMin_->setText(ToQString(f.latMinutes));
  lonDeg_->setText(ToQString(f.lonDegrees));
  lonMin_->setText(ToQString(f.lonMinutes));
  // The regions are read again so that the search below runs on the present list; a region not
  // found there falls back to the empty item.
  fillRegions();
  const int i = region_->findText(ToQString(f.region));
  region_->setCurrentIndex(i >= 0 ? i : 0);
  latSide_->setCurrentIndex(f.latSide == kSouth ? 1 : 0);
  lonSide_->setCurrentIndex(f.lonSide == kWest ? 1 : 0);
}

// Returns the atlas line built from the fields. On a problem the user has already been told, sound
// is false and the result is empty, so callers must test sound and stop without a second message.
std::string AtlasEditorWindow::fieldsLine(bool& sound) {
  AtlasFields f;
  f.name = FromQString(name_->text());
  f.region = FromQString(region_->currentText());
  f.latDegrees = latDeg_->text(), f.latMinutes = latMin_->text();
  f.lonDegrees = lonDeg_->text(), f.lonMinutes = lonMin_->text();
  // A combo box with nothing selected has index -1; the side is then 0, neither north nor south,
  // and is left to AtlasFieldsProblem() to judge.
  f.latSide = latSide_->currentIndex() == 1 ? kSouth : latSide_->currentIndex() == 0 ? kNorth
                                                                                     : 0;
  f.lonSide = lonSide_->currentIndex() == 1 ? kWest : lonSide_->currentIndex() == 0 ? kEast
                                                                                    : 0;
  if (auto problem = AtlasFieldsProblem(f)) {
    Messages().inform(this, problem->toQString());
    sound = false;
    return {};
  }
  sound = true;
  return ComposeAtlasLine(f);
}

// Asks a single question: without a region, the warning replaces the given question instead of
// following it. True means the user agreed to go on.
bool AtlasEditorWindow::askWithRegion(const QString& question) {
  if (!Trim(FromQString(region_->currentText())).empty()) return Messages().ask(this, QString(), question, true);
  // A place without a time region is allowed, but the user is told what it means before it
  // is kept; "Отмена" leaves the region list open to choose one.
  if (Messages().ask(this, QString(), PlaceWithoutRegionQuestion(name_->text().trimmed()), true)) return true;
  region_->setFocus();
  return false;
}

// Called only after an edit has succeeded. An empty argument means no line is selected any more,
// as after a deletion.
void AtlasEditorWindow::changed(const std::string& newCurrent) {
  current_ = newCurrent;
  links_.atlasChanged(newCurrent);
}

void AtlasEditorWindow::runTask() {
  const Task t = task();
  const bool noLine = Trim(current_).empty();
  if ((t == ChangeLine || t == DeleteLine) && noLine) {
    accept();
    // The dialog has just been closed by accept(), so the message is shown over its parent.
    Messages().inform(parentWidget(), QStringLiteral("Выделите нужную строку в списке."));
    return;
  }
  if (!taskEnabled(t)) return;
  switch (t) {
    case ChangeLine: {
      bool sound = false;
      const std::string line = fieldsLine(sound);
      if (!sound) return;
      if (line == current_) {
        Messages().inform(this, QStringLiteral("Строка не изменена."));
        return;
      }
      if (!askWithRegion(QStringLiteral("Изменить строку?"))) return;
      // changed() overwrites current_, so the old line is copied first for the region comparison
      // below.
      const std::string old = current_;
      const AtlasEdit e = ChangeAtlasLine(old, line);
      if (e != AtlasEdit::Done) {
        Messages().inform(this, editFailure(e));
        return;
      }
      changed(line);
      // Only a changed region leads to recomputing the archive; other edits, such as a corrected
      // name, end with a beep. The recomputation runs before accept(), while the dialog is still
      // there to be its parent.
      if (AtlasRegionChanged(old, line))
        RecomputeArchiveAfterChange(this, links_.mode(), PlaceMatching::CoordinatesOrNearbyName);
      else
        QApplication::beep();
      accept();
      return;
    }
    case DeleteLine: {
      if (!Messages().ask(this, QString(), QStringLiteral("Удалить строку из списка?"), true)) return;
      const AtlasEdit e = DeleteAtlasLine(current_);
      if (e != AtlasEdit::Done) {
        Messages().inform(this, editFailure(e));
        return;
      }
      changed({});
      QApplication::beep();
      accept();
      return;
    }
    case DeleteAdded: {
      if (!Messages().ask(this, QString(), RestoreShippedAtlasQuestion(AtlasLinesNotInReserve()).toQString(), true))
        return;
      const AtlasEdit e = RestoreShippedAtlas();
      if (e != AtlasEdit::Done) {
        Messages().inform(this, editFailure(e));
        return;
      }
      changed({});
      accept();
      Messages().inform(parentWidget(), QStringLiteral("Строки удалены."));
      return;
    }
    case AddLine: {
      bool sound = false;
      const std::string line = fieldsLine(sound);
      if (!sound) return;
      // Duplicates are looked for before the question, so the user isn't asked to confirm a line
      // that would be refused.
      const Lines atlas = ReadLinesOrDefaults(AtlasPath());
      for (const auto& l : atlas)
        if (SameAtlasLine(l, line)) {
          Messages().inform(this, QStringLiteral("Эта строка уже есть в списке."));
          return;
        }
      if (!askWithRegion(QStringLiteral("Добавить строку в список?"))) return;
      const AtlasEdit e = AddNewAtlasLine(line);
      if (e != AtlasEdit::Done) {
        Messages().inform(this, editFailure(e));
        return;
      }
      changed(line);
      QApplication::beep();
      accept();
      return;
    }
    case ShowTimeParameters: {
      links_.closing().closeHelpViewer();
      // accept() hides the dialog but doesn't destroy it on the spot, so current_ and links_ can
      // still be used on the next line.
      accept();
      links_.showTimeRegionsFor(current_);
      return;
    }
  }
}

void AtlasEditorWindow::searchWeb() {
  const std::string name = Trim(FromQString(name_->text()));
  if (name.empty()) {
    Messages().inform(this, QStringLiteral("Введите название населённого пункта."));
    return;
  }
  const PlaceWebSettings s = ReadPlaceWebSettings();
  if (!s.searchReady()) {
    Messages().inform(this, BoxText(kMsgSearchNotSet));
    return;
  }
  // The address is taken as already percent-encoded; fromEncoded() keeps its escapes as they are.
  QDesktopServices::openUrl(QUrl::fromEncoded(QByteArray::fromStdString(PlaceSearchUrl(s, name))));
}

}  // namespace vm
