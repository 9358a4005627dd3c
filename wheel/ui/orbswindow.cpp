/*
 * Shows one set of orbs for viewing and editing: a painted matrix of aspect rows and body columns,
 * with option boxes and coefficients under it. load reads a set into values_, hands the table to
 * the matrix, fills the controls and then disables what the set does not offer. The matrix edits
 * its own copy of the table through one pair of small edits that is moved from cell to cell. Typed
 * numbers enter the table when storeEdits runs, so it must come before the edits move and before
 * the table is read for saving. save merges the shown values with the target's earlier lines and
 * writes them.
 */
#include "wheel/ui/orbswindow.h"
#include "chart/kindfiles.h"
#include "ui/buttonrow.h"

#include "chart/settingsfiles.h"
#include "chart/settingsvalues.h"
#include "ui/failureguard.h"
#include "core/cp1251.h"
#include "core/glyphs.h"
#include "core/programfolder.h"
#include "drawing/fonttable.h"

#include <QAction>
#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QCloseEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QSpinBox>
#include <QStringList>
#include <QVBoxLayout>

namespace vm {

namespace {

// Matrix geometry: a cell of class c (1..19) and slot s (1..20).
constexpr int kCellWidth = 56, kCellHeight = 32;
// Text position of a cell: column 1 starts at 56 * 0 + 62 = 62, column 19 at 1070.
int cellX(int c) { return kCellWidth * (c - 1) + 62; }
// Row 1 starts at 32 + 16 = 48, row 20 at 656. The space above row 1 holds the column headers.
int cellY(int s) { return kCellHeight * s + 16; }
// Cells shown in a row: all 19 in the first, to the Part of Fortune in rows 2..18, to
// Selena in the parallels.
// The cells of a row: the conjunction row reaches the two star columns when the set names
// them (a set without star headers shows no value that nothing labels), the rows of the
// aspects reach the Part of Fortune, the parallels Selena.
int cellsInRow(int s, bool starColumns) {
  // Painting and both mouse presses use this one limit, so a cell that is not drawn neither shows
  // the edits nor can be switched to hidden.
  if (s == 1) return starColumns ? 19 : 17;
  return s <= 18 ? 17 : 11;
}

// The last two labels are empty because paintEvent draws glyphs for the parallel rows, and only
// when the set has them.
const char* const kRowLabels[20] = {"0°", "30°", "60° ", "120°", "150°", "90°", "180°",
                                    "45°", "135°", "72°", "36°", "144°", "108°", "40°",
                                    "80° ", "100°", "20°", "51°26'", "", ""};
// The names for the hint, where the last three rows are spelled out in words.
const char* const kRowNames[20] = {"0°", "30°", "60°", "120°", "150°", "90°", "180°",
                                   "45°", "135°", "72°", "36°", "144°", "108°", "40°",
                                   "80°", "100°", "20°", "септиль", "параллель", "контрпараллель"};

QString glyphFamily() { return FamilyForFace(QStringLiteral("ZIDEREVA")); }
QString glyphText(const std::string& codes) { return TextForFace(QStringLiteral("ZIDEREVA"), codes); }

// The sign of a cell carries its state: above 0 a visible orb, 0 none, below 0 a hidden one, shown
// in blue. With blackOnly the distinction is not painted.
QColor cellColour(int v, bool blackOnly) {
  if (blackOnly || v > 0) return Qt::black;
  if (v == 0) return Qt::gray;
  return Qt::blue;
}

// Radio group items in file order.
struct ChoiceGroup {
  const char* title;
  std::vector<const char*> items;
};
// The place of an item in its list is its button id and also the number kept in the settings
// field, so items cannot be reordered freely. The groups themselves run parallel to kChoiceFields.
const ChoiceGroup kChoices[5] = {
    {" Лилит ", {"средняя", "истинная"}},
    {" Парс Фортуны ", {"Asc + Луна - Солнце", "дневной / ночной"}},
    {" Селена ", {"авестийская", "перигей Луны"}},
    {" Лунные Узлы ", {"средние", "истинные"}},
    {" Система управителей ", {"традиционная", "современная", "включая соуправителей"}},
};
// Pointers to members let one loop read and write the five groups. The last entry, the rulership
// system, is enabled by a different rule than the other four in applyControlState.
constexpr int KindSettings::*kChoiceFields[5] = {
    &KindSettings::blackMoonKind, &KindSettings::partOfFortuneFormula, &KindSettings::selenaKind,
    &KindSettings::nodeKind, &KindSettings::rulershipSystem};
// Must keep the order of kDisplayCaptions; the check box with index i shows and stores field i.
constexpr int KindSettings::*kDisplayFields[6] = {
    &KindSettings::showChiron, &KindSettings::showAsteroids, &KindSettings::showProserpina,
    &KindSettings::showBlackMoonSelena, &KindSettings::showVertex, &KindSettings::showPartOfFortune};
const char* const kDisplayCaptions[6] = {"Хирон", "астероиды", "Прозерпина", "Лилит, Селена", "Вертекс",
                                         "Парс Фортуны"};

// An id without a button, such as -1, clears the group. An exclusive group does not let its
// checked button be unchecked, so exclusivity is lifted for the moment of clearing.
void setChoice(QButtonGroup* group, int id) {
  if (QAbstractButton* b = group->button(id)) {
    b->setChecked(true);
    return;
  }
  group->setExclusive(false);
  for (QAbstractButton* b : group->buttons()) b->setChecked(false);
  group->setExclusive(true);
}

}  // namespace

// ---- The matrix ----

OrbMatrix::OrbMatrix(OrbsWindow& window) : QWidget(nullptr), window_(window) {
  // The size is fixed at 1140 by 696 pixels, from 1070 + 70 and 656 + 40; in a smaller window the
  // scroll area moves over it.
  setFixedSize(cellX(19) + 70, cellY(20) + 40);
  // Without tracking, move events would arrive only while a button is held, and the hint would not
  // follow the pointer.
  setMouseTracking(true);
  setAutoFillBackground(true);
  QPalette p = palette();
  p.setColor(QPalette::Window, p.color(QPalette::Light));
  setPalette(p);
  degrees_ = new QLineEdit(this);
  minutes_ = new QLineEdit(this);
  for (QLineEdit* e : {degrees_, minutes_}) {
    e->setFixedSize(24, 22);
    e->setAlignment(Qt::AlignCenter);
    // The matrix sees the edits' mouse events first, to step their numbers and to keep the hint
    // going over them.
    e->installEventFilter(this);
    e->hide();
  }
  hint_ = new QLabel(this);
  hint_->setAutoFillBackground(true);
  hint_->setFrameShape(QFrame::Box);
  hint_->setTextFormat(Qt::RichText);
  hint_->hide();
}

void OrbMatrix::setSet(const std::string& setName, const OrbTable& orbs) {
  set_ = setName;
  controls_ = OrbSetControlsOf(setName);
  orbs_ = orbs;
  // Clearing the flag drops the numbers still standing in the edits. Otherwise the next storeEdits
  // would write them into a cell of the new set.
  editsPlaced_ = false;
  degrees_->hide();
  minutes_->hide();
  hint_->hide();
  update();
}

// The cell being edited is not stored anywhere; it follows from where the edits stand. leftPress
// puts them at x = 56 * c + 3, so x = 115 gives (115 - 3) / 56 = 2. Zero means no column.
int OrbMatrix::editColumn() const {
  const int c = (degrees_->x() - 3) / kCellWidth;
  return c >= 1 && c <= 19 ? c : 0;
}

// The same for the row: y = 32 * r + 13, so y = 109 gives 96 / 32 = 3.
int OrbMatrix::editRow() const {
  const int r = (degrees_->y() - 13) / kCellHeight;
  return r >= 1 && r <= 20 ? r : 0;
}

// Takes the typed degrees and minutes into the cell under the edits. Text that is not a whole
// number, an empty one included, becomes "0" first. Before the first left press in a set nothing
// is stored, because the edits stand over no cell yet.
void OrbMatrix::storeEdits() {
  for (QLineEdit* e : {degrees_, minutes_}) {
    bool whole = false;
    e->text().trimmed().toInt(&whole);
    if (!whole) e->setText(QStringLiteral("0"));
  }
  const int c = editColumn(), r = editRow();
  if (!editsPlaced_ || c == 0 || r == 0) return;
  int& cell = orbs_.at(c, r);
  cell = OrbCellFromEdits(cell, OrbEditNumber(degrees_->text().toStdString()),
                          OrbEditNumber(minutes_->text().toStdString()));
  update();
}

void OrbMatrix::leftPress(int x, int y) {
  // Presses on the column headers and row labels do nothing.
  if (y <= 43 || x <= 60) return;
  // Has to run before the edits move: their position decides which cell receives the numbers.
  storeEdits();
  int row = 0, column = 0;
  // Each loop ends with the last row or column that starts before the point. For x = 130, y = 100
  // the column starts 59, 115, 171 give column 2, and the row starts 45, 77, 109 give row 2.
  for (int r = 1; r <= 20; ++r)
    if (kCellHeight * r + 13 < y) row = r;
  for (int c = 1; c <= 19; ++c)
    if (kCellWidth * c + 3 < x) column = c;
  if (row == 0 || column == 0) return;
  const int v = orbs_.at(column, row);
  degrees_->setText(QString::fromStdString(OrbDegreeText(v)).trimmed());
  minutes_->setText(QString::fromStdString(OrbMinuteText(v)));
  const int left = kCellWidth * column + 3, top = kCellHeight * row + 13;
  degrees_->move(left, top);
  // The degree edit is 24 pixels wide, so the minutes follow with a gap of one pixel.
  minutes_->move(left + 25, top);
  editsPlaced_ = true;
  // The limits are 56 * 12, 56 * 18 and 56 * 20, the right ends of columns 11, 17 and 19, matching
  // the longest rows in each band. The check against cellsInRow also covers the star columns:
  // without star headers a press at x = 1030 in row 1 means column 18, beyond 17, and shows no
  // edits.
  const int rightLimit = y >= 614 ? 672 : y >= 70 ? 1008
                                                  : 1120;
  const bool shown = x > 57 && x < rightLimit && y > 41 && y < 678 && column <= cellsInRow(row, controls_.starHeaders);
  degrees_->setVisible(shown);
  minutes_->setVisible(shown);
  if (shown) degrees_->setFocus();
}

void OrbMatrix::rightPress(int x, int y) {
  // Hiding is a matter of the set; where it is not allowed a right press does nothing.
  if (!controls_.hidingAllowed) return;
  const int column = x / kCellWidth, row = y / kCellHeight;
  // Checked before the table is touched, as a point near the border gives a row or column of 0.
  if (column < 1 || column > 19 || row < 1 || row > 20 || column > cellsInRow(row, controls_.starHeaders)) return;
  // Number first, sign second: if the edits stand over this very cell, the value just typed is the
  // one that is switched.
  storeEdits();
  // A second right press brings the orb back. A cell of 0 stays 0, so an empty orb cannot be
  // hidden.
  orbs_.at(column, row) = -orbs_.at(column, row);
  update();
}

// Gives an empty text outside the cells. The two areas follow the row lengths: down to y = 604 the
// wide aspect rows, under them the shorter parallel rows.
QString OrbMatrix::hintAt(int x, int y) const {
  const bool inCells = x > 53 && ((x < 1007 && y >= 48 && y < 605) || (x <= 670 && y > 604 && y < 679));
  if (!inCells) return {};
  // For x = 130, y = 100 this is column 124 / 56 = 2 and row 84 / 32 = 2. The lower bound matters
  // at the left border, where x = 54 gives 48 / 56 = 0 and is raised to 1.
  const int column = std::min(19, std::max(1, (x - 6) / kCellWidth));
  const int row = std::min(20, std::max(1, (y - 16) / kCellHeight));
  const OrbColumnHeader h = OrbColumnHeaderOf(controls_, column);
  // The hint is rich text, so a glyph header can carry its own font beside the plain words. Glyph
  // characters are escaped, since one of them could be read as markup.
  QString head = h.glyphs.empty()
                     ? QString::fromUtf8(h.plain).trimmed()
                     : QStringLiteral("<span style=\"font-family:'%1'\">%2</span>")
                           .arg(glyphFamily(), glyphText(h.glyphs).toHtmlEscaped());
  // Column 16 gets a word in place of whatever header the set has for it.
  if (column == 16) head = QString::fromUtf8("Куспиды");
  QString text = head + QStringLiteral(" - ") + QString::fromUtf8(kRowNames[row - 1]);
  if (orbs_.at(column, row) < 0 && controls_.hidingAllowed) text += QString::fromUtf8(" (скрытый)");
  return text;
}

void OrbMatrix::showHint(int x, int y) {
  const OrbHintPlace place = window_.hintPlace();
  const QString text = place == OrbHintPlace::Hidden ? QString() : hintAt(x, y);
  if (text.isEmpty()) {
    hint_->hide();
    return;
  }
  hint_->setText(text);
  // The label must take its size from the new text before its width is used for the position.
  hint_->adjustSize();
  int left = std::min(x - 30, 1175 - hint_->width());
  left = std::max(0, left);
  // The hint stands above the pointer unless its place is Top or Left. At y = 48 this gives -7,
  // which the final move raises to 0.
  int top = y - 55;
  if (place == OrbHintPlace::Top) top = 1;
  if (place == OrbHintPlace::Left) left = 2, top = y;
  hint_->move(left, std::max(0, top));
  hint_->show();
  hint_->raise();
}

void OrbMatrix::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  QFont plain(QStringLiteral("DejaVu Sans Mono"));
  plain.setPixelSize(13);
  QFont glyphs(glyphFamily());
  glyphs.setPixelSize(16);
  // Column headers.
  for (int c = 1; c <= 19; ++c) {
    // Headers come from the set's controls, either as glyph codes or as plain text, and the font
    // has to be chosen for each column accordingly.
    const OrbColumnHeader h = OrbColumnHeaderOf(controls_, c);
    painter.setPen(Qt::black);
    const QRect box(cellX(c) - 6, 16, kCellWidth - 2, 26);
    if (!h.glyphs.empty()) {
      painter.setFont(glyphs);
      painter.drawText(box, Qt::AlignCenter, glyphText(h.glyphs));
    } else {
      painter.setFont(plain);
      painter.drawText(box, Qt::AlignCenter, QString::fromUtf8(h.plain).trimmed());
    }
  }
  // Row labels.
  for (int s = 1; s <= 20; ++s) {
    painter.setPen(Qt::black);
    if (s <= 18) {
      painter.setFont(plain);
      painter.drawText(6, cellY(s) + 14, QString::fromUtf8(kRowLabels[s - 1]));
    } else if (controls_.parallelRows) {
      painter.setFont(glyphs);
      painter.drawText(10, cellY(s) + 16, glyphText(std::string(1, static_cast<char>(s == 19 ? kGlyphParallel : kGlyphContraparallel))));
    }
  }
  // Cells.
  painter.setFont(plain);
  // Decided by the second letter of the set's name; the length check keeps a shorter name from
  // being indexed past its end.
  const bool blackOnly = set_.size() > 1 && (set_[1] == 'C' || set_[1] == 'V');
  for (int s = 1; s <= 20; ++s)
    for (int c = 1; c <= cellsInRow(s, controls_.starHeaders); ++c) {
      const int v = orbs_.at(c, s);
      painter.setPen(cellColour(v, blackOnly));
      painter.drawText(cellX(c), cellY(s) + 14, OrbCellText(v).toQString());
    }
  painter.setPen(QColor(200, 200, 200));
  // Twenty rows need 21 lines. The last is at 32 * 21 + 16 - 4 = 684, and the lines run to x =
  // 1120, the end of column 19.
  for (int s = 1; s <= 21; ++s) painter.drawLine(56, cellY(s) - 4, cellX(20) - 6, cellY(s) - 4);
}

