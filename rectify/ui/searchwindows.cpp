#include "rectify/ui/searchwindows.h"

#include "core/cp1251.h"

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

namespace {
QString q(const std::string& cp1251) { return QString::fromStdString(cp1251ToUtf8(cp1251)); }
}  // namespace

SearchProgressWindow::SearchProgressWindow(QWidget* parent) : QDialog(parent) {
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(new QLabel(QStringLiteral("Производится ректификация")));
  layout->addWidget(new QLabel(QStringLiteral("натального гороскопа")));
  progress_ = new QProgressBar;
  progress_->setRange(0, 100);
  layout->addWidget(progress_);
  auto* cancel = new QPushButton(QStringLiteral("Отмена"));
  layout->addWidget(cancel);
  connect(cancel, &QPushButton::clicked, this, &SearchProgressWindow::cancel);
  connect(this, &QDialog::rejected, this, [this] { timer_.stop(); });
  timer_.setInterval(1);
  connect(&timer_, &QTimer::timeout, this, &SearchProgressWindow::tick);
}

void SearchProgressWindow::run(const std::string& chartName, std::unique_ptr<OffsetSearch> search) {
  setWindowTitle(q(chartName));
  search_ = std::move(search);
  progress_->setValue(0);
  timer_.start();
}

void SearchProgressWindow::cancel() {
  timer_.stop();
  progress_->setValue(0);
  reject();
}

void SearchProgressWindow::tick() {
  if (!search_) {
    timer_.stop();
    return;
  }
  search_->step();
  progress_->setValue(std::clamp(search_->progressPercent(), 0, 100));
  if (!search_->finished()) return;
  timer_.stop();
  accept();
  if (onFinished) onFinished(*search_);
}

SearchResultsWindow::SearchResultsWindow(QWidget* parent) : QDialog(parent) {
  setWindowTitle(QStringLiteral(" Результаты ректификации"));
  setModal(false);
  auto* layout = new QVBoxLayout(this);
  auto* grid = new QGridLayout;
  const char* captions[] = {"Смещение сетки домов натального гороскопа:",
                            "Смещение сетки домов солярных гороскопов:", "Время рождения:",
                            "Место рождения:", "Координата СТЭ:", ""};
  for (int i = 0; i < 6; ++i) {
    grid->addWidget(new QLabel(QString::fromUtf8(captions[i])), i, 0);
    values_[i] = new QLabel;
    grid->addWidget(values_[i], i, 1);
  }
  QFont glyph(QStringLiteral("ZIDEREVA"));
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
    variants_->addButton(b, i);
    layout->addWidget(b);
  }
  range_ = new QLabel;
  layout->addWidget(range_);
  auto* row = new QHBoxLayout;
  auto* highlight = new QPushButton(QStringLiteral("Выделить"));
  auto* showChart = new QPushButton(QStringLiteral("Показать"));
  showChart->setToolTip(QStringLiteral(
      " Показать гороскоп c учетом данного варианта \n ректификации  (без изменений в архиве). "));
  auto* apply = new QPushButton(QStringLiteral("Применить"));
  apply->setToolTip(QStringLiteral(" Внести изменения в архив. "));
  auto* close = new QPushButton(QStringLiteral("Закрыть"));
  for (auto* b : {highlight, showChart, apply, close}) row->addWidget(b);
  layout->addLayout(row);
  connect(variants_, &QButtonGroup::idClicked, this, &SearchResultsWindow::choose);
  connect(highlight, &QPushButton::clicked, this, [this] { if (onHighlight) onHighlight(); });
  connect(showChart, &QPushButton::clicked, this, [this] { if (onShow) onShow(); });
  connect(apply, &QPushButton::clicked, this, [this] { if (onApply) onApply(); });
  connect(close, &QPushButton::clicked, this, [this] {
    hide();
    if (onClose) onClose();
  });
}

void SearchResultsWindow::closeEvent(QCloseEvent* event) {
  QDialog::closeEvent(event);
  if (onClose) onClose();
}

void SearchResultsWindow::show(const std::array<RatedOffsets, 5>& ratings, int uncertainty,
                               const CivilMoment& chart, const SearchPlace& place) {
  ratings_ = ratings;
  chart_ = chart;
  place_ = place;
  const bool found = ratings[0].score != 0;
  for (int i = 0; i < 5; ++i) {
    auto* b = variants_->button(i);
    b->setText(QString::fromStdString(RatingItemText(i + 1, ratings[i].score)));
    b->setVisible(found);
  }
  heading_->setText(found ? QStringLiteral("Рейтинг наиболее") : QStringLiteral("Приемлемые величины не найдены."));
  heading2_->setText(found ? QStringLiteral("приемлемых результатов")
                           : QStringLiteral("Выполните ректификацию вручную."));
  range_->setText(QStringLiteral("Коррекция времени рождения производилась в интервале  ± ") +
                  QString::number(uncertainty + 20) + QStringLiteral(" мин."));
  variants_->button(0)->setChecked(true);
  choose(0);
  setWindowState(Qt::WindowNoState);
  QDialog::show();
  raise();
}

const RatedOffsets& SearchResultsWindow::chosen() const { return ratings_[chosen_]; }

void SearchResultsWindow::choose(int index) {
  chosen_ = std::clamp(index, 0, 4);
  if (auto* b = variants_->button(chosen_)) b->setChecked(true);
  texts_ = DescribeSearchVariant(chart_, place_, ratings_[chosen_]);
  values_[0]->setText(q(texts_.natalOffset));
  values_[1]->setText(q(texts_.solarOffset));
  values_[2]->setText(q(texts_.moment));
  values_[3]->setText(q(texts_.place));
  values_[4]->setText(q(texts_.sunCoordinate));
  values_[5]->setText(q(std::string(1, texts_.sunSignGlyph)));
}

}  // namespace vm
