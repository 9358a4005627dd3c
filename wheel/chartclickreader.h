#pragma once
// What a press on the chart picture opens: the click-to-read texts of the body, cusp,
// point or degree under the mouse. The reader is another subsystem's; until it registers
// itself the press opens nothing.
#include "wheel/charthittest.h"

#include <optional>

namespace vm {

struct ChartPress {
  bool rightButton = false;
  int x = 0, y = 0;                 // in the picture's coordinates
  std::optional<BodyHit> body;      // the body whose glyph box holds the pointer
  HitGeometry geometry;             // the hit radii and centre of the picture pressed
};

class ChartClickReader {
 public:
  virtual ~ChartClickReader() = default;
  virtual void chartPressed(const WheelInputs& inputs, const ChartPress& press) {
    (void)inputs;
    (void)press;
  }
  virtual void closeReader() {}     // Esc on the chart closes the reader window
};

// The registered reader (a do-nothing one until a reader registers); null puts that back.
ChartClickReader& chartClickReader();
void setChartClickReader(ChartClickReader* reader);

}  // namespace vm
