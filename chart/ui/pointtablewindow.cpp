/*
 * Shows one point table of a chart at a time, searches it and saves it as rich text. prepare sets
 * the window up for a table kind and stores the chart snapshot; showTable then delivers the rows,
 * once as shown and once in the form the searches read. A change in a search box runs
 * searchByLongitude or searchByDeclination over that second form, with labelled points looked up
 * in the snapshot, and both end in showResult. save works from the kept copies searchForm_ and
 * found_, not from the text areas. filling_ keeps changes made by the code itself from starting a
 * search.
 */
#include "chart/ui/pointtablewindow.h"

#include "ui/messages.h"
#include "ui/readingview.h"
#include "ui/wholelinetextview.h"
#include "chart/chartaccessors.h"
#include "chart/catalogtables.h"
#include "chart/chartstore.h"
#include "ui/failureguard.h"
#include "ui/fixedfont.h"
#include "core/cp1251.h"
#include "core/fields.h"
#include "core/programfolder.h"
#include "core/rtf.h"
#include "core/textfile.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTextBlock>
#include <QVBoxLayout>
#include <filesystem>

namespace vm {
namespace {

// The position in this list is the index into TableSnapshot::longitude, and for the first eleven
// also into declination. Entries 11 and 12 are the angles, which depend on houses and have no
// declination slot, so the declination boxes stop at 11.
const char* const kPointLabels[13] = {"Сц", "Лн", "Мк", "Вн", "Ма", "Юп", "Са",
                                      "Ур", "Нп", "Пт", "Хр", "As", "MC"};
// The first entry is the one prepare selects, and the constructor compares against its text to
// choose the preposition shown before the point. Rewording it here means changing that comparison
// too.
const char* const kAspects[5] = {"соединении", "трине", "секстиле", "квадрате", "оппозиции"};

// Pale yellow of the table areas.
constexpr int kTableColour = 16774608;

QString linesText(const TableLines& lines) {
  QStringList out;
  for (const std::string& l : lines) out << ToQString(l);
  return out.join('\n');
}

QPlainTextEdit* tableArea(QWidget* parent) {
  auto* e = new WholeLineTextView(parent);
  MakeReadingView(*e);
  e->setLineWrapMode(QPlainTextEdit::NoWrap);
  e->setFont(FixedPitchFont(10));
  const int c = kTableColour;
  e->setStyleSheet(QStringLiteral("QPlainTextEdit { background: rgb(%1, %2, %3); padding: 4px; }")
                       .arg(c & 0xFF)
                       .arg((c >> 8) & 0xFF)
                       .arg((c >> 16) & 0xFF));
  // Makes the view emit customContextMenuRequested, which addMenu connects to; with the default
  // policy the standard edit menu would open instead.
  e->setContextMenuPolicy(Qt::CustomContextMenu);
  return e;
}

std::string boxText(const QComboBox* box) { return FromQString(box->currentText()); }

}  // namespace

TableSnapshot TakeTableSnapshot(const ChartStore& store) {
  // Listed in the order of kPointLabels, because the searches find a point by its label's
  // position. The explicit list keeps the snapshot independent of the numbering of BodyIndex.
  static constexpr BodyIndex kBodies[11] = {body::Sun, body::Moon, body::Mercury, body::Venus,
                                            body::Mars, body::Jupiter, body::Saturn, body::Uranus,
                                            body::Neptune, body::Pluto, body::Chiron};
  TableSnapshot s;
  for (int i = 0; i < 11; ++i) {
    s.longitude[i] = ChartBodyLongitude(store, kBodies[i]);
    s.declination[i] = ChartBodyDeclination(store, kBodies[i]);
  }
  // Both angle slots are filled whatever the house system; hasHouses tells pointValue whether they
  // may be used for a search. The Midheaven is taken as the cusp of house 10.
  s.longitude[11] = ChartAscendant(store);
  s.longitude[12] = CuspLongitude(store, 10);
  s.hasHouses = HasHouses(store.houseSystemInUse);
  return s;
}

// A companion of the main window (its parent): it stays above that window only, so a dialog
// opened later (the birth data, a place question, the time dynamics) comes in front of it.
PointTableWindow::PointTableWindow(PointTableShell& shell, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint),
      shell_(shell) {
  setFixedSize(614, 400);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(4, 4, 4, 4);
  layout->setSpacing(3);
  problem_ = new QLabel(this);
  problem_->setWordWrap(true);
  problem_->setStyleSheet(QStringLiteral("color: rgb(170, 0, 0);"));
  problem_->hide();
  layout->addWidget(problem_);
  header_ = new QLabel(this);
  header_->setFont(FixedPitchFont(10));
  layout->addWidget(header_);
  table_ = tableArea(this);
  layout->addWidget(table_, 3);

  // The longitude and declination controls are both built once, each in a widget of its own, so
  // that prepare can switch between them by showing one and hiding the other.
  longitudeControls_ = new QWidget(this);
  auto* row = new QHBoxLayout(longitudeControls_);
  row->setContentsMargins(0, 0, 0, 0);
  searchLabel_ = new QLabel(longitudeControls_);
  aspect_ = new QComboBox(longitudeControls_);
  aspect_->setEditable(true);
  for (const char* a : kAspects) aspect_->addItem(QString::fromUtf8(a));
  aspect_->setToolTip(QStringLiteral(" Выберите аспект из списка или  \n введите цифровое значение. "));
  withLabel_ = new QLabel(QStringLiteral("с"), longitudeControls_);
  point_ = new QComboBox(longitudeControls_);
  point_->setEditable(true);
  for (const char* p : kPointLabels) point_->addItem(QString::fromUtf8(p));
  point_->setToolTip(QStringLiteral(" Выберите планету из списка или введите \n интересующий Вас градус эклиптики. "));
  orb_ = new QSpinBox(longitudeControls_);
  orb_->setRange(0, 9);
  orb_->setValue(4);
  row->addWidget(searchLabel_);
  row->addWidget(aspect_);
  row->addWidget(withLabel_);
  row->addWidget(point_);
  row->addWidget(new QLabel(QStringLiteral("Орбис"), longitudeControls_));
  row->addWidget(orb_);
  row->addWidget(new QLabel(QStringLiteral("°"), longitudeControls_));
  row->addStretch(1);
  layout->addWidget(longitudeControls_);

  declinationControls_ = new QWidget(this);
  auto* drow = new QHBoxLayout(declinationControls_);
  drow->setContentsMargins(0, 0, 0, 0);
  parallel_ = new QComboBox(declinationControls_);
  contraparallel_ = new QComboBox(declinationControls_);
  for (QComboBox* box : {parallel_, contraparallel_}) {
    box->setEditable(true);
    for (int i = 0; i < 11; ++i) box->addItem(QString::fromUtf8(kPointLabels[i]));
  }
  drow->addWidget(new QLabel(QStringLiteral("Мидпойнты в параллели с"), declinationControls_));
  drow->addWidget(parallel_);
  drow->addWidget(new QLabel(QStringLiteral("в контрпараллели к"), declinationControls_));
  drow->addWidget(contraparallel_);
  drow->addStretch(1);
  layout->addWidget(declinationControls_);

  result_ = tableArea(this);
  layout->addWidget(result_, 2);

  auto* bottom = new QHBoxLayout;
  formula_ = new QPushButton(QStringLiteral("ФОРМУЛА"), this);
  formula_->setToolTip(QStringLiteral(" Редактировать формулы "));
  auto* help = new QPushButton(QStringLiteral("Справка"), this);
  bottom->addWidget(formula_);
  bottom->addWidget(help);
  bottom->addStretch(1);
  bottom->addWidget(new QLabel(QStringLiteral("Вызов меню - правая кнопка мыши "), this));
  layout->addLayout(bottom);

  addMenu(table_, false);
  addMenu(result_, true);
  connect(formula_, &QPushButton::clicked, this, GuardedCommand(this, [this] {
            shell_.editFormulas();
          }));
  connect(help, &QPushButton::clicked, this, GuardedCommand(this, [this] {
            shell_.openHelp(PointTableHelpTitle(kind_));
          }));
  // Connected after the boxes are filled, so adding their items starts no search. The point box
  // searches at each change of its text, typed characters included, while the aspect and orb wait
  // until a point has been entered.
  connect(point_, &QComboBox::currentTextChanged, this, [this] {
    if (!filling_) searchByLongitude();
  });
  connect(aspect_, &QComboBox::currentTextChanged, this, [this] {
    // Set before the filling_ test, so the preposition also follows when prepare puts the aspect
    // back to the first entry.
    withLabel_->setText(aspect_->currentText() == QStringLiteral("соединении") ? QStringLiteral("с")
                                                                               : QStringLiteral("к"));
    if (!filling_ && !point_->currentText().trimmed().isEmpty()) searchByLongitude();
  });
  connect(orb_, &QSpinBox::valueChanged, this, [this] {
    if (!filling_ && !point_->currentText().trimmed().isEmpty()) searchByLongitude();
  });
  connect(parallel_, &QComboBox::currentTextChanged, this, [this] {
    // The two declination boxes exclude each other: entering text in one empties the other, and
    // save relies on this to tell which search was made. Clearing a box fires its own signal,
    // which filling_ stops from coming back here.
    if (filling_ || parallel_->currentText().isEmpty()) return;
    filling_ = true;
    contraparallel_->setCurrentIndex(-1);
    contraparallel_->setEditText(QString());
    filling_ = false;
    searchByDeclination(true);
  });
  connect(contraparallel_, &QComboBox::currentTextChanged, this, [this] {
    if (filling_ || contraparallel_->currentText().isEmpty()) return;
    filling_ = true;
    parallel_->setCurrentIndex(-1);
    parallel_->setEditText(QString());
    filling_ = false;
    searchByDeclination(false);
  });
}

void PointTableWindow::addMenu(QPlainTextEdit* view, bool searchResult) {
  // The menu lives on the stack and exec blocks until it closes, so its actions and their
  // shortcuts exist only while it is open. At other times keyPressEvent answers Delete and F10.
  connect(view, &QWidget::customContextMenuRequested, this, [this, view, searchResult](const QPoint& at) {
    QMenu menu(this);
    menu.addAction(QStringLiteral("Выделить все"), view, &QPlainTextEdit::selectAll);
    menu.addAction(QStringLiteral("Копировать"), this, GuardedCommand(this, [view] {
                     // With nothing selected, the whole text is selected first, so the command
                     // copies everything instead of nothing.
                     if (!view->textCursor().hasSelection()) view->selectAll();
                     view->copy();
                   }));
    menu.addAction(QStringLiteral("Сохранить в RTF"), this, GuardedCommand(this, [this, searchResult] { save(searchResult); }));
    menu.addAction(QStringLiteral("Удалить"), QKeySequence::Delete, view, &QPlainTextEdit::clear);
    menu.addAction(QStringLiteral("Закрыть"), QKeySequence(Qt::Key_F10), this, &QWidget::close);
    menu.exec(view->mapToGlobal(at));
  });
}

void PointTableWindow::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_Escape || event->key() == Qt::Key_F10) {
    close();
    return;
  }
  if (event->key() == Qt::Key_Delete) {
    // Delete empties the result area when it has the focus and the table area otherwise. Only the
    // displayed text goes: searchForm_ and found_ stay, so searching and saving still work on the
    // full rows.
    QPlainTextEdit* view = result_->hasFocus() ? result_ : table_;
    view->clear();
    return;
  }
  QWidget::keyPressEvent(event);
}

