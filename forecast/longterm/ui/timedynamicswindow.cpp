/*
 * Moves a chart, or a second chart beside it, through time step by step or on a timer, and has the
 * shell redraw it. The mode is worked out afresh from the shell's view: a moving chart changes
 * moving_.moment, otherwise the main chart is changed in place, with start_ and startOffset_ kept
 * for the way back. step raises stepBusy_, and the animation takes no further step until
 * takePicture or closeDynamics lowers it. Every opening ends in openChartDynamics or
 * startMovingChart, and closeDynamics undoes what they changed in the shell for the kinds that can
 * be reloaded.
 */
#include "forecast/longterm/ui/timedynamicswindow.h"

#include "ui/readingview.h"
#include "chart/chartcontext.h"
#include "chartdata/archive.h"
#include "chartdata/atlas.h"
#include "chartdata/currentchart.h"
#include "chartdata/movedchartsave.h"
#include "chartdata/placetime.h"
#include "chartdata/timeregionoffset.h"
#include "ui/buttonrow.h"
#include "ui/failureguard.h"
#include "ui/messages.h"
#include "core/cp1251.h"
#include "core/fields.h"
#include "forecast/longterm/longtermrun.h"  // the message of the years 1..3000
#include "horary/horarysettingsfiles.h"
#include "horary/interpreter.h"
#include "horary/judgementstate.h"
#include "interp/documentchart.h"
#include "interp/interpretationtexts.h"
#include "interp/radixrules.h"
#include "core/programfolder.h"
#include "core/textfile.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCloseEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QScrollBar>
#include <QSlider>
#include <QSpinBox>
#include <QTextCursor>
#include <QTextEdit>
#include <QTimer>
#include <QVBoxLayout>

namespace vm {
namespace {

constexpr const char* kCaption = "Динамика времени";
constexpr const char* kSaveHint = " Внести изменения в архив ";

// Kinds for which closeDynamics restores the chart and the aspect table tick; for the others it
// only stops the animation and hides the window.
bool reloadsFromArchive(ChartKind kind) {
  return kind == ChartKind::Event || kind == ChartKind::Election || kind == ChartKind::Natal;
}

CivilDateTime chartMoment(const ChartData& c) { return c.moment; }
// Sets date and time only. The offset stays as it was, so a caller that changes the moment has to
// settle the offset itself.
void setChartMoment(ChartData& c, const CivilDateTime& m) {
  c.moment.day = m.day, c.moment.month = m.month, c.moment.year = m.year;
  c.moment.hour = m.hour, c.moment.minute = m.minute, c.moment.second = m.second;
}

// A chart moved in time stays at its place: its local time is the place's at the new
// moment. A chart entered in universal or local mean time keeps its offset, as does one
// whose place no time region answers for.
void moveChartTo(ChartData& c, const CivilDateTime& m) {
  // The moment goes in first because PlaceOffsetAtMoment gets nothing but the chart: asked
  // earlier, it would answer for the moment being left, and a step across a clock change would
  // keep the wrong offset.
  setChartMoment(c, m);
  if (c.timeKindLetter == 'L' || c.timeKindLetter == 'X')
    if (const std::optional<int> offset = PlaceOffsetAtMoment(c)) c.offsetSeconds = *offset;
}

CivilDateTime fromClock(const CivilDateTime& r) { return {r.day, r.month, r.year, r.hour, r.minute, r.second}; }

// The present zone offset of the user's region (the region of Actual) at the local clock.
ZoneOffset presentZoneOffset(const std::string& region, const CivilDateTime& local) {
  const int seconds = LocalTimeRegionOffset(region, local.day, local.month, local.year, local.hour,
                                            local.minute, local.second);
  return ZoneOffsetOfSeconds(seconds);
}

// Splits a number of the form 0xRRGGBB: 0xFF8000 gives red 255, green 128, blue 0.
QColor colourOf(int rgb) { return QColor((rgb >> 16) & 0xFF, (rgb >> 8) & 0xFF, rgb & 0xFF); }

void appendColoured(QTextEdit* pane, const std::string& text, const QColor& colour) {
  // The colour comes before the append, because the new paragraph takes the character format
  // current at that time.
  pane->setTextColor(colour);
  pane->append(ToQString(text));
}

// The radix rules in analysis mode write their coloured lines here.
class RadixAnalysisPane : public RuleAnalysisPane {
 public:
  explicit RadixAnalysisPane(QTextEdit* pane) : pane_(pane) {}
  void clear() override { pane_->clear(); }
  void appendColouredLine(const std::string& text, int rgb) override {
    appendColoured(pane_, text, colourOf(rgb));
  }

