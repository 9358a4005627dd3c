#pragma once
// A fixed number of slots filled in order, as the drawing lists of the wheel keep their
// records: a new record goes into the next slot, and once all are taken it replaces the
// last. The readers visit every slot; one never filled holds a default record.
#include <array>

namespace vm {

template <typename Record, int Slots>
class RecordSlots {
 public:
  static constexpr int kSlots = Slots;

  void clear() {
    slots_.fill(Record{});
    count_ = 0;
  }
  void add(const Record& record) {
    if (count_ < kSlots) ++count_;
    slots_[count_ - 1] = record;
  }
  int count() const { return count_; }
  const std::array<Record, kSlots>& records() const { return slots_; }

 private:
  std::array<Record, kSlots> slots_{};
  int count_ = 0;
};

}  // namespace vm
