/*
 * Turns a month, a year and a number of months into the page long.htm. Edits to the three fields
 * run showLastMonth(), which keeps the last-month label in step. "Применить" runs apply(): it
 * reads the period, asks the shell for the two orb sets and the chart, writes the page and hands
 * its path back to the shell to open. The window keeps no chart of its own, so each press uses
 * what the shell holds at that moment.
 */
#include "forecast/longterm/ui/longtermpagewindow.h"
#include "chart/kindfiles.h"
#include "ui/mainbutton.h"

#include "ui/failureguard.h"
#include "ui/messages.h"
#include "core/cp1251.h"
#include "core/textfile.h"
#include "core/words.h"
#include "forecast/longterm/longtermfiles.h"
#include "drawing/fonttable.h"

#include <QApplication>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

namespace vm {
namespace {

// The hourglass while the page is computed and written.
struct WaitCursor {
  WaitCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
  ~WaitCursor() { QApplication::restoreOverrideCursor(); }
  // Qt keeps override cursors on a stack, so a push needs exactly one pop; a copy would pop a
  // second time.
  WaitCursor(const WaitCursor&) = delete;
  WaitCursor& operator=(const WaitCursor&) = delete;
};

}  // namespace

LongTermPageWindow::LongTermPageWindow(LongTermPageShell& shell, QWidget* parent)
    : QDialog(parent), shell_(shell) {
  setWindowTitle(QStringLiteral("Долгосрочный прогноз"));
  setWindowFlags(windowFlags() | Qt::WindowStaysOnTopHint);
  QFont face(FamilyForFace(QStringLiteral("Courier New")));
  face.setPixelSize(13);
  setFont(face);

  auto* layout = new QVBoxLayout(this);
  auto* dateRow = new QHBoxLayout;
  month_ = new QComboBox(this);
  month_->setEditable(true);
  month_->lineEdit()->setMaxLength(16);
  // The names go in from January on, so an item's index is its month less one: March is item 2.
  for (int m = 1; m <= 12; ++m) {
    std::string name;
    MonthName(m, name);
    month_->addItem(ToQString(name));
  }
  year_ = new QComboBox(this);
  year_->setEditable(true);
  year_->lineEdit()->setMaxLength(4);
  dateRow->addWidget(month_, 1);
  dateRow->addWidget(year_);
  layout->addLayout(dateRow);

  auto* grid = new QGridLayout;
  grid->addWidget(new QLabel(QStringLiteral("Количество месяцев:"), this), 0, 0);
  months_ = new QSpinBox(this);
  months_->setRange(1, 12);
  months_->setValue(12);
  grid->addWidget(months_, 0, 1);
  grid->addWidget(new QLabel(QStringLiteral("Последний месяц:"), this), 1, 0);
  lastMonth_ = new QLabel(this);
  grid->addWidget(lastMonth_, 1, 1);
  layout->addLayout(grid);

  auto button = [&](const char* caption) {
    auto* b = new QPushButton(QString::fromUtf8(caption), this);
    // In a dialog a push button is auto-default unless told otherwise, and Enter would then press
    // whichever button has the focus.
    b->setAutoDefault(false);
    layout->addWidget(b);
    return b;
  };
  QPushButton* applyButton = button("Применить");
  QPushButton* nowButton = button("Сейчас");
  QPushButton* progressionOrbs = button("Орбисы прогрессий");
  QPushButton* transitOrbs = button("Орбисы транзитов");
  QPushButton* helpButton = button("Справка");
  QPushButton* closeButton = button("Закрыть");

  // The text signal comes both for a picked item and for typing. The connections are made only
  // now, when all the fields and the label exist, because filling a box already sends signals; the
  // direct call below gives the label its first text. That call asks shell_ for today's date, so
  // the shell must be able to answer while this window is being built.
  connect(month_, &QComboBox::currentTextChanged, this, [this] { showLastMonth(); });
  connect(year_, &QComboBox::currentTextChanged, this, [this] { showLastMonth(); });
  connect(months_, &QSpinBox::valueChanged, this, [this] { showLastMonth(); });
  connect(applyButton, &QPushButton::clicked, this, GuardedCommand(this, [this] { apply(); }));
  connect(nowButton, &QPushButton::clicked, this, GuardedCommand(this, [this] { showNow(); }));
  connect(progressionOrbs, &QPushButton::clicked, this, GuardedCommand(this, [this] {
            shell_.openProgressionOrbs();
          }));
  connect(transitOrbs, &QPushButton::clicked, this, GuardedCommand(this, [this] {
            shell_.openTransitOrbs();
          }));
  connect(helpButton, &QPushButton::clicked, this, GuardedCommand(this, [this] {
            shell_.openHelp("Долгосрочный прогноз в формате HTML");
          }));
  connect(closeButton, &QPushButton::clicked, this, &QDialog::close);
  showLastMonth();
  // Enter applies; the orbs buttons open their windows only when pressed.
  SetMainButton(this, applyButton);
}

void LongTermPageWindow::open(const std::vector<int>& years, int selectedYear, int monthIndex, int months) {
  year_->clear();
  for (int y : years) year_->addItem(QString::number(y));
  // A year missing from the list is not lost: findText gives -1 and the number is set as typed
  // text.
  const int at = year_->findText(QString::number(selectedYear));
  if (at >= 0) year_->setCurrentIndex(at);
  else year_->setEditText(QString::number(selectedYear));
  // monthIndex counts from 0, so January is 0 and 12 is cut to 11, December; months counts from 1.
  month_->setCurrentIndex(std::clamp(monthIndex, 0, 11));
  months_->setValue(std::clamp(months, 1, 12));
  // A field set to the value it already had sends no signal, so the label is refreshed here in any
  // case.
  showLastMonth();
}

// The match ignores case, so a month name typed in other letters still finds its item. Text that
// fits no item gives -1, which is why the callers pass the raw text along with the index.
int LongTermPageWindow::monthItem() const { return month_->findText(month_->currentText(), Qt::MatchFixedString); }

LongTermPagePeriod LongTermPageWindow::period() const {
  const auto [month, year] = today();
  LongTermPagePeriod p;
  p.firstMonth = PageFirstMonth(monthItem(), month_->currentText().toStdString(), month);
  p.firstYear = PageYear(year_->currentText().toStdString(), year);
  p.months = months_->value();
  return p;
}

void LongTermPageWindow::showLastMonth() {
  LongTermPagePeriod p;
  // The month field gets 1 as its last argument here, where period() passes the current month.
  p.firstMonth = PageFirstMonth(monthItem(), month_->currentText().toStdString(), 1);
  p.firstYear = PageYear(year_->currentText().toStdString(), today()[1]);
  p.months = months_->value();
  lastMonth_->setText(QString::fromStdString(PageLastMonthLabel(p)));
}

void LongTermPageWindow::showNow() {
  const auto [month, year] = today();
  month_->setCurrentIndex(month - 1);
  year_->setEditText(QString::number(year));
  showLastMonth();
}

bool LongTermPageWindow::apply() {
  WaitCursor wait;
  const LongTermPagePeriod p = period();
  // The spelled-out return type matters: without it the lambda would return a copy of the lines
  // instead of a reference to the shell's own.
  const SettingsLinesOf settingsLines = [this](const std::string& name) -> const Lines& {
    return shell_.settingsLines(name);
  };
  const auto xg = ReadForecastOrbs(settingsLines, kProgressionAspectOrbFile);
  const auto xz = ReadForecastOrbs(settingsLines, kTransitAspectOrbFile);
  // Both sets are needed. The check comes before the chart is fetched and the file written, so a
  // failure here leaves an earlier page as it was.
  if (!xg || !xz) {
    Messages().inform(this, (" " + ForecastOrbsProblem(settingsLines)).toQString() +
                                QStringLiteral(" Страница не составлена.  "));
    return false;
  }
  const LongTermPageChart chart = shell_.chart();
  const std::filesystem::path page = LongTermPagePath();
  if (!WriteFileAtomic(page, LongTermPageHtml(chart, p, *xg, *xz))) {
    Messages().inform(this, QStringLiteral(" Не удалось записать страницу long.htm в папку программы.  "));
    return false;
  }
  // Reached only after a successful write, so a failed one never opens an old page as if it were
  // new.
  shell_.openPage(page);
  return true;
}

std::array<int, 2> LongTermPageWindow::today() const {
  return shell_.today();
}

}  // namespace vm
