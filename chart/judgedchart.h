#pragma once
// The chart a judgement reads: horary questions, the lost object, elections and the strongest
// planets of a horary chart. Its house I begins at the Ascendant and holds what lies just
// below it, in every house system and at every latitude.
#include "chart/chartcontext.h"
#include "chart/chartstore.h"
#include "chart/judgedcusps.h"

#include <optional>

namespace vm {

// Where the cusps are the polar system's (ComputeAscendant said so), the twelve cusps become
// JudgedPolarCusp of the chart's Ascendant, and the declinations of the Ascendant and the
// Descendant are those at the obliquity given.
void PutJudgedHousesOnPolarCusps(ChartPositions& p, double obliquity);

// The chart itself, or where its cusps are the polar system's, a copy of its store with the
// judged houses; the results and the chart being computed are the given context's.
class JudgedChart {
 public:
  explicit JudgedChart(const ChartContext& chart);
  JudgedChart(const JudgedChart&) = delete;
  JudgedChart& operator=(const JudgedChart&) = delete;
  const ChartContext& context() const { return context_; }

 private:
  std::optional<ChartStore> judged_;
  ChartContext context_;
};

}  // namespace vm
