#include "chart/chartstore.h"

namespace vm {

bool ChartKindMode::hasMovingChart() const {
  switch (secondChartKind) {
    case 'F': case 'G': case 'P': case 'S': case 'T': return true;
    default: return false;
  }
}

ChartStore& chartStore() {
  static ChartStore store;
  return store;
}

}  // namespace vm
