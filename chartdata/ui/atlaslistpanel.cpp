/*
 * Shows the atlas as a sortable, searchable list and keeps one current line the same in three
 * places: the AtlasListState, the list widget and the read-only field below it. The state holds
 * the lines, the sort key and the current line, and the widgets are redrawn from it; showCurrent
 * must follow fillList, because it looks for a row of the refilled list. filling_ is raised while
 * the code itself moves the selection, so that onRowChanged ignores those moves. The surrounding
 * window follows the choice through currentLineChanged.
 */
#include "chartdata/ui/atlaslistpanel.h"

#include "chartdata/datastores.h"
#include "ui/failureguard.h"
#include "ui/messages.h"

#include "chartdata/atlas.h"
#include "chartdata/timeregionfile.h"
#include "ui/fixedfont.h"
#include "core/cp1251.h"

#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace vm {
namespace {

// The index ties a column together: headers_[i], kHeaders[i] and kHeaderKeys[i] must describe the
// same one.
constexpr AtlasSortKey kHeaderKeys[4] = {AtlasSortKey::Name, AtlasSortKey::Region,
                                         AtlasSortKey::Latitude, AtlasSortKey::Longitude};
// Header captions, hints and widths in characters of the list's font.
struct Header {
  const char* caption;
  const char* hint;
  int chars;
};
constexpr Header kHeaders[4] = {
    {"населенный пункт", " Сортировать по названию ", 26},
    {"часовой регион", " Сортировать по часовому региону ", 17},
    {"широта", " Сортировать по широте ", 10},
    {"долгота", " Сортировать по долготе ", 9},
};

}  // namespace

AtlasListPanel::AtlasListPanel(size_t regionSortWidth, QWidget* parent)
    : QWidget(parent), state_(regionSortWidth) {
  const QFont mono = FixedPitchFont();
  const QFontMetrics fm(mono);

  auto* headerRow = new QHBoxLayout;
  headerRow->setSpacing(0);
  headerRow->setContentsMargins(2, 0, 0, 0);
  for (int i = 0; i < 4; ++i) {
    auto* b = new QPushButton(QString::fromUtf8(kHeaders[i].caption), this);
    b->setToolTip(QString::fromUtf8(kHeaders[i].hint));
    b->setCheckable(true);
    b->setFocusPolicy(Qt::NoFocus);
    // With a digit 8 pixels wide, the first button gets 26 * 8 = 208 pixels and the last 9 * 8 +
    // 24 = 96.
    b->setFixedWidth(fm.horizontalAdvance(QLatin1Char('0')) * kHeaders[i].chars + (i == 3 ? 24 : 0));
    connect(b, &QPushButton::clicked, this, GuardedCommand(this, [this, i] { clickHeader(kHeaderKeys[i]); }));
    headers_[i] = b;
    headerRow->addWidget(b);
  }
  headerRow->addStretch(1);

  list_ = new QListWidget(this);
  list_->setObjectName(QStringLiteral("atlasList"));
  list_->setFont(mono);
  list_->setSelectionMode(QAbstractItemView::SingleSelection);
  list_->setUniformItemSizes(true);
  list_->setMinimumWidth(fm.horizontalAdvance(QString(kAtlasLineLength + 3, QLatin1Char('0'))) + 24);
  list_->installEventFilter(this);
  connect(list_, &QListWidget::currentRowChanged, this, &AtlasListPanel::onRowChanged);
  connect(list_, &QListWidget::itemDoubleClicked, this, [this] { emit lineActivated(); });

  current_ = new QLineEdit(this);
  current_->setObjectName(QStringLiteral("currentLine"));
  current_->setReadOnly(true);
  current_->setFocusPolicy(Qt::NoFocus);
  current_->setFont(mono);
  current_->setStyleSheet(QStringLiteral("QLineEdit { color: white; background: #008080; }"));

  search_ = new QLineEdit(this);
  search_->setObjectName(QStringLiteral("atlasSearch"));
  search_->setMaxLength(23);
  // textEdited comes only from typing, so clearSearch can empty the field without starting a
  // search that would change the current line.
  connect(search_, &QLineEdit::textEdited, this, &AtlasListPanel::onSearch);
  auto* searchLabel = new QLabel(QStringLiteral("Найти в списке"), this);
  searchLabel->setBuddy(search_);
  notFound_ = new QLabel(QStringLiteral("не найдено"), this);
  notFound_->setObjectName(QStringLiteral("notFound"));
  notFound_->setStyleSheet(QStringLiteral("QLabel { color: #B00000; }"));
  notFound_->setVisible(false);

  edit_ = new QPushButton(QStringLiteral("Редактировать"), this);
  web_ = new QPushButton(QStringLiteral("Найти в Интернете"), this);
  connect(edit_, &QPushButton::clicked, this, GuardedCommand(this, [this] {
            resetSort();
            emit editRequested();
          }));
  connect(web_, &QPushButton::clicked, this, GuardedCommand(this, [this] { emit webLookupRequested(); }));

  auto* bottom = new QHBoxLayout;
  bottom->addWidget(searchLabel);
  bottom->addWidget(search_, 1);
  bottom->addWidget(notFound_);
  bottom->addSpacing(12);
  bottom->addWidget(edit_);
  bottom->addWidget(web_);

  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(2);
  layout->addLayout(headerRow);
  layout->addWidget(list_, 1);
  layout->addWidget(current_);
  layout->addLayout(bottom);
  paintHeaders();
}

