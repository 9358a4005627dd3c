#pragma once
// What the main window asks of the other subsystems. Each interface is implemented by the
// subsystem that owns the work (through a small adapter in app/ where the subsystem lies
// below app/) and registered in appServices() at start-up. Until then the default
// implementation does nothing.
#include <functional>
#include <string>
#include <vector>

#include "app/clock.h"

namespace vm {

// Chart computation: the chart of the main window.
class ChartEngine {
 public:
  virtual ~ChartEngine() = default;
  // The paint request of "Гороскоп": computes and draws the live chart of the present
  // moment at the actual place and sets RedrawRequest to 1.
  virtual void openLiveChart() {}
  // Brings the live chart to the present moment before it is computed again.
  virtual void retimeLiveChart() {}
  // Opens the archive chart with this id as the current chart, as a pick in the archive
  // window with CallerMode 1 does (the chart a new instance was started for).
  virtual void openArchiveChart(const std::string& archiveId) { (void)archiveId; }
  // Opens CurrentChart as a radix-kind chart (read from the archive first while CallerMode
  // is 1), as the birth-data commit asks after filling it.
  virtual void returnToRadix() {}
  // Time base, cusps and captions of the opened radix-kind chart, or of a return with its
  // radix, after a window changed its place.
  virtual void prepareRadixChart() {}
  virtual void prepareReturnChart() {}
  // True once the chart computation writes a committed chart flagged with SaveChartFlag
  // into the archive; until then the birth-data commit writes it itself.
  virtual bool savesCommittedCharts() const { return false; }
  // The live chart recomputes the whole chart on the next tick, not only its header.
  virtual void clearLiveQuickRefresh() {}
  virtual void computeChart() {}
  virtual void computeCombinedChart() {}
  // The live clock on every tick: header refresh, or the full redraw once a minute.
  virtual void refreshLiveClock(const LocalMoment& now) { (void)now; }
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

// Windows of other subsystems that the dispatcher looks at or hands work to.
class CompanionWindows {
 public:
  virtual ~CompanionWindows() = default;
  // The offset tables, results or manual offsets window of the rectification is shown.
  virtual bool rectificationWindowVisible() const { return false; }
  virtual bool timeDynamicsVisible() const { return false; }
  virtual void closeTimeDynamics() {}            // its "Закрыть"
  virtual void timeDynamicsTakePicture() {}      // after a time-dynamics step was drawn
  virtual bool aspectTableVisible() const { return false; }
  // Copies the planet-table rows into the aspect table; with the title and the refresh
  // flag after an ordinary redraw.
  virtual void copyRowsToAspectTable(bool withTitleAndRefresh) { (void)withTitleAndRefresh; }
  virtual void refillAspectTable() {}            // "Таблица аспектов" runs again
  virtual void loadSpeechSettings() {}           // SPEECH into the speech settings window
  virtual bool thematicChartVisible() const { return false; }
  virtual void closeThematicChart() {}
  // The horary answer, preliminary-considerations and quesited windows give way when a
  // main menu drops down.
  virtual void hideHoraryJudgementWindows() {}
};

struct AppServices {
  ChartEngine* chart = nullptr;
  WheelRenderer* wheel = nullptr;
  PointTableBuilder* tables = nullptr;
  DocumentComposer* documents = nullptr;
  CompanionWindows* windows = nullptr;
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
