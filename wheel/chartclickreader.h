#pragma once
// What a press on the chart picture opens: the click-to-read texts of the body, cusp,
// point or degree under the mouse. The reader is another subsystem's; until it registers
// itself the press opens nothing.
#include "wheel/charthittest.h"

#include <optional>

namespace vm {

struct ChartPress {
  bool rightButton = false;
  int x = 0, y = 0;             // in the picture's coordinates
  std::optional<BodyHit> body;  // the body whose glyph box holds the pointer
  HitGeometry geometry;         // the hit radii and centre of the picture pressed
};

// What a press left shown only while the button is held; the release that follows takes
// it back.
enum class LegendFilterClick {
  None,    // nothing to take back
  Family,  // an aspect family of the horary legend was switched on
  Motion,  // the applying or separating filter was switched on
};

struct ChartPressEffects {
  LegendFilterClick legendFilter = LegendFilterClick::None;
  // The coordinates panel covers the house tables; the live clock waits meanwhile.
  bool coordinatesPanelShown = false;
};

class ChartClickReader {
 public:
  virtual ~ChartClickReader() = default;
  virtual ChartPressEffects chartPressed(const WheelInputs& inputs, const ChartPress& press) = 0;
  virtual void closeReader() = 0;  // Esc on the chart closes the reader window
};


}  // namespace vm
