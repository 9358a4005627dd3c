/*
 * Stands in for the main window's services, so that a test sees which calls the code under test
 * made and with what. A method writes its name, often with its simple arguments, into the fake's
 * record; opening structures go into a vector for their window, and a method with a result answers
 * from a public field the test sets beforehand. Those fields start at zero, false or empty, so an
 * unprepared fake reports nothing shown. FakeAppServices puts seven of the fakes into the shared
 * registry and takes them out again when it is destroyed.
 */
#pragma once
// Recording fakes of every service the main window registers: every call recorded, every
// answer the test's to choose, the openings handed over kept in order. A test registers
// the ones it needs in its own AppServices (or in SharedAppServices(), putting back what was
// there); a service it does not register is reported when reached.
#include "app/appservices.h"
#include "app/chartinteraction.h"
#include "tests/support/shellrequestfakes.h"

#include <QString>
#include <string>
#include <vector>

namespace vm::testsupport {

// Nothing is computed here: computeChart() and its relatives leave ascendant, t and armc as they
// are. A test sets these to the values the calling code should read back after its computation.
class FakeChartEngine : public RecordingPreparationOf<ChartEngine> {
 public:
  double ascendant = 0, t = 0, armc = 0;  // what the engine answers of its last computation
  void openLiveChart() override { record("openLiveChart"); }
  void retimeLiveChart() override { record("retimeLiveChart"); }
  void showRadixChart() override { record("showRadixChart"); }
  void computeChart() override { record("computeChart"); }
  void computeChartExchangingReceptions(bool swap) override { record("computeChartExchangingReceptions", swap); }
  void computeCombinedChart() override { record("computeCombinedChart"); }
  // Reads are recorded as well as commands, so a test that compares the whole record must expect
  // an entry for each question the code asks, not just for what it orders.
  double drawingAscendant() const override {
    record("drawingAscendant");
    return ascendant;
  }
  double chartT() const override {
    record("chartT");
    return t;
  }
  double chartArmc() const override {
    record("chartArmc");
    return armc;
  }
  // Of the moment, just hour, minute and second are written down: 10:20:30 on two different days
  // gives the same record.
  void refreshLiveClock(const UtcMoment& now) override {
    record("refreshLiveClock", now.hour, now.minute, now.second);
  }
  void clearStrengthColumnAllowed() override { record("clearStrengthColumnAllowed"); }
  void clearSunShiftApplies() override { record("clearSunShiftApplies"); }
};

class FakeWheelRenderer : public WheelRenderer, public CallRecorder {
 public:
  void drawSingleWheel() override { record("drawSingleWheel"); }
  void drawDoubleWheel() override { record("drawDoubleWheel"); }
  // The flag is part of the record, so a test can tell the call for a paused clock from the call
  // for a running one.
  void drawPauseMark(bool paused) override { record("drawPauseMark", paused); }
  void drawLiveClockHeader() override { record("drawLiveClockHeader"); }
};

class FakePointTableBuilder : public PointTableBuilder, public CallRecorder {
 public:
  void buildAsteroids() override { record("buildAsteroids"); }
  void buildMidpointsByLongitude() override { record("buildMidpointsByLongitude"); }
  void buildMidpointsByDeclination() override { record("buildMidpointsByDeclination"); }
  void buildArabicParts() override { record("buildArabicParts"); }
  void buildFixedStars() override { record("buildFixedStars"); }
  void followChart() override { record("followChart"); }
};

class FakeDocumentComposer : public DocumentComposer, public CallRecorder {
 public:
  void composeRadixDocument() override { record("composeRadixDocument"); }
  void composeRelocationDocument() override { record("composeRelocationDocument"); }
  void composeLostObjectDocument() override { record("composeLostObjectDocument"); }
};

// The commands do not touch the answers: after hideAspectTable(), aspectTableVisible() still
// returns aspectTableShown. Where the code under test asks again after hiding or closing a window,
// the test has to change the field itself.
class FakeCompanionWindows : public RecordingClosingOf<CompanionWindows> {
 public:
  // What the windows answer.
  bool rectificationVisible = false, timeDynamicsShown = false, aspectTableShown = false;
  bool thematicVisible = false;
  double thematicObject = 0;
  std::string thematicName;  // Windows-1251
  bool rectificationWindowVisible() const override {
    record("rectificationWindowVisible");
    return rectificationVisible;
  }
  bool timeDynamicsVisible() const override {
    record("timeDynamicsVisible");
    return timeDynamicsShown;
  }
  void timeDynamicsTakePicture() override { record("timeDynamicsTakePicture"); }
  bool aspectTableVisible() const override {
    record("aspectTableVisible");
    return aspectTableShown;
  }
  void hideAspectTable() override { record("hideAspectTable"); }
  void copyRowsToAspectTable(bool withTitleAndRefresh) override {
    record("copyRowsToAspectTable", withTitleAndRefresh);
  }
  void refillAspectTable() override { record("refillAspectTable"); }
  void loadSpeechSettings() override { record("loadSpeechSettings"); }
  void putHelpViewerAsideForExchange() override { record("putHelpViewerAsideForExchange"); }
  bool thematicChartVisible() const override {
    record("thematicChartVisible");
    return thematicVisible;
  }
  void closeThematicChart() override { record("closeThematicChart"); }
  // The answer is whatever thematicObject holds at the time of the call; retaking does not change
  // it, so repeated calls give the same number until the test sets another.
  double retakeThematicObject() override {
    record("retakeThematicObject");
    return thematicObject;
  }
  // Returned byte for byte with no conversion, so a Cyrillic name must already be in Windows-1251
  // when the test puts it into the field.
  std::string thematicObjectName() const override {
    record("thematicObjectName");
    return thematicName;
  }
  void hideHoraryJudgementWindows() override { record("hideHoraryJudgementWindows"); }
};

// A call with an opening leaves two traces: its name in the record and the structure in the vector
// of its window. After two showAtlas() calls the record has two "showAtlas" entries and atlas has
// two elements, atlas[1] being the later one.
class FakeChartDataWindows : public ChartDataWindows, public CallRecorder {
 public:
  std::vector<BirthDataOpening> birthData;
  std::vector<AtlasOpening> atlas;
  std::vector<PlaceChooserOpening> placeChooser;
  void showArchive(char listFilter) override {
    record("showArchive", listFilter);
  }
  void hideArchive() override { record("hideArchive"); }
  void showBirthData(const BirthDataOpening& opening) override {
    record("showBirthData");
    birthData.push_back(opening);
  }
  void pressRepeatedHourButton() override { record("pressRepeatedHourButton"); }
  void showAtlas(const AtlasOpening& opening) override {
    record("showAtlas");
    atlas.push_back(opening);
  }
  void showTimeRegions() override { record("showTimeRegions"); }
  void showTimeRegionsFor(const std::string& placeLine) override { record("showTimeRegionsFor", placeLine); }
  void showExport(bool atlasOnly) override { record("showExport", atlasOnly); }
  void showImport(bool atlasOnly) override { record("showImport", atlasOnly); }
  void showPlaceChooser(const PlaceChooserOpening& opening) override {
    record("showPlaceChooser");
    placeChooser.push_back(opening);
  }
  // Nothing is kept for a later showPlaceChooser(): the line and its target are found in the
  // record alone, not in placeChooser.
  void presetPlaceChooser(const std::string& atlasLine, bool intoSearchField) override {
    record("presetPlaceChooser", atlasLine, intoSearchField);
  }
  void reapplyPlaceChooser() override { record("reapplyPlaceChooser"); }
  void showTimeParameterUpdates() override { record("showTimeParameterUpdates"); }
};

// Methods returning bool tell the caller whether the window came up. Their fields start false, so
// by default the code under test takes its path for a window that was not shown; a test of the
// other path sets the field first.
class FakeCommandWindows : public CommandWindows, public CallRecorder {
 public:
  // What the windows answer: whether each window that may be missing was shown.
  bool synastrySheetShown = false, thematicChartShown = false, planetStrengthShown = false;
  bool chartDesignShown = false, planetaryHoursShown = false, rectificationTablesShown = false;
  bool rectificationEventListsShown = false, lunarReturnDateShown = false, movingMomentDateShown = false;
  // The openings handed over.
  std::vector<SearchSettingsValues> searchSettings;
  std::vector<HoraryOrbsValues> horaryOrbs;
  std::vector<OrbWindowOpening> orbs;
  std::vector<LongTermHtmlOpening> longTerm;
  std::vector<PlanetStrengthOpening> planetStrength;
  std::vector<PlanetaryHoursOpening> planetaryHours;
  std::vector<RectificationTablesOpening> rectificationTables;
  std::vector<RectificationEventsOpening> rectificationEvents;