void PointTableWindow::prepare(PointTableKind kind, const TableChartContext& context,
                               const TableSnapshot& snapshot) {
  kind_ = kind;
  context_ = context;
  snapshot_ = snapshot;
  setWindowTitle(ToQString(PointTableCaption(kind, context)));
  header_->setText(ToQString(PointTableColumnHeader(kind)));
  header_->setContentsMargins(PointTableColumnHeaderLeft(kind), 0, 0, 0);
  const bool declination = kind == PointTableKind::MidpointsByDeclination;
  longitudeControls_->setVisible(!declination);
  declinationControls_->setVisible(declination);
  formula_->setVisible(kind == PointTableKind::ArabicParts);
  searchLabel_->setText(ToQString(PointTableSearchLabel(kind)));
  // Each reset below can fire a change signal. Without the flag these could start searches while
  // searchForm_ still holds the rows of the previous table, which are replaced only in showTable.
  filling_ = true;
  point_->setCurrentIndex(-1);
  point_->setEditText(QString());
  aspect_->setCurrentIndex(0);
  parallel_->setCurrentIndex(-1);
  parallel_->setEditText(QString());
  contraparallel_->setCurrentIndex(-1);
  contraparallel_->setEditText(QString());
  filling_ = false;
  problem_->hide();
  // Six blank lines push the waiting text down towards the middle of the area; showTable
  // overwrites it with the rows.
  TableLines waiting(6, "  ");
  waiting.push_back(Ru("                              Ж Д И Т Е..."));
  table_->setPlainText(linesText(waiting));
  result_->setPlainText(QStringLiteral("  "));
  // Brings the window back if it was minimized, and raise puts it in front when it was already
  // open.
  showNormal();
  raise();
}