void OrbMatrix::mousePressEvent(QMouseEvent* event) {
  const QPoint p = event->position().toPoint();
  // Any button other than the right one counts as a left press.
  if (event->button() == Qt::RightButton) rightPress(p.x(), p.y());
  else leftPress(p.x(), p.y());
}

void OrbMatrix::mouseMoveEvent(QMouseEvent* event) {
  const QPoint p = event->position().toPoint();
  if (p.x() < 56) {  // the row labels
    hint_->hide();
    return;
  }
  showHint(p.x(), p.y());
}

bool OrbMatrix::eventFilter(QObject* watched, QEvent* event) {
  auto* edit = qobject_cast<QLineEdit*>(watched);
  // Only the two edits are handled here; other objects go to the base class.
  if (!edit) return QWidget::eventFilter(watched, event);
  if (event->type() == QEvent::MouseButtonPress) {
    // The edit is split in the middle of its 24 pixels, and the half that was pressed selects the
    // direction of the step.
    const int x = static_cast<QMouseEvent*>(event)->position().toPoint().x();
    const int v = OrbEditNumber(edit->text().toStdString());
    if (edit == degrees_) {
      const int d = StepOrbDegrees(v, x < 12);
      // OrbDegreeText expects a whole cell value in minutes, so 3 degrees go in as 180. The step
      // changes the text alone; the table follows at the next storeEdits.
      edit->setText(QString::fromStdString(OrbDegreeText(d * 60)).trimmed());
    } else {
      edit->setText(QString::fromStdString(OrbMinuteText(StepOrbMinutes(v, x < 12))));
    }
    // The press is used up here, so the edit does not also place its cursor.
    return true;
  }
  if (event->type() == QEvent::MouseMove) {
    // The event's point is relative to the edit. With the edit at 115, 77 a point 10, 5 becomes
    // 125, 82 in the matrix; unconverted, it would be taken for the top left corner.
    const QPoint p = edit->mapTo(this, static_cast<QMouseEvent*>(event)->position().toPoint());
    showHint(p.x(), p.y());
  }
  return QWidget::eventFilter(watched, event);
}

