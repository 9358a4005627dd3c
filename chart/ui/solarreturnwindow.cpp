/*
 * Asks for a year and a kind of return, finds the moment of that return and passes it on to the
 * place chooser. prepare ties the dialog to an archive record by its id and takes the birthday
 * from it, which refreshSpan combines with the typed year to show the period covered. apply reads
 * the record again, computes the return, leaves it with the shell through keepReturn and schedules
 * the place chooser. An empty span label doubles as the sign that no year was given.
 */
#include "chart/ui/solarreturnwindow.h"
#include "chartdata/placechoice.h"
#include "ui/buttonrow.h"

#include "chart/solarreturn.h"
#include "chartdata/archive.h"
#include "chartdata/archiveread.h"
#include "chartdata/atlas.h"
#include "ui/failureguard.h"
#include "core/cp1251.h"
#include "core/fields.h"

#include <QComboBox>
#include <QButtonGroup>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QVBoxLayout>

namespace vm {

SolarReturnYearWindow::SolarReturnYearWindow(SolarReturnShell& shell, QWidget* parent)
    : QDialog(parent), shell_(shell) {
  auto* layout = new QVBoxLayout(this);
  auto* box = new QGroupBox(QStringLiteral(" Гороскоп "), this);
  auto* boxLayout = new QVBoxLayout(box);
  kind_ = new QButtonGroup(box);
  const char* items[] = {"солнечного возвращения", "СТЭ-конъюнкции"};
  // The loop index becomes the button id: 0 is the solar return and 1 the СТЭ-conjunction, the
  // number apply tests for and setSteConjunction selects.
  for (int i = 0; i < 2; ++i) {
    auto* b = new QRadioButton(QString::fromUtf8(items[i]), box);
    kind_->addButton(b, i);
    boxLayout->addWidget(b);
  }
  kind_->button(0)->setChecked(true);
  layout->addWidget(box);

  auto* yearRow = new QHBoxLayout;
  yearRow->addWidget(new QLabel(QStringLiteral("Солярный год"), this));
  year_ = new QComboBox(this);
  year_->setEditable(true);
  year_->setInsertPolicy(QComboBox::NoInsert);
  year_->setMaxVisibleItems(20);
  // Year y sits at index y - 1, which prepare relies on when preselecting: 1990 is index 1989.
  for (int y = 1; y <= 2999; ++y) year_->addItem(QString::number(y));
  year_->lineEdit()->setMaxLength(4);
  year_->lineEdit()->setValidator(new QIntValidator(0, 2999, year_));
  year_->setCurrentIndex(-1);
  yearRow->addWidget(year_, 1);
  layout->addLayout(yearRow);

  span_ = new QLabel(this);
  span_->setAlignment(Qt::AlignCenter);
  span_->setMinimumHeight(24);
  span_->setStyleSheet(QStringLiteral("background: #008080; color: white;"));
  layout->addWidget(span_);

  const auto buttons = MakeButtonRow(this, {"Применить", "Закрыть"}, kNoStretch, 0);
  layout->addLayout(buttons.layout);

  ConnectApplyThenAccept(this, buttons.buttons[0], buttons.buttons[1], [this] { return apply(); });
  connect(year_->lineEdit(), &QLineEdit::editingFinished, this, &SolarReturnYearWindow::leaveYearBox);
  // Polls the year box every 60 ms so the span follows the typing, without a signal for each way
  // the text can change.
  spanTimer_ = new QTimer(this);
  spanTimer_->setInterval(60);
  ConnectGuardedTimer(spanTimer_, this, [this] { refreshSpan(); });
  spanTimer_->start();
}

void SolarReturnYearWindow::prepare(const QString& caption, int year, const std::string& archiveId) {
  setWindowTitle(caption);
  archiveId_ = archiveId;
  // The moment of the chart shown comes first as a fallback; day and month are overwritten only
  // when the archive can be read and holds the id.
  const CivilDateTime shown = shell_.shownChartMoment();
  radixDay_ = shown.day;
  radixMonth_ = shown.month;
  if (const auto archive = ReadArchive())
    if (const auto radix = SolarReturnRadix(*archive, archiveId)) {
      radixDay_ = radix->moment.day;
      radixMonth_ = radix->moment.month;
    }
  keptYearText_ = year > 0 ? QString::number(year) : QString();
  // A year outside the list leaves the box empty, though any positive year is still kept as the
  // text to put back.
  if (year >= 1 && year <= 2999) year_->setCurrentIndex(year - 1);
  else year_->setEditText(QString());
  refreshSpan();
}

void SolarReturnYearWindow::setSteConjunction(bool ste) { kind_->button(ste ? 1 : 0)->setChecked(true); }

void SolarReturnYearWindow::leaveYearBox() {
  // toInt gives 0 for empty or unreadable text as well as for a typed 0, so one test covers them
  // all. Without a kept year the box is left alone.
  const int y = year_->currentText().toInt();
  if (y == 0 && !keptYearText_.isEmpty()) year_->setEditText(keptYearText_);
}

QString SolarReturnYearWindow::spanText() const { return span_->text(); }

void SolarReturnYearWindow::refreshSpan() {
  const int y = year_->currentText().toInt();
  const QString text = y > 0 ? ToQString(SolarYearSpanText(radixDay_, radixMonth_, y)) : QString();
  // Skips the update when nothing changed, as the timer calls this many times a second.
  if (span_->text() != text) span_->setText(text);
}

bool SolarReturnYearWindow::apply() {
  // The timer may not yet have seen the last keystroke, so the span is brought up to date before
  // it is tested.
  refreshSpan();
  auto say = [this](const Utf8Text& text) {
    shell_.inform(this, text);
    return false;
  };
  if (span_->text().isEmpty()) return say("Укажите солярный год.");
  const LinesRead archive = ReadArchiveTellingWhy();
  // The record is read anew instead of being kept from prepare, so a chart deleted from the
  // archive in the meantime is noticed below.
  if (!archive) return say(Utf8FromCp1251(ArchiveReadFailureText(archive.failure)));
  const auto radix = SolarReturnRadix(archive.lines, archiveId_);
  if (!radix) return say("Гороскопа, для которого строится соляр, нет в архиве.");

  const bool ste = kind_->checkedId() == 1;
  // Told to the shell ahead of the return itself, so the kind is known by the time the place
  // chooser opens.
  shell_.steConjunctionChosen(ste);
  const int year = year_->currentText().toInt();
  const SolarReturn r = FindSolarReturn(*radix, year, ste);
  KeptReturn kept;
  kept.name = radix->name;
  kept.recordKind = radix->recordKind;
  kept.moment = r.moment;
  kept.archiveId = archiveId_;  // taken by the current chart once a place is chosen
  shell_.keepReturn(kept);

  PlaceChooserOpening opening;
  opening.caption = Utf8FromCp1251(SolarReturnCaption(radix->name, ste, r.returnYear));
  opening.question = Utf8FromCp1251(OwnerPlaceQuestion(radix->name, r.moment, PlaceMoment::SolarReturn));
  // The chooser starts on the last atlas line at the proposed coordinates, or on none.
  const std::string proposed = SolarReturnPlaceLine(*radix, year);
  // A line no longer than the coordinate column has no coordinates to cut out; the test also keeps
  // substr from throwing on a start beyond the end.
  const std::string coordinates = proposed.size() > kAtlasCoordinateColumn ? proposed.substr(kAtlasCoordinateColumn) : "";
  std::string line;
  if (const auto atlas = ReadAtlas())
    if (const auto i = FindAtlasLineByCoordinateText(*atlas, coordinates)) line = (*atlas)[*i];
  opening.atlasLine = line;
  // Delayed so that apply can return true and the dialog be accepted before the chooser opens. The
  // opening is captured by value because the local one is gone by then.
  GuardedSingleShot(10, this, [this, opening] { shell_.showPlaceChooser(opening); });
  return true;
}

}  // namespace vm