void PointTableWindow::followChart(const TableChartContext& context, const TableSnapshot& snapshot) {
  // No search is started here, so the result on screen remains that of the earlier snapshot until
  // a search control changes.
  context_ = context;
  snapshot_ = snapshot;
  setWindowTitle(ToQString(PointTableCaption(kind_, context)));
}

void PointTableWindow::showTable(const TableLines& shown, const TableLines& searchForm,
                                 const std::string& problem) {
  searchForm_ = searchForm;
  // Drops the result of the previous table, so that saving the search result before a new search
  // cannot write old rows under the new table's header.
  found_.clear();
  table_->setPlainText(linesText(shown));
  problem_->setText(ToQString(problem));
  problem_->setVisible(!problem.empty());
}

// Turns the text of the point box into a longitude. A text equal to a label gives the snapshot
// value at that index, for example "As" gives longitude[11]; other text goes to TypedDegree. For
// an angle in a chart without houses a value is still returned, so the caller must test
// angleWithoutHouses before using it.
double PointTableWindow::pointValue(const std::string& text, bool& angleWithoutHouses) const {
  const std::string t = Trim(text);
  angleWithoutHouses = false;
  for (int i = 0; i < 13; ++i)
    if (t == Ru(kPointLabels[i])) {
      if (i >= 11 && !snapshot_.hasHouses) angleWithoutHouses = true;
      return snapshot_.longitude[i];
    }
  return TypedDegree(t);
}