// ---- The window ----

OrbsWindow::OrbsWindow(OrbsWindowShell& shell, ChartSettingsValues& settings, QWidget* parent)
    : QDialog(parent), shell_(shell), settings_(settings) {
  // Builds the controls without reading a set. current_ stays empty until openSet or load
  // succeeds, and save refuses to work before that.
  auto* layout = new QVBoxLayout(this);
  auto* bar = new QMenuBar(this);
  layout->setMenuBar(bar);
  buildMenus(bar);

  matrix_ = new OrbMatrix(*this);
  area_ = new QScrollArea(this);
  // The matrix was created without a parent; the scroll area takes ownership of it here.
  area_->setWidget(matrix_);
  layout->addWidget(area_, 1);

  // The options in two rows beside the display group, so that every caption shows whole on
  // a screen of 1024 pixels.
  auto* options = new QGridLayout;
  displayGroup_ = new QGroupBox(this);
  auto* displayColumn = new QGridLayout(displayGroup_);
  for (int i = 0; i < 6; ++i) {
    display_[i] = new QCheckBox(QString::fromUtf8(kDisplayCaptions[i]), displayGroup_);
    // Fills columns of three: box 4 goes to row 1, column 1.
    displayColumn->addWidget(display_[i], i % 3, i / 3);
  }
  reception_ = new QCheckBox(QString::fromUtf8("взаимная рецепция по управлению"), displayGroup_);
  displayColumn->addWidget(reception_, 3, 0, 1, 2);
  options->addWidget(displayGroup_, 0, 0, 2, 1);
  for (int g = 0; g < 5; ++g) {
    choiceBoxes_[g] = new QGroupBox(QString::fromUtf8(kChoices[g].title), this);
    auto* column = new QVBoxLayout(choiceBoxes_[g]);
    choices_[g] = new QButtonGroup(this);
    for (size_t i = 0; i < kChoices[g].items.size(); ++i) {
      auto* item = new QRadioButton(QString::fromUtf8(kChoices[g].items[i]), choiceBoxes_[g]);
      // The button id is the item's index, which showValues and shownValues exchange directly with
      // the settings field.
      choices_[g]->addButton(item, static_cast<int>(i));
      column->addWidget(item);
    }
    // The first three groups stand in the upper row and the last two in the lower one, right of
    // the display group that spans both. Group 3 goes to row 1, column 1.
    options->addWidget(choiceBoxes_[g], g / 3, 1 + g % 3);
  }
  layout->addLayout(options);
  auto* right = new QHBoxLayout;
  auto* checks = new QVBoxLayout;
  parallax_ = new QCheckBox(QString::fromUtf8("учитывать горизонтальный параллакс "), this);
  signs_ = new QCheckBox(QString::fromUtf8("учитывать знаки Зодиака для мажорных аспектов"), this);
  checks->addWidget(parallax_);
  checks->addWidget(signs_);
  right->addLayout(checks);
  auto* coefficients = new QGroupBox(QString::fromUtf8("Коэффициенты орбисов"), this);
  // Each coefficient's caption above its box.
  auto* coefficientRow = new QGridLayout(coefficients);
  const char* coefficientCaptions[3] = {"точные", "сходящиеся", "расходящиеся"};
  // Starting values for an empty window; showValues replaces them as soon as a set is loaded.
  const int defaults[3] = {20, 100, 90};
  for (int i = 0; i < 3; ++i) {
    coefficientRow->addWidget(new QLabel(QString::fromUtf8(coefficientCaptions[i]), coefficients), 0, i);
    coefficients_[i] = new QSpinBox(coefficients);
    coefficients_[i]->setRange(0, 999);
    coefficients_[i]->setSuffix(QStringLiteral(" %"));
    coefficients_[i]->setValue(defaults[i]);
    coefficientRow->addWidget(coefficients_[i], 1, i);
  }
  right->addWidget(coefficients);
  const auto buttons = MakeButtonRow(this, {"Сохранить ", "Справка", "Закрыть"}, kNoStretch, 0);
  auto [save, help, close] = buttons.buttons;
  right->addStretch();
  right->addLayout(buttons.layout);
  layout->addLayout(right);

  // The local button pointer save hides the method of that name, hence the explicit this.
  connect(save, &QPushButton::clicked, this, GuardedCommand(this, [this] { this->save(current_); }));
  connect(help, &QPushButton::clicked, this, GuardedCommand(this, [this] {
            shell_.openHelp(OrbHelpTopic(current_));
          }));
  // Goes through close so that closeEvent can write the place of the hint.
  connect(close, &QPushButton::clicked, this, &QDialog::close);
  resize(1158, 894);
}

