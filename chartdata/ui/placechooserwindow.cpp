/*
 * Turns the current atlas line into a place and delivers it to whatever the current caller mode
 * asks for. apply() reads the line from the atlas panel, lets PlanPlaceDelivery choose the
 * deliveries from the mode, the lunar choice and the second-pick flag, and carries them out
 * through the links. Some plans need a second place, for the lunar days; then the dialog closes,
 * reopens itself and apply() runs once more with the flag set. An opener calls prepare() and
 * setQuestion() before showing the window, since the mode decides which controls are enabled.
 */
#include "chartdata/ui/placechooserwindow.h"

#include "chartdata/atlas.h"
#include "chartdata/currentchart.h"
#include "chartdata/timeregionfile.h"
#include "chartdata/ui/atlaslistpanel.h"
#include "chartdata/ui/chartdatalinks.h"
#include "chartdata/ui/dialogbuttons.h"
#include "ui/failureguard.h"
#include "ui/messages.h"
#include "core/cp1251.h"
#include "core/fields.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QListWidget>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QVBoxLayout>

namespace vm {
namespace {

// The chosen place is used now, but the next opening will not find it in DNF.
void tellDnfNotWritten(QWidget* parent) {
  Messages().inform(parent, BoxText(" Не удается записать выбранное место в файл DNF:  \r\n"
                                    " при следующем расчёте его придется указать снова.  "));
}

constexpr const char* kLunarCaption = " Для расчета лунных дней использовать координаты ";

}  // namespace

PlaceChooserWindow::PlaceChooserWindow(ChartDataLinks& links, ChartData& chart, QWidget* parent)
    : QDialog(parent), links_(links), chart_(chart) {
  setObjectName(QStringLiteral("PlaceChooserWindow"));
  setWindowTitle(QStringLiteral("Географические координаты"));
  question_ = new QLabel(this);
  question_->setObjectName(QStringLiteral("question"));
  question_->setWordWrap(true);
  question_->setStyleSheet(QStringLiteral("QLabel { font-weight: bold; padding: 4px; }"));

  lunarBox_ = new QGroupBox(this);
  lunar_ = new QButtonGroup(this);
  auto* grid = new QGridLayout(lunarBox_);
  const char* items[] = {"актуальные", "СТЭ-конъюнкции", "места рождения", "другие"};
  for (int i = 0; i < 4; ++i) {
    auto* b = new QRadioButton(QString::fromUtf8(items[i]), lunarBox_);
    // The button ids are the lunar choice itself: checkedId() goes unchanged into the delivery
    // plan and into the daily forecast's DNF line, so reordering the captions changes what a
    // stored number means.
    lunar_->addButton(b, i);
    // Fills the grid column by column: item 2 gives row 0, column 1, so items 0 and 1 stand on the
    // left and 2 and 3 on the right.
    grid->addWidget(b, i % 2, i / 2);
  }
  lunar_->button(0)->setChecked(true);

  atlas_ = new AtlasListPanel(kRegionSortWidthChooser, this);
  connect(atlas_, &AtlasListPanel::currentLineChanged, this, [this] { refreshStates(); });
  const DialogButtons buttons = ConnectPlaceWindow(this, atlas_, links_, &PlaceChooserWindow::apply);
  apply_ = buttons.apply, help_ = buttons.help, close_ = buttons.close;

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(question_);
  layout->addWidget(lunarBox_);
  layout->addWidget(atlas_, 1);
  layout->addLayout(buttons.row);
  resize(720, 520);
  setTabOrder(atlas_->list(), atlas_->searchField());
  setTabOrder(atlas_->searchField(), apply_);
  // Must stay after the buttons are assigned, because refreshStates() uses apply_ without a check.
  refreshStates();
}

void PlaceChooserWindow::prepare() {
  atlas_->startAtActualPlace(links_.actualPlace());
  refreshStates();
}

void PlaceChooserWindow::setQuestion(const QString& caption, const QString& question) {
  setWindowTitle(caption);
  question_->setText(question);
  refreshStates();
}

void PlaceChooserWindow::setLunarChoice(int item) {
  // button() returns null for an id outside 0 to 3, and the earlier choice then stays checked.
  if (auto* b = lunar_->button(item)) b->setChecked(true);
}

// Reads the mode anew on each call. No signal connected here reports a change of mode, so
// prepare() and setQuestion() call this as well as the change of the current line.
void PlaceChooserWindow::refreshStates() {
  const CallerMode mode = links_.mode().callerMode();
  const bool lunar = mode == CallerMode::DailyForecast || mode == CallerMode::MonthForecast;
  lunarBox_->setEnabled(lunar);
  lunarBox_->setTitle(lunar ? QString::fromUtf8(kLunarCaption) : QString());
  atlas_->editButton()->setEnabled(atlas_->state().currentHoldsText());
  apply_->setEnabled(atlas_->state().currentHoldsText());
}

void PlaceChooserWindow::apply() {
  const std::string& line = atlas_->currentLine();
  // A blank line leaves the window open and delivers nothing.
  if (Trim(line).empty()) return;
  const ChosenPlace place = ChosenPlaceOfLine(line);
  const CallerMode callerMode = links_.mode().callerMode();
  const int lunarChoice = lunar_->checkedId();
  // The plan's flags are tested one after another below, not as alternatives, so one press can
  // make several deliveries.
  const PlaceDeliveryPlan plan = PlanPlaceDelivery(callerMode, secondPick_, lunarChoice);
  using L = PlaceDeliveryPlan::LunarPlace;

  if (plan.returnChart != PlaceDeliveryPlan::Return::None) {
    const bool lunarReturn = plan.returnChart == PlaceDeliveryPlan::Return::Lunar;
    // A kept return brings back its name, record kind and moment first, and the chosen place is
    // set after it. Without one, the chart keeps what it has and only its place changes.
    if (auto kept = links_.keptReturn(lunarReturn)) {
      ChartData& c = chart_;
      // An empty kept id leaves the chart's present archive id in place.
      if (!kept->archiveId.empty()) c.archiveId = kept->archiveId;
      c.name = kept->name;
      c.recordKind = kept->recordKind;
      c.moment.day = kept->moment.day, c.moment.month = kept->moment.month, c.moment.year = kept->moment.year;
      c.moment.hour = kept->moment.hour, c.moment.minute = kept->moment.minute, c.moment.second = kept->moment.second;
    }
    ChartData& c = chart_;
    c.place = place.name;
    c.coordinates = place.coordinates;
    links_.mode().returnPlaceChosen(lunarReturn);
  }
  if (plan.dailyForecastPlace) links_.setDailyForecastPlace(place);

  // Picks the place for the lunar days. The birth place is passed in because the daily and the
  // month forecast each have their own; an empty result means the callers set no lunar place.
  auto lunarPlace = [&](std::optional<ChosenPlace> birth) -> std::optional<ChosenPlace> {
    switch (plan.lunarPlace) {
      case L::Actual:
        if (auto actual = links_.actualPlace().actualPlace()) return ChosenPlaceOfActual(*actual);
        return std::nullopt;
      case L::Chosen: return place;
      case L::BirthPlace: return birth;
      default: return std::nullopt;
    }
  };
  if (callerMode == CallerMode::DailyForecast) {
    if (auto p = lunarPlace(links_.dailyForecastBirthPlace())) links_.setDailyForecastLunarPlace(*p);
    // Started only after both the forecast place and the lunar place have been handed over.
    if (plan.startDailyForecast) links_.startDailyForecast();
  }
  if (plan.monthForecastPlace) links_.setMonthForecastPlace(place);
  if (callerMode == CallerMode::MonthForecast) {
    if (auto p = lunarPlace(links_.monthForecastBirthPlace())) links_.setMonthForecastLunarPlace(*p);
    if (plan.monthLunarMarker) links_.setMonthLunarDayMarker(2);
  }
  if (plan.rectificationPlace) links_.setRectificationPlace(place);
  if (plan.prepareReturn) {
    links_.mode().placeApplied();
    links_.chart().prepareReturnChart();
  }
  if (plan.dailyForecastDnfLine) {
    // The line is kept under the year of the return, which the next opening looks up.
    const auto date = links_.dailyForecastDate();
    // Takes the first year known: that of the return, else that of the forecast date, else that of
    // the chart. With no return year and a date of {5, 3, 2021} the line is kept under 2021.
    const int year = links_.dailyForecastReturnYear().value_or(date ? (*date)[2] : chart_.moment.year);
    if (!AppendDnfLine(DailyForecastDnfLine(year, place, lunarChoice))) tellDnfNotWritten(this);
  }
  if (plan.synastryPartner) links_.setSynastryPartnerPlace(plan.synastryPartner, place);
  if (plan.rectificationEvent) {
    links_.setRectificationEventPlace(place);
    // A failed write is only reported; the event already has its place, and the entry below starts
    // all the same.
    if (!AppendDnfLine(RectificationDnfLine(links_.rectificationYear().value_or(chart_.moment.year), place)))
      tellDnfNotWritten(this);
    links_.startRectificationEntry();
  }

  if (plan.secondPickStarts) {
    setWindowTitle(QStringLiteral("Координаты для расчета лунных дней"));
    std::string question;
    if (callerMode == CallerMode::MonthForecast) {
      // The question needs a day even for a month, so 1 is passed; with no month known it speaks
      // of month 1 of 2000.
      const auto m = links_.monthForecastMonth().value_or(std::array<int, 2>{1, 2000});
      question = SecondPickQuestion(chart_.name, true, 1, m[0], m[1]);
    } else {
      const auto d = links_.dailyForecastDate().value_or(std::array<int, 3>{1, 1, 2000});
      question = SecondPickQuestion(chart_.name, false, d[0], d[1], d[2]);
    }
    question_->setText(ToQString(question));
    // Set before the window closes so that the next apply() plans for the second place. accept()
    // does not pass through reject(), which would clear the flag.
    secondPick_ = true;
    accept();
    // Reopening waits for the event loop, so it happens after this call has returned and the first
    // showing has ended.
    GuardedSingleShot(10, this, [this] { open(); });
  } else {
    secondPick_ = false;
    accept();
  }
  // Runs after either branch, and before the timer can fire, so a second pick opens with the sort
  // already reset.
  atlas_->resetSort();
}

}  // namespace vm
