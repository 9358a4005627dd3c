#pragma once
// A value per chart body, indexed by BodyIndex -7..13: the positions of the chart store and
// the per-body texts and marks of the wheel.
#include "core/points.h"

#include <array>

namespace vm {

template <typename T>
struct BodyValues {
  std::array<T, 21> values{};

  T& operator[](BodyIndex b) { return values[b - body::First]; }
  const T& operator[](BodyIndex b) const { return values[b - body::First]; }
  // A number of another numbering is refused.
  template <typename N>
  T& operator[](PointNumber<N>) = delete;
  template <typename N>
  const T& operator[](PointNumber<N>) const = delete;
  void fill(const T& v) { values.fill(v); }
};

}  // namespace vm