void OrbsWindow::buildMenus(QMenuBar* bar) {
  QMenu* open = bar->addMenu(QString::fromUtf8("Открыть  "));
  QMenu* saveAs = bar->addMenu(QString::fromUtf8("Сохранить как..."));
  for (size_t i = 0; i < OrbSets().size(); ++i) {
    const OrbSetEntry& e = OrbSets()[i];
    openItems_[i] = open->addAction(QString::fromUtf8(e.openItem));
    openItems_[i]->setCheckable(true);
    // The handlers run long after this loop, so they capture their own copy of the name.
    const std::string name = e.name;
    connect(openItems_[i], &QAction::triggered, this, GuardedCommand(this, [this, name] { openSet(name); }));
    connect(saveAs->addAction(QString::fromUtf8(e.saveItem)), &QAction::triggered, this,
            GuardedCommand(this, [this, name] { save(name); }));
  }
  QMenu* hint = bar->addMenu(QString::fromUtf8("Подсказка  "));
  const char* hintCaptions[4] = {"вверху", "слева", "возле курсора", "не отображается"};
  for (int i = 0; i < 4; ++i) {
    hintItems_[i] = hint->addAction(QString::fromUtf8(hintCaptions[i]));
    hintItems_[i]->setCheckable(true);
    // The places are numbered from 1 in the order of the captions; hintPlace and setHintPlace rely
    // on the same shift by one.
    const auto place = static_cast<OrbHintPlace>(i + 1);
    connect(hintItems_[i], &QAction::triggered, this, GuardedCommand(this, [this, place] { setHintPlace(place); }));
  }
  hintItems_[2]->setChecked(true);
  QMenu* help = bar->addMenu(QString::fromUtf8("Справка  "));
  connect(help->addAction(QString::fromUtf8("Установка орбисов")), &QAction::triggered, this, GuardedCommand(this, [this] {
            shell_.openHelp(OrbHelpTopic(current_));
          }));
  hiddenHelp_ = help->addAction(QString::fromUtf8("Скрытые аспекты"));
  connect(hiddenHelp_, &QAction::triggered, this, GuardedCommand(this, [this] {
            shell_.openHelp(HiddenAspectsHelpTopic(current_));
          }));
}

