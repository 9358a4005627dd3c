#pragma once
// The interpretation document being composed: paragraphs of formatted runs that the
// section writers append to line by line and the composers format (headings in bold, the
// header centred, the footer small and teal). Saved as RTF; shown through a QTextDocument.
#include "core/rtf.h"

#include <string>
#include <string_view>

namespace vm {

class InterpretationDocument {
 public:
  void clear() { doc_.paragraphs.clear(); }
  bool empty() const { return doc_.paragraphs.empty(); }

  // Adds the text as new lines (a text holding CR LF becomes several lines), plain.
  void appendLine(std::string_view text);
  // The same in bold.
  void appendBoldLine(std::string_view text);
  // An empty line, then the text in bold.
  void appendSectionHeading(std::string_view text);
  void appendEmptyLine() { appendLine(""); }
  // Adds one line made of the given runs.
  void appendRuns(std::vector<RtfRun> runs, RtfAlignment alignment = RtfAlignment::Left);

  // The last n lines (fewer when the document is shorter), for formatting what was just
  // appended.
  std::vector<RtfParagraph*> lastLines(std::size_t n);
  RtfParagraph* lastLine() { return doc_.paragraphs.empty() ? nullptr : &doc_.paragraphs.back(); }

  const RtfDocument& rich() const { return doc_; }
  RtfDocument& rich() { return doc_; }
  // The plain text, lines joined with CR LF (for tests and counting).
  std::string plainText() const;

 private:
  void append(std::string_view text, bool bold);
  RtfDocument doc_{{}, "Times New Roman", 22};
};

}  // namespace vm
