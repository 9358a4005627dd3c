#pragma once
// The codes of the mode and request state: what a window asks of the archive window and
// the place chooser, and what the dispatcher is asked to redraw. The state itself belongs
// to the main window (app/modestate.h); the codes live here so that the chart-data windows
// and the chart computation below the main window speak them too.

namespace vm {

// CallerMode: what the archive window and the place chooser do with the chart or place the
// user picks next. The numbers are those the windows have always exchanged.
enum class CallerMode : int {
  CommittedChart = 0,        // a chart was just committed here; the next computation may save it
  OpenChart = 1,             // the pick opens as the current chart
  SolarReturn = 2,           // solar-return year dialog; the chooser's place makes the solar return
  DailyForecast = 3,         // daily forecast date dialog; the chooser's place is the forecast's
  LongTermForecast = 4,      // long-term forecast options dialog
  FirstSynastryPartner = 5,  // the first chart of a synastry
  SecondSynastryPartner = 6, // the second chart of a synastry
  MonthForecast = 7,         // month forecast options; the chooser's place is the forecast's
  // The conception calendar's month dialog from the archive; the place of a rectification
  // event from the place chooser.
  ConceptionOrRectification = 8,
  LunarReturn = 22,          // the date dialog for a lunar return; the chooser's place makes it
  MovingMomentDate = 41,     // the date dialog enters the moment of the moving chart
  FirstPartnerPlace = 161,   // the chooser's place is the first synastry partner's
  SecondPartnerPlace = 162,  // the chooser's place is the second synastry partner's
};

// RedrawRequest: what the dispatcher's next tick is to draw.
enum class RedrawRequest : int {
  Idle = 0,                  // nothing asked
  LiveComputed = 1,          // the live chart was just computed by the paint request
  Requested = 2,             // recompute and redraw on the next tick
  Served = 3,                // the tick took the request and is drawing
  WithTimeStep = 22,         // the same, and the time-dynamics window takes the picture
};

}  // namespace vm
