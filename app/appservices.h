#pragma once
// What the main window asks of the other subsystems. Each interface is implemented by the
// subsystem that owns the work (through a small adapter in app/ where the subsystem lies
// below app/) and registered in SharedAppServices() at start-up. Every method is pure: an
// implementation that leaves one out does not compile. A service reached before it was
// registered throws UnregisteredService, which the command or timer guard reports.
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "chart/clock.h"
#include "chart/settingsvalues.h"
#include "app/windowopenings.h"
#include "chartdata/shellrequests.h"
#include "core/utf8text.h"
#include "horary/horarysettingsvalue.h"

namespace vm {

// Chart computation: the chart of the main window. Its preparations (each sets
// WheelRotation from ChartPosition and RedrawRequest to 2) are those of ChartPreparation.
class ChartEngine : public ChartPreparation {
 public:
  virtual ~ChartEngine() = default;
  // The paint request of "Гороскоп": computes and draws the live chart of the present
  // moment at the actual place and sets RedrawRequest to 1.
  virtual void openLiveChart() = 0;
  // Brings the live chart to the present moment before it is computed again.
  virtual void retimeLiveChart() = 0;
  // The current chart as a radix-kind chart as it stands (its own date and time, which
  // the time-dynamics window moves).
  virtual void showRadixChart() = 0;
  virtual void computeChart() = 0;
  // The chart computed again with the planets of a mutual reception exchanged (swap) or
  // back in their places: the horary judgement's exchange at mutual reception.
  virtual void computeChartExchangingReceptions(bool swap) = 0;
  virtual void computeCombinedChart() = 0;
  // The first cusp of the drawing copy of the cusps: the Ascendant the position commands use.
  virtual double drawingAscendant() const = 0;
  // T (Julian centuries of ephemeris time) and ARMC (degrees) of the last computation.
  virtual double chartT() const = 0;
  virtual double chartArmc() const = 0;
  // The live clock on every tick: header refresh, or the full redraw once a minute.
  virtual void refreshLiveClock(const UtcMoment& now) = 0;
  // Flags of the chart tables that only some chart kinds keep.
  virtual void clearStrengthColumnAllowed() = 0;
  virtual void clearSunShiftApplies() = 0;
};

// The chart wheel: draws the main window's picture on the current drawing target.
class WheelRenderer {
 public:
  virtual ~WheelRenderer() = default;
  virtual void drawSingleWheel() = 0;
  virtual void drawDoubleWheel() = 0;
  // The mark of the paused live clock: drawn while paused, wiped when the clock runs.
  virtual void drawPauseMark(bool paused) = 0;
  // The parts of the live chart's picture that follow the clock, over the last wheel.
  virtual void drawLiveClockHeader() = 0;
};

// The point tables of the menu "Таблицы"; each builds its table and shows it.
class PointTableBuilder {
 public:
  virtual ~PointTableBuilder() = default;
  virtual void buildAsteroids() = 0;
  virtual void buildMidpointsByLongitude() = 0;
  virtual void buildMidpointsByDeclination() = 0;
  virtual void buildArabicParts() = 0;
  virtual void buildFixedStars() = 0;
  // After the chart was computed anew: a table that is shown is built again for it, under
  // its caption.
  virtual void followChart() = 0;
};

// The interpretation documents the option windows ask for.
class DocumentComposer {
 public:
  virtual ~DocumentComposer() = default;
  virtual void composeRadixDocument() = 0;  // radix, return or election
  virtual void composeRelocationDocument() = 0;
  virtual void composeLostObjectDocument() = 0;
};

// Windows of other subsystems that the dispatcher looks at or hands work to; it closes
// them as ChartWindowClosing says.
class CompanionWindows : public ChartWindowClosing {
 public:
  virtual ~CompanionWindows() = default;
  // The offset tables, results or manual offsets window of the rectification is shown.
  virtual bool rectificationWindowVisible() const = 0;
  virtual bool timeDynamicsVisible() const = 0;
  virtual void timeDynamicsTakePicture() = 0;  // after a time-dynamics step was drawn
  virtual bool aspectTableVisible() const = 0;
  virtual void hideAspectTable() = 0;
  // Copies the planet-table rows into the aspect table; with the title and the refresh
  // flag after an ordinary redraw.
  virtual void copyRowsToAspectTable(bool withTitleAndRefresh) = 0;
  virtual void refillAspectTable() = 0;   // "Таблица аспектов" runs again
  virtual void loadSpeechSettings() = 0;  // SPEECH into the speech settings window
  // Before the modal exchange windows: the help viewer closes; when it showed "Обмен
  // параметрами" it reopens that topic 200 ms later at the same scroll position.
  virtual void putHelpViewerAsideForExchange() = 0;
  virtual bool thematicChartVisible() const = 0;
  virtual void closeThematicChart() = 0;
  // The thematic chart window takes its chosen object (or typed degree) again and gives
  // the object's longitude.
  virtual double retakeThematicObject() = 0;
  // The name of the object the thematic chart puts on the Ascendant (Windows-1251), shown
  // over the house tables; empty while the window is closed.
  virtual std::string thematicObjectName() const = 0;
  // The horary answer, preliminary-considerations and quesited windows give way when a
  // main menu drops down.
  virtual void hideHoraryJudgementWindows() = 0;
};

// The windows of the chart data (archive, birth data, atlas, time regions, place
// chooser) that the main window's commands and the windows of other subsystems open.
// The openers set CallerMode, PendingChartKind, NewChartFlag and SunShiftResetFlag in the
// mode state before they call these; the windows read them from there.
class ChartDataWindows {
 public:
  virtual ~ChartDataWindows() = default;
  // The archive window: its sort column and column headers reset, its list filled with
  // the charts of one filter ('P' persons and events, 'H' horary, 'E' election, 'F'
  // search), shown in the normal state, the current chart chosen and framed (nothing when
  // the list does not hold it). A double click then routes the chart by CallerMode.
  virtual void showArchive(char listFilter) = 0;
  virtual void hideArchive() = 0;
  // The birth-data window, shown modally; returns when it is closed.
  virtual void showBirthData(const BirthDataOpening& opening) = 0;
  // The repeated hour of a daylight-time change: raises the window's repeated-hour flag
  // and presses its button "G".
  virtual void pressRepeatedHourButton() = 0;
  // The atlas window, filled from cities.dat and shown modally.
  virtual void showAtlas(const AtlasOpening& opening) = 0;
  // The time-region window: the atlas window re-reads the actual place, the time-region
  // window clears its flag, is created and filled anew and is shown modally.
  virtual void showTimeRegions() = 0;
  // The time-region window for the place of an atlas line (Windows-1251), shown modally.
  virtual void showTimeRegionsFor(const std::string& placeLine) = 0;
  // "Экспорт..." with every item ticked; "Импорт..." after the user picked a Velmora.set
  // folder (atlasOnly: only the atlas ticked, from the time-region window).
  virtual void showExport(bool atlasOnly) = 0;
  virtual void showImport(bool atlasOnly) = 0;
  // The place chooser, shown modally; "Применить" delivers the place by CallerMode, which
  // the opener (a return, forecast, synastry or rectification window) has set.
  virtual void showPlaceChooser(const PlaceChooserOpening& opening) = 0;
  // The place chooser made to stand at an atlas line (Windows-1251) for its next showing;
  // with intoSearchField the line's name also goes into its search field.
  virtual void presetPlaceChooser(const std::string& atlasLine, bool intoSearchField) = 0;
  // The place chooser's "Применить" again with the place it holds, without showing it (the
  // return switch computes the return again this way).
  virtual void reapplyPlaceChooser() = 0;
  // "Обновление...": the help viewer closed, the time-parameter update window shown modally.
  virtual void showTimeParameterUpdates() = 0;
};

// Windows of other subsystems that the main window's commands hide, prepare or open.
class CommandWindows {
 public:
  virtual ~CommandWindows() = default;
  virtual void hideChartWindows(unsigned windows) = 0;  // ChartWindow bits
  virtual void closeRectificationTables() = 0;
  // The archive flags through which the forecast windows take the chart picked next.
  virtual void raiseDailyForecastArchiveFlag() = 0;
  virtual void raiseMonthForecastArchiveFlag() = 0;
  // The synastry sheet is blanked and its first chart reset to none.
  virtual void resetSynastrySheet() = 0;
  // The synastry window brought forward (a press in the aspect circle of two combined
  // charts); false while it does not exist.
  virtual bool showSynastrySheet() = 0;
  // Rectification: the "Далее" buttons of both event windows enabled and the two stored
  // offsets of the manual rectification emptied (1000.0).
  virtual void resetRectification() = 0;
  // The event windows' boxes for a natal chart of that year, and the search index 0.
  virtual void prepareRectificationEntry(int chartYear, int currentYear) = 0;
  // A new rectification: both event lists cleared, the new-list flag raised, the event
  // entry window shown modally.
  virtual void startNewRectification() = 0;
  virtual void showRectificationEvents() = 0;  // "События..."
  virtual void showSearchSettings(const SearchSettingsValues& values) = 0;
  virtual void showHoraryOrbs(const HoraryOrbsValues& values) = 0;
  virtual void showOrbs(const OrbWindowOpening& opening) = 0;
  // The palette window on the family of the aspect filter (the harmonious family when no
  // filter names one).
  virtual void showAspectPalette() = 0;
  // " Системы домов" over HOUSES-S, shown modally (the synastry window's "Системы домов...").
  virtual void showTechniqueHouseSystems() = 0;
  virtual void showLongTermHtml(const LongTermHtmlOpening& opening) = 0;
  // Horary and search: the preliminary considerations of the horary rule text; the
  // quesited window with its two reception boxes unticked, reset and its topics refreshed;
  // the judgement options window reloaded from HORSET and shown modally.
  virtual void runHoraryConsiderations() = 0;
  virtual void showQuesitedWindow() = 0;
  virtual void showHorarySettings() = 0;
  // The calendar dialog of aspects and ingresses (theme 0) or of the election themes
  // marriage, business, real estate (1..3), with its caption.
  virtual void showCalendarOptions(int theme, const Utf8Text& caption) = 0;

