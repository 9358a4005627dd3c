#pragma once
// What the main window asks of the other subsystems. Each interface is implemented by the
// subsystem that owns the work (through a small adapter in app/ where the subsystem lies
// below app/) and registered in appServices() at start-up. Until then the default
// implementation does nothing.
#include <functional>
#include <string>
#include <vector>

#include "app/clock.h"
#include "app/windowopenings.h"
#include "chartdata/shellrequests.h"

namespace vm {

// Chart computation: the chart of the main window. Its preparations (each sets
// WheelRotation from ChartPosition and RedrawRequest to 2) are those of ChartPreparation.
class ChartEngine : public ChartPreparation {
 public:
  virtual ~ChartEngine() = default;
  // The paint request of "Гороскоп": computes and draws the live chart of the present
  // moment at the actual place and sets RedrawRequest to 1.
  virtual void openLiveChart() {}
  // Brings the live chart to the present moment before it is computed again.
  virtual void retimeLiveChart() {}
  // The current chart as a radix-kind chart as it stands (its own date and time, which
  // the time-dynamics window moves).
  virtual void showRadixChart() {}
  virtual void computeChart() {}
  // The chart computed again with the planets of a mutual reception exchanged (swap) or
  // back in their places: the horary judgement's exchange at mutual reception.
  virtual void computeChartExchangingReceptions(bool swap) {
    (void)swap;
    computeChart();
  }
  virtual void computeCombinedChart() {}
  // The first cusp of the drawing copy of the cusps: the Ascendant the position commands use.
  virtual double drawingAscendant() const { return 0; }
  // T (Julian centuries of ephemeris time) and ARMC (degrees) of the last computation.
  virtual double chartT() const { return 0; }
  virtual double chartArmc() const { return 0; }
  // The live clock on every tick: header refresh, or the full redraw once a minute.
  virtual void refreshLiveClock(const UtcMoment& now) { (void)now; }
  // Flags of the chart tables that only some chart kinds keep.
  virtual void clearStrengthColumnAllowed() {}
  virtual void clearSunShiftApplies() {}
};

// The chart wheel: draws the main window's picture on the current drawing target.
class WheelRenderer {
 public:
  virtual ~WheelRenderer() = default;
  virtual void drawSingleWheel() {}
  virtual void drawDoubleWheel() {}
  // The mark of the paused live clock: drawn while paused, wiped when the clock runs.
  virtual void drawPauseMark(bool paused) { (void)paused; }
  // The parts of the live chart's picture that follow the clock, over the last wheel.
  virtual void drawLiveClockHeader() {}
};

// The point tables of the menu "Таблицы"; each builds its table and shows it.
class PointTableBuilder {
 public:
  virtual ~PointTableBuilder() = default;
  virtual void buildAsteroids() {}
  virtual void buildMidpointsByLongitude() {}
  virtual void buildMidpointsByDeclination() {}
  virtual void buildArabicParts() {}
  virtual void buildFixedStars() {}
};

// The interpretation documents the option windows ask for.
class DocumentComposer {
 public:
  virtual ~DocumentComposer() = default;
  virtual void composeRadixDocument() {}  // radix, return or election
  virtual void composeRelocationDocument() {}
  virtual void composeLostObjectDocument() {}
};

// Windows of other subsystems that the dispatcher looks at or hands work to; it closes
// them as ChartWindowClosing says.
class CompanionWindows : public ChartWindowClosing {
 public:
  virtual ~CompanionWindows() = default;
  // The offset tables, results or manual offsets window of the rectification is shown.
  virtual bool rectificationWindowVisible() const { return false; }
  virtual bool timeDynamicsVisible() const { return false; }
  virtual void timeDynamicsTakePicture() {}      // after a time-dynamics step was drawn
  virtual bool aspectTableVisible() const { return false; }
  virtual void hideAspectTable() {}
  // Copies the planet-table rows into the aspect table; with the title and the refresh
  // flag after an ordinary redraw.
  virtual void copyRowsToAspectTable(bool withTitleAndRefresh) { (void)withTitleAndRefresh; }
  virtual void refillAspectTable() {}            // "Таблица аспектов" runs again
  virtual void loadSpeechSettings() {}           // SPEECH into the speech settings window
  // Before the modal exchange windows: the help viewer closes; when it showed "Обмен
  // параметрами" it reopens that topic 200 ms later at the same scroll position.
  virtual void putHelpViewerAsideForExchange() {}
  virtual bool thematicChartVisible() const { return false; }
  virtual void closeThematicChart() {}
  // The thematic chart window takes its chosen object (or typed degree) again and gives
  // the object's longitude.
  virtual double retakeThematicObject() { return 0; }
  // The name of the object the thematic chart puts on the Ascendant (Windows-1251), shown
  // over the house tables; empty while the window is closed.
  virtual std::string thematicObjectName() const { return {}; }
  // The horary answer, preliminary-considerations and quesited windows give way when a
  // main menu drops down.
  virtual void hideHoraryJudgementWindows() {}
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
  // search), shown in the normal state; with clearSelection no entry stays selected.
  // A double click then routes the chart by CallerMode.
  virtual void showArchive(char listFilter, bool clearSelection) {
    (void)listFilter;
    (void)clearSelection;
  }
  virtual void hideArchive() {}
  // The birth-data window, shown modally; returns when it is closed.
  virtual void showBirthData(const BirthDataOpening& opening) { (void)opening; }
  // The repeated hour of a daylight-time change: raises the window's repeated-hour flag
  // and presses its button "G".
  virtual void pressRepeatedHourButton() {}
  // The atlas window, filled from cities.dat and shown modally.
  virtual void showAtlas(const AtlasOpening& opening) { (void)opening; }
  // The time-region window: the atlas window re-reads the actual place, the time-region
  // window clears its flag, is created and filled anew and is shown modally.
  virtual void showTimeRegions() {}
  // "Экспорт..." with every item ticked; "Импорт..." after the user picked a Velmora.set
  // folder (atlasOnly: only the atlas ticked, from the time-region window).
  virtual void showExport(bool atlasOnly) { (void)atlasOnly; }
  virtual void showImport(bool atlasOnly) { (void)atlasOnly; }
  // The place chooser, shown modally; "Применить" delivers the place by CallerMode, which
  // the opener (a return, forecast, synastry or rectification window) has set.
  virtual void showPlaceChooser(const PlaceChooserOpening& opening) { (void)opening; }
  // The place chooser made to stand at an atlas line (Windows-1251) for its next showing;
  // with intoSearchField the line's name also goes into its search field.
  virtual void presetPlaceChooser(const std::string& atlasLine, bool intoSearchField) {
    (void)atlasLine;
    (void)intoSearchField;
  }
  // The place chooser's "Применить" again with the place it holds, without showing it (the
  // return switch computes the return again this way).
  virtual void reapplyPlaceChooser() {}
  // "Обновление...": the help viewer closed, the time-parameter update window shown modally.
  virtual void showTimeParameterUpdates() {}
};

// Windows of other subsystems that the main window's commands hide, prepare or open.
// Until their subsystems are built these do nothing.
class CommandWindows {
 public:
  virtual ~CommandWindows() = default;
  virtual void hideChartWindows(unsigned windows) { (void)windows; }  // ChartWindow bits
  virtual void closeRectificationTables() {}
  // The archive flags through which the forecast windows take the chart picked next.
  virtual void raiseDailyForecastArchiveFlag() {}
  virtual void raiseMonthForecastArchiveFlag() {}
  // The synastry sheet is blanked and its first chart reset to none.
  virtual void resetSynastrySheet() {}
  // The synastry window brought forward (a press in the aspect circle of two combined
  // charts); false while it does not exist.
  virtual bool showSynastrySheet() { return false; }
  // Rectification: the "Далее" buttons of both event windows enabled and the two stored
  // offsets of the manual rectification emptied (1000.0).
  virtual void resetRectification() {}
  // The event windows' boxes for a natal chart of that year, and the search index 0.
  virtual void prepareRectificationEntry(int chartYear, int currentYear) {
    (void)chartYear;
    (void)currentYear;
  }
  // A new rectification: both event lists cleared, the new-list flag raised, the event
  // entry window shown modally.
  virtual void startNewRectification() {}
  virtual void showRectificationEvents() {}  // "События..."
  virtual void showSearchSettings(const SearchSettingsValues& values) { (void)values; }
  virtual void showHoraryOrbs(const HoraryOrbsValues& values) { (void)values; }
  virtual void showOrbs(const OrbWindowOpening& opening) { (void)opening; }
  // The palette window on the family of the aspect filter (the harmonious family when no
  // filter names one).
  virtual void showAspectPalette() {}
  // " Системы домов" over HOUSES-S, shown modally (the synastry window's "Системы домов...").
  virtual void showTechniqueHouseSystems() {}
  virtual void showLongTermHtml(const LongTermHtmlOpening& opening) { (void)opening; }
  // Horary and search: the preliminary considerations of the horary rule text; the
  // quesited window with its two reception boxes unticked, reset and its topics refreshed;
  // the judgement options window reloaded from HORSET and shown modally.
  virtual void runHoraryConsiderations() {}
  virtual void showQuesitedWindow() {}
  virtual void showHorarySettings() {}
  // The calendar dialog of aspects and ingresses (theme 0) or of the election themes
  // marriage, business, real estate (1..3), with its caption (UTF-8).
  virtual void showCalendarOptions(int theme, const char* captionUtf8) {
    (void)theme;
    (void)captionUtf8;
  }