OrbHintPlace OrbsWindow::hintPlace() const {
  // The ticks themselves are the stored state. With none set the answer is None, for which
  // showHint uses the place near the pointer.
  for (int i = 0; i < 4; ++i)
    if (hintItems_[i]->isChecked()) return static_cast<OrbHintPlace>(i + 1);
  return OrbHintPlace::None;
}

void OrbsWindow::setHintPlace(OrbHintPlace place) {
  // The items are not in an exclusive group, so each is set or cleared here. A click toggles the
  // clicked item by itself, and this puts the right tick back if it was already on.
  for (int i = 0; i < 4; ++i) hintItems_[i]->setChecked(static_cast<int>(place) == i + 1);
}

bool OrbsWindow::load(const std::string& setName) {
  const OrbSetReading r = ReadOrbSet(setName, settings_);
  // Notices are shown whether or not the values could be read, so they may come just before a
  // warning.
  if (!r.notices.empty()) {
    QStringList notices;
    for (const Utf8Text& n : r.notices) notices << n.toQString();
    shell_.inform(this, notices.join(QLatin1Char('\n')));
  }
  // Leaves before anything is changed: values_, current_, the matrix and the controls keep the set
  // shown so far.
  if (!r.values) {
    shell_.warn(this, r.error.toQString());
    return false;
  }
  values_ = *r.values;
  current_ = setName;
  // Read again with each set. Without a readable file the ticks stay as they are.
  if (const auto xl = ReadLines(ProgramFolder::path(kOrbHintPlaceFile))) setHintPlace(OrbHintPlaceOfLines(*xl));
  matrix_->setSet(setName, values_.orbTable);
  showValues();
  // Must follow showValues, because it clears the controls the set does not offer, which
  // showValues has just filled.
  applyControlState();
  area_->ensureVisible(0, 0);
  return true;
}

