#pragma once
// The charts and places the chart-data windows hand on. A chart picked in the archive
// window and the place chooser's places go to the window set that asked for them (it set
// the caller mode before it opened them), and the place chooser asks the window sets what
// they know of their charts. The window sets subscribe to the shell's one list
// (MainShell::chartPicks()); the chart-data windows hand on through it and know none of them.
#include "chartdata/placechoice.h"
#include "chartdata/ui/chartdatalinks.h"

#include <array>
#include <optional>
#include <vector>

namespace vm {

// Whom a place of the place chooser is for.
enum class PlaceFor {
  DailyForecast,       // the daily forecast's place
  DailyForecastLunar,  // where the daily forecast counts the lunar days
  MonthForecast,       // the month forecast's place
  MonthForecastLunar,  // where the month forecast counts the lunar days
  RectificationEvent,  // the place of a rectification event
  FirstPartner,        // the return place of the synastry's first partner
  SecondPartner,       // the return place of its second partner
};

// What the window sets know of their charts when the place chooser asks; each fills its own.
struct PickAskerFacts {
  std::optional<KeptReturn> lunarReturn;         // the lunar return the daily forecast keeps
  std::optional<ChosenPlace> dailyBirthPlace;    // the birth place of the daily forecast's chart
  std::optional<std::array<int, 3>> dailyDate;   // its forecast day, month, year
  std::optional<int> dailyReturnYear;            // the year of its solar return
  std::optional<ChosenPlace> monthBirthPlace;    // the birth place of the month forecast's chart
  std::optional<std::array<int, 2>> monthOfRun;  // its month and year
  std::optional<int> rectificationYear;          // the year the rectification asks a place for
};

// A window set that opens the archive window or the place chooser for itself.
class ChartPickReceiver {
 public:
  // A chart picked in the archive window: true when the pick's caller mode is one of this
  // set's own and it took the chart.
  virtual bool takePickedChart(const ArchivePick& pick) = 0;
  // A place of the place chooser: true when it is for this set.
  virtual bool takeChosenPlace(PlaceFor receiver, const ChosenPlace& place) = 0;
  // The place chooser delivered every place the forecast of this caller mode asked for.
  virtual void placesDelivered(CallerMode asker) = 0;
  virtual void tellFacts(PickAskerFacts& facts) const = 0;

 protected:
  ~ChartPickReceiver() = default;
};

// The shell's list of receivers. A receiver subscribes once, when it is made, and lives as
// long as the shell.
class ChartPicks {
 public:
  void subscribe(ChartPickReceiver& receiver) { receivers_.push_back(&receiver); }
  // To the receiver that takes it; nothing happens when none does.
  void handOver(const ArchivePick& pick);
  void handOver(PlaceFor receiver, const ChosenPlace& place);
  void placesDelivered(CallerMode asker);
  PickAskerFacts facts() const;

 private:
  std::vector<ChartPickReceiver*> receivers_;
};

}  // namespace vm
