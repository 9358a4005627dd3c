#pragma once
// The rule file of the general disposition of a natal chart (TEXTS\Radix.txt) and its
// runner. The file holds a header, then titles, subheadings ("%"), colour lines ("@") and
// topics ("$" and the rule lines under it, up to a blank line); "^" ends it. In document
// mode the runner writes the titles and under every topic the numbered texts of the rules
// that hold; in analysis mode it writes the rules under a colour line, as coloured
// bullets, into the analysis pane of the time-dynamics window.
#include "core/textfile.h"
#include "interp/documentchart.h"
#include "interp/interpretationdocument.h"
#include "interp/interpretationtexts.h"

#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace vm {

inline constexpr std::string_view kRadixRulesFile = "TEXTS\\Radix.txt";

enum class RuleRunMode {
  Document,  // titles, topics and the numbered rule texts into the document
  Analysis,  // the rules under a colour line into the analysis pane
};

// The analysis pane the runner writes into (the rich edit of the time-dynamics window).
class RuleAnalysisPane {
 public:
  virtual ~RuleAnalysisPane() = default;
  virtual void clear() = 0;
  // Adds one line (Windows-1251) in the colour 0xRRGGBB.
  virtual void appendColouredLine(const std::string& text, int rgb) = 0;
};

// The colour 0xRRGGBB of a colour code 1..9; -1 for 0 (rules not written) and others.
int RuleColourOfCode(int code);

// Appends one styled line: size 13 bold (centred when the text begins with "ОБЩАЯ"), 11
// bold, 10 teal; left-aligned otherwise.
void AppendOutputLine(InterpretationDocument& doc, std::string_view text, int size);

// Runs the rules of the file's lines over the chart. The pane, when given, is cleared
// first in both modes; titles and topic headings go to the document in document mode only.
void RunRadixRules(const Lines& file, const DocumentChart& chart, RuleRunMode mode,
                   InterpretationDocument& doc, RuleAnalysisPane* pane);

// One rule line of a rule file: its number in the file (from 1) and its text.
struct RuleLine {
  int number = 0;
  std::string text;  // Windows-1251
};
// The rule lines of a file as the runner reads them: the lines of its topics after the
// header, colour lines left out.
std::vector<RuleLine> RuleLinesOf(const Lines& file);

// A rule line whose conditions cannot be read: it never holds.
struct RuleLineFault {
  RuleLine line;
  std::string expected;  // what the interpreter expected (Windows-1251)
};
std::vector<RuleLineFault> RuleFileFaults(const Lines& file);
// The message about a file's unreadable rules, naming the file, the first such line and
// what was expected (Windows-1251); empty when there are none.
std::string RuleFileFaultMessage(std::string_view fileName, const std::vector<RuleLineFault>& faults);
// The message once: empty when these faults of this file are in `reported` already (they
// are added to it), so a run repeated on every chart does not say it again.
std::string RuleFileFaultMessageOnce(std::string_view fileName, const std::vector<RuleLineFault>& faults,
                                     std::set<std::string>& reported);

// The general disposition section of the radix document from the program folder's rule
// file; a missing file writes a message in its place. Returns the rule lines it could not
// read.
std::vector<RuleLineFault> WriteGeneralDisposition(const InterpretationTexts& texts, const DocumentChart& chart,
                                                   InterpretationDocument& doc);
// The analysis of the chart into the pane; a missing file writes a message into the pane.
// Returns the rule lines it could not read.
std::vector<RuleLineFault> RunRadixAnalysis(const InterpretationTexts& texts, const DocumentChart& chart,
                                            RuleAnalysisPane& pane);

// The message shown in place of the rules when the file is missing or cannot be read
// (Windows-1251).
std::string RadixRulesFailureMessage(ReadFailure failure);

}  // namespace vm
