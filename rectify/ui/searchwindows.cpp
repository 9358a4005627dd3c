/*
 * Runs the automatic offset search in small steps behind a progress dialog, and shows its five
 * best-rated variants in a second, non-modal dialog. The progress window owns the search while it
 * is stepped and passes it to a callback once it has finished. The results window keeps its own
 * copies of the ratings, chart moment and place, and describes the chosen variant from them.
 * Choosing only prepares the texts; a timer that runs as long as the window exists notices that
 * the chosen and the shown variant differ and refreshes the labels. Buttons there act through
 * SearchResultsCommands.
 */
#include "rectify/ui/searchwindows.h"
#include "ui/buttonrow.h"
#include "ui/mainbutton.h"

#include "ui/failureguard.h"
#include "core/cp1251.h"
#include "drawing/fonttable.h"

#include <QButtonGroup>
#include <QCloseEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace vm {

SearchProgressWindow::SearchProgressWindow(QWidget* parent) : QDialog(parent) {
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(new QLabel(QStringLiteral("Производится ректификация")));
  layout->addWidget(new QLabel(QStringLiteral("натального гороскопа")));
  progress_ = new QProgressBar;
  progress_->setRange(0, 100);
  layout->addWidget(progress_);
  auto* cancel = new QPushButton(QStringLiteral("Отмена"));
  layout->addWidget(cancel);
  SetMainButton(this, nullptr);  // a long search is never cancelled by a stray Enter
  connect(cancel, &QPushButton::clicked, this, GuardedCommand(this, std::bind_front(&SearchProgressWindow::cancel, this)));
  steps_ = new PacedSteps(this, this);
  progressShown_ = std::make_unique<PacedProgress>([this](int percent) { progress_->setValue(percent); });
  // Escape and the window's close button also reject a dialog, so they end the stepping just as
  // "Отмена" does.
  connect(this, &QDialog::rejected, this, [this] { steps_->stop(); });
}

// The search and the callback are stored before the steps start, because step() uses both. A
// search left from an earlier run is destroyed here. The window is not shown by this call.
void SearchProgressWindow::run(const std::string& chartName, std::unique_ptr<OffsetSearch> search,
                               std::function<void(const OffsetSearch& search)> finished) {
  setWindowTitle(ToQString(chartName));
  search_ = std::move(search);
  finished_ = std::move(finished);
  progressShown_->reset(0);
  steps_->start([this] { return step(); });
}

// The callback is not called on this path; the unfinished search stays owned by the window until
// the next run replaces it.
void SearchProgressWindow::cancel() {
  steps_->stop();
  progress_->setValue(0);
  reject();
}

StepOutcome SearchProgressWindow::step() {
  if (!search_) return StepOutcome::Done;
  search_->step();
  progressShown_->set(std::clamp(search_->progressPercent(), 0, 100));
  if (!search_->finished()) return StepOutcome::More;
  // The stepping ends and the dialog is accepted before the callback runs. The callback gets a
  // reference to the search still owned here, so it must copy what it wants to keep, and calling
  // run() from inside it would destroy the search it is reading.
  steps_->stop();
  accept();
  if (finished_) finished_(*search_);
  return StepOutcome::Done;
}

SearchResultsWindow::SearchResultsWindow(SearchResultsCommands& commands, QWidget* parent)
    : QDialog(parent), commands_(commands) {
  setWindowTitle(QStringLiteral("Результаты ректификации"));
  setModal(false);
  auto* layout = new QVBoxLayout(this);
  auto* grid = new QGridLayout;
  const char* captions[] = {"Смещение сетки домов натального гороскопа:",
                            "Смещение сетки домов солярных гороскопов:", "Время рождения:",
                            "Место рождения:", "Координата СТЭ:", ""};
  // The sixth row has no caption: it holds the glyph of the Sun's sign, which is why its label
  // alone gets the glyph font below.
  for (int i = 0; i < 6; ++i) {
    grid->addWidget(new QLabel(QString::fromUtf8(captions[i])), i, 0);
    values_[i] = new QLabel;
    grid->addWidget(values_[i], i, 1);
  }
  QFont glyph(FamilyForFace(QStringLiteral("ZIDEREVA")));
  glyph.setPixelSize(18);
  values_[5]->setFont(glyph);
  layout->addLayout(grid);
  heading_ = new QLabel;
  heading2_ = new QLabel;
  layout->addWidget(heading_);
  layout->addWidget(heading2_);
  variants_ = new QButtonGroup(this);
  for (int i = 0; i < 5; ++i) {
    auto* b = new QRadioButton;
    // The button ids 0 to 4 are the indices into ratings_, and choose() and tick() use them as
    // such.
    variants_->addButton(b, i);
    layout->addWidget(b);
  }
  range_ = new QLabel;
  layout->addWidget(range_);
  edge_ = new QLabel;
  edge_->setWordWrap(true);
  edge_->setStyleSheet(QStringLiteral("color: rgb(255, 0, 0)"));
  edge_->hide();
  layout->addWidget(edge_);
  outside_ = new QLabel;
  outside_->setWordWrap(true);
  outside_->setStyleSheet(QStringLiteral("color: rgb(255, 0, 0)"));
  outside_->hide();
  layout->addWidget(outside_);
  // Enter marks the arcs in the tables; the archive changes only by "Применить" pressed.
  const auto row = MakeButtonRow(this, {"Выделить", "Показать", "Применить", "Закрыть"}, kNoStretch, 0);
  auto [highlight, showChart, apply, close] = row.buttons;
  showChart_ = showChart;
  apply_ = apply;
  apply->setToolTip(QStringLiteral(" Внести изменения в архив. "));
  layout->addLayout(row.layout);
  // idClicked comes only from the user's clicks, so the setChecked inside choose() does not call
  // choose() again.
  connect(variants_, &QButtonGroup::idClicked, this, &SearchResultsWindow::choose);
  connect(highlight, &QPushButton::clicked, this, GuardedCommand(this, [this] { commands_.highlight(); }));
  connect(showChart, &QPushButton::clicked, this, GuardedCommand(this, [this] { commands_.showCorrected(); }));
  connect(apply, &QPushButton::clicked, this, GuardedCommand(this, [this] { commands_.applyCorrected(); }));
  // hide() sends no close event, so closed() has to be called here as well as in closeEvent.
  connect(close, &QPushButton::clicked, this, GuardedCommand(this, [this] {
            hide();
            commands_.closed();
          }));
  timer_.setInterval(100);
  ConnectGuardedTimer(&timer_, this, [this] { tick(); });
  timer_.start();
  // The first tick comes at once, so the hints and headings are set before the window can be seen.
  // It calls commands_.ticked() from within the constructor, so the commands object must be ready
  // for that by then.
  tick();
}

