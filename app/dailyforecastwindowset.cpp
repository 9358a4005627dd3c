#include "app/dailyforecastwindowset.h"

#include "app/appservices.h"
#include "app/programstate.h"
#include "chart/clock.h"
#include "app/helpcommands.h"
#include "app/mainshell.h"
#include "app/modestate.h"
#include "app/monthforecastwindowset.h"
#include "forecast/longterm/movingchart.h"
#include "chartdata/ownerplaceopening.h"
#include "chart/sheetsettings.h"
#include "app/speechwindowset.h"
#include "interp/ui/speechreaderwindow.h"
#include "app/toolwindowset.h"
#include "chartdata/currentchart.h"
#include "ui/failureguard.h"
#include "ui/messages.h"
#include "core/cp1251.h"
#include "core/fields.h"
#include "core/programfolder.h"
#include "core/readordefaults.h"
#include "core/textfile.h"
#include "forecast/daily/dailyrun.h"
#include "forecast/daily/dailystate.h"
#include "forecast/daily/ui/dailyforecastwindow.h"
#include "forecast/daily/ui/forecastdatedialog.h"
#include "interp/ui/desktopopener.h"
#include "drawing/ui/sheetprinting.h"

namespace vm {
namespace {

EarthPlace dailyPlaceOf(const ChosenPlace& p) {
  return p.coordinates;
}

DailyMoment presentMoment() {
  const CivilDateTime now = SharedAppServices().clock->universalNow();
  return {now.day, now.month, now.year, now.hour, now.minute, 0};
}

char secondChartKindLetter() { return static_cast<char>(SharedModeState().chart.secondChartKind); }

}  // namespace

DailyForecastWindowSet::DailyForecastWindowSet(MainShell& main) : main_(main) { main.chartPicks().subscribe(*this); }

bool DailyForecastWindowSet::takePickedChart(const ArchivePick& pick) {
  if (pick.callerMode != CallerMode::DailyForecast && pick.callerMode != CallerMode::LunarReturn) return false;
  openForArchivePick(pick);
  return true;
}

bool DailyForecastWindowSet::takeChosenPlace(PlaceFor receiver, const ChosenPlace& place) {
  if (receiver == PlaceFor::DailyForecast) setReturnPlace(place);
  else if (receiver == PlaceFor::DailyForecastLunar) setLunarDayPlace(place);
  else return false;
  return true;
}

void DailyForecastWindowSet::placesDelivered(CallerMode asker) {
  if (asker == CallerMode::DailyForecast) startForecast();
}

void DailyForecastWindowSet::tellFacts(PickAskerFacts& facts) const {
  facts.lunarReturn = lunarReturn();
  facts.dailyBirthPlace = birthPlace();
  facts.dailyDate = forecastDate();
  facts.dailyReturnYear = returnYear();
}

DailyForecastWindowSet::~DailyForecastWindowSet() = default;

ForecastDateDialog& DailyForecastWindowSet::dateDialog() {
  if (!dialog_)
    dialog_ = new ForecastDateDialog(static_cast<ForecastDateShell&>(*this), SharedDailyForecastState(),
                                     SharedAppServices().settings, &main_.topWindow());
  return *dialog_;
}

DailyForecastWindow& DailyForecastWindowSet::window() {
  if (window_) return *window_;
  window_ = new DailyForecastWindow(static_cast<DailyForecastShell&>(*this), SharedDailyForecastState(),
                                    SharedAppServices().settings, &main_.topWindow());
  window_->setWindowFlag(Qt::Window);
  return *window_;
}

void DailyForecastWindowSet::chooseChart() {
  SharedModeState().requests.callerMode = CallerMode::DailyForecast;
  SharedDailyForecastState().chosenByName = true;
  SharedAppServices().chartData->showArchive('P');
}

void DailyForecastWindowSet::chooseDate() {
  DailyForecastState& s = SharedDailyForecastState();
  // The name as the archive holds it now; without the chart's record no date is asked for.
  DailyForecastState record = s;
  if (const std::string problem = LoadDailyChartRecord(record); !problem.empty()) {
    Messages().inform(&main_.topWindow(), ToQString(problem));
    return;
  }
  s.chartName = record.chartName;
  s.placeName = Trim(s.placeName);
  s.chosenByName = false;
  SharedModeState().requests.callerMode = CallerMode::DailyForecast;
  dateDialog().reopen(s.chartName);
  dateDialog().exec();
}

bool DailyForecastWindowSet::openMonthForecast() { return MonthForecastWindowSet::of(main_).openFromDaily(); }

void DailyForecastWindowSet::print() { ShowPageSetupAndPrint(SharedPageSetupService(), window_->printRequest()); }

void DailyForecastWindowSet::openHelpTopic(const Utf8Text& title) { OpenHelpTopic(title); }

void DailyForecastWindowSet::openFile(const QString& path) { OpenFileOnDesktop(SharedDesktopOpener(), path); }
void DailyForecastWindowSet::openSavedFile(const QString& path) { OpenSavedFileOnDesktop(SharedDesktopOpener(), path); }

void DailyForecastWindowSet::showReading(const QStringList& lines, const std::string& file) {
  ShowInReader(main_.reader(), lines.join(QLatin1Char('\n')), file);
}

void DailyForecastWindowSet::closeReader() { main_.reader().close(); }

HouseSystem DailyForecastWindowSet::polarHouseSystem() const {
  return SharedAppServices().settings.polarHouseSystem();
}

const Lines& DailyForecastWindowSet::settingsLines(const std::string& name) const {
  return SharedAppServices().settings.settingsLines(name);
}

ChartSettings DailyForecastWindowSet::chartSettings() const { return SheetChartSettings(SharedChartStore(), SharedAppServices().settings); }

DailyMoment DailyForecastWindowSet::now() const { return presentMoment(); }

void DailyForecastWindowSet::openTransitOrbs() {
  OrbWindowOpening o;
  o.setName = "Z";
  o.caption = "Орбисы транзитов";
  SharedAppServices().commandWindows->showOrbs(o);
}

std::optional<EarthPlace> DailyForecastWindowSet::actualPlace() const {
  if (auto actual = SharedAppServices().settings.actualPlace()) return actual->coordinates;
  return std::nullopt;
}

void DailyForecastWindowSet::takeLunarReturn(const DailyForecastState& chart, const DailyMoment& m) {
  KeptReturn r;
  r.archiveId = chart.chartId;
  r.name = chart.chartName;
  r.recordKind = chart.recordKind;
  r.moment = m;
  lunarReturn_ = r;
}

char DailyForecastWindowSet::movingChartKind() const { return secondChartKindLetter(); }

void DailyForecastWindowSet::applyMovingMoment(const DailyMoment& m) {
  CivilDateTime& moment = SharedMovingChartState().moment;
  moment.day = m.day, moment.month = m.month, moment.year = m.year;
  moment.hour = m.hour, moment.minute = m.minute;
  ModeState& s = SharedModeState();
  s.requests.sunShiftResetFlag = false;
  const ChartKind kind = s.chart.displayedChartKind();
  if (kind == ChartKind::SolarReturn || kind == ChartKind::LunarReturn) SharedAppServices().chart->prepareReturnChart();
  else SharedAppServices().chart->showRadixChart();
  s.requests.redrawRequest = RedrawRequest::WithTimeStep;
}

void DailyForecastWindowSet::showMessage(const QString& text) { Messages().inform(dialog_, text); }

void DailyForecastWindowSet::openForArchivePick(const ArchivePick& pick) {
  window();  // the start timer runs from now on
  const bool lunar = pick.callerMode == CallerMode::LunarReturn;
  if (!lunar) SharedDailyForecastState().chartId = pick.archiveId;
  dateDialog().prepareForChart(lunar ? ForecastDateMode::LunarReturn : ForecastDateMode::DailyForecast,
                               pick.archiveId, pick.name);
  dateDialog().exec();
}

bool DailyForecastWindowSet::openLunarReturnDate() {
  const ChartData& c = SharedCurrentChart();
  if (c.archiveId.empty()) return false;
  dateDialog().prepareForChart(ForecastDateMode::LunarReturn, c.archiveId, c.name);
  dateDialog().exec();
  return true;
}

bool DailyForecastWindowSet::openMovingMomentDate() {
  const CivilDateTime& m = SharedMovingChartState().moment;
  dateDialog().prepareForMovingChart({m.day, m.month, m.year, m.hour, m.minute, 0});
  dateDialog().exec();
  return true;
}

void DailyForecastWindowSet::askPlace(const std::string& caption, const std::string& question,
                                      const std::optional<std::string>& line) {
  SharedAppServices().chartData->showPlaceChooser(OwnerPlaceOpening(caption, question, line));
}

void DailyForecastWindowSet::setReturnPlace(const ChosenPlace& p) {
  DailyForecastState& s = SharedDailyForecastState();
  s.returnPlace = dailyPlaceOf(p);
  s.returnPlaceName = p.name;
  placesChosen_[s.chartId] = p.coordinates;
}

std::optional<EarthPlace> DailyForecastWindowSet::placeChosenFor(const std::string& chartId) const {
  const auto i = placesChosen_.find(chartId);
  if (i == placesChosen_.end()) return std::nullopt;
  return i->second;
}

void DailyForecastWindowSet::setLunarDayPlace(const ChosenPlace& p) {
  DailyForecastState& s = SharedDailyForecastState();
  s.lunarDayPlace = dailyPlaceOf(p);
  s.lunarDayPlaceName = p.name;
}

std::optional<ChosenPlace> DailyForecastWindowSet::birthPlace() const {
  const DailyForecastState& s = SharedDailyForecastState();
  ChosenPlace p;
  p.name = s.placeName;
  p.coordinates = s.birthPlace;
  p.latLetter = s.birthPlace.latitudeLetter();
  p.lonLetter = s.birthPlace.longitudeLetter();
  return p;
}

void DailyForecastWindowSet::startForecast() { SharedDailyForecastState().startFlag = true; }

std::optional<std::array<int, 3>> DailyForecastWindowSet::forecastDate() const {
  const DailyMoment& m = SharedDailyForecastState().forecastMoment;
  return std::array<int, 3>{m.day, m.month, m.year};
}

std::optional<int> DailyForecastWindowSet::returnYear() const { return SharedDailyForecastState().returnMoment.year; }

std::optional<KeptReturn> DailyForecastWindowSet::lunarReturn() const { return lunarReturn_; }

}  // namespace vm
