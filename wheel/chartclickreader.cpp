#include "wheel/chartclickreader.h"

namespace vm {
namespace {

ChartClickReader& nothing() {
  static ChartClickReader reader;
  return reader;
}

ChartClickReader*& registered() {
  static ChartClickReader* reader = &nothing();
  return reader;
}

}  // namespace

ChartClickReader& chartClickReader() { return *registered(); }

void setChartClickReader(ChartClickReader* reader) {
  registered() = reader ? reader : &nothing();
}

}  // namespace vm