// The dialog handles the event first, and only then are the commands told.
void SearchResultsWindow::closeEvent(QCloseEvent* event) {
  QDialog::closeEvent(event);
  commands_.closed();
}

// Takes the place of the plain show() for a new set of results. Ratings, chart moment and place
// must be stored before choose(0), which builds its texts from them.
void SearchResultsWindow::show(const std::array<RatedOffsets, 5>& ratings,
                               const std::optional<RatedOffsets>& betterOutside, int uncertainty,
                               const CivilMoment& chart, const SearchPlace& place) {
  ratings_ = ratings;
  const Utf8Text outside = betterOutside ? SearchOutsideWarning(*betterOutside, uncertainty, chart) : Utf8Text();
  outside_->setText(outside.toQString());
  outside_->setVisible(!outside.empty());
  uncertainty_ = uncertainty;
  chart_ = chart;
  place_ = place;
  for (int i = 0; i < 5; ++i)
    variants_->button(i)->setText(QString::fromStdString(RatingItemText(i + 1, ratings[i].score)));
  // The next ticks show the first variant.
  shown_ = kNoVariantShown;
  // Makes the next tick clear the labels even if the last change was left halfway, so values of
  // the former search do not stay beside the new list.
  labelsCleared_ = false;
  // The interval shown is 20 minutes wider on each side than the uncertainty: 10 gives ± 30, and
  // 30 gives ± 50.
  range_->setText(QStringLiteral("Коррекция времени рождения производилась в интервале  ± ") +
                  QString::number(uncertainty + 20) + QStringLiteral(" мин."));
  // setChecked does not emit idClicked, so choose(0) is called explicitly after it.
  variants_->button(0)->setChecked(true);
  choose(0);
  // Brings the window back if the user had minimised it.
  setWindowState(Qt::WindowNoState);
  QDialog::show();
  raise();
}

// The reference points into the window's own array, whose contents the next show() overwrites.
const RatedOffsets& SearchResultsWindow::chosen() const { return ratings_[chosen_]; }

// An index out of range is clamped, 7 to 4 and -3 to 0, which keeps ratings_[chosen_] valid
// everywhere. The labels are left to tick().
void SearchResultsWindow::choose(int index) {
  chosen_ = std::clamp(index, 0, 4);
  if (auto* b = variants_->button(chosen_)) b->setChecked(true);
  texts_ = DescribeSearchVariant(chart_, place_, ratings_[chosen_]);
}

void SearchResultsWindow::tick() {
  showChart_->setToolTip(QStringLiteral(
      " Показать гороскоп c учетом данного варианта \n ректификации  (без изменений в архиве). "));
  // Only the first rating is asked: a score of 0 there counts as nothing found and hides all five
  // variants.
  const bool found = ratings_[0].score != 0;
  for (int i = 0; i < 5; ++i) variants_->button(i)->setVisible(found);
  heading_->setText(found ? QStringLiteral("Рейтинг наиболее") : QStringLiteral("Приемлемые величины не найдены."));
  heading2_->setText(found ? QStringLiteral("приемлемых результатов")
                           : QStringLiteral("Выполните ректификацию вручную."));
  // Stands before the early returns below, so the commands hear of every tick and not just of
  // those that change the labels.
  commands_.ticked(isVisible());
  // The item of the list as it stands, however it was chosen (mouse or keys).
  const int item = variants_->checkedId();
  // checkedId is -1 while no button is checked; the current choice is then kept.
  if (item >= 0 && item != chosen_) choose(item);
  if (chosen_ == shown_) return;
  // With variant 0 shown and 2 chosen, one tick empties the labels and the next fills them and
  // sets shown_ to 2. If the choice changes between the two, the second tick already shows the
  // newer one.
  if (!labelsCleared_) {
    for (QLabel* l : values_) l->clear();
    edge_->hide();
    labelsCleared_ = true;
    return;
  }
  labelsCleared_ = false;
  shown_ = chosen_;
  values_[0]->setText(ToQString(texts_.natalOffset));
  values_[1]->setText(ToQString(texts_.solarOffset));
  values_[2]->setText(ToQString(texts_.moment));
  values_[3]->setText(ToQString(texts_.place));
  values_[4]->setText(ToQString(texts_.sunCoordinate));
  values_[5]->setText(TextForFace(QStringLiteral("ZIDEREVA"), std::string(1, texts_.sunSignGlyph)));
  // The edge warning belongs to the variant just shown, so it is worked out anew with each change;
  // an empty text hides the label.
  const Utf8Text edge = SearchEdgeWarning(ratings_[chosen_], uncertainty_);
  edge_->setText(edge.toQString());
  edge_->setVisible(!edge.empty());
}

}  // namespace vm
