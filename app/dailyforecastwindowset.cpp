#include "app/dailyforecastwindowset.h"

#include "app/appservices.h"
#include "app/clock.h"
#include "app/helpcommands.h"
#include "app/mainwindow.h"
#include "app/modestate.h"
#include "app/monthforecastwindowset.h"
#include "app/movingchart.h"
#include "app/ownerplaceopening.h"
#include "app/sheetsettings.h"
#include "app/speechwindowset.h"
#include "app/toolwindowset.h"
#include "chartdata/currentchart.h"
#include "chartdata/ui/failureguard.h"
#include "chartdata/ui/messages.h"
#include "core/cp1251.h"
#include "core/fields.h"
#include "core/programfolder.h"
#include "core/readordefaults.h"
#include "core/textfile.h"
#include "forecast/daily/dailyrun.h"
#include "forecast/daily/dailystate.h"
#include "forecast/daily/ui/dailyforecastwindow.h"
#include "forecast/daily/ui/forecastdatedialog.h"
#include "interp/desktopopener.h"
#include "interp/speechreaderwindow.h"
#include "wheel/sheetprinting.h"


namespace vm {
namespace {

// The polar house system of the main settings: line 2 of Z (0 when unreadable).
int polarHouseSystemOfZ() {
  const Lines z = readLinesOrDefaults(ProgramFolder::path("Z"));
  return z.size() > 1 ? static_cast<int>(toLong(z[1], 0)) : 0;
}

DailyPlace dailyPlaceOf(const ChosenPlace& p) {
  return {p.coordinates.latDeg, p.coordinates.latMin, p.coordinates.lonDeg, p.coordinates.lonMin};
}

DailyMoment presentMoment() {
  const CivilDateTime now = appServices().clock->universalNow();
  return {now.day, now.month, now.year, now.hour, now.minute, 0};
}

char secondChartKindLetter() { return static_cast<char>(modeState().chart.secondChartKind); }

}  // namespace

DailyForecastWindowSet::DailyForecastWindowSet(MainWindow& main) : main_(main) {}

DailyForecastWindowSet::~DailyForecastWindowSet() = default;

ForecastDateDialog& DailyForecastWindowSet::dateDialog() {
  if (dialog_) return *dialog_;
  ForecastDateLinks links;
  links.now = presentMoment;
  links.openTransitOrbs = [] {
    OrbWindowOpening o;
    o.setName = "Z";
    o.caption = "Орбисы транзитов";
    appServices().commandWindows->showOrbs(o);
  };
  links.askPlace = [this](const std::string& caption, const std::string& question,
                          const std::optional<std::string>& line) { askPlace(caption, question, line); };
  links.chooserHasPlace = [this] { return chooserHasPlace_; };
  links.actualPlace = []() -> std::optional<DailyPlace> {
    if (auto actual = readActual()) {
      const GeoCoordinates& c = actual->coordinates;
      return DailyPlace{c.latDeg, c.latMin, c.lonDeg, c.lonMin};
    }
    return std::nullopt;
  };
  links.takeLunarReturn = [this](const DailyForecastState& chart, const DailyMoment& m) {
    KeptReturn r;
    r.archiveId = chart.chartId;
    r.name = chart.chartName;
    r.kindLetter = chart.chartKind;
    r.moment = m;
    lunarReturn_ = r;
  };
  links.movingChartKind = secondChartKindLetter;
  links.applyMovingMoment = [](const DailyMoment& m) {
    CivilDateTime& moment = movingChartState().moment;
    moment.day = m.day, moment.month = m.month, moment.year = m.year;
    moment.hour = m.hour, moment.minute = m.minute;
    ModeState& s = modeState();
    s.requests.sunShiftResetFlag = false;
    const ChartKind kind = s.chart.displayedChartKind();
    if (kind == ChartKind::SolarReturn || kind == ChartKind::LunarReturn) appServices().chart->prepareReturnChart();
    else appServices().chart->showRadixChart();
    s.requests.redrawRequest = RedrawRequest::WithTimeStep;
  };
  links.showMessage = [this](const QString& text) { messages().inform(dialog_, text); };
  dialog_ = new ForecastDateDialog(std::move(links), &main_);
  return *dialog_;
}

DailyForecastWindow& DailyForecastWindowSet::window() {
  if (window_) return *window_;
  DailyForecastLinks links;
  links.chartSettings = SheetChartSettings;
  links.chooseChart = [] {
    modeState().requests.callerMode = CallerMode::DailyForecast;
    dailyForecastState().chosenByName = true;
    appServices().chartData->showArchive('P', false);
  };
  links.chooseDate = [this] {
    DailyForecastState& s = dailyForecastState();
    const auto archive = readLines(ProgramFolder::path("DataBase.dat"));
    if (archive) {
      DailyForecastState record = s;
      if (LoadDailyChartRecord(record, *archive).empty()) s.chartName = record.chartName;
    }
    s.placeName = trim(s.placeName);
    s.chosenByName = false;
    modeState().requests.callerMode = CallerMode::DailyForecast;
    dateDialog().reopen(s.chartName);
    dateDialog().exec();
  };
  links.openMonthForecast = [this] { return MonthForecastWindowSet::of(main_).openFromDaily(); };
  links.print = [this] { ShowPageSetupAndPrint(window_->printRequest()); };
  links.openHelpTopic = [](const std::string& title) { OpenHelpTopic(title); };
  links.openFile = OpenFileOnDesktop;
  links.showReading = [this](const QStringList& lines, const std::string& file) {
    ShowInReader(main_.speech().reader(), lines.join(QLatin1Char('\n')), file);
  };
  links.closeReader = [this] { main_.speech().reader().close(); };
  links.polarHouseSystem = polarHouseSystemOfZ;
  window_ = new DailyForecastWindow(std::move(links), &main_);
  window_->setWindowFlag(Qt::Window);
  return *window_;
}

void DailyForecastWindowSet::openForArchivePick(const ArchivePick& pick) {
  window();  // the start timer runs from now on
  const bool lunar = pick.callerMode == CallerMode::LunarReturn;
  if (!lunar) dailyForecastState().chartId = pick.archiveId;
  dateDialog().prepareForChart(lunar ? ForecastDateMode::LunarReturn : ForecastDateMode::DailyForecast,
                               pick.archiveId, pick.name);
  dateDialog().exec();
}

bool DailyForecastWindowSet::openLunarReturnDate() {
  const ChartData& c = currentChart();
  if (c.archiveId.empty()) return false;
  dateDialog().prepareForChart(ForecastDateMode::LunarReturn, c.archiveId, c.name);
  dateDialog().exec();
  return true;
}

bool DailyForecastWindowSet::openMovingMomentDate() {
  const CivilDateTime& m = movingChartState().moment;
  dateDialog().prepareForMovingChart({m.day, m.month, m.year, m.hour, m.minute, 0});
  dateDialog().exec();
  return true;
}

void DailyForecastWindowSet::askPlace(const std::string& caption, const std::string& question,
                                      const std::optional<std::string>& line) {
  appServices().chartData->showPlaceChooser(OwnerPlaceOpening(caption, question, line));
}

void DailyForecastWindowSet::setReturnPlace(const ChosenPlace& p) {
  DailyForecastState& s = dailyForecastState();
  s.returnPlace = dailyPlaceOf(p);
  s.returnPlaceName = p.name;
  chooserHasPlace_ = true;
}

void DailyForecastWindowSet::setLunarDayPlace(const ChosenPlace& p) {
  DailyForecastState& s = dailyForecastState();
  s.lunarDayPlace = dailyPlaceOf(p);
  s.lunarDayPlaceName = p.name;
}

std::optional<ChosenPlace> DailyForecastWindowSet::birthPlace() const {
  const DailyForecastState& s = dailyForecastState();
  ChosenPlace p;
  p.name = s.placeName;
  p.coordinates = {s.birthPlace.latDeg, s.birthPlace.latMin, s.birthPlace.lonDeg, s.birthPlace.lonMin};
  p.latLetter = s.birthPlace.latitude() >= 0 ? kNorth : kSouth;
  p.lonLetter = s.birthPlace.lonDeg + s.birthPlace.lonMin / 60.0 >= 0 ? kEast : kWest;
  return p;
}

void DailyForecastWindowSet::startForecast() { dailyForecastState().startFlag = true; }

std::optional<std::array<int, 3>> DailyForecastWindowSet::forecastDate() const {
  const DailyMoment& m = dailyForecastState().forecastMoment;
  return std::array<int, 3>{m.day, m.month, m.year};
}

std::optional<int> DailyForecastWindowSet::returnYear() const { return dailyForecastState().returnMoment.year; }

std::optional<KeptReturn> DailyForecastWindowSet::lunarReturn() const { return lunarReturn_; }

}  // namespace vm