Lines ReadAtlasForList(QWidget* parent) {
  if (auto atlas = ReadAtlas()) return std::move(*atlas);
  // The store's own message says why the atlas is not available; the fixed text stands in when it
  // has none, so the box is not blank.
  Utf8Text text = DataStoreMessage(DataStore::Atlas, DataStoreState(DataStore::Atlas));
  if (text.empty()) text = "Не удаётся прочитать атлас населённых пунктов (файл cities.dat).";
  Messages().inform(parent, text.toQString());
  return {};
}

void AtlasListPanel::startAtActualPlace(ActualPlaceValue& owner) {
  clearSearch();
  Lines atlas = ReadAtlasForList(this);
  CreateMissingTimeRegionFiles(atlas, NewRegionFile::Empty);
  std::string line;
  if (auto actual = owner.actualPlace()) {
    // The corrected place is used now; a failed write only repeats the correction next time.
    if (CorrectActualLatitude(*actual)) (void)owner.changeActualPlace(*actual, atlas);
    if (auto i = FindAtlasLineByCoordinates(atlas, actual->coordinates)) line = atlas[*i];
  }
  // The state is reset directly: the panel's resetSort could refill the list with the old lines
  // just before setLines replaces them.
  state_.resetSort();
  paintHeaders();
  setLines(std::move(atlas));
  if (!line.empty()) setCurrentLine(line);
}

void AtlasListPanel::reload() { setLines(ReadAtlasForList(this)); }

// No currentLineChanged goes out from here, even when the current line is not among the new lines.
// A caller whose results depend on the atlas has to recompute by itself.
void AtlasListPanel::setLines(Lines lines) {
  state_.setLines(std::move(lines));
  fillList();
  showCurrent(false);
}

// Row i of the widget has to stay lines()[i] of the state, since onRowChanged and showCurrent use
// the same index for both.
void AtlasListPanel::fillList() {
  filling_ = true;
  list_->clear();
  QStringList items;
  items.reserve(static_cast<int>(state_.lines().size()));
  for (const auto& l : state_.lines()) items << ToQString(l);
  list_->addItems(items);
  filling_ = false;
}

void AtlasListPanel::resetSort() {
  if (state_.sortKey() != AtlasSortKey::None) {
    state_.resetSort();
    fillList();
  }
  paintHeaders();
  showCurrent(false);
}

