/*
 * Headings and text blocks go to the document in call order; heading sizes are doubled into RTF
 * half-points.
 */
#include "horary/documentjudgementpanes.h"

#include "core/cp1251.h"

namespace vm::horary {

void DocumentJudgementPanes::appendOutputLine(const std::string& text, int size) {
  RtfRun run;
  run.text = text;
  run.bold = true;
  run.halfPoints = size * 2;
  const bool centred = size == 13 && text.rfind(Ru("ОБЩАЯ"), 0) == 0;
  doc_.appendRuns({run}, centred ? RtfAlignment::Centre : RtfAlignment::Left);
}

void DocumentJudgementPanes::appendDocumentText(const std::string& text) {
  // Every trailing "\r\n" pair is dropped, while breaks inside the text stay.
  std::string t = text;
  while (t.size() >= 2 && t.compare(t.size() - 2, 2, "\r\n") == 0) t.resize(t.size() - 2);
  doc_.appendLine(t);
}

}  // namespace vm::horary
