/*
 * Builds the document as a growing list of paragraphs, with new ones going to the back of doc_, so
 * formatting applied afterwards finds the latest lines at the end.
 */
#include "interp/interpretationdocument.h"

namespace vm {

// "a\r\nb" gives two paragraphs. Empty text still gives one, without runs, which appendEmptyLine
// relies on, and a final line break adds an empty paragraph.
void InterpretationDocument::append(std::string_view text, bool bold) {
  std::size_t start = 0;
  while (true) {
    std::size_t end = text.find('\n', start);
    std::string_view line = text.substr(start, end == std::string_view::npos ? end : end - start);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    RtfParagraph p;
    if (!line.empty()) {
      RtfRun r;
      r.text = std::string(line);
      r.bold = bold;
      p.runs.push_back(r);
    }
    doc_.paragraphs.push_back(std::move(p));
    if (end == std::string_view::npos) break;
    start = end + 1;
  }
}

void InterpretationDocument::appendLine(std::string_view text) { append(text, false); }
void InterpretationDocument::appendBoldLine(std::string_view text) { append(text, true); }

void InterpretationDocument::appendSectionHeading(std::string_view text) {
  appendEmptyLine();
  appendBoldLine(text);
}

void InterpretationDocument::appendRuns(std::vector<RtfRun> runs, RtfAlignment alignment) {
  RtfParagraph p;
  p.runs = std::move(runs);
  p.alignment = alignment;
  doc_.paragraphs.push_back(std::move(p));
}

// The pointers lead into the vector itself, so use them before the next append, which may move the
// paragraphs.
std::vector<RtfParagraph*> InterpretationDocument::lastLines(std::size_t n) {
  std::vector<RtfParagraph*> out;
  std::size_t size = doc_.paragraphs.size();
  // The test keeps the unsigned subtraction from wrapping: 2 paragraphs with n = 5 start at 0.
  for (std::size_t i = size > n ? size - n : 0; i < size; ++i) out.push_back(&doc_.paragraphs[i]);
  return out;
}

std::string InterpretationDocument::plainText() const {
  std::string t;
  for (const RtfParagraph& p : doc_.paragraphs) {
    t += p.text();
    t += "\r\n";
  }
  return t;
}

}  // namespace vm
