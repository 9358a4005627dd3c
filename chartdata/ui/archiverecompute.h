#pragma once
// The archive's offsets recomputed after a window changed the time regions or the atlas,
// then the main chart recomputed and redrawn on the next tick. A failure says so and
// leaves the archive as it was.
#include "chartdata/recompute.h"

class QWidget;

namespace vm {

class ChartDataMode;

// True when the archive was recomputed (or there is none yet). The redraw is asked of mode.
bool RecomputeArchiveAfterChange(QWidget* parent, ChartDataMode& mode, PlaceMatching matching,
                                 const RecomputeProgress& progress = {});

}  // namespace vm
