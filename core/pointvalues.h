#pragma once
// A value per point number First..Last of one numbering, indexed only by a number of that
// numbering: a number of another numbering or a plain int is refused by the compiler, so an
// array kept for one numbering is never read with the numbers of another.
#include <array>
#include <initializer_list>
#include <type_traits>

namespace vm {

template <typename Number, typename T, int First, int Last>
struct PointValues {
  static_assert(First <= Last);
  std::array<T, Last - First + 1> values{};

  constexpr T& operator[](Number n) { return values[n.value - First]; }
  constexpr const T& operator[](Number n) const { return values[n.value - First]; }
  template <typename Other>
  requires(!std::is_same_v<Other, Number>) T& operator[](Other) = delete;
  template <typename Other>
  requires(!std::is_same_v<Other, Number>) const T& operator[](Other) const = delete;

  constexpr void fill(const T& v) { values.fill(v); }

  // The values of the numbers first, first + 1, ... in that order; the others keep T{}. For
  // constant tables written in the numbering's order from one number on.
  static constexpr PointValues from(Number first, std::initializer_list<T> inOrder) {
    PointValues v;
    Number n = first;
    for (const T& x : inOrder) {
      v[n] = x;
      ++n;
    }
    return v;
  }
};

// Two arrays of one numbering are equal when every value is.
template <typename Number, typename T, int First, int Last>
constexpr bool operator==(const PointValues<Number, T, First, Last>& a, const PointValues<Number, T, First, Last>& b) {
  return a.values == b.values;
}

}  // namespace vm
