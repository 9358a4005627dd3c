/*
 * Composes the document of one day's theme forecast: a centred heading with the chart's name and
 * the date, then the reading lines of each theme in number order, then a footer. The themes'
 * values come from the score table by theme and day, and the texts from the lines passed in as
 * prognos. The result also carries its caption, menu path and file path.
 */
#include "forecast/month/themedaydocument.h"

#include "core/cp1251.h"
#include "core/fields.h"
#include "forecast/month/themetabletexts.h"

namespace vm {

ComposedDocument ComposeThemeDayDocument(const std::string& chartName, int day, int month, int year,
                                         const DayThemeScores& scores, const Lines& prognos) {
  ComposedDocument out;
  InterpretationDocument& doc = out.document;
  auto centred = [&doc](const std::string& text, bool bold, int halfPoints) {
    RtfRun run;
    run.text = text;
    run.bold = bold;
    run.halfPoints = halfPoints;
    doc.appendRuns({run}, RtfAlignment::Centre);
  };
  doc.appendLine(" ");
  centred(Trim(chartName), true, 0);
  centred("  ", false, 10);
  centred(ThemeDayHeading(day, month, year), true, 0);
  centred("  ", false, 10);
  centred(Ru("предрасположенность к событиям и ситуациям в течение дня"), false, 20);
  for (int t = 1; t <= kThemeCount; ++t) {
    const auto [b, d] = ThemeValues(scores, t, day);
    for (const std::string& line : ThemeReadingLines(t, b, d, prognos, true)) doc.appendLine(line);
  }
  out.folderCaption = Ru("Прогноз на день");
  out.menuPath = Ru("Прогноз – Архивные файлы – Прогноз на день");
  // The footer is built from the caption and the menu path, so both must be set before this call.
  AppendDocumentFooter(doc, out.folderCaption, out.menuPath);
  out.path = ThemeDayDocumentPath(chartName, day, month, year);
  return out;
}

}  // namespace vm