bool OrbsWindow::openSet(const std::string& setName) {
  const OrbSetEntry* entry = OrbSetNamed(setName);
  if (!entry) return false;
  const bool loaded = load(setName);
  // The tick and the caption name the set shown: a set that could not be read leaves
  // them with the set before it, which "Сохранить" still writes.
  for (size_t i = 0; i < OrbSets().size(); ++i) openItems_[i]->setChecked(OrbSets()[i].name == current_);
  if (loaded) setWindowTitle(QString::fromUtf8(entry->openItem));
  return loaded;
}

void OrbsWindow::showValues() {
  // Any value other than 0 counts as checked. For the choice groups below, a number without a
  // button leaves the group empty.
  for (int i = 0; i < 6; ++i) display_[i]->setChecked(values_.*kDisplayFields[i] != 0);
  reception_->setChecked(values_.receptionByRulership != 0);
  parallax_->setChecked(values_.horizontalParallax != 0);
  signs_->setChecked(values_.signsForMajorAspects != 0);
  for (int g = 0; g < 5; ++g) setChoice(choices_[g], values_.*kChoiceFields[g]);
  coefficients_[0]->setValue(values_.exactOrbPercent);
  coefficients_[1]->setValue(values_.applyingOrbPercent);
  coefficients_[2]->setValue(values_.separatingOrbPercent);
}

