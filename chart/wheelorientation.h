#pragma once
// The wheel rotation of a chart position ("Позиция", kept in ZZ): 1 from the Ascendant
// clockwise, 2 from the Ascendant counter-clockwise, 3 from 0° Aries clockwise, 4 from
// 0° Aries counter-clockwise. Without houses the Ascendant positions turn as from Aries.
// A negative rotation makes the wheel run clockwise (WheelGeometry::direction).
namespace vm {

inline constexpr double kAriesClockwiseRotation = -179.9999;  // not -180: keeps the sign

inline double WheelRotationFor(int chartPosition, bool housesOn, double ascendant) {
  switch (chartPosition) {
    case 1: return housesOn ? -180.0 - ascendant : kAriesClockwiseRotation;
    case 2: return housesOn ? ascendant : 0.0;
    case 3: return kAriesClockwiseRotation;
    default: return 0.0;  // 4, and a position that ZZ does not hold
  }
}

}  // namespace vm
