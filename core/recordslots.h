#pragma once
// A fixed number of slots filled in order, as the drawing lists of the wheel keep their
// records: a new record goes into the next slot, and once all are taken it replaces the
// last. The readers visit the records filled, in order.
#include <cstddef>
#include <span>
#include <vector>

namespace vm {

template <typename Record, int Slots>
class RecordSlots {
 public:
  static constexpr int kSlots = Slots;

  void clear() { slots_.clear(); }
  // Room for `count` records (never more than the slots), taken in one piece.
  void reserve(int count) { slots_.reserve(static_cast<std::size_t>(count < kSlots ? count : kSlots)); }
  void add(const Record& record) {
    if (count() < kSlots)
      slots_.push_back(record);
    else
      slots_.back() = record;
  }
  int count() const { return static_cast<int>(slots_.size()); }
  std::span<const Record> records() const { return slots_; }

 private:
  std::vector<Record> slots_;
};

}  // namespace vm
