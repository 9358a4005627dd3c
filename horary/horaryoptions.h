#pragma once
// The check boxes of the horary settings window that the judgement reads while it runs,
// numbered as the window numbers them (and as the lines of its settings file): 1..6 the
// third-planet aspects of frustration and prohibition, 7 refranation by a change of sign,
// 8..11, 16, 17 the third-planet aspects of collection and translation of light, 12, 13, 15
// the same-sign rules of combustion, the beams and besiegement, 14 light only without
// perfection, 18..27 the malefic planets (Sun, Moon, Mercury .. Pluto), 28..31 the
// parallels of frustration and prohibition, 32..35 the parallels of light. The window
// fills a copy before each run.
#include <array>

namespace vm::horary {

struct HoraryOptions {
  std::array<bool, 36> box{};  // index 1..35; 0 unused

  bool ticked(int n) const { return n >= 1 && n <= 35 && box[n]; }
  void set(int n, bool on) {
    if (n >= 1 && n <= 35) box[n] = on;
  }
};

// Malefic: one of the ten planets (rows 1, 2, 5..12) whose box among 18..27 is ticked;
// benefic: one of them whose box is not. Both false for every other row.
bool IsMaleficPlanet(const HoraryOptions& options, int row);
bool IsBeneficPlanet(const HoraryOptions& options, int row);

}  // namespace vm::horary
