/*
 * Carries a long-term forecast from its dialog to the shown table. prepareDialog puts the chart
 * into the shared state_, and apply() checks the input, takes the work folder lease, loads the
 * natal state and creates the engine. The paced steps then call step(), which starts the engine,
 * advances it and finishes it. Finish, cancel and failure all go through endRun, which drops the
 * engine; a non-null engine_ is what running() means, and it bars a second run.
 */
#include "forecast/longterm/ui/longtermcontroller.h"

#include "chart/kindfiles.h"
#include "ui/failureguard.h"
#include "ui/messages.h"
#include "ui/pacedsteps.h"
#include "ui/runprogresswindow.h"
#include "chartdata/archive.h"
#include "core/cp1251.h"
#include "core/fields.h"
#include "core/words.h"
#include "forecast/longterm/longtermfiles.h"
#include "forecast/longterm/ui/longtermdialog.h"
#include "forecast/longterm/ui/savedforecastswindow.h"

#include <QApplication>
#include <QDate>
#include <QTimer>

namespace vm {
namespace {

constexpr int kTickMs = 10;
constexpr Utf8Literal kSettingsNotWrittenMessage =
    " Не удается записать параметры прогноза (файлы CONT-L и HOUSES)  \r\n в папку программы: прогноз не рассчитан.  ";

// Names both ends in full, month and year, even when the period is a single month.
QString periodCaption(const LongTermPeriod& p) {
  std::string from, to;
  MonthName(p.monthFrom, from);
  MonthName(p.monthTo, to);
  return ToQString(from + " " + std::to_string(p.yearFrom) + " - " + to + " " + std::to_string(p.yearTo));
}

QString tableCaption(const QString& period, const std::string& chartName) {
  return QString::fromUtf8("Долгосрочный астрологический прогноз ...   ") + period +
         QString::fromUtf8(" ...   ") + ToQString(chartName);
}

}  // namespace

LongTermForecastController::LongTermForecastController(QWidget* parentWindow, LongTermForecastShell& shell,
                                                       LongTermForecastState& state, OptionFiles& optionFiles)
    : QObject(parentWindow), parentWindow_(parentWindow), shell_(shell), state_(state), optionFiles_(optionFiles) {
  // A child of the parent window, which deletes it; the raw pointer kept here owns nothing.
  dialog_ = new LongTermForecastDialog(*this, parentWindow);
  progress_ = new RunProgressWindow(
      QStringLiteral("Создание таблицы\nдолгосрочных астрологических влияний"), parentWindow);
  progress_->setMinimumWidth(340);
  steps_ = new PacedSteps(parentWindow, this);
  progressShown_ = std::make_unique<PacedProgress>([this](int percent) { progress_->setProgress(percent); });
  saved_ = new SavedLongTermForecastsWindow(*this, parentWindow);
  progress_->onCancel = [this] { cancelRun(); };
  saved_->onCreate = [this] { dialog_->exec(); };
}

// Moves the saved period and house systems into state_, but takes the chart name for the caption
// from state_ as it stands. The list opened must therefore belong to the chart state_ holds.
void LongTermForecastController::savedForecastOpened(const std::string& item, const SavedForecast& saved) {
  state_.period = NormalisedPeriod(saved.monthFrom, saved.yearFrom, saved.monthTo, saved.yearTo);
  state_.firstHouseSystem = saved.firstHouseSystem;
  state_.secondHouseSystem = saved.secondHouseSystem;
  // The caption leaves out the item's first eight characters; an item of eight or fewer is used
  // whole.
  const QString period = ToQString(item.size() > 8 ? item.substr(8) : item).trimmed();
  shell_.showTable(QString::fromUtf8("Долгосрочный астрологический прогноз ...  ") + period +
                   QString::fromUtf8(" ...   ") + ToQString(state_.chartName));
}

LongTermForecastController::~LongTermForecastController() = default;

// Must run before apply(), which looks the chart up in the archive again by the id set here. The
// line passed in serves only for the name and the sex.
void LongTermForecastController::prepareDialog(const std::string& archiveId, const std::string& line) {
  LongTermForecastState& s = state_;
  s.chartId = archiveId;
  const ChartData chart = ParseArchiveLine(line);
  s.chartName = chart.name;
  s.sex = SexOf(chart.recordKind);
  dialog_->prepare(s.chartName, ReadForecastHouseSystemNames(optionFiles_), ReadLongTermOptions(optionFiles_),
                   QDate::currentDate().year());
  std::error_code ec;
  // The error_code form reports a failure without throwing, so a folder that cannot be made does
  // not keep the dialog from opening.
  std::filesystem::create_directories(SavedForecastFolder(s.chartName, s.chartId), ec);
}

void LongTermForecastController::openForChart(const std::string& archiveId, const std::string& line) {
  // Preparing another chart during a run would replace the id and name in state_, and endRun would
  // then caption the finished table with the wrong name.
  if (running()) {
    Messages().inform(parentWindow_, QString::fromUtf8(" Долгосрочный прогноз уже рассчитывается.  "));
    return;
  }
  prepareDialog(archiveId, line);
  dialog_->exec();
}

void LongTermForecastController::showDialogAgain() {
  if (running()) {
    Messages().inform(parentWindow_, QString::fromUtf8(" Долгосрочный прогноз уже рассчитывается.  "));
    return;
  }
  dialog_->exec();
}

void LongTermForecastController::showSavedForecasts() {
  const LongTermForecastState& s = state_;
  saved_->showFolder(dialog_->windowTitle(), SavedForecastFolder(s.chartName, s.chartId));
  saved_->exec();
}

void LongTermForecastController::keepOptions() {
  if (!WriteLongTermOptions(optionFiles_, dialog_->options()))
    Messages().inform(dialog_, LongTermOptionsNotWrittenMessage().toQString());
}

void LongTermForecastController::showSavedList() {
  LongTermForecastState& s = state_;
  // accept() below sends no close event, so the dialog's closing() will not run and the options
  // have to be kept here.
  keepOptions();
  saved_->showFolder(dialog_->windowTitle(), SavedForecastFolder(s.chartName, s.chartId));
  dialog_->accept();
  // The list opens from a timer, after the button's handler has returned, so its modal loop does
  // not run nested inside that of the dialog being closed.
  GuardedSingleShot(kTickMs, this, [this] { saved_->exec(); });
}

// Up to the lease, each refusal returns with state_ unchanged. After it state_ is overwritten, so
// new checks of the input belong above that point.
bool LongTermForecastController::apply() {
  LongTermForecastState& s = state_;
  // A message belongs over the dialog when it is on screen; apply() can also be called with the
  // dialog hidden, and then the parent window takes it.
  QWidget* box = dialog_->isVisible() ? static_cast<QWidget*>(dialog_) : parentWindow_;
  if (running()) {
    Messages().inform(box, QString::fromUtf8(" Долгосрочный прогноз уже рассчитывается.  "));
    return false;
  }
  const SettingsLinesOf settingsLines = [this](const std::string& name) -> const Lines& {
    return shell_.settingsLines(name);
  };
  const auto transitOrbs = ReadForecastOrbs(settingsLines, kTransitAspectOrbFile);
  const auto progressionOrbs = ReadForecastOrbs(settingsLines, kProgressionAspectOrbFile);
  if (!transitOrbs || !progressionOrbs) {
    Messages().inform(box, (" " + ForecastOrbsProblem(settingsLines) + "  ").toQString());
    return false;
  }
  const auto years = CheckedYears(dialog_->yearFromText().toStdString(), dialog_->yearToText().toStdString());
  if (!years) {
    dialog_->clearYears();
    Messages().inform(box, YearRangeMessage().toQString());
    return false;
  }
  std::string line;
  // The line is read from the archive by id at each start, so the run uses the chart as stored now
  // and not as it was when the dialog was prepared.
  try {
    line = ArchiveLineOfChart(s.chartId);
  } catch (const LongTermRunError& e) {
    Messages().inform(box, e.message().toQString());
    return false;
  }
  const LongTermPeriod period = NormalisedPeriod(dialog_->monthFrom(), years->first, dialog_->monthTo(), years->second);
  if (const auto problem = PeriodBeforeBirthProblem(period, ParseArchiveLine(line).moment)) {
    Messages().inform(box, problem->toQString());
    return false;
  }
  // The last of the checks, so the refusals above have nothing to release. Once taken, the lease
  // is given back by the failed write below or by endRun.
  if (!lease_.take("долгосрочный прогноз")) {
    Messages().inform(box, WorkFolderLease::busyMessage().toQString());
    return false;
  }
  s.transitOrbs = *transitOrbs;
  s.progressionOrbs = *progressionOrbs;

  // A name that gives no system with houses falls back to Placidus.
  const auto named = [](const std::string& name) {
    const HouseSystem system = HouseSystemOfName(name);
    return HasHouses(system) ? system : HouseSystem::Placidus;
  };
  HouseSystem first = named(dialog_->firstSystemName());
  HouseSystem second = named(dialog_->secondSystemName());
  // The names written below are read back from the dialog, so the settings keep the user's choice,
  // not the system the polar adjustment may put in its place.
  dialog_->selectSystems(first, second);
  const HouseSystem polar = shell_.polarHouseSystem();
  const std::string lineText = line;
  // The polar adjustment needs the chart's coordinates and birth time, which are known only after
  // loading. A copy is loaded without houses to get them, and state_ itself is then loaded once
  // with the adjusted systems.
  LongTermForecastState fresh = s;
  LoadNatalState(fresh, lineText, HouseSystem::NoHouses, HouseSystem::NoHouses);
  first = PolarAdjustedSystem(first, fresh.coordinates, fresh.birthT, polar);
  second = PolarAdjustedSystem(second, fresh.coordinates, fresh.birthT, polar);
  LoadNatalState(s, lineText, first, second);

  s.options = dialog_->options();
  // The table and the month forecast take the options from their owner, which keeps them
  // only when they were written: a run over options not kept would not be shown as the
  // forecast the user asked for.
  if (!WriteForecastHouseSystemNames(optionFiles_, dialog_->firstSystemName(), dialog_->secondSystemName()) ||
      !WriteLongTermOptions(optionFiles_, s.options)) {
    lease_.release();
    Messages().inform(box, BoxText(kSettingsNotWrittenMessage));
    return false;
  }
  s.period = period;
  s.monthIndex = 0;
  s.runFlag = true;

  progress_->setWindowTitle(ToQString(s.chartName));
  progressShown_->reset(0);
  progress_->show();
  shell_.setRunCommandsEnabled(false);
  shell_.forecastStarting();
  dialog_->accept();
  // The engine must exist before the steps start, since step() ends the chain at once without one.
  // started_ is cleared so that the first step starts this engine.
  engine_ = std::make_unique<LongTermRunEngine>(s);
  started_ = false;
  steps_->start([this] { return step(); });
  return true;
}

// Does one piece of the run and says whether more follows. A period of three months takes a step
// to start, three for the months and one to finish.
StepOutcome LongTermForecastController::step() {
  if (!engine_ || !state_.runFlag) return StepOutcome::Done;
  try {
    if (!started_) {
      started_ = true;
      engine_->start([this](int percent) { progressShown_->set(percent); });
    } else if (engine_->monthsLeft()) {
      progressShown_->set(engine_->nextMonth());
      shell_.setRunCommandsEnabled(false);
    } else {
      // finish() has to come before endRun, which destroys the engine and shows the table.
      engine_->finish();
      endRun(true);
      return StepOutcome::Done;
    }
  } catch (const LongTermRunError& e) {
    fail(e.message().toQString());  // the run's own failures are written for the user
    return StepOutcome::Done;
  } catch (const std::exception&) {
    fail(QStringLiteral(" Не удалось рассчитать прогноз: произошел сбой при расчете.  "));
    return StepOutcome::Done;
  }
  return StepOutcome::More;
}

// Ends when endRun has dropped the engine, whether the run finished or failed.
void LongTermForecastController::finishRunNow() {
  while (engine_) steps_->runToEnd();
}

void LongTermForecastController::runSteps(int count) {
  // Calls step() directly, without the pacing; engine_ is tested each time because a step may end
  // the run before count is reached.
  for (int i = 0; i < count && engine_; ++i) step();
}

void LongTermForecastController::cancelRun() {
  // With the flag cleared, a step that still comes does nothing. No table is shown for a cancelled
  // run.
  state_.runFlag = false;
  if (engine_) engine_->cancel();
  endRun(false);
}

void LongTermForecastController::fail(const QString& message) {
  if (engine_) engine_->cancel();
  state_.runFlag = false;
  // The run is taken down before the message, so the lease is free and the progress window hidden
  // by the time the user is told.
  endRun(false);
  Messages().inform(parentWindow_, BoxText(Utf8FromQString(message)) +
                                       QString::fromUtf8("\n Расчёт прогноза прерван; сохранённые прогнозы не изменены.  "));
}

void LongTermForecastController::endRun(bool finished) {
  // The steps are stopped before the engine they work on is destroyed. The rest undoes what
  // apply() set up, and only a finished run goes on to show its table.
  steps_->stop();
  engine_.reset();
  lease_.release();
  progress_->setProgress(0);
  progress_->hide();
  shell_.setRunCommandsEnabled(true);
  if (finished) {
    const LongTermForecastState& s = state_;
    const QString period = periodCaption(s.period);
    shell_.showTable(tableCaption(period, s.chartName));
  }
}

}  // namespace vm
