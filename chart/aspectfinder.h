#pragma once
// The aspect finder of the wheel: which pairs of points of the current chart stand in an
// aspect, by which orb, applying or separating, and how each is drawn. Its only output is
// the marks of the context's aspectDrawing, in the order the wheel replays them.
// It reads the context's store, the loaded settings and the mode they were loaded for.
#include "chart/chartcontext.h"

#include <vector>

namespace vm {

// One aspect the search found: the pair's point numbers (first: bodies by BodyIndex, 13..24
// the angles and cusps by ObjectCode, 25 the Part of Fortune; second: bodies, 13 the Part
// of Fortune, or the moving point), the AspectSlot (19, 20 the parallels) and its motion.
struct FoundAspect {
  int first = 0, second = 0;
  int slot = 0;
  bool applying = false;
};

// What the finder reads of the main window's menu "Аспекты" and of the drawing state.
struct AspectSearchSettings {
  char familyFilter = 'L';           // AspectFamily: 'E', 'H', 'C', 'K', '7', 'P', 'R' or 'L'
  bool exactTicked = false;          // "Точные": orbs cut to the kind's exact percentage
  bool partileTicked = false;        // "Партильные": both points in the same whole degree
  bool applyingTicked = false;       // "Сходящиеся"
  bool separatingTicked = false;     // "Расходящиеся"
  int colourMode = 1;                // 1 colour, 2 black and white
  bool aspectGlyphsOnChart = false;  // page setup "символы аспектов на карте"
  int movingPointCode = 0;           // the moving point of the two-chart kinds
  // When given, every aspect that passes the orb and menu tests is listed here too, in the
  // order found, whether or not its family draws a line for it.
  std::vector<FoundAspect>* found = nullptr;
};

// Appends the marks of every aspect found to the aspect drawing (which the caller empties
// first) and stores the drawing direction: +1 when the wheel's rotation is 0 or more (the
// zodiac runs counter-clockwise), else -1. The filter 'L' runs the families 'P', 'K', 'C',
// 'E', 'H', '7' and the conjunctions in this order; an unknown letter finds nothing.
void FindAspects(const ChartContext& ctx, const AspectSearchSettings& settings, double wheelRotation);

// Fixed colours of the aspect drawing (red in the low byte).
inline constexpr long kConjunctionColour = 9880470;        // RGB(150, 195, 150)
inline constexpr long kApplyingConjunctionColour = 48128;  // RGB(0, 188, 0)
inline constexpr long kSilver = 12632256;                  // RGB(192, 192, 192)
inline constexpr long kReceptionColour = 16776960;         // RGB(0, 255, 255)

}  // namespace vm
