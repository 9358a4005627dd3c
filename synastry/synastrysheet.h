#pragma once
// The synastry sheet: the first chart's column on the left (its arcs at the partner's
// moment and its planets as elements of houses), the second chart's on the right, the
// mutual aspects between them; drawn onto the screen image, the printer (the whole sheet
// on one page) or an off-screen picture, optionally 550 units below a double chart.
#include "core/housesystems.h"
#include "core/textfile.h"
#include "synastry/sheethighlight.h"
#include "drawing/paintsink.h"

#include <array>
#include <optional>
#include <string>

namespace vm {

// Where the sheet starts in a picture of the main window's double chart.
inline constexpr int kSheetBelowChartOffset = 550;

// Where the sheet goes.
enum class SynastrySheetTarget : int {
  Screen = 0,             // the window's own image
  Printer = 1,            // one page of paper
  Picture = 2,            // an export or clipboard picture
  PictureBelowChart = 3,  // the same picture, 550 units lower, under the double chart
};

struct SynastrySheetDevice {
  SynastrySheetTarget target = SynastrySheetTarget::Screen;
  PaintSink* sink = nullptr;
  double printScale = 1, printProportion = 1;  // printer pixels per page unit
  int printOffsetX = 0, printOffsetY = 0;
};

// What one column shows of a chart.
struct SynastrySheetChart {
  std::string name;  // Windows-1251
  RecordKind kind = RecordKind::Man;  // what its record is
  HouseSystem elementsSystem{}, natalArcSystem{}, solarArcSystem{};
  std::array<Lines, 4> arcs;  // NDUG, NDUGPR, SDUG, SDUGPR of the chart
  Lines elements;             // EL1 or EL2
};

struct SynastrySheetInput {
  SynastrySheetChart first, second;
  bool pairReady = false;   // the second chart's return place is given
  bool exact = false;       // "Точные аспекты" checked
  bool partile = false;     // "Партильные аспекты" checked
  bool personsOnly = true;  // the pair is CombinedPersons
  bool legacyWindows = false;
  SynastryTopic topic = SynastryTopic::None;
  SynastryColours colours;
  int windowColour = 16777215, tableBackground = 16777215, headerBackground = 15790320;
  Lines sv;
};

// Draws the sheet; the height the sheet takes (SynastrySheetHeight), or nothing when no
// pair is ready (only the empty columns are drawn then).
std::optional<int> DrawSynastrySheet(const SynastrySheetInput& in, const SynastrySheetDevice& device);

// Where a row of the aspect column puts its label and its orb, given their widths in page
// units: at x 326 and 398 while they fit, the orb moved right (up to the column's edge) and
// then the label moved left when the fonts in use draw them wider; orbRoom is the width left
// for the orb, which a caller draws narrower when it is wider still.
struct AspectRowPlaces {
  int labelX = 326, orbX = 398;
  int orbRoom = 45;
};
AspectRowPlaces PlaceAspectRow(int labelWidth, int orbWidth);

// The caption of a column: "Дуги на момент рождения партнера", "Дуги на момент события"
// or none.
std::string SynastryArcCaption(RecordKind ownKind, RecordKind otherKind);

}  // namespace vm
