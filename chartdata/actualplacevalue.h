#pragma once
// Actual, the live chart's place, as its one owner holds it (the shell's settings values):
// the windows and computations that show or change the place take it here and hand a change
// here, which writes the file; none of them reads the file back.
#include "chartdata/atlas.h"
#include "core/textfile.h"

#include <optional>

namespace vm {

class ActualPlaceValue {
 public:
  virtual ~ActualPlaceValue() = default;
  // The file as ReadActualFile reads it: its lines or why there are none, and its place.
  virtual const ActualFile& actualFile() = 0;
  // The place; nothing when the file is missing, unreadable or names no place on the Earth.
  std::optional<ActualPlace> actualPlace() { return actualFile().place; }
  // A new place, with the atlas the window holds (as read from cities.dat, which gives the
  // place its time region): written as WriteActual writes it and kept as read from what was
  // written. False when the file could not be written; it is then read again at the next use.
  virtual bool changeActualPlace(const ActualPlace& place, const Lines& atlas) = 0;
};

}  // namespace vm
