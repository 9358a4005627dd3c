#include "wheel/chartclickreader.h"

namespace vm {
namespace {

ChartClickReader*& registered() {
  static ChartClickReader nothing;
  static ChartClickReader* reader = &nothing;
  return reader;
}

}  // namespace

ChartClickReader& chartClickReader() { return *registered(); }

void setChartClickReader(ChartClickReader* reader) {
  static ChartClickReader nothing;
  registered() = reader ? reader : &nothing;
}

}  // namespace vm