 private:
  // Borrowed from the window; the pane object itself lives only for one call of fillAnalysis.
  QTextEdit* pane_;
};

// The election rules write their bullets here; the other panes belong to horary windows.
class ElectionAnalysisPane : public horary::JudgementPanes {
 public:
  explicit ElectionAnalysisPane(QTextEdit* pane) : pane_(pane) {}
  // Clearing here keeps the bullets of the previous moment from piling up under those of the new
  // one.
  void startRun(horary::JudgementKind) override { pane_->clear(); }
  void addToPane(horary::AnswerPane, const std::string&) override {}
  void addElectionBullet(const std::string& text, horary::BulletColour colour) override {
    QColor c(Qt::black);
    switch (colour) {
      case horary::BulletColour::Harmonious: c = QColor(0, 0, 255); break;
      case horary::BulletColour::Tense: c = QColor(255, 0, 0); break;
      case horary::BulletColour::Green: c = QColor(0, 128, 0); break;
      case horary::BulletColour::Default: break;
    }
    // Byte 0x95 is the bullet sign in Windows-1251, the encoding of the text until ToQString
    // converts it. The space after it also ends the hex escape.
    appendColoured(pane_, "\x95 " + text, c);
  }
  void appendOutputLine(const std::string&, int) override {}
  void appendDocumentText(const std::string&) override {}
  void finishRun(horary::JudgementKind) override {}