// What the set does not offer is shown disabled, cleared and without choice; the window's
// copy keeps the values read, which a save writes back unchanged.
void OrbsWindow::applyControlState() {
  const OrbSetControls c = OrbSetControlsOf(current_);
  // A box that is not offered also loses its tick, so it does not suggest a setting that has no
  // effect in this set.
  auto offer = [](QCheckBox* box, bool enabled) {
    box->setEnabled(enabled);
    if (!enabled) box->setChecked(false);
  };
  for (QCheckBox* box : display_) offer(box, c.displayChecks);
  offer(reception_, c.receptionAndRulers);
  offer(parallax_, c.parallax);
  offer(signs_, c.signs);
  for (int g = 0; g < 5; ++g) {
    const bool enabled = g == 4 ? c.receptionAndRulers : c.calculationChoices;
    choiceBoxes_[g]->setEnabled(enabled);
    if (!enabled) setChoice(choices_[g], -1);
  }
  // Coefficients are disabled but keep their numbers, unlike the boxes and groups, which are
  // cleared.
  for (int i = 0; i < 3; ++i) coefficients_[i]->setEnabled(c.coefficients[i]);
  hiddenHelp_->setEnabled(c.hiddenAspectsHelp);
  displayGroup_->setTitle(QString::fromUtf8(c.groupCaption));
}

