/*
 * Builds the output of one event: its numbered tables and its text section. The distance of the
 * Sun from its chart position decides which range lines and conjunction lines appear; the event's
 * recipe then supplies the arc records. Headings and ranges go in first and the records are
 * appended behind them, so the order of the steps is the order of the output.
 */
#include "rectify/natalsolarstage.h"

#include "core/bodies.h"
#include "core/cp1251.h"
#include "core/timebase.h"
#include "rectify/natalsolarrecipes.h"

#include <cmath>

namespace vm {

double SolarReturnGap(double chartSun, double eventT) {
  // The gap wraps round the circle: a chart Sun at 10° and an event Sun at 12° give 358, not -2,
  // which is why each mark tests both ends.
  return Norm360(chartSun - EphemerisLongitude(body::Sun, eventT));
}

SolarReturnGapMarks SolarReturnGapMarksOf(double gap) {
  SolarReturnGapMarks m;
  // Both limits, 2.5 and 357.5, belong to the next two marks, so this one excludes them. The line
  // mark reaches further than table 4: a gap of 3 sets both, 4.5 only the line.
  m.rangeInTable3 = gap < 2.5 || gap > 357.5;
  m.rangeInTable4 = (gap >= 2.5 && gap < 4.0) || (gap >= 356.0 && gap <= 357.5);
  m.nearLine = (gap >= 2.5 && gap < 5.5) || (gap >= 354.5 && gap <= 357.5);
  return m;
}

Lines SolarReturnRangeLines(int uncertainty) {
  // An uncertainty of 60 gives 7.5 + 6 = 13.5, cut to 13, so k runs from -14 to 14 and makes 29
  // lines.
  const int w = static_cast<int>(std::trunc(uncertainty / 8.0 + 6));
  Lines lines;
  for (int k = -(w + 1); k <= w + 1; ++k) lines.push_back(ArcTableReal(k));
  return lines;
}

NatalSolarEventOutput ComputeNatalSolarEvent(const RectificationBirth& birth,
                                             const NatalSolarEvent& event, int uncertainty,
                                             const std::string& natalSystemName,
                                             const std::string& solarSystemName, HouseSystem polarSystem) {
  NatalSolarEventOutput out;
  const double eventT = JulianCenturiesET(event.day, event.month, event.year, event.hour, 0, 0);
  const double gap = SolarReturnGap(birth.chartSun, eventT);
  const SolarReturnGapMarks marks = SolarReturnGapMarksOf(gap);
  const bool atReturn = marks.rangeInTable3;
  const bool nearReturn = marks.rangeInTable4;

  // Table 3 opens with the event number even when no range follows.
  out.tables[3].push_back(std::to_string(event.number));
  if (atReturn) {
    const Lines range = SolarReturnRangeLines(uncertainty);
    out.tables[3].insert(out.tables[3].end(), range.begin(), range.end());
  }
  if (nearReturn) out.tables[4] = SolarReturnRangeLines(uncertainty);

  const auto words = NatalSolarEventWords(event.number, birth.sex);
  if (!words.word1.empty()) out.section.push_back(words.word1);
  if (!words.word2.empty()) out.section.push_back(words.word2);
  std::string month = std::to_string(event.month);
  // Only the month is padded; a day below 10 stays one digit, as in "~5.03.1990".
  if (month.size() < 2) month.insert(month.begin(), '0');
  out.section.push_back("~" + std::to_string(event.day) + "." + month + "." +
                        std::to_string(event.year));
  if (atReturn) out.section.push_back(Ru("SСТЭ-конъюнкция"));
  if (marks.nearLine) out.section.push_back(Ru("sСТЭ-конъюнкция"));

  out.records = RunNatalSolarRecipe(words.recipe, birth, event, uncertainty, natalSystemName,
                                    solarSystemName, polarSystem);
  // Appending keeps the event number and the ranges ahead of the records in tables 3 and 4.
  for (int k = 3; k <= 7; ++k)
    out.tables[k].insert(out.tables[k].end(), out.records.tables[k].begin(),
                         out.records.tables[k].end());
  for (const Lines* work : {&out.records.nat1, &out.records.nat2, &out.records.sol1,
                            &out.records.sol2, &out.records.sol3})
    out.section.insert(out.section.end(), work->begin(), work->end());
  // Closes the section, also when the recipe gave no records.
  out.section.push_back("#");
  return out;
}

}  // namespace vm