void PointTableWindow::showResult(const TableLines& found) {
  // Keeps the rows as the search returned them. For fixed stars they are converted only in the
  // copy made below for display and EL2, so save writes the unconverted form.
  found_ = found;
  // DNF (and EL2 for the stars) mirror the result for other readers; the window saves
  // from its own copy.
  static_cast<void>(WriteLines(ProgramFolder::path("DNF"), found));
  TableLines shown = found;
  if (kind_ == PointTableKind::FixedStars) {
    for (std::string& line : shown) line = FixedStarResultLine(line);
    static_cast<void>(WriteLines(ProgramFolder::path("EL2"), shown));
  }
  result_->setPlainText(linesText(ShownSearchResult(shown)));
}

void PointTableWindow::searchByLongitude() {
  QApplication::setOverrideCursor(Qt::WaitCursor);
  bool angleWithoutHouses = false;
  const double point = pointValue(boxText(point_), angleWithoutHouses);
  TableLines found;
  // An angle without houses skips the search and leaves found empty; showResult still runs, so the
  // earlier result is replaced rather than left standing beside the new point.
  if (!angleWithoutHouses) {
    found = SearchByLongitude(kind_, searchForm_, point, AspectOfText(boxText(aspect_)), orb_->value());
  }
  showResult(found);
  QApplication::restoreOverrideCursor();
}