  // Windows that later subsystems build. Each returns false while its window is missing;
  // the command then tells the user that the window is not available yet.
  virtual bool showThematicChart() { return false; }   // object "Солнце" chosen
  virtual bool showPlanetStrength(const PlanetStrengthOpening& opening) { (void)opening; return false; }
  virtual bool showChartDesign() { return false; }     // on the values of Design
  virtual bool showPlanetaryHours(const PlanetaryHoursOpening& opening) { (void)opening; return false; }
  virtual bool showRectificationTables(const RectificationTablesOpening& opening) {
    (void)opening;
    return false;
  }
  virtual bool showRectificationEventLists(const RectificationEventsOpening& opening) {
    (void)opening;
    return false;
  }
  // The forecast date dialog in its lunar-return mode (CallerMode 22 is set).
  virtual bool showLunarReturnDate() { return false; }
  // The forecast date dialog for the moment of a moving chart (CallerMode 41 is set).
  virtual bool showMovingMomentDate() { return false; }
};

struct AppServices {
  ChartEngine* chart = nullptr;
  WheelRenderer* wheel = nullptr;
  PointTableBuilder* tables = nullptr;
  DocumentComposer* documents = nullptr;
  CompanionWindows* windows = nullptr;
  ChartDataWindows* chartData = nullptr;
  CommandWindows* commandWindows = nullptr;
  const Clock* clock = nullptr;
  // Settings files that windows of other subsystems write at close, in registration order
  // (the forecast calendar options into ELECT, the update window into update.pro).
  std::vector<std::function<void()>> shutdownWriters;
};

// The registered services; every pointer is set (to a do-nothing default when nothing is
// registered).
AppServices& appServices();
// Sets every null pointer of the services to its do-nothing default.
void completeServices(AppServices& services);

}  // namespace vm
