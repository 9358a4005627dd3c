#pragma once
// What one judgement run reads besides the chart store: the live check boxes of the
// horary settings window, the quesited window's question, the main window's chart mode,
// the chart recomputation for the exchange at mutual reception, and where it writes.
#include "chartdata/modecodes.h"
#include "horary/horaryoptions.h"
#include "horary/judgementpanes.h"

#include <string>

namespace vm::horary {

// The chart recomputation for the exchange of the planets at mutual reception: the
// current chart computed again with the planets exchanged, or as it was.
class ChartRecomputation {
 public:
  virtual ~ChartRecomputation() = default;
  virtual void recomputeChart(bool swapAtMutualReception) = 0;
};

// The quesited window's fields and the answer window's glyph labels.
struct HoraryQuestion {
  std::string querentLabel;            // glyph of the querent's significator
  std::string thirdPersonLabel;        // glyph of the third person's significator
  std::string quesitedLabel;           // glyph of the quesited's significator
  bool ownerIsThirdPerson = false;     // "владелец объекта - третье лицо"
  bool swapAtMutualReception = false;  // "переставить планеты при взаимной рецепции"
  int thirdPersonDerivedHouse = 1;     // derived house of the third person
  int quesitedHouse = 1;               // "Производный дом объекта"
  std::string topicHouseText;          // the chosen topic's house, as shown
  std::string topicNumberText;         // the chosen topic's number in the list
};

struct JudgementContext {
  HoraryOptions options;
  HoraryQuestion question;
  ChartKind chartKind = ChartKind::Horary;  // SearchHorary a search chart, Election an election chart
  JudgementPanes* panes = nullptr;
  // Recomputes the current chart for a question that asks for the exchange at mutual
  // reception; a run without such a question (an election, a benchmark) needs none.
  ChartRecomputation* recomputation = nullptr;
};

}  // namespace vm::horary