KindSettings OrbsWindow::shownValues() const {
  // Starting from the values read keeps fields that have no control here. Controls cleared by
  // applyControlState come out as 0, or -1 for a group without choice, so the result is not ready
  // for writing by itself; save passes it on together with the earlier lines.
  KindSettings s = values_;
  s.orbTable = matrix_->orbs();
  for (int i = 0; i < 6; ++i) s.*kDisplayFields[i] = display_[i]->isChecked() ? 1 : 0;
  s.receptionByRulership = reception_->isChecked() ? 1 : 0;
  s.horizontalParallax = parallax_->isChecked() ? 1 : 0;
  s.signsForMajorAspects = signs_->isChecked() ? 1 : 0;
  for (int g = 0; g < 5; ++g) s.*kChoiceFields[g] = choices_[g]->checkedId();
  s.exactOrbPercent = coefficients_[0]->value();
  s.applyingOrbPercent = coefficients_[1]->value();
  s.separatingOrbPercent = coefficients_[2]->value();
  return s;
}

std::optional<Lines> OrbsWindow::earlierLines(const std::string& setName) {
  try {
    // The lines are copied into the result, so later changes of the settings do not touch them. An
    // empty list counts as no earlier lines.
    const Lines& earlier = settings_.settingsLines(setName);
    if (!earlier.empty()) return earlier;
  } catch (const SettingsFileError&) {
    // Neither the set nor its reserve copy can be read: the values shown stand in.
  }
  return std::nullopt;
}

bool OrbsWindow::save(const std::string& setName) {
  const OrbSetEntry* target = OrbSetNamed(setName);
  // An unknown target or a window that has not loaded a set ends here, without a question to the
  // user.
  if (!target || current_.empty()) return false;
  std::string text = target->saveItem;
  if (setName != current_) text = "данные значения как " + text;
  if (!shell_.confirm(this, QString::fromUtf8(("Сохранить " + text + "?").c_str()))) return false;

  // shownValues copies the matrix's table, so numbers still in the edits must be stored first.
  // After a refused question the edits stay untouched.
  matrix_->storeEdits();
  // The earlier lines of the target for what the shown set does not offer; the values
  // read for the shown set when the target has none.
  std::optional<Lines> kept = earlierLines(setName);
  if (!kept) kept = KindSettingsLines(values_);
  const Lines lines = OrbSetLinesToSave(shownValues(), current_, kept);
  if (!settings_.changeSettingsLines(setName, lines)) {
    shell_.warn(this, QString::fromUtf8(("Не удалось записать файл орбисов " + setName +
                                         ". Орбисы не сохранены.")
                                            .c_str()));
    return false;
  }
  // The written lines are read back so that values_ agrees with them, including what was merged
  // from earlier lines. Saving under another name leaves values_ and the window with the current
  // set.
  if (setName == current_) {
    KindSettings kept2;
    ReadKindSettingsLines(lines, kept2, setName);
    values_ = kept2;
  }
  writeHintPlace();
  shell_.orbSetSaved(setName);
  // Saving under another name changes nothing visible in the window, so it is confirmed by a sound
  // and a message.
  if (setName != current_) {
    QApplication::beep();
    shell_.inform(this, windowTitle() + QString::fromUtf8(" сохранены как ") + QString::fromUtf8(target->saveItem) +
                            QStringLiteral("."));
  }
  return true;
}

void OrbsWindow::writeHintPlace() {
  // Called after a save and on closing. A failed write is a warning and does not undo the save or
  // stop the closing.
  if (!WriteLines(ProgramFolder::path(kOrbHintPlaceFile), OrbHintPlaceLines(hintPlace()))) {
    shell_.warn(this, QString::fromUtf8("Не удалось записать файл XL с положением подсказки."));
  }
}

void OrbsWindow::closeEvent(QCloseEvent* event) {
  // Only the place of the hint is written; changed orbs that were not saved are dropped without a
  // question.
  writeHintPlace();
  QDialog::closeEvent(event);
}

void OrbsWindow::keyPressEvent(QKeyEvent* event) {
  // QDialog would answer Escape with reject, which need not pass through closeEvent; close takes
  // the same way as the button.
  if (event->key() == Qt::Key_Escape) {
    close();
    return;
  }
  QDialog::keyPressEvent(event);
}

}  // namespace vm
