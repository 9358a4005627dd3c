/*
 * Asks a web service for a place by city, region and country, and adds the place found to the
 * atlas. open() prepares the query, find() starts one exchange, and answered() later turns the
 * reply into a message or an atlas line and closes the window on success. Exchanges are numbered,
 * and waitingFor_ ties the wait cursor, the waiting sign and the button to the one still awaited.
 */
#include "chartdata/ui/placelookupwindow.h"
#include "ui/buttonrow.h"

#include "ui/cp1251field.h"
#include "ui/failureguard.h"
#include "ui/messages.h"
#include "chartdata/webfetch.h"
#include "core/cp1251.h"
#include "core/fields.h"

#include <QApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace vm {

PlaceLookupWindow::PlaceLookupWindow(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("PlaceLookupWindow"));
  setWindowTitle(QStringLiteral("Поиск населённого пункта в Интернете"));
  fetch = [this](const std::string& url, std::function<void(std::optional<std::string>)> done) {
    FetchUrl(this, url, WebLimits{}, std::move(done));
  };

  waiting_ = new QLabel(QStringLiteral("  Ж Д  И Т Е ..."), this);
  waiting_->setStyleSheet(QStringLiteral("QLabel { color: red; font-weight: bold; }"));
  waiting_->hide();
  country_ = new QLineEdit(this);
  region_ = new QLineEdit(this);
  city_ = new QLineEdit(this);
  city_->setObjectName(QStringLiteral("city"));
  russianName_ = new QLineEdit(this);
  russianName_->setObjectName(QStringLiteral("russianName"));
  russianName_->setMaxLength(24);
  for (QLineEdit* field : {country_, region_, city_, russianName_}) KeepFieldInCp1251(field);
  auto* grid = new QGridLayout;
  grid->addWidget(new QLabel(QStringLiteral("Страна "), this), 0, 0);
  grid->addWidget(country_, 0, 1);
  grid->addWidget(new QLabel(QStringLiteral("Регион "), this), 1, 0);
  grid->addWidget(region_, 1, 1);
  grid->addWidget(new QLabel(QStringLiteral("Город"), this), 2, 0);
  grid->addWidget(city_, 2, 1);
  grid->addWidget(new QLabel(QStringLiteral("Если считаете нужным, напишите название города по-русски"), this), 3, 0, 1, 2);
  grid->addWidget(russianName_, 4, 0, 1, 2);

  // The waiting sign left of the stretch, the buttons at the right edge.
  const auto buttons = MakeButtonRow(this, {"Найти", "Закрыть"}, kLeadingStretch, 0);
  buttons.layout->insertWidget(0, waiting_);
  find_ = buttons.buttons[0], close_ = buttons.buttons[1];
  find_->setObjectName(QStringLiteral("find"));
  connect(find_, &QPushButton::clicked, this, GuardedCommand(this, std::bind_front(&PlaceLookupWindow::find, this)));
  connect(close_, &QPushButton::clicked, this, &QDialog::reject);
  // Closing the window drops an answer still to come.
  connect(this, &QDialog::finished, this, [this] {
    // Override cursors stack, so each one set needs exactly one restore. After answered() the
    // serial is already 0, and closing does not restore a second time.
    if (waitingFor_ != 0) QApplication::restoreOverrideCursor();
    waitingFor_ = 0;
    waiting_->hide();
    find_->setEnabled(true);
  });

  auto* layout = new QVBoxLayout(this);
  layout->addLayout(grid);
  layout->addLayout(buttons.layout);
  resize(460, 200);
}

// Does not show the window. City, region and country keep their last text, while foundLine() is
// empty until a new lookup succeeds.
void PlaceLookupWindow::open(const PlaceWebSettings& settings, const PlaceLookupQuery& query) {
  settings_ = settings;
  query_ = query;
  found_.reset();
  russianName_->clear();
  waiting_->hide();
  city_->setFocus();
}

void PlaceLookupWindow::find() {
  if (Trim(FromQString(city_->text())).empty()) {
    Messages().inform(this, QStringLiteral("Введите название населённого пункта."));
    return;
  }
  // Works on a copy, so what open() was given stays unchanged for the next try.
  PlaceLookupQuery q = query_;
  q.city = FromQString(city_->text());
  q.region = FromQString(region_->text());
  q.country = FromQString(country_->text());
  waiting_->show();
  find_->setEnabled(false);
  // A call made while an exchange is still awaited adds no second cursor, since only the last
  // answer will restore it.
  if (waitingFor_ == 0) QApplication::setOverrideCursor(Qt::WaitCursor);
  // Set before the fetch, so even an answer given within the call is accepted. If exchange 1 is
  // dropped by closing and exchange 2 is started, a late answer 1 no longer matches and is
  // ignored.
  const int exchange = waitingFor_ = ++exchanges_;
  // Taken now, so edits made while waiting do not affect this answer.
  const std::string russianName = FromQString(russianName_->text());
  fetch(PlaceLookupUrl(settings_, q), [this, exchange, russianName](std::optional<std::string> body) {
    if (exchange == waitingFor_) answered(body, russianName);
  });
}

void PlaceLookupWindow::answered(const std::optional<std::string>& body, const std::string& russianName) {
  // The waiting state ends before any message box opens or the window closes, so neither happens
  // under the wait cursor.
  waitingFor_ = 0;
  QApplication::restoreOverrideCursor();
  waiting_->hide();
  find_->setEnabled(true);
  const PlaceLookupAnswer a = ReadPlaceLookupAnswer(body, russianName);
  using Kind = PlaceLookupAnswer::Kind;
  switch (a.kind) {
    case Kind::Close: reject(); return;
    // This and the next two kinds leave the window open, so the user can correct the fields and
    // search again.
    case Kind::NotFound: Messages().inform(this, kMsgPlaceNotFound.toQString()); return;
    case Kind::Invalid:
    case Kind::Unreachable: Messages().inform(this, a.problem.toQString()); return;
    case Kind::Place: break;
  }
  // Empty when the atlas could not be written; the window then stays open and foundLine() has
  // nothing to give.
  found_ = AddLookedUpPlace(a.line);
  if (!found_) {
    Messages().inform(this, QStringLiteral("Не удалось записать файл cities.dat; прежний список сохранён."));
    return;
  }
  accept();
}

}  // namespace vm