  void hideChartWindows(unsigned windows) override { record("hideChartWindows", windows); }
  void closeRectificationTables() override { record("closeRectificationTables"); }
  void raiseDailyForecastArchiveFlag() override { record("raiseDailyForecastArchiveFlag"); }
  void raiseMonthForecastArchiveFlag() override { record("raiseMonthForecastArchiveFlag"); }
  void resetSynastrySheet() override { record("resetSynastrySheet"); }
  bool showSynastrySheet() override { return answer("showSynastrySheet", synastrySheetShown); }
  void resetRectification() override { record("resetRectification"); }
  // The years are recorded in parameter order, the chart's first: a call with 1975 and 2024 is
  // recorded as 1975, 2024, so swapped arguments show up in a comparison.
  void prepareRectificationEntry(int chartYear, int currentYear) override {
    record("prepareRectificationEntry", chartYear, currentYear);
  }
  void startNewRectification() override { record("startNewRectification"); }
  void showRectificationEvents() override { record("showRectificationEvents"); }
  void showSearchSettings(const SearchSettingsValues& values) override {
    record("showSearchSettings");
    searchSettings.push_back(values);
  }
  void showHoraryOrbs(const HoraryOrbsValues& values) override {
    record("showHoraryOrbs");
    horaryOrbs.push_back(values);
  }
  // Here the name of the orb set also goes into the record, so a test can check which set was
  // opened without looking into orbs; the rest of the opening is in the vector.
  void showOrbs(const OrbWindowOpening& opening) override {
    record("showOrbs", opening.setName);
    orbs.push_back(opening);
  }
  void showAspectPalette() override { record("showAspectPalette"); }
  void showTechniqueHouseSystems() override { record("showTechniqueHouseSystems"); }
  void showLongTermHtml(const LongTermHtmlOpening& opening) override {
    record("showLongTermHtml");
    longTerm.push_back(opening);
  }
  void runHoraryConsiderations() override { record("runHoraryConsiderations"); }
  void showQuesitedWindow() override { record("showQuesitedWindow"); }
  void showHorarySettings() override { record("showHorarySettings"); }
  void showCalendarOptions(int theme, const Utf8Text& caption) override {
    record("showCalendarOptions", theme, caption);
  }
  bool showThematicChart() override { return answer("showThematicChart", thematicChartShown); }
  // The opening is stored whatever the answer will be, so with planetStrengthShown left false a
  // test can still check what the window was asked to show. The other methods that take an opening
  // and return bool do the same.
  bool showPlanetStrength(const PlanetStrengthOpening& opening) override {
    planetStrength.push_back(opening);
    return answer("showPlanetStrength", planetStrengthShown);
  }
  bool showChartDesign() override { return answer("showChartDesign", chartDesignShown); }
  bool showPlanetaryHours(const PlanetaryHoursOpening& opening) override {
    planetaryHours.push_back(opening);
    return answer("showPlanetaryHours", planetaryHoursShown);
  }
  bool showRectificationTables(const RectificationTablesOpening& opening) override {
    rectificationTables.push_back(opening);
    return answer("showRectificationTables", rectificationTablesShown);
  }
  bool showRectificationEventLists(const RectificationEventsOpening& opening) override {
    rectificationEvents.push_back(opening);
    return answer("showRectificationEventLists", rectificationEventListsShown);
  }
  bool showLunarReturnDate() override { return answer("showLunarReturnDate", lunarReturnDateShown); }
  bool showMovingMomentDate() override { return answer("showMovingMomentDate", movingMomentDateShown); }

