#pragma once
// What a composed document must not show a client, read from the document as it is saved:
// a heading with no text under it (or with " - нет указаний - " in its place), and a paragraph
// printed twice. A heading is a run of
// bold lines (the North Node's heading has the South Node's line under it); it needs a
// plain line of text right after it. A title (a bold line that is centred or in capitals:
// the chart's name, "радикс", "НЕПОДВИЖНЫЕ  ЗВЕЗДЫ", "ЭЛЕКЦИЯ – БРАК") needs some text
// before the next title. The footer, from its line of underscores on, is not read.
#include "core/cp1251.h"
#include "core/utf8text.h"
#include "interp/interpretationdocument.h"

#include <QRegularExpression>
#include <QString>
#include <QStringList>

#include <map>
#include <string>
#include <vector>

namespace vm::test {

struct DocumentFaults {
  QStringList headingsWithoutText;
  QStringList paragraphsTwice;
  bool empty() const { return headingsWithoutText.isEmpty() && paragraphsTwice.isEmpty(); }
};

inline QString LineText(const RtfParagraph& p) {
  return QString::fromStdString(Utf8FromCp1251(p.text()).utf8()).trimmed();
}

inline bool IsBoldLine(const RtfParagraph& p) {
  return !p.runs.empty() && p.runs.front().bold && !LineText(p).isEmpty();
}

inline bool IsTitleLine(const RtfParagraph& p) {
  if (!IsBoldLine(p)) return false;
  const QString t = LineText(p);
  return p.alignment == RtfAlignment::Centre || (t == t.toUpper() && t != t.toLower());
}

// Paragraphs shorter than this are labels and numbers, not texts that could repeat.
inline constexpr int kRepeatableLength = 60;

inline DocumentFaults FindDocumentFaults(const InterpretationDocument& doc) {
  DocumentFaults out;
  const std::vector<RtfParagraph>& lines = doc.rich().paragraphs;
  std::size_t end = lines.size();
  for (std::size_t i = 0; i < lines.size(); ++i)
    if (LineText(lines[i]).startsWith("_____")) end = i;

  std::map<QString, int> seen;
  QString openTitle;  // a title still waiting for its text
  for (std::size_t i = 0; i < end; ++i) {
    const RtfParagraph& p = lines[i];
    const QString text = LineText(p);
    if (text.isEmpty()) continue;
    if (IsTitleLine(p)) {
      if (!openTitle.isEmpty()) out.headingsWithoutText << openTitle;
      openTitle = text;
      continue;
    }
    if (IsBoldLine(p)) {
      QString heading = text;
      std::size_t j = i + 1;
      while (j < end && IsBoldLine(lines[j]) && !IsTitleLine(lines[j])) heading += " / " + LineText(lines[j++]);
      if (j >= end || LineText(lines[j]).isEmpty() || IsBoldLine(lines[j])) out.headingsWithoutText << heading;
      i = j - 1;
      continue;
    }
    // " - нет указаний - " stands in for a text that is not there.
    if (text.contains("нет указаний")) {
      out.headingsWithoutText << "«" + text + "» in place of a text";
      continue;
    }
    openTitle.clear();
    // A rule's text is numbered within its topic: the number is not part of what repeats.
    QString body = text;
    body.remove(QRegularExpression("^\\d+\\. "));
    if (body.size() >= kRepeatableLength && ++seen[body] == 2) out.paragraphsTwice << body.left(120);
  }
  if (!openTitle.isEmpty()) out.headingsWithoutText << openTitle;
  return out;
}

inline std::string DocumentFaultReport(const std::string& document, const DocumentFaults& f) {
  std::string s = document + ": " + std::to_string(f.headingsWithoutText.size()) + " headings without text, " +
                  std::to_string(f.paragraphsTwice.size()) + " paragraphs twice";
  for (const QString& h : f.headingsWithoutText) s += "\n  heading without text: " + h.toStdString();
  for (const QString& p : f.paragraphsTwice) s += "\n  paragraph twice: " + p.toStdString();
  return s;
}

}  // namespace vm::test