// The key is read back from the state after the click, since None may be in force then and
// showCurrent treats the list as unsorted.
void AtlasListPanel::clickHeader(AtlasSortKey key) {
  state_.clickHeader(key);
  paintHeaders();
  fillList();
  showCurrent(state_.sortKey() != AtlasSortKey::None);
}

// A click has already toggled its checkable button; setting all four from the state leaves at most
// one pressed, and none for the key None.
void AtlasListPanel::paintHeaders() {
  for (int i = 0; i < 4; ++i) headers_[i]->setChecked(state_.sortKey() == kHeaderKeys[i]);
}

// The signal goes out last, so its slots read the new line from the state, and only for a
// different line, so setting the same one again causes no recomputation.
void AtlasListPanel::setCurrentLine(const std::string& line) {
  if (!line.empty()) notFound_->setVisible(false);
  const bool changed = line != state_.currentLine();
  state_.setCurrentLine(line);
  current_->setText(ToQString(line));
  showCurrent(false);
  if (changed) emit currentLineChanged();
}

void AtlasListPanel::clearCurrentLine() {
  filling_ = true;
  list_->setCurrentRow(-1);
  list_->clearSelection();
  filling_ = false;
  setCurrentLine(std::string());
}

void AtlasListPanel::showCurrent(bool afterSort) {
  filling_ = true;
  const auto i = state_.currentIndex();
  if (!i) {
    list_->setCurrentRow(-1);
    list_->clearSelection();
  } else {
    // The line itself is scrolled to last, so it ends in view whatever the two earlier scrolls
    // did.
    const ShowSteps s = AtlasShowSteps(*i, state_.lines().size(), afterSort);
    list_->scrollToItem(list_->item(static_cast<int>(s.first)));
    list_->scrollToItem(list_->item(static_cast<int>(s.below)));
    list_->setCurrentRow(static_cast<int>(s.line));
    list_->scrollToItem(list_->item(static_cast<int>(s.line)));
  }
  filling_ = false;
}

// Row -1 means that the selection was lost and keeps the current line. setCurrentLine is not used
// here: the row is already selected, and showCurrent would scroll the list while the user moves in
// it.
void AtlasListPanel::onRowChanged(int row) {
  if (filling_ || row < 0 || row >= static_cast<int>(state_.lines().size())) return;
  const std::string& line = state_.lines()[static_cast<size_t>(row)];
  if (line == state_.currentLine()) return;
  state_.setCurrentLine(line);
  current_->setText(ToQString(line));
  notFound_->setVisible(false);
  emit currentLineChanged();
}

void AtlasListPanel::clearSearch() {
  search_->clear();
  notFound_->setVisible(false);
}

void AtlasListPanel::onSearch(const QString& text) {
  const bool wasSorted = state_.sortKey() != AtlasSortKey::None;
  // A copy, because the search changes the line in the state and the comparison at the end needs
  // the old one.
  const std::string before = state_.currentLine();
  const AtlasSearch found = state_.search(FromQString(text));
  if (wasSorted) {
    paintHeaders();
    fillList();
  }
  // A name the atlas does not hold chooses no place: the list shows no line, and the window
  // can apply none until the user picks one.
  notFound_->setVisible(found == AtlasSearch::NotFound);
  current_->setText(ToQString(state_.currentLine()));
  showCurrent(false);
  if (state_.currentLine() != before) emit currentLineChanged();
}

bool AtlasListPanel::eventFilter(QObject* watched, QEvent* event) {
  if (watched == list_ && event->type() == QEvent::KeyPress) {
    const int key = static_cast<QKeyEvent*>(event)->key();
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
      emit enterPressed();
      // The key stops here, so Enter in the list does not also press the dialog's default button.
      return true;
    }
  }
  return QWidget::eventFilter(watched, event);
}

}  // namespace vm
