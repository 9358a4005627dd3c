/*
 * Runs a file of text rules over one natal chart and writes the texts of those that hold, either
 * as a styled document or as coloured lines in a pane. One forward pass skips the header, queues
 * headings and hands each topic's lines to the condition evaluator; a queued heading reaches the
 * document only with the first rule that holds below it. A separate walk over the same lines
 * collects rule lines for a syntax check that needs no chart. Both walks must agree on where
 * header, topics and body end, or the faults reported would not match the rules run.
 */
#include "interp/radixrules.h"

#include "core/cp1251.h"
#include "core/programfolder.h"
#include "interp/ruleconditions.h"

#include <filesystem>
#include <vector>

namespace vm {
namespace {

bool isColourLine(std::string_view line) { return line.size() >= 2 && line[0] == '@'; }

// The interpretation text of a rule line: what follows its first two blanks; a line
// without them loses its first character.
std::string ruleText(std::string_view line) {
  // "(x)  Text" gives "Text" and "#Text" gives "Text" too. The first double blank counts, so one
  // inside the conditions would cut the text early. The line must not be empty, which topic()
  // ensures.
  std::size_t blanks = line.find("  ");
  return std::string(blanks == std::string_view::npos ? line.substr(1) : line.substr(blanks + 2));
}

// The lines that are not titles at the main level begin with one of these.
bool isMarkedLine(std::string_view line) {
  return !line.empty() && std::string_view("#$%(@[^{").find(line[0]) != std::string_view::npos;
}

class RuleRun {
 public:
  RuleRun(const DocumentChart& chart, RuleRunMode mode, InterpretationDocument& doc, RuleAnalysisPane* pane)
      : chart_(chart), mode_(mode), doc_(doc), pane_(pane) {}

  void run(const Lines& file) {
    std::size_t i = 0;
    bool bodyFound = false;
    // The line that ends the header is consumed. A '^' in this place opens the body, and only a
    // later '^' ends the run; a file with neither mark writes nothing.
    while (i < file.size() && !bodyFound) {
      const std::string& line = file[i++];
      bodyFound = !IsBlankTextLine(line) && (line[0] == '#' || line[0] == '^');
    }
    if (!bodyFound) return;

    while (i < file.size()) {
      const std::string& line = file[i++];
      if (isColourLine(line)) takeColour(line);
      // A blank line outside a topic is queued like a title, so the spacing between headings comes
      // out together with them.
      if (IsBlankTextLine(line) || !isMarkedLine(line)) {
        title(line, 13);
      } else if (line[0] == '%') {
        title(std::string_view(line).substr(1), 10);
      } else if (line[0] == '^') {
        return;
      } else if (line[0] == '$') {
        title(std::string_view(line).substr(1, 1000), 11);
        // The heading has to be queued before the call, because topic() takes it back off the
        // queue when no rule holds.
        if (!topic(file, i)) return;
      }
      // '#', '(', '[' and '{' lines outside a topic are not rules: nothing.
    }
  }

 private:
  // The rule lines of a topic up to the line that ends it, which it consumes; false when
  // that line was "^", the end of the run.
  bool topic(const Lines& file, std::size_t& i) {
    int count = 0;
    bool more = true;
    while (i < file.size()) {
      const std::string& line = file[i++];
      // A '$' line met here only closes the topic; its own text is not queued as a heading. A
      // topic therefore needs a blank line before it if another one precedes it.
      if (IsBlankTextLine(line) || line[0] == '$') break;
      if (line[0] == '^') {
        more = false;
        break;
      }
      if (isColourLine(line)) takeColour(line);
      if (!EvalTextRuleChain(line, chart_)) continue;
      // Only rules that hold are counted, so the numbers run 1, 2, 3 without gaps and start again
      // in each topic.
      ++count;
      std::string text = ResolveSexForms(ruleText(line), chart_.sex);
      if (mode_ == RuleRunMode::Document) {
        writePendingTitles();
        doc_.appendLine(std::to_string(count) + ". " + text);
      } else if (colourCode_ > 0 && pane_) {
        pane_->appendColouredLine("\x95 " + text + "  " + suffix_, RuleColourOfCode(colourCode_));
      }
    }
    // A topic none of whose rules holds has nothing to tell: its title goes unwritten.
    if (mode_ == RuleRunMode::Document) {
      // The last queued entry is this topic's own heading, since the queue is emptied only once a
      // rule has held. Titles above it stay queued: with "%A", "$B" without a valid rule and "$C"
      // with one, the document gets A, C and "1. ...".
      if (count == 0) pending_.pop_back();
      else doc_.appendEmptyLine();
    }
    return more;
  }

