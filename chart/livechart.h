#pragma once
// The live chart of the present moment at the user's actual place (ChartKind::Live): the
// place from Actual, the house system from Z (both read before, chart/livechartfiles.h), the present moment in universal time and its
// local time at the place through the place's time region, T, ARMC and the cusps, and every value the chart header shows
// and the live clock rewrites on each tick. The values stay in the LiveChartValues handed in
// until the next call; the clock is handed in, so the chart can be computed for any moment.
#include <array>
#include <optional>
#include <string>

#include "chart/chartcontext.h"
#include "chart/livechartfiles.h"
#include "chartdata/modecodes.h"
#include "chartdata/timeregionoffset.h"
#include "core/civildatetime.h"

namespace vm {

struct LiveChartInput {
  CivilDateTime universal;  // the present moment, universal time
  // The live clock's refresh: the chart keeps its place (the files handed in are those of
  // the last full set-up).
  bool clockRefresh = false;
  // Only the header is being refreshed: the wheel keeps the drawing copy of the cusps.
  bool panelRefreshOnly = false;
  int chartPosition = 0;  // ZZ, 1..4
  ChartKindMode mode;     // the mode shown until now
  // The thematic chart window chose a longitude for the first house.
  std::optional<double> thematicLongitude;
};

// The values kept for the header and the wheel; texts are Windows-1251.
struct LiveChartValues {
  CivilDateTime localChartTime;                    // the local time of the live chart at its place
  int clockWeekday = 0;                            // weekday of the clock's date, 0 Sunday
  std::string region;                              // time region of the place ("" none)
  int regionOffsetSeconds = 0;                     // local minus universal time
  std::string liveWeekdayName;                     // full name of the clock's weekday; the chart's name
  std::array<std::string, 20> bodyHouseLabels;     // BodyIndex -7..12 at [index + 7]
  std::array<int, 4> quadrantCounts{};             // houses 1-3, 4-6, 7-9, 10-12
  std::string headerStarText1;                     // culminating star
  std::string headerStarText2;                     // rising star
  double fortuneLongitude = 0;                     // LivePartOfFortune
  std::string fortuneText;                         // 13 characters, the sign glyph last
  std::array<std::string, 12> cuspTexts;           // cusps 1..12 at [n - 1]
  std::array<unsigned char, 13> cuspSignGlyphs{};  // cusps 1..12, then the Vertex
  std::string vertexText;
  std::string ascendantText;  // the Ascendant's row, shown where the first cusp is not it
  unsigned char ascendantSignGlyph = ' ';
  // The region's file gave the offset at this moment: localChartTime is local time. Without
  // it (no region, no file, a damaged file, a moment its periods do not cover) the offset is
  // 0 and the header shows the local time as unknown.
  bool localTimeKnown = false;
  double liveSun = 0, liveMoon = 0;
  std::string liveSunText, liveMoonText;  // 12 characters, the sign glyph last
};

// What the main window takes over after the live chart was set up: the mode handed in, now
// the live chart without a second chart, with the polar house system of Z (the house system
// in use is in the store). The main window also drops the Sun shift and the strength column.
struct LiveChartOutcome {
  ChartKindMode mode;
  double wheelRotation = 0;
};

// Sets the context's chart to the present moment at the actual place of `files`, its store's
// time values and cusps, and fills `live`. Reads no file: a missing Actual is the empty
// place at latitude and longitude 0, a region without a file leaves the local time unknown.
LiveChartOutcome SetUpLiveChart(const ChartContext& ctx, LiveChartValues& live, const LiveChartInput& in,
                                const LiveChartFiles& files);

// The aspect table's title for the live chart of a moment of universal time:
// "Аспекты актуального гороскопа на 5.03.2024 7:05:09 GMT" (Windows-1251).
std::string LiveAspectTableTitle(const CivilDateTime& universal);

}  // namespace vm
