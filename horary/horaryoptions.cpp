#include "horary/horaryoptions.h"

namespace vm::horary {
namespace {

// The box of a planet row among 18..27, 0 for the other rows.
int maleficBox(int row) {
  if (row == 1 || row == 2) return 17 + row;
  if (row >= 5 && row <= 12) return 15 + row;
  return 0;
}

}  // namespace

bool IsMaleficPlanet(const HoraryOptions& options, int row) {
  int box = maleficBox(row);
  return box != 0 && options.ticked(box);
}

bool IsBeneficPlanet(const HoraryOptions& options, int row) {
  int box = maleficBox(row);
  return box != 0 && !options.ticked(box);
}

}  // namespace vm::horary