  // Windows that later subsystems build. Each returns false while its window is missing;
  // the command then tells the user that the window is not available yet.
  virtual bool showThematicChart() = 0;  // object "Солнце" chosen
  virtual bool showPlanetStrength(const PlanetStrengthOpening& opening) = 0;
  virtual bool showChartDesign() = 0;  // on the values of Design
  virtual bool showPlanetaryHours(const PlanetaryHoursOpening& opening) = 0;
  virtual bool showRectificationTables(const RectificationTablesOpening& opening) = 0;
  virtual bool showRectificationEventLists(const RectificationEventsOpening& opening) = 0;
  // The forecast date dialog in its lunar-return mode (CallerMode 22 is set).
  virtual bool showLunarReturnDate() = 0;
  // The forecast date dialog for the moment of a moving chart (CallerMode 41 is set).
  virtual bool showMovingMomentDate() = 0;
};

// A service asked for before start-up registered it.
class UnregisteredService : public std::logic_error {
 public:
  using std::logic_error::logic_error;
};

// One registered service: set by start-up, reached through -> or *. Reaching it while
// nothing is registered throws UnregisteredService naming the service.
template <typename Service>
class ServiceSlot {
 public:
  explicit ServiceSlot(const char* name) : name_(name) {}
  ServiceSlot& operator=(Service* service) {
    service_ = service;
    return *this;
  }
  Service& operator*() const {
    if (!service_) throw UnregisteredService(std::string("service not registered: ") + name_);
    return *service_;
  }
  Service* operator->() const { return &**this; }
  // Whether a service is registered, and whether it is this one.
  explicit operator bool() const { return service_ != nullptr; }
  bool holds(const Service* service) const { return service_ == service; }

