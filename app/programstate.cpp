/*
 * Holds the program-wide state objects and hands out references to them. Most accessors go through
 * programInstance(), which prefers the instance of an open StateScope, so callers get the scoped
 * object without knowing about it. The reader of chart presses is kept apart, as a replaceable
 * pointer with a do-nothing default.
 */
#include "app/programstate.h"

#include "core/statescope.h"

namespace vm {
namespace {

// The instance a StateScope of its type answers while one is open, the program's otherwise.
template <class T>
T& programInstance() {
  // One object exists for each type T, created at the first call. Two accessors with the same T
  // would therefore share their state; a second state of an existing type needs a type of its own.
  static T instance;
  return StateScope<T>::active(instance);
}

// The reader while none is registered: a press reads nothing and changes nothing.
class NoChartClickReader : public ChartClickReader {
 public:
  ChartPressEffects chartPressed(const WheelInputs&, const ChartPress&) override { return {}; }
  void closeReader() override {}
};

ChartClickReader& noReader() {
  static NoChartClickReader reader;
  return reader;
}

// Returns the pointer by reference so that SetChartClickReader() can replace it. It starts at the
// do-nothing reader and is never set to null, so SharedChartClickReader() may dereference it
// unchecked.
ChartClickReader*& registeredReader() {
  static ChartClickReader* reader = &noReader();
  return reader;
}

}  // namespace

ChartData& SharedCurrentChart() { return programInstance<ChartData>(); }
ChartStore& SharedChartStore() { return programInstance<ChartStore>(); }
ChartResults& SharedChartResults() { return programInstance<ChartResults>(); }
// The context is put together at each call from the instances active at that moment, so it should
// be asked for again after a StateScope opens or closes.
ChartContext ProgramChartContext() { return {SharedChartStore(), SharedChartResults(), SharedCurrentChart()}; }
DrawingState& SharedDrawingState() { return programInstance<DrawingState>(); }
LiveChartValues& SharedLiveChart() { return programInstance<LiveChartValues>(); }
CombinationPair& SharedCombinationPair() { return programInstance<CombinationPair>(); }
SynastryPair& SharedSynastryPair() { return programInstance<SynastryPair>(); }
std::optional<KeptReturn>& KeptSolarReturn() { return programInstance<std::optional<KeptReturn>>(); }
MonthForecastState& SharedMonthForecastState() { return programInstance<MonthForecastState>(); }
DailyForecastState& SharedDailyForecastState() { return programInstance<DailyForecastState>(); }
LongTermForecastState& SharedLongTermForecastState() { return programInstance<LongTermForecastState>(); }
MovingChartState& SharedMovingChartState() { return programInstance<MovingChartState>(); }
DocumentState& SharedDocumentState() { return programInstance<DocumentState>(); }
SpeechSettings& SharedSpeechSettings() { return programInstance<SpeechSettings>(); }
PageSetupService& SharedPageSetupService() { return programInstance<PageSetupService>(); }
// The opener is not swapped by tests: one for the whole run.
DesktopOpener& SharedDesktopOpener() {
  static DesktopOpener opener;
  return opener;
}

ChartClickReader& SharedChartClickReader() { return *registeredReader(); }
// The reader is not owned here. Whoever registers one has to pass null, or another reader, before
// destroying it.
void SetChartClickReader(ChartClickReader* reader) { registeredReader() = reader ? reader : &noReader(); }

}  // namespace vm