  void takeColour(std::string_view line) {
    // "@3abc" sets code 3 and suffix "abc". A character other than a digit counts as 0, which
    // silences the analysis until the next colour line. The setting carries over from topic to
    // topic.
    colourCode_ = line[1] >= '0' && line[1] <= '9' ? line[1] - '0' : 0;
    suffix_ = std::string(line.substr(2, 9999));
  }

  // Titles, subheadings and topic headings belong to the document only: the analysis pane
  // shows the rules alone. They wait until a rule under them holds, so that no title stands
  // without a text.
  void title(std::string_view text, int size) {
    if (mode_ == RuleRunMode::Document) pending_.push_back({std::string(text), size});
  }

  void writePendingTitles() {
    for (const PendingTitle& t : pending_) AppendOutputLine(doc_, t.text, t.size);
    // Without clearing, the second rule of a topic would write the headings again.
    pending_.clear();
  }

  struct PendingTitle {
    std::string text;
    int size;
  };
  std::vector<PendingTitle> pending_;

  // The chart, document and pane belong to the caller and must outlive the run.
  const DocumentChart& chart_;
  RuleRunMode mode_;
  InterpretationDocument& doc_;
  RuleAnalysisPane* pane_;
  int colourCode_ = 0;
  std::string suffix_;
};

}  // namespace

int RuleColourOfCode(int code) {
  static constexpr int kColours[10] = {-1, 0x000000, 0xFF0000, 0x0000FF, 0x008000,
                                       0x800000, 0x808000, 0xFF00FF, 0x008080, 0x000080};
  // The range check comes first because the code is used as an index into ten entries.
  return code >= 0 && code <= 9 ? kColours[code] : -1;
}

void AppendOutputLine(InterpretationDocument& doc, std::string_view text, int size) {
  RtfRun run;
  run.text = std::string(text);
  // Size 13 becomes 26 half-points in bold, 11 becomes 22 in bold, and 10 becomes 20 in teal
  // without bold.
  run.bold = size > 10;
  run.halfPoints = size * 2;
  if (size == 10) run.colour = kRtfTeal;
  const bool centred = size == 13 && text.substr(0, 5) == Ru("ОБЩАЯ");
  std::vector<RtfRun> runs;
  // Empty text still appends a paragraph, one without runs.
  if (!text.empty()) runs.push_back(run);
  doc.appendRuns(std::move(runs), centred ? RtfAlignment::Centre : RtfAlignment::Left);
}

void RunRadixRules(const Lines& file, const DocumentChart& chart, RuleRunMode mode,
                   InterpretationDocument& doc, RuleAnalysisPane* pane) {
  if (pane) pane->clear();
  RuleRun(chart, mode, doc, pane).run(file);
}

// Follows the same steps as RuleRun::run and topic(), with two flags in place of the nested loops.
// A change to how either side recognises the header, a topic or the end has to be made in both.
std::vector<RuleLine> RuleLinesOf(const Lines& file) {
  std::vector<RuleLine> rules;
  bool body = false, inTopic = false;
  for (std::size_t i = 0; i < file.size(); ++i) {
    const std::string& line = file[i];
    const bool blank = IsBlankTextLine(line);
    if (!body) {
      body = !blank && (line[0] == '#' || line[0] == '^');
      continue;
    }
    if (!blank && line[0] == '^') break;
    if (inTopic) {
      // A blank or '$' line ends the topic and is consumed, as the runner reads it.
      if (blank || line[0] == '$') inTopic = false;
      else if (!isColourLine(line)) rules.push_back({static_cast<int>(i) + 1, line});
    } else if (!blank && line[0] == '$') {
      inTopic = true;
    }
  }
  return rules;
}

std::vector<RuleLineFault> RuleFileFaults(const Lines& file) {
  std::vector<RuleLineFault> faults;
  // The fault is worked out before the rule is moved into the result, as the move takes its text
  // away.
  for (RuleLine& rule : RuleLinesOf(file)) {
    std::string expected = RuleConditionFault(rule.text);
    if (!expected.empty()) faults.push_back({std::move(rule), std::move(expected)});
  }
  return faults;
}

std::string RuleFileFaultMessage(std::string_view fileName, const std::vector<RuleLineFault>& faults) {
  if (faults.empty()) return {};
  const RuleLineFault& first = faults.front();
  std::string expected = first.expected;
  // The cast to unsigned char matters: Cyrillic letters of Windows-1251 lie above 127 and would be
  // negative as a signed char.
  if (!expected.empty()) expected[0] = static_cast<char>(Cp1251Upper(static_cast<unsigned char>(expected[0])));
  std::string text = Ru("В файле правил ") + std::string(fileName) + Ru(" не удаётся прочитать условие в строке ") +
                     std::to_string(first.line.number) + ":\r\n" + first.line.text.substr(0, 120) + "\r\n" +
                     expected + ".\r\n" +
                     Ru("Пока строка не исправлена, это правило не выполняется ни для одной карты.");
  if (faults.size() > 1) {
    text += Ru("\r\nНе читаются также строки:");
    // The first fault is quoted in full above, so the list starts at the second and names at most
    // ten more. Eleven faults are all named; the twelfth brings the closing words for "and
    // others".
    for (std::size_t i = 1; i < faults.size() && i <= 10; ++i)
      text += (i == 1 ? " " : ", ") + std::to_string(faults[i].line.number);
    if (faults.size() > 11) text += Ru(" и другие");
    text += ".";
  }
  return text;
}

std::string RuleFileFaultMessageOnce(std::string_view fileName, const std::vector<RuleLineFault>& faults,
                                     std::set<std::string>& reported) {
  if (faults.empty()) return {};
  // The key holds the number and text of each faulty line, so correcting one of two faults, or
  // moving a line, makes a new key and the message about what remains appears again.
  std::string key(fileName);
  for (const RuleLineFault& f : faults) key += "\n" + std::to_string(f.line.number) + " " + f.line.text;
  if (!reported.insert(key).second) return {};
  return RuleFileFaultMessage(fileName, faults);
}

std::string RadixRulesFailureMessage(ReadFailure failure) {
  return failure == ReadFailure::Missing
             ? Ru("Файл правил общей предрасположенности TEXTS\\Radix.txt не найден в папке программы. "
                  "Верните его из папки Reserve или из дистрибутива программы.")
             : Ru("Файл правил общей предрасположенности TEXTS\\Radix.txt не удается прочитать. "
                  "Верните его из папки Reserve или из дистрибутива программы.");
}

std::vector<RuleLineFault> WriteGeneralDisposition(const InterpretationTexts& texts, const DocumentChart& chart,
                                                   InterpretationDocument& doc) {
  const LinesRead rules = texts.readTellingWhy(kRadixRulesFile);
  if (!rules) {
    doc.appendEmptyLine();
    doc.appendLine(RadixRulesFailureMessage(rules.failure));
    return {};
  }
  RunRadixRules(rules.lines, chart, RuleRunMode::Document, doc, nullptr);
  // The check uses the lines just run, not a second read, so the reported numbers fit the text
  // that produced the document.
  return RuleFileFaults(rules.lines);
}

std::vector<RuleLineFault> RunRadixAnalysis(const InterpretationTexts& texts, const DocumentChart& chart,
                                            RuleAnalysisPane& pane) {
  const LinesRead rules = texts.readTellingWhy(kRadixRulesFile);
  if (!rules) {
    // RunRadixRules, which otherwise clears the pane, is not reached on this path, so results of
    // an earlier chart would stay above the message.
    pane.clear();
    pane.appendColouredLine(RadixRulesFailureMessage(rules.failure), RuleColourOfCode(2));
    return {};
  }
  // Analysis mode writes nothing to the document; this one only fills the reference parameter.
  InterpretationDocument unused;
  RunRadixRules(rules.lines, chart, RuleRunMode::Analysis, unused, &pane);
  return RuleFileFaults(rules.lines);
}

}  // namespace vm