void PointTableWindow::searchByDeclination(bool parallel) {
  QApplication::setOverrideCursor(Qt::WaitCursor);
  const std::string t = Trim(boxText(parallel ? parallel_ : contraparallel_));
  double point = 0;
  // Records that a label matched, since the value alone cannot tell: a declination of 0 is a valid
  // position.
  bool labelled = false;
  for (int i = 0; i < 11; ++i)
    if (t == Ru(kPointLabels[i])) {
      point = snapshot_.declination[i];
      labelled = true;
    }
  // Only text starting with a digit or a sign is read as a number, with 89.999 as the limit passed
  // on. Other unmatched text, or a number that cannot be read, leaves the point at 0. The cast is
  // needed because std::isdigit is undefined for negative values, which a Cyrillic byte can be
  // where char is signed.
  if (!labelled && !t.empty() && (std::isdigit(static_cast<unsigned char>(t[0])) || t[0] == '+' || t[0] == '-'))
    point = TypedNumber(t, 89.999).value_or(0);
  showResult(SearchByDeclination(searchForm_, point, parallel));
  QApplication::restoreOverrideCursor();
}

std::string PointTableWindow::save(bool searchResult) {
  QApplication::setOverrideCursor(Qt::WaitCursor);
  SearchNaming naming;
  const bool declination = kind_ == PointTableKind::MidpointsByDeclination;
  naming.declination = declination;
  // A filled parallel box means the last search was for parallels; otherwise the point is taken
  // from the contraparallel box.
  naming.parallel = !parallel_->currentText().isEmpty();
  naming.point = declination ? boxText(naming.parallel ? parallel_ : contraparallel_) : boxText(point_);
  naming.aspect = boxText(aspect_);
  // The naming is passed only for a search result; a null pointer asks for the name of the whole
  // table. The name can contain what the user typed in the boxes, so it is made fit for a single
  // path component before the folder is put in front.
  const std::string name = SafePathComponent(SavedTableFileName(context_, searchResult ? &naming : nullptr));
  const std::string relative = ToCp1251(PointTableFolder(kind_)) + "\\" + name;

  TableLines text = SavedTableHeader(kind_);
  const TableLines& source = searchResult ? found_ : searchForm_;
  text.insert(text.end(), source.begin(), source.end());
  static_cast<void>(WriteLines(ProgramFolder::path("EL1"), text));  // a work copy only

  RtfDocument document;
  document.defaultFont = "Courier New";
  // The size is in half-points, so 18 is 9 pt. The fixed-pitch font keeps the columns aligned, as
  // they are made with spaces.
  document.defaultHalfPoints = 18;
  for (const std::string& line : text) {
    RtfParagraph paragraph;
    paragraph.runs.push_back(RtfRun{line});
    document.paragraphs.push_back(std::move(paragraph));
  }
  const std::filesystem::path file = ProgramFolder::path(relative);
  std::error_code ec;
  // The error code is not examined: if the folder cannot be made, the write below fails and its
  // message covers both cases.
  std::filesystem::create_directories(file.parent_path(), ec);
  const bool written = WriteFileAtomic(file, WriteRtf(document));
  // Restored before the message box or the opened document appears, so neither comes up under the
  // wait cursor.
  QApplication::restoreOverrideCursor();
  if (!written) {
    ShowMessageBox(this, QMessageBox::Warning, windowTitle(),
                   QStringLiteral("Не удалось сохранить файл «%1».").arg(ToQString(ShownPath(relative))));
    return {};
  }
  shell_.openDocument(relative);
  return relative;
}

}  // namespace vm
