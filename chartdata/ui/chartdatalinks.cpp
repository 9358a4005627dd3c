/*
 * Gives two pure methods bodies, which only a qualified call reaches.
 */
#include "chartdata/ui/chartdatalinks.h"

namespace vm {

ChartPreparation& ChartDataLinks::chart() {
  static ChartPreparation nothing;
  return nothing;
}

ChartWindowClosing& ChartDataLinks::closing() {
  // Built on first call, then shared.
  static ChartWindowClosing nothing;
  return nothing;
}

}  // namespace vm