 private:
  // Shared by the methods that report whether a window was shown. It records the name alone; a
  // caller with an opening has to store that itself before returning this answer.
  bool answer(const char* method, bool shown) {
    record(method);
    return shown;
  }
};

// Every service of SharedAppServices() taken by a complete fake while the object lives, for code
// that reaches the program's services without a main window; what was registered before
// comes back afterwards.
class FakeAppServices {
 public:
  // The registry is copied in the initialiser list, before the body overwrites its pointers;
  // copied any later, saved_ would hold the fakes instead of the earlier services.
  FakeAppServices() : saved_(SharedAppServices()) {
    AppServices& s = SharedAppServices();
    s.chart = &chart;
    s.wheel = &wheel;
    s.tables = &tables;
    s.documents = &documents;
    s.windows = &windows;
    s.chartData = &chartData;
    s.commandWindows = &commandWindows;
  }
  // The body runs before the members are destroyed, so the registry has dropped the fakes by the
  // time they go. Nested objects must end in reverse order: if A is made before B but destroyed
  // first, B's destructor puts back pointers to A's dead fakes.
  ~FakeAppServices() {
    AppServices& s = SharedAppServices();
    // Services go back one by one, so one newly added to AppServices needs a line both here and in
    // the constructor.
    s.chart = saved_.chart;
    s.wheel = saved_.wheel;
    s.tables = saved_.tables;
    s.documents = saved_.documents;
    s.windows = saved_.windows;
    s.chartData = saved_.chartData;
    s.commandWindows = saved_.commandWindows;
  }
  // A copy would have its own saved_ and, on its destruction, put the old services back while the
  // first object still lives.
  FakeAppServices(const FakeAppServices&) = delete;
  FakeAppServices& operator=(const FakeAppServices&) = delete;

  // Public, so that a test sets answers and reads records directly on the objects the registry
  // points to.
  FakeChartEngine chart;
  FakeWheelRenderer wheel;
  FakePointTableBuilder tables;
  FakeDocumentComposer documents;
  FakeCompanionWindows windows;
  FakeChartDataWindows chartData;
  FakeCommandWindows commandWindows;

 private:
  AppServices saved_;
};

// FakeAppServices does not register this one; a test that needs it makes its own and hands it
// over.
class FakeChartInteractionShell : public ChartInteractionShell, public CallRecorder {
 public:
  void hideChartSwitches() override { record("hideChartSwitches"); }
};

}  // namespace vm::testsupport
