/*
 * Shows the chart's two event lists with the fields of the run, and turns the user's presses into
 * calls on RectificationCommands. No events are kept here: setLists puts shortened lines into the
 * lists, and the commands get back only the row number as shown. House system names come in and go
 * out as Windows-1251, while the boxes hold them as Qt text, so each reading converts and checks
 * them. Editing and deleting rest on one rule, that at most one of the two lists has a selected
 * row, which the click handlers keep.
 */
#include "rectify/ui/rectificationwindow.h"
#include "ui/buttonrow.h"

#include "ui/failureguard.h"
#include "ui/messages.h"
#include "core/cp1251.h"
#include "forecast/daily/forecastdate.h"
#include "rectify/significators.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

namespace vm {

namespace {
// The names of DailyHouseSystemNames are compared byte for byte, so text from a box has to be in
// their encoding first.
std::string cp(const QString& text) { return Utf8ToCp1251(text.toStdString()); }

QPushButton* button(const char* text, const char* hint) {
  auto* b = new QPushButton(QString::fromUtf8(text));
  if (hint) b->setToolTip(QString::fromUtf8(hint));
  return b;
}
}  // namespace

// A row number is not a line number of the list: a line that is blank after the cut takes no row.
// With lines A, blank, B, the row 1 is B, which stands at index 2, so whoever maps a row back must
// skip the same lines.
std::vector<std::string> ShownEventLines(const Lines& lines, size_t cut) {
  std::vector<std::string> shown;
  for (const std::string& line : lines) {
    // The length is tested before the subtraction because both sizes are unsigned. With a cut of
    // 13 and a line of 5 characters, 5 - 13 would wrap to a huge number and substr would keep the
    // whole line.
    const std::string kept = line.size() > cut ? line.substr(0, line.size() - cut) : std::string();
    if (kept.find_first_not_of(' ') != std::string::npos) shown.push_back(kept);
  }
  return shown;
}

RectificationWindow::RectificationWindow(RectificationCommands& commands, QWidget* parent)
    : QDialog(parent), commands_(commands) {
  resize(633, 467);
  QFont mono(QStringLiteral("DejaVu Sans Mono"));
  // The style hint lets Qt choose another fixed-width font where the named one is not installed;
  // the columns of the event lines need equal character widths.
  mono.setStyleHint(QFont::Monospace);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(new QLabel(QStringLiteral("Ректификация по экваториальным дугам")));
  layout->addWidget(new QLabel(QStringLiteral("Мес. Год   Событие        ")));
  first_ = new QListWidget;
  first_->setFont(mono);
  layout->addWidget(first_);
  auto* add1 = button("Добавить", " Добавить новое событие в первый список ");
  auto* firstRow = new QHBoxLayout;
  firstRow->addStretch();
  firstRow->addWidget(add1);
  layout->addLayout(firstRow);
  layout->addWidget(new QLabel(QStringLiteral("Ректификация по натальным и солярным дугам")));
  layout->addWidget(new QLabel(
      QStringLiteral("Дата, время  (GMT)  Координаты  соляра        Событие      ")));
  second_ = new QListWidget;
  second_->setFont(mono);
  layout->addWidget(second_);
  auto* add2 = button(" Добавить ", " Добавить новое событие во второй список ");
  auto* secondRow = new QHBoxLayout;
  secondRow->addStretch();
  secondRow->addWidget(add2);
  layout->addLayout(secondRow);

  auto* grid = new QGridLayout;
  uncertainty_ = new QComboBox;
  // Editable, so a value between the offered steps, such as 07, can be typed; uncertainty() brings
  // whatever is typed into range.
  uncertainty_->setEditable(true);
  for (const char* m : {"00", "05", "10", "15", "20", "25", "30"}) uncertainty_->addItem(m);
  grid->addWidget(new QLabel(QStringLiteral("Неточность времени рождения: ")), 0, 0);
  grid->addWidget(uncertainty_, 0, 1);
  grid->addWidget(new QLabel(QStringLiteral("мин.")), 0, 2);
  natal_ = new QComboBox;
  solar_ = new QComboBox;
  // Both boxes get the same names in the same order; "Рекомендуемые" relies on this when it picks
  // item 0 in each.
  for (QComboBox* box : {natal_, solar_}) {
    box->setEditable(true);
    for (const std::string& name : DailyHouseSystemNames()) box->addItem(ToQString(name));
  }
  grid->addWidget(new QLabel(QStringLiteral("Натальные дуги")), 1, 0);
  grid->addWidget(natal_, 1, 1);
  grid->addWidget(new QLabel(QStringLiteral("Солярные дуги")), 2, 0);
  grid->addWidget(solar_, 2, 1);
  layout->addLayout(grid);
  progress_ = new QProgressBar;
  progress_->setRange(0, 100);
  progress_->setValue(0);
  layout->addWidget(progress_);

  auto* row1 = new QHBoxLayout;
  auto* edit = button("Изменить", " Корректировать выделенную строку ");
  auto* del = button("Удалить", " Удалить выделенную строку из списка ");
  auto* clear = button("Очистить", " Удалить все события из обоих списков ");
  for (auto* b : {edit, del, clear}) row1->addWidget(b);
  layout->addLayout(row1);
  // Enter starts the search; the event buttons open their windows only when pressed.
  const auto row2 = MakeButtonRow(this, {"Применить", "Рекомендуемые", "Заново", "Закрыть"}, kNoStretch, 0);
  // The buttons are bound by position, so the names here must stay in the order of the captions
  // above.
  auto [apply, recommended, restart, close] = row2.buttons;
  apply_ = apply;
  restart->setToolTip(QStringLiteral(" Начать ректификацию заново "));
  layout->addLayout(row2.layout);

  // A click in one list takes both the selection and the current row from the other. Without it
  // edit() would go on taking a row left selected in the first list, and remove() would ask about
  // two rows.
  connect(first_, &QListWidget::itemClicked, this, [this] { second_->clearSelection(); second_->setCurrentRow(-1); });
  connect(second_, &QListWidget::itemClicked, this, [this] { first_->clearSelection(); first_->setCurrentRow(-1); });
  connect(first_, &QListWidget::itemDoubleClicked, this, &RectificationWindow::edit);
  connect(second_, &QListWidget::itemDoubleClicked, this, &RectificationWindow::edit);
  connect(add1, &QPushButton::clicked, this, GuardedCommand(this, [this] {
            second_->setCurrentRow(-1);
            commands_.addEquatorial();
          }));
  connect(add2, &QPushButton::clicked, this, GuardedCommand(this, [this] {
            first_->setCurrentRow(-1);
            commands_.addNatalSolar();
          }));
  connect(edit, &QPushButton::clicked, this, GuardedCommand(this, std::bind_front(&RectificationWindow::edit, this)));
  connect(del, &QPushButton::clicked, this, GuardedCommand(this, std::bind_front(&RectificationWindow::remove, this)));
  // The window does not empty its lists itself; the rows stay until setLists is called again.
  connect(clear, &QPushButton::clicked, this, GuardedCommand(this, [this] {
            if (!Messages().ask(this, windowTitle(),
                                BoxText(" Вы действительно хотите   \r\n    удалить все записи?"), true))
              return;
            commands_.clearAll();
          }));
  connect(restart, &QPushButton::clicked, this, GuardedCommand(this, [this] {
            if (!Messages().ask(this, windowTitle(),
                                BoxText("Вы действительно хотите удалить все записи   \r\n        и начать "
                                        "ректификацию заново?"),
                                true))
              return;
            commands_.restart();
          }));
  // Puts the first name of DailyHouseSystemNames into both boxes; the uncertainty stays as the
  // user set it.
  connect(recommended, &QPushButton::clicked, this, GuardedCommand(this, [this] {
            natal_->setCurrentIndex(0);
            solar_->setCurrentIndex(0);
          }));
  connect(apply_, &QPushButton::clicked, this, GuardedCommand(this, [this] {
            // uncertainty() reads an empty field as 0 anyway; writing "00" lets the user see the
            // value the run takes.
            if (uncertainty_->currentText().trimmed().isEmpty()) uncertainty_->setEditText(QStringLiteral("00"));
            commands_.apply();
          }));
  connect(close, &QPushButton::clicked, this, &QDialog::reject);
}

// Both lists are cleared first, so a second call replaces the rows and also drops the selection.
// The cuts of 2 and 13 are counted on the stored line, before it is converted to Qt text.
void RectificationWindow::setLists(const Lines& equatorial, const Lines& natalSolar) {
  first_->clear();
  second_->clear();
  for (const auto& l : ShownEventLines(equatorial, 2)) first_->addItem(ToQString(l));
  for (const auto& l : ShownEventLines(natalSolar, 13)) second_->addItem(ToQString(l));
}

// Only the edit text is set, not the current item, so the box has to be read through currentText
// and not through its index.
void RectificationWindow::setHouseSystems(const std::string& natal, const std::string& solar) {
  natal_->setEditText(ToQString(natal.empty() ? Ru("Плацидус") : natal));
  solar_->setEditText(ToQString(solar.empty() ? Ru("Плацидус") : solar));
}

// QProgressBar ignores a value outside its range, so without the clamp 120 would leave the bar
// where it was instead of filling it.
void RectificationWindow::setProgress(int percent) { progress_->setValue(std::clamp(percent, 0, 100)); }

// Text that is no whole number gives 0, and numbers are clamped: "07" gives 7, "45" gives 30, "-5"
// gives 0.
int RectificationWindow::uncertainty() const {
  bool ok = false;
  const int u = uncertainty_->currentText().trimmed().toInt(&ok);
  return ok ? std::clamp(u, 0, 30) : 0;
}

namespace {
// A box holding a name of no system reads as "Плацидус".
std::string knownSystem(QComboBox* box) {
  // Spaces around the name are dropped, but the rest must match a known name exactly, letter case
  // included.
  const std::string text = cp(box->currentText().trimmed());
  for (const std::string& name : DailyHouseSystemNames())
    if (name == text) return text;
  // The box is corrected along with the result, so the user sees the system that is really used.
  box->setEditText(QStringLiteral("Плацидус"));
  return Ru("Плацидус");
}
}  // namespace

// Though const, this and the next getter may change the text shown in their box, through
// knownSystem.
std::string RectificationWindow::natalHouseSystem() const { return knownSystem(natal_); }
std::string RectificationWindow::solarHouseSystem() const { return knownSystem(solar_); }
int RectificationWindow::selectedEquatorial() const { return first_->currentRow(); }
int RectificationWindow::selectedNatalSolar() const { return second_->currentRow(); }

// Serves both the button and a double click. The first list is asked before the second, and with
// no selected row in either the user gets a message and no command is sent.
void RectificationWindow::edit() {
  // A current row alone is not enough, since a list can have a current item that is not selected.
  if (first_->currentRow() >= 0 && first_->currentItem() && first_->currentItem()->isSelected()) {
    commands_.editEquatorial(first_->currentRow());
  } else if (second_->currentRow() >= 0 && second_->currentItem() &&
             second_->currentItem()->isSelected()) {
    commands_.editNatalSolar(second_->currentRow());
  } else {
    Messages().inform(this, BoxText(" Выделите нужную строку и нажмите \"Изменить\".   "));
  }
}

// Unlike edit(), this goes through both lists and asks separately for each selected row; a refusal
// only skips that list. The row is read again after the question, when the command is sent.
void RectificationWindow::remove() {
  for (QListWidget* list : {first_, second_}) {
    if (list->currentRow() < 0 || !list->currentItem() || !list->currentItem()->isSelected()) continue;
    if (!Messages().ask(this, windowTitle(), BoxText(" Удалить строку из списка?   "), true)) continue;
    if (list == first_)
      commands_.deleteEquatorial(list->currentRow());
    else
      commands_.deleteNatalSolar(list->currentRow());
  }
}

}  // namespace vm
