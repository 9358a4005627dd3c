#include "wheel/chartclickreader.h"

namespace vm {
namespace {

// The reader while none is registered: a press reads nothing and changes nothing.
class NoChartClickReader : public ChartClickReader {
 public:
  ChartPressEffects chartPressed(const WheelInputs&, const ChartPress&) override { return {}; }
  void closeReader() override {}
};

ChartClickReader& nothing() {
  static NoChartClickReader reader;
  return reader;
}

ChartClickReader*& registered() {
  static ChartClickReader* reader = &nothing();
  return reader;
}

}  // namespace

ChartClickReader& SharedChartClickReader() { return *registered(); }

void SetChartClickReader(ChartClickReader* reader) {
  registered() = reader ? reader : &nothing();
}

}  // namespace vm
