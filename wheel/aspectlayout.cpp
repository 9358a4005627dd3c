#include "wheel/aspectlayout.h"

#include "core/rounding.h"

#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>

namespace vm {

namespace {

// The marks of a chart end at the few points of its bodies and angles: the direction of each
// longitude is worked out once, kept in a slot chosen by the longitude's bits.
class KnownDirections {
 public:
  explicit KnownDirections(const WheelGeometry& g) : g_(g) {}
  WheelPoint at(double longitude, double r) {
    Slot& slot = slots_[slotOf(longitude)];
    if (!(slot.known && slot.longitude == longitude)) slot = {longitude, WheelDirectionOf(g_, longitude), true};
    return WheelPointOn(g_, slot.direction, r);
  }

 private:
  static constexpr int kSlotBits = 6;
  struct Slot {
    double longitude = 0;
    WheelDirection direction;
    bool known = false;
  };
  static std::size_t slotOf(double longitude) {
    return static_cast<std::size_t>((std::bit_cast<std::uint64_t>(longitude) * 0x9E3779B97F4A7C15ull) >> (64 - kSlotBits));
  }
  const WheelGeometry& g_;
  std::array<Slot, std::size_t{1} << kSlotBits> slots_{};
};

}  // namespace

DisplayList LayOutAspects(const AspectDrawing& drawing, const WheelGeometry& g) {
  DisplayList list;
  list.reserve(drawing.count());
  KnownDirections directions(g);
  for (int i = 0; i < drawing.count(); ++i) {
    const AspectMark& m = drawing.records()[i];
    // A pen or an empty record is placed nowhere: only the others take their points.
    auto one = [&] { return directions.at(m.longitude1, g.aspectRadius + m.radiusStep1); };
    auto two = [&] { return directions.at(m.longitude2, g.aspectRadius + m.radiusStep2); };
    switch (m.kind) {
      case AspectMarkKind::Pen: list.addPen(m.style, m.width, m.colour); break;
      case AspectMarkKind::Point: {
        const WheelPoint a = one();
        list.addPoint(a.x, a.y, m.size);
        break;
      }
      case AspectMarkKind::Line: {
        const WheelPoint a = one(), b = two();
        list.addLine(a.x + m.shift, a.y + m.shift, b.x + m.shift, b.y + m.shift);
        break;
      }
      case AspectMarkKind::Glyph: {
        const WheelPoint a = one(), b = two();
        list.addGlyph(a.x + TruncToInt((b.x - a.x) * 0.6) - 5, a.y + TruncToInt((b.y - a.y) * 0.6) - 7, m.glyph);
        break;
      }
      case AspectMarkKind::Empty: list.add(DisplayRecord{}); break;
    }
  }
  return list;
}

}  // namespace vm