 private:
  const char* name_;
  Service* service_ = nullptr;
};

struct AppServices {
  ServiceSlot<ChartEngine> chart{"chart"};
  ServiceSlot<WheelRenderer> wheel{"wheel"};
  ServiceSlot<PointTableBuilder> tables{"tables"};
  ServiceSlot<DocumentComposer> documents{"documents"};
  ServiceSlot<CompanionWindows> windows{"windows"};
  ServiceSlot<ChartDataWindows> chartData{"chartData"};
  ServiceSlot<CommandWindows> commandWindows{"commandWindows"};
  // The clock: the system clock unless a test registers another.
  ServiceSlot<const Clock> clock{"clock"};
  // The values of the settings files the main window's chart is opened and computed with;
  // its commands change them and write the files (a new main window reads them anew).
  ChartSettingsValues settings;
  // The horary judgement's options (HORSET) over those values: the judgement, the election
  // analysis and the horary settings window take them here, the window changes them here.
  horary::HorarySettingsValue horarySettings{settings};
  // The present local time at the live chart's place: the clock through the time region of
  // the place the settings values hold (no file is read while Actual, the atlas and the
  // region's file stand as they were).
  LocalMoment localNow() { return clock->localNow(settings.liveChartFiles().table); }
  // Settings files that windows of other subsystems write at close, in registration order
  // (the forecast calendar options into ELECT, the update window into update.pro).
  std::vector<std::function<void()>> shutdownWriters;
};

// The program's services: the main window registers them as it is built and takes them
// back as it goes; the clock starts as the system clock.
AppServices& SharedAppServices();

}  // namespace vm