 private:
  QTextEdit* pane_;
};

// Builds a box of radio buttons and returns its group through the reference. items must hold count
// entries, and count must be at least 1, because button 0 is checked at the end.
QGroupBox* selectorBox(const char* caption, QButtonGroup*& group, const char* const* items, int count,
                       int columns, QWidget* parent) {
  auto* box = new QGroupBox(QString::fromUtf8(caption), parent);
  auto* grid = new QGridLayout(box);
  grid->setContentsMargins(6, 4, 6, 4);
  grid->setVerticalSpacing(0);
  group = new QButtonGroup(box);
  // Rounded up, so that an odd count still fits. The items run down the columns: 24 items in 2
  // columns make 12 rows, and item 13 stands in row 1 of column 1.
  const int rows = (count + columns - 1) / columns;
  for (int i = 0; i < count; ++i) {
    auto* b = new QRadioButton(QString::fromUtf8(items[i]), box);
    // The button's id is the item's index, so checkedId gives the item number without a table.
    group->addButton(b, i);
    grid->addWidget(b, i % rows, i / rows);
  }
  // With one button checked from the start, checkedId has an item to return instead of -1.
  group->button(0)->setChecked(true);
  return box;
}

QSpinBox* spin(int max, int value, QWidget* parent) {
  auto* s = new QSpinBox(parent);
  s->setRange(0, max);
  s->setValue(value);
  return s;
}

}  // namespace

TimeDynamicsWindow::TimeDynamicsWindow(TimeDynamicsShell& shell, const ChartContext& chart, MovingChartState& moving,
                                       QWidget* parent)
    : QWidget(parent, Qt::Tool | Qt::WindowStaysOnTopHint), shell_(shell), chart_(chart), moving_(moving) {
  setWindowTitle(QString::fromUtf8(kCaption));
  // The controls must exist before the timers are set up: the animation interval is read from
  // speed_, and refresh reads the selector groups.
  buildControls();
  refreshTimer_ = new QTimer(this);
  // The window is not told when the shell's view changes, so refresh looks for itself, from
  // construction on and also while the window is hidden.
  refreshTimer_->setInterval(10);
  ConnectGuardedTimer(refreshTimer_, this, [this] { refresh(); });
  refreshTimer_->start();
  animationTimer_ = new QTimer(this);
  // Only the interval is set here; the timer stays stopped until setAnimation starts it.
  animationTimer_->setInterval(AnimationIntervalMs(speed_->value()));
  ConnectGuardedTimer(animationTimer_, this, [this] { onAnimationTick(); });
}

void TimeDynamicsWindow::buildControls() {
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(6, 6, 6, 6);

  auto* stepBox = new QGroupBox(QStringLiteral("Шаг"), this);
  auto* stepGrid = new QGridLayout(stepBox);
  years_ = spin(100, 0, stepBox);
  days_ = spin(366, 1, stepBox);
  hours_ = spin(23, 0, stepBox);
  minutes_ = spin(59, 4, stepBox);
  const char* labels[] = {"Годы", "Сутки", "Часы", "Мин."};
  QSpinBox* spins[] = {years_, days_, hours_, minutes_};
  for (int i = 0; i < 4; ++i) {
    stepGrid->addWidget(new QLabel(QString::fromUtf8(labels[i]), stepBox), 0, i);
    stepGrid->addWidget(spins[i], 1, i);
  }
  layout->addWidget(stepBox);

  auto button = [this](const char* caption, const char* hint) {
    auto* b = new QPushButton(QString::fromUtf8(caption), this);
    if (hint) b->setToolTip(QString::fromUtf8(hint));
    return b;
  };
  auto* original = button("Исходные", nullptr);
  auto* back = button("<<", " Шаг назад ");
  auto* forward = button(">>", " Шаг вперед ");
  auto* stepRow = new QHBoxLayout;
  stepRow->addWidget(back);
  stepRow->addWidget(original);
  stepRow->addWidget(forward);
  layout->addLayout(stepRow);
  auto* runBack = button("<<", " Движение назад ");
  auto* stop = button("Стоп", nullptr);
  auto* runForward = button(">>", " Движение вперед ");
  auto* runRow = new QHBoxLayout;
  runRow->addWidget(runBack);
  runRow->addWidget(stop);
  runRow->addWidget(runForward);
  layout->addLayout(runRow);
  auto* speedRow = new QHBoxLayout;
  speedRow->addWidget(new QLabel(QStringLiteral("Скорость"), this));
  speed_ = new QSlider(Qt::Horizontal, this);
  // The range has to precede the value, as a new slider ends at 99 and would cut 1500 down to
  // that.
  speed_->setRange(1, 1500);
  speed_->setValue(1500);
  speedRow->addWidget(speed_, 1);
  layout->addLayout(speedRow);

  transitBox_ = selectorBox(MovingModeLayoutOf(MovingChartMode::Transits).selectorCaption, transitGroup_,
                            TransitPointItems().data(), 20, 2, this);
  // The progressed points: eight forwards, then the same eight backwards.
  progressedBox_ = new QGroupBox(QStringLiteral(" Прогрессивная планета"), this);
  {
    auto* grid = new QGridLayout(progressedBox_);
    grid->setContentsMargins(6, 4, 6, 4);
    grid->setVerticalSpacing(0);
    grid->addWidget(new QLabel(QStringLiteral(" прямая "), progressedBox_), 0, 0);
    grid->addWidget(new QLabel(QStringLiteral(" обратная "), progressedBox_), 0, 1);
    progressedGroup_ = new QButtonGroup(progressedBox_);
    for (int i = 0; i < 16; ++i) {
      auto* b = new QRadioButton(QString::fromUtf8(ProgressedPointItems()[i]), progressedBox_);
      progressedGroup_->addButton(b, i);
      // Row 0 holds the two headings, so the buttons start one row lower: item 10 goes to row 3,
      // column 1.
      grid->addWidget(b, 1 + i % 8, i / 8);
    }
    progressedGroup_->button(0)->setChecked(true);
  }
  directionBox_ = selectorBox(" Дирекционная планета ", directionGroup_, DirectionPointItems().data(),
                              24, 2, this);
  layout->addWidget(transitBox_);
  layout->addWidget(progressedBox_);
  layout->addWidget(directionBox_);
  // Height the window has beyond its boxes (the moving charts show no analysis) stays below
  // them: the step box keeps its labels right over their spin boxes.
  layout->addStretch(0);

  analysis_ = new QTextEdit(this);
  MakeReadingView(*analysis_);
  analysis_->setFont(QFont(QStringLiteral("Liberation Sans"), 10));
  analysis_->setMinimumHeight(300);
  // Stretch 1 gives the spare height to the analysis while it is visible.
  layout->addWidget(analysis_, 1);

  const auto bottom = MakeButtonRow(this, {"Сохранить", "Закрыть"}, kNoStretch, kNoMainButton);
  auto [action, close] = bottom.buttons;
  action_ = action;
  action_->setToolTip(QString::fromUtf8(kSaveHint));
  layout->addLayout(bottom.layout);

  connect(original, &QPushButton::clicked, this, GuardedCommand(this, std::bind_front(&TimeDynamicsWindow::restoreStart, this)));
  connect(back, &QPushButton::clicked, this, GuardedCommand(this, [this] { step(-1); }));
  connect(forward, &QPushButton::clicked, this, GuardedCommand(this, [this] { step(+1); }));
  connect(runBack, &QPushButton::clicked, this, GuardedCommand(this, [this] { setAnimation(1); }));
  connect(runForward, &QPushButton::clicked, this, GuardedCommand(this, [this] { setAnimation(2); }));
  connect(stop, &QPushButton::clicked, this, GuardedCommand(this, [this] { setAnimation(0); }));
  connect(close, &QPushButton::clicked, this, GuardedCommand(this, std::bind_front(&TimeDynamicsWindow::closeDynamics, this)));
  // One button serves two purposes, and the mode is asked at the click, not when the window opens.
  // A moving chart gets a moment typed in, any other chart is saved. The animation stops first, so
  // that the moment does not run on while the user is entering one.
  connect(action_, &QPushButton::clicked, this, GuardedCommand(this, [this] {
            if (mode() == TimeDynamicsMode::MovingChart) {
              setAnimation(0);
              if (!shell_.enterMovingMoment())
                shell_.showMessage(
                    "Окно ввода даты прогноза пока недоступно: "
                    "передвиньте момент кнопками шага.");
            } else {
              saveMovedChart();
            }
          }));
  // idClicked comes from a user's click and not from setChecked. Code can therefore move the mark
  // in a group without starting a moving chart.
  connect(transitGroup_, &QButtonGroup::idClicked, this,
          [this] { onSelectorClicked(PointSelector::TransitPlanet); });
  connect(progressedGroup_, &QButtonGroup::idClicked, this,
          [this] { onSelectorClicked(PointSelector::ProgressedPlanet); });
  connect(directionGroup_, &QButtonGroup::idClicked, this,
          [this] { onSelectorClicked(PointSelector::DirectionPoint); });
}

TimeDynamicsMode TimeDynamicsWindow::mode() const {
  const TimeDynamicsView v = shell_.view();
  // The second chart is asked first: an election chart with a moving chart around it counts as
  // MovingChart, so steps leave the election's own moment alone.
  if (IsMovingChartKind(v.secondChartKind)) return TimeDynamicsMode::MovingChart;
  return v.chartKind == ChartKind::Election ? TimeDynamicsMode::Election : TimeDynamicsMode::Plain;
}

TimeStep TimeDynamicsWindow::timeStep() const {
  return {years_->value(), days_->value(), hours_->value(), minutes_->value()};
}

// The spin boxes cut values to their ranges and carry nothing over: 90 minutes becomes 59, not an
// hour and a half.
void TimeDynamicsWindow::setTimeStep(const TimeStep& s) {
  years_->setValue(s.years);
  days_->setValue(s.days);
  hours_->setValue(s.hours);
  minutes_->setValue(s.minutes);
}

int TimeDynamicsWindow::animationInterval() const { return animationTimer_->interval(); }

void TimeDynamicsWindow::setSpeed(int speed) {
  speed_->setValue(speed);
  // The interval is worked out from the value read back from the slider, so a speed outside
  // 1..1500 is cut to that range first.
  animationTimer_->setInterval(AnimationIntervalMs(speed_->value()));
}

static QButtonGroup* groupOf(PointSelector s, QButtonGroup* t, QButtonGroup* p, QButtonGroup* d) {
  return s == PointSelector::TransitPlanet ? t : s == PointSelector::ProgressedPlanet ? p
                                                                                      : d;
}

int TimeDynamicsWindow::selectorItem(PointSelector s) const {
  return groupOf(s, transitGroup_, progressedGroup_, directionGroup_)->checkedId();
}

void TimeDynamicsWindow::setSelectorItem(PointSelector s, int item) {
  QButtonGroup* g = groupOf(s, transitGroup_, progressedGroup_, directionGroup_);
  // An item without a button is ignored, and both the mark and the chart stay as they are.
  if (QAbstractButton* b = g->button(item)) {
    b->setChecked(true);
    // setChecked does not raise idClicked, so the work of a click is called for directly.
    onSelectorClicked(s);
  }
}

// Sets what differs between the uses of the window. saveButton decides both the hint and whether
// the analysis is shown; openChartDynamics then settles the analysis once more for its own case.
void TimeDynamicsWindow::configure(const char* captionUtf8, int height, bool saveButton) {
  setWindowTitle(QString::fromUtf8(captionUtf8));
  // The width never goes below 300, but a wider window keeps its size: 250 becomes 300, while 420
  // stays 420.
  resize(width() > 0 ? std::max(width(), 300) : 300, height);
  action_->setEnabled(true);
  action_->setToolTip(saveButton ? QString::fromUtf8(kSaveHint) : QString());
  analysis_->setVisible(saveButton);
}

void TimeDynamicsWindow::showSelector(PointSelector selector, bool visible) {
  switch (selector) {
    case PointSelector::TransitPlanet: transitBox_->setVisible(visible); break;
    case PointSelector::ProgressedPlanet: progressedBox_->setVisible(visible); break;
    case PointSelector::DirectionPoint: directionBox_->setVisible(visible); break;
  }
}

void TimeDynamicsWindow::placeBesideWheel() {
  const WheelGeometry g = shell_.wheelGeometry();
  const QWidget* main = parentWidget();
  const QScreen* screen = main ? main->screen() : QGuiApplication::primaryScreen();
  const int screenWidth = screen ? screen->geometry().width() : 1280;
  const int originX = main ? main->geometry().x() : 0;
  const int originY = main ? main->geometry().y() : 0;
  // The window stands to the right of the wheel unless that would take it too far. With the main
  // window at 0, centre 400 and outer ring 250 the place is 914; on a screen 1024 wide it is held
  // at 736.
  move(std::min(screenWidth - 288, originX + g.centreX + g.ringOuter + 264), originY + 40);
}

void TimeDynamicsWindow::prepareChart() { shell_.redrawMoved(true); }

// Opens the window on a moving chart or switches an open one to mode m. The selector, the point
// code and the zone are settled before the moment and the redraw that depend on them.
void TimeDynamicsWindow::startMovingChart(MovingChartMode m) {
  const MovingModeLayout& layout = MovingModeLayoutOf(m);
  configure(layout.windowCaption, layout.windowHeight, false);
  for (PointSelector p : {PointSelector::TransitPlanet, PointSelector::ProgressedPlanet,
                          PointSelector::DirectionPoint})
    showSelector(p, p == layout.selector);
  if (layout.selector == PointSelector::DirectionPoint) {
    directionBox_->setTitle(QString::fromUtf8(layout.selectorCaption));
    // The item may have to change with the house system in use. The mark is moved now because the
    // point code below is read from the checked button.
    const int item = DirectionItemWithoutHouses(selectorItem(layout.selector), shell_.view().houseSystemInUse);
    if (QAbstractButton* b = directionGroup_->button(item)) b->setChecked(true);
  } else if (layout.selector == PointSelector::TransitPlanet) {
    transitBox_->setTitle(QString::fromUtf8(layout.selectorCaption));
  }

  // The progressions' moment is a day of the progressed chart: switched between them and
  // another kind, the moving chart starts at the present again, as when the window opens.
  const std::optional<MovingChartMode> shown = MovingModeOfKind(shell_.view().secondChartKind);
  // The kind shown has to be read before setSecondChart puts the new one in its place. Going from
  // transits to a mode other than progressions keeps the moment reached; going to or from
  // progressions starts afresh.
  const bool sameTimeBase =
      isVisible() && shown && (*shown == MovingChartMode::Progressions) == (m == MovingChartMode::Progressions);
  const int code = MovingPointCode(layout.selector, selectorItem(layout.selector));
  shell_.setMovingPointCode(code);
  shell_.setSecondChart(layout.secondChartKind);

  const CivilDateTime local = shell_.localNow();
  // The zone is refreshed before StartingMovingMoment, which takes it as an argument.
  if (layout.zoneOffsetFirst) moving_.presentZone = presentZoneOffset(shell_.actualRegion(), local);
  // Saved only when the window opens. On a switch from the chart's own dynamics the tick has
  // already been cleared by openChartDynamics, and saving it again would lose the user's setting.
  if (!isVisible()) aspectTableTickSaved_ = shell_.aspectTableTicked();
  if (!sameTimeBase) moving_.moment = StartingMovingMoment(m, fromClock(local), moving_.presentZone);

  shell_.keepArchiveUnwritten();
  shell_.redrawMoved(m == MovingChartMode::Transits);

  action_->setText(QString::fromUtf8(layout.enterButton));
  const TimeStep step = DefaultStep(m, code);
  // Each start sets the step anew, so a click on another planet also replaces a step the user has
  // typed in.
  setTimeStep({0, step.days, step.hours, step.minutes});
  if (IsMovingMoon(m, code)) shell_.askChartKind(ChartKind::None);
  placeBesideWheel();
  show();
  raise();
}

void TimeDynamicsWindow::openChartDynamics(bool election) {
  // A window already open is closed first: this puts a reloadable chart and the aspect table tick
  // back, so that the values remembered below are not those of a half-finished walk.
  closeDynamics();
  shell_.setSecondChart(SecondChartKind::None);
  shell_.keepArchiveUnwritten();
  const bool analysis = election || shell_.chartAnalysisTicked();
  configure(kCaption, analysis ? 554 : 211, true);
  // configure has shown the analysis along with the save hint; a plain chart without the analysis
  // tick hides it again.
  analysis_->setVisible(analysis);
  analysis_->clear();
  for (PointSelector p : {PointSelector::TransitPlanet, PointSelector::ProgressedPlanet,
                          PointSelector::DirectionPoint})
    showSelector(p, false);
  action_->setText(QStringLiteral("Сохранить"));
  shell_.hideChartSwitches();
  start_ = chartMoment(chart_.chart);
  // The offset is kept beside the moment because moveChartTo can change both.
  startOffset_ = chart_.chart.offsetSeconds;
  days_->setValue(0);
  hours_->setValue(0);
  minutes_->setValue(4);
  // Remembered before it is cleared on the next line; closeDynamics puts it back.
  aspectTableTickSaved_ = shell_.aspectTableTicked();
  shell_.setAspectTableTicked(false);
  shell_.askChartKind(election ? ChartKind::Election : ChartKind::None);
  if (election) prepareChart();
  else shell_.askRedraw();
  placeBesideWheel();
  show();
  raise();
}

void TimeDynamicsWindow::openPlain() { openChartDynamics(false); }

void TimeDynamicsWindow::openElectionAnalysis(int electionKind) {
  // Set before the opening, which prepares the chart, so that the judgement is run for the new
  // kind.
  electionKind_ = static_cast<horary::ElectionKind>(electionKind);
  openChartDynamics(true);
  static const char* kCaptions[] = {"Брак", "Бизнес", "Недвижимость"};
  // The title comes after the opening, because configure writes the general caption there. Kind 2
  // gives "Бизнес"; a number outside 1..3 keeps the general caption. saveMovedChart may use this
  // title as the chart's name.
  if (electionKind >= 1 && electionKind <= 3) setWindowTitle(QString::fromUtf8(kCaptions[electionKind - 1]));
}

// Moves the moment by one step, sign giving the direction, and returns false when the step would
// leave the permitted years and the window has been closed.
bool TimeDynamicsWindow::step(int sign) {
  stepBusy_ = true;
  const bool moving = mode() == TimeDynamicsMode::MovingChart;
  // The step is tried on a copy, and the stored moment is replaced only after StepMoment has
  // succeeded.
  CivilDateTime m = moving ? moving_.moment : chartMoment(chart_.chart);
  if (!StepMoment(m, timeStep(), sign)) {
    // The moment before the step stays: no chart is ever computed outside 1..3000, not
    // even one the close handling does not read again (a return, an unsaved election).
    closeDynamics();
    // closeDynamics removes the second chart only for the kinds it reloads; this removes it for
    // the others too.
    shell_.setSecondChart(SecondChartKind::None);
    prepareChart();
    shell_.showMessage(YearRangeMessage());
    return false;
  }
  // A moving chart has only a moment to change, while the main chart goes through moveChartTo so
  // that its offset can follow.
  if (moving) moving_.moment = m;
  else moveChartTo(chart_.chart, m);
  prepareChart();
  return true;
}

void TimeDynamicsWindow::fillAnalysis() {
  // Running the rules for a hidden pane would be wasted work at each step, and a moving chart has
  // no analysis.
  if (!isVisible() || mode() == TimeDynamicsMode::MovingChart || !analysis_->isVisible()) return;
  const ChartKind shownKind = shell_.view().chartKind;
  if (shownKind == ChartKind::Election) {
    ElectionAnalysisPane pane(analysis_);
    horary::JudgementContext context;
    // HORSET as the shell holds it: a damaged line keeps its last good value and is named once.
    const horary::HorarySettingsReading options = shell_.horarySettings();
    if (!options.problem.empty()) Messages().inform(this, options.problem.toQString());
    context.options = options.options;
    context.chartKind = ChartKind::Election;
    context.panes = &pane;
    horary::JudgementState state;
    state.electionKind = electionKind_;
    const horary::JudgementOutcome outcome =
        horary::RunJudgement(chart_, horary::JudgementKind::Election, context, state);
    // A judgement that fails is reported in the pane itself, in red, so that no message box
    // interrupts the animation.
    if (!outcome.ok) appendColoured(analysis_, outcome.error, Qt::red);
  } else if (shownKind == ChartKind::Natal && shell_.chartAnalysisTicked()) {
    RadixAnalysisPane pane(analysis_);
    const auto faults =
        RunRadixAnalysis(InterpretationTexts(ProgramFolder::root()), shell_.documentChart(), pane);
    // Unreadable lines of the user's rule file: said once, not at every step of the chart.
    const std::string notice =
        RuleFileFaultMessageOnce(kRadixRulesFile, faults, shell_.reportedRuleFaults());
    // The notice is in Windows-1251 and is converted for showMessage; an empty one means there is
    // nothing to say.
    if (!notice.empty()) shell_.showMessage(Utf8FromCp1251(notice));
  }
  // Each line appended scrolls to the end; the analysis opens at its first line, the void
  // Moon or the phase, which matters most.
  analysis_->moveCursor(QTextCursor::Start);
  analysis_->verticalScrollBar()->setValue(0);
}

// Ends a step: the analysis is written for the new moment, and stepBusy_ falls a millisecond later
// through the event loop, not at once, so the next step cannot begin inside this call.
void TimeDynamicsWindow::takePicture() {
  fillAnalysis();
  GuardedSingleShot(1, this, [this] { stepBusy_ = false; });
}

// Direction 0 stops, 1 runs backwards and 2 runs forwards; onAnimationTick turns these into the
// signs -1 and +1.
void TimeDynamicsWindow::setAnimation(int direction) {
  animationDirection_ = direction;
  if (direction == 0) animationTimer_->stop();
  else animationTimer_->start();
}

void TimeDynamicsWindow::onAnimationTick() {
  // A tick that arrives during an unfinished step is dropped, not queued, so slow drawing slows
  // the animation instead of piling up steps.
  if (stepBusy_ || animationDirection_ == 0) return;
  if (step(animationDirection_ == 1 ? -1 : +1)) shell_.drawStep();
}

void TimeDynamicsWindow::restoreStart() {
  setAnimation(0);
  if (mode() == TimeDynamicsMode::MovingChart) {
    CivilDateTime& m = moving_.moment;
    const CivilDateTime now = fromClock(shell_.universalNow());
    // A moving chart goes back to the present, not to where it began, and keeps its seconds:
    // 05:10:42 with the universal clock at 14:03:20 becomes 14:03:42.
    m = {now.day, now.month, now.year, now.hour, now.minute, m.second};
  } else {
    setChartMoment(chart_.chart, start_);
    chart_.chart.offsetSeconds = startOffset_;
  }
  prepareChart();
}

// Saves through a copy, so that a refused or failed save leaves the chart on screen as it was,
// name included.
void TimeDynamicsWindow::saveMovedChart() {
  setAnimation(0);
  ChartData& chart = chart_.chart;
  ChartData moved = chart;
  // An election still without a name is saved under the window's title, for example "Брак".
  if (shell_.view().chartKind == ChartKind::Election && Trim(moved.name) == Ru("Без названия"))
    moved.name = FromQString(windowTitle());
  const MovedChartSave result = SaveMovedChartToArchive(moved);
  Utf8Text text;
  switch (result) {
    case MovedChartSave::NewLineSaved: text = " Данные введены в архив программы.  "; break;
    case MovedChartSave::Saved: text = " Новые данные введены в архив программы.  "; break;
    case MovedChartSave::NotInArchive:
      text = " Гороскопа с этим номером нет в архиве:  \r\n изменения не сохранены.  ";
      break;
    case MovedChartSave::ArchiveFull: text = " Архив заполнен: свободных номеров нет.  "; break;
    case MovedChartSave::FileError:
      text = " Не удалось записать архив DataBase.dat:  \r\n изменения не сохранены.  ";
      break;
    case MovedChartSave::Busy:
      text =
          " Архив DataBase.dat сейчас изменяет другая копия программы:  \r\n изменения не сохранены, "
          "повторите запись через несколько секунд.  ";
      break;
    case MovedChartSave::Changed:
      text =
          " Гороскоп с этим номером изменён в архиве другой копией программы:  \r\n изменения не "
          "сохранены, запись в архиве не тронута.  ";
      break;
  }
  if (result == MovedChartSave::Saved || result == MovedChartSave::NewLineSaved) {
    chart.name = Trim(moved.name);
    // The chart takes over the number and line left in the copy. Once the number is no longer
    // kScratchArchiveId, closing restores the chart with restoreChart(true) instead of returning
    // it to start_.
    chart.archiveId = moved.archiveId;
    chart.readLine = moved.readLine;
    chart.place = Trim(chart.place);
  }
  shell_.showMessage(text);
}

void TimeDynamicsWindow::closeDynamics() {
  // A hidden window has nothing to undo, so callers need not check first. closing_ turns away a
  // second call made while the shell is still restoring the chart.
  if (closing_ || !isVisible()) return;
  closing_ = true;
  stepBusy_ = false;
  setWindowTitle(QString::fromUtf8(kCaption));
  setAnimation(0);
  // Read before the second chart is removed: afterwards a moving chart would look like a plain
  // one, and an unsaved main chart would be set to start_ though it had not been moved.
  const TimeDynamicsMode was = mode();
  if (reloadsFromArchive(shell_.view().chartKind)) {
    shell_.setSecondChart(SecondChartKind::None);
    ChartData& chart = chart_.chart;
    if (chart.archiveId == kScratchArchiveId) {
      // An election chart not in the archive has nothing to be read again: it goes back
      // to the moment the window opened with.
      if (was != TimeDynamicsMode::MovingChart) {
        setChartMoment(chart, start_);
        chart.offsetSeconds = startOffset_;
      }
      shell_.restoreChart(false);
    } else {
      shell_.restoreChart(true);
    }
    shell_.askScreenRedraw();
    shell_.setAspectTableTicked(aspectTableTickSaved_);
  }
  hide();
  closing_ = false;
}

void TimeDynamicsWindow::onSelectorClicked(PointSelector selector) {
  switch (selector) {
    case PointSelector::TransitPlanet: startMovingChart(MovingChartMode::Transits); break;
    case PointSelector::ProgressedPlanet: startMovingChart(MovingChartMode::Progressions); break;
    case PointSelector::DirectionPoint: {
      // The click names a point but not the mode, so the mode is taken from the second chart
      // shown. If that is absent, or shows transits or progressions, only the mark changes.
      const TimeDynamicsView v = shell_.view();
      const int item = DirectionItemWithoutHouses(selectorItem(selector), v.houseSystemInUse);
      if (QAbstractButton* b = directionGroup_->button(item)) b->setChecked(true);
      if (auto m = MovingModeOfKind(v.secondChartKind);
          m && *m != MovingChartMode::Transits && *m != MovingChartMode::Progressions)
        startMovingChart(*m);
      break;
    }
  }
}

void TimeDynamicsWindow::refresh() {
  animationTimer_->setInterval(AnimationIntervalMs(speed_->value()));
  const int item = selectorItem(PointSelector::DirectionPoint);
  const int moved = DirectionItemWithoutHouses(item, shell_.view().houseSystemInUse);
  // Follows a change of house system made while the window exists. Only the mark is moved; the
  // chart is not started again.
  if (moved != item)
    if (QAbstractButton* b = directionGroup_->button(moved)) b->setChecked(true);
  // For a moving chart the button enters a moment, and configure has left it without a hint; the
  // hints below are about saving.
  if (mode() == TimeDynamicsMode::MovingChart) return;
  const ChartData& c = chart_.chart;
  if (c.recordKind != RecordKind::Election) action_->setToolTip(QString::fromUtf8(kSaveHint));
  else
    action_->setToolTip(QString::fromUtf8(c.archiveId != kScratchArchiveId ? " Сохранить новые данные в архиве "
                                                                           : " Сохранить данные в архиве "));
}

void TimeDynamicsWindow::closeEvent(QCloseEvent* event) {
  // Closing by the window frame takes the same path as the button and Escape, so the chart is put
  // back here too.
  closeDynamics();
  event->accept();
}

void TimeDynamicsWindow::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_Escape) {
    closeDynamics();
    return;
  }
  QWidget::keyPressEvent(event);
}

}  // namespace vm
