#pragma once
// The settings the chart computation reads from the program folder: the per-kind settings
// with the orb table, the aspect-family colours, the chart design, the planet-strength
// points and the search-chart settings. The mode that decides which per-kind file applies
// is ChartKindMode (chartdata/modecodes.h).
#include "chartdata/modecodes.h"
#include "core/fixedstars.h"

#include <array>
#include <string>

namespace vm {

// Orbs in arc minutes: point class 1..19 by aspect slot 1..20. Class 18 and 19 of slot 1
// are the orbs of the major and the minor fixed stars.
struct OrbTable {
  static constexpr int kClasses = 19, kSlots = 20;
  std::array<std::array<int, kSlots>, kClasses> orbs{};

  int& at(int pointClass, int slot) { return orbs[pointClass - 1][slot - 1]; }
  int at(int pointClass, int slot) const { return orbs[pointClass - 1][slot - 1]; }
  int majorStarOrb() const { return at(18, 1); }
  int minorStarOrb() const { return at(19, 1); }
  StarOrbs starOrbs() const { return {majorStarOrb(), minorStarOrb()}; }
  bool operator==(const OrbTable&) const = default;
};

struct KindSettings {
  OrbTable orbTable;
  int showChiron = 0, showAsteroids = 0, showProserpina = 0, showBlackMoonSelena = 0;
  int showVertex = 0, showPartOfFortune = 0;
  int horizontalParallax = 0;
  int receptionByRulership = 0;
  int blackMoonKind = 0;         // 0 mean, 1 true (osculating)
  int rulershipSystem = 0;       // 0 traditional, 1 modern, 2 modern with second rulers
  int partOfFortuneFormula = 0;  // 0 Asc + Moon - Sun always, 1 day and night formulas
  int selenaKind = 0;            // 0 seven-year motion, 1 opposite the Black Moon
  int nodeKind = 0;              // 0 mean, 1 true
  int exactOrbPercent = 0, applyingOrbPercent = 100, separatingOrbPercent = 100;
  int signsForMajorAspects = 0;
  // Horary only: arc minutes before a cusp from which a point counts in the next house.
  int houseRuleMinutes = 0;
  // Horary display switches.
  int aspectsToAscendant = 0, aspectsToMidheaven = 0, aspectsToNorthNode = 0;
  int semisextilesAndQuincunxes = 0, aspectsToAntiscia = 0, parallelsShown = 0;

  bool operator==(const KindSettings&) const = default;
};

// Aspect-family colours (red in the low byte); white switches a family off.
inline constexpr int kWhite = 16777215;
struct AspectColours {
  int harmonious = 0, tense = 0, creative = 0, karmic = 0, septile = 0, parallel = 0;
  bool operator==(const AspectColours&) const = default;
};

// The chart design, in file order.
inline constexpr int kDefaultHelpBackground = 16449535;  // FAFFFF
struct DesignSettings {
  int pageBackground = 0, aspectCircleBackground = 0, planetCircleBackground = 0;
  int tableBackground = 0, tableHeaderBackground = 0;
  int fireColour = 0, earthColour = 0, airColour = 0, waterColour = 0;
  int fireLightening = 0, earthLightening = 0, airLightening = 0, waterLightening = 0;
  int planetRows = 0;    // 0, 1, 2: planets in one, two or three rows
  int smallerChart = 0;  // 0 or 1
  int helpBackground = kDefaultHelpBackground;
  bool operator==(const DesignSettings&) const = default;
};
// The standard design: white backgrounds and a light blue table header, the element
// colours lightened by 42, 40, 39 and 33 per cent, one planet row, the full-size wheel.
constexpr DesignSettings StandardDesign() {
  DesignSettings d;
  d.pageBackground = d.aspectCircleBackground = d.planetCircleBackground = d.tableBackground = kWhite;
  d.tableHeaderBackground = 15335423;
  d.fireColour = 7369953, d.earthColour = 9276813, d.airColour = 15118697, d.waterColour = 13406595;
  d.fireLightening = 42, d.earthLightening = 40, d.airLightening = 39, d.waterLightening = 33;
  return d;
}

// Planet-strength points, lines 1..64 of STRENGTH (index 0 unused).
struct StrengthPoints {
  std::array<int, 65> line{};
  int operator[](int n) const { return n >= 1 && n <= 64 ? line[n] : 0; }
  bool operator==(const StrengthPoints&) const = default;
};

// Search-chart settings, lines 1..23 of FINDSET (index 0 unused).
struct FindSettings {
  std::array<int, 24> line{};
  int operator[](int n) const { return n >= 1 && n <= 23 ? line[n] : 0; }
  bool operator==(const FindSettings&) const = default;
};

// Everything the settings loaders keep until the next load.
struct ChartSettings {
  KindSettings kind;
  AspectColours colours;
  DesignSettings design;
  StrengthPoints strength;
  FindSettings find;
};

}  // namespace vm
