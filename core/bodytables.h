#pragma once
// Per-body tables written in body order from one body on (most start at Chiron or the Sun),
// and the equality of two per-body arrays.
#include "core/bodyvalues.h"

#include <cstddef>
#include <initializer_list>

namespace vm {

// The values of the bodies first, first + 1, ... in that order; the other bodies keep T{}.
template <typename T>
constexpr BodyValues<T> BodyValuesFrom(BodyIndex first, std::initializer_list<T> inOrder) {
  BodyValues<T> v;
  BodyIndex b = first;
  for (const T& x : inOrder) {
    v.values[static_cast<std::size_t>(b - body::First)] = x;
    ++b;
  }
  return v;
}

// Two per-body arrays are equal when every body's value is.
template <typename T>
bool operator==(const BodyValues<T>& a, const BodyValues<T>& b) {
  return a.values == b.values;
}

}  // namespace vm
