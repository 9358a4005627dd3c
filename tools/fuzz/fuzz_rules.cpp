// The rule-text reader: the natal rule file (TEXTS\Radix.txt) run over a chart in both
// modes, and the aspect paragraphs of the click-to-read texts.
#include "core/bodies.h"
#include "core/cp1251.h"
#include "core/textfile.h"
#include "interp/clicktoread.h"
#include "interp/documentchart.h"
#include "interp/interpretationdocument.h"
#include "interp/radixrules.h"
#include "tools/fuzz/fuzzdriver.h"

#include <filesystem>

namespace {

using namespace vm;

// Takes the place of a real output pane: the run needs somewhere to send its lines, but only
// reaching the end without a fault counts here.
class DiscardingPane : public RuleAnalysisPane {
 public:
  void clear() override {}
  void appendColouredLine(const std::string&, int) override {}
};

// The chart is the same for every input, so a fault depends on the rule text alone and a kept
// input reproduces it.
DocumentChart fixedChart() {
  DocumentChart c;
  c.chart.name = Ru("Анна Смирнова");
  c.chart.moment = {5, 3, 1970, 6, 5, 0};
  c.chart.coordinates = {50, 26, 30, 31};
  c.chart.place = Ru("Киев");
  c.sex = ChartSex::Female;
  c.chartKind = ChartKind::Natal;
  c.houseSystemInUse = HouseSystem::Placidus;
  // Houses count from 1, and the cusps fall at 0.5, 30.5 and so on up to 330.5.
  for (int n = 1; n <= 12; ++n) c.cusp[n] = 30.0 * (n - 1) + 0.5;
  c.vertex = 250;
  c.motionLetter.fill(' ');
  // Puts each body 6.5 degrees past a cusp value, clear of the house borders: a body of value 1
  // gets 37, between cusp 2 at 30.5 and cusp 3 at 60.5.
  for (BodyIndex b = body::First; b <= body::Last; ++b) c.longitude[b] = 30.0 * b.value + 7;
  // Has to follow the fill above, which would overwrite the letter with a blank.
  c.motionLetter[body::Mercury] = 'R';
  c.rowCount = 33;
  return c;
}

fuzz::Target makeTarget() {
  fuzz::Target t{"rules", {}, {}};
  const std::filesystem::path texts = std::filesystem::path(VELMORA_SOURCE_DIR) / "data" / "TEXTS";
  // Without the file the handwritten seed below still gives the mutations something to start from.
  // The cut at 96 KiB limits the work per input.
  if (auto radix = ReadFileBytes(texts / "Radix.txt")) t.seeds.push_back(radix->substr(0, 96 * 1024));
  t.seeds.push_back(JoinLines({Ru("Заголовок"), "#", Ru("ОБЩАЯ ПРЕДРАСПОЛОЖЕННОСТЬ"), Ru("%по планетам"), "@3",
                               Ru("$Характер"), Ru("[ПП01.З01]  Солнце в Овне."), Ru("[П01.ЗНК.П03]  Ум и воля."), "",
                               "@0", "^"}));
  const DocumentChart chart = fixedChart();
  t.run = [chart](std::string_view input) {
    const Lines lines = SplitLines(input);
    // Document and pane are made anew for each mode, so nothing from the first run can affect the
    // second.
    for (RuleRunMode mode : {RuleRunMode::Document, RuleRunMode::Analysis}) {
      InterpretationDocument doc;
      DiscardingPane pane;
      RunRadixRules(lines, chart, mode, doc, &pane);
    }
    (void)FindAspectParagraphs(lines, 1, "0", 2);
  };
  return t;
}

}  // namespace

VELMORA_FUZZER(makeTarget)
