// The runner of the radix rule file: titles and their styles, the numbering per topic,
// a topic with no rule that holds left out, colour lines in analysis mode, the end mark and a missing file.
#include "core/cp1251.h"
#include "core/utf8text.h"
#include "interp/radixrules.h"
#include "textsfixture.h"

#include <gtest/gtest.h>

#include <set>
#include <utility>

namespace vm {
namespace {

// Builds a rule file in memory. The literals are UTF-8 and the runner works on Windows-1251, so
// each line goes through Ru first.
Lines fileOf(std::initializer_list<const char*> utf8Lines) {
  Lines lines;
  for (const char* l : utf8Lines) lines.push_back(Ru(l));
  return lines;
}

struct PaneLine {
  std::string text;  // UTF-8
  int rgb;
};

// Stands in for the analysis pane and keeps what the runner writes. Because clear() empties the
// lines but counts its calls, a test can tell a pane that was cleared from one that was never
// touched.
class RecordingPane : public RuleAnalysisPane {
 public:
  void clear() override {
    lines.clear();
    ++clears;
  }
  void appendColouredLine(const std::string& text, int rgb) override {
    lines.push_back({Utf8FromCp1251(text).utf8(), rgb});
  }
  std::vector<PaneLine> lines;
  int clears = 0;
};

// Gives one string per paragraph and keeps empty paragraphs as "", so the expected lists also pin
// down the blank lines between topics.
std::vector<std::string> plainLines(const InterpretationDocument& doc) {
  std::vector<std::string> out;
  for (const RtfParagraph& p : doc.rich().paragraphs) out.push_back(Utf8FromCp1251(p.text()).utf8());
  return out;
}

// The Sun in Aries and Mercury beside it: "[ПП01.З01]" holds, "[ПП01.З02]" does not.
const std::initializer_list<const char*> kRules = {
    "Заголовок файла: правила общей предрасположенности",
    "[ПП01.З01]  строка заголовка не читается",
    "#",
    "ОБЩАЯ ПРЕДРАСПОЛОЖЕННОСТЬ",
    " ОБЩАЯ ПРЕДРАСПОЛОЖЕННОСТЬ",
    "%по положениям планет",
    "@3(характер)",
    "$Характер",
    "[ПП01.З01]  Солнце в Овне: решительность.",
    "[ПП01.З02]  Солнце в Тельце: упорство.",
    "[П01.ЗНК.П03]  Ум и воля заодно.",
    "",
    "$Деньги",
    "[ПП01.З02]  Солнце в Тельце: накопления.",
    "",
    "@0",
    "$Здоровье",
    "[ПП01.З01]  Голова требует бережности.",
    "^",
    "$После конца",
    "[ПП01.З01]  Не читается.",
    ""};

TEST(RadixRules, DocumentModeNumbersEveryTopicLeavesOutEmptyTopicsAndStylesTheTitles) {
  DocumentChart chart = test::FixtureChart();
  InterpretationDocument doc;
  RecordingPane pane;
  // The pane is passed in document mode too: it must be cleared once and then stay empty, so no
  // lines of an earlier chart remain beside the new document.
  RunRadixRules(fileOf(kRules), chart, RuleRunMode::Document, doc, &pane);
  EXPECT_EQ(pane.clears, 1);
  EXPECT_TRUE(pane.lines.empty());
  // The rule that fails takes no number, so "Ум и воля" becomes 2 and not 3. "Деньги" has no rule
  // that holds and vanishes with its heading and its blank line, and "Здоровье" starts again at 1.
  // Nothing after "^" is read.
  EXPECT_EQ(plainLines(doc),
            (std::vector<std::string>{"ОБЩАЯ ПРЕДРАСПОЛОЖЕННОСТЬ", " ОБЩАЯ ПРЕДРАСПОЛОЖЕННОСТЬ",
                                      "по положениям планет", "Характер",
                                      "1. Солнце в Овне: решительность.", "2. Ум и воля заодно.", "",
                                      "Здоровье",
                                      "1. Голова требует бережности.", ""}));
  const auto& p = doc.rich().paragraphs;
  // The first two titles differ only in the leading space, which turns a centred title into a
  // left-aligned one and stays in the text.
  EXPECT_EQ(p[0].alignment, RtfAlignment::Centre);
  EXPECT_TRUE(p[0].runs[0].bold);
  // Sizes are in half points: 26 is 13 pt for a main title, 20 is 10 pt for a "%" line and 22 is
  // 11 pt for a "$" heading. Rule text carries 0, no size of its own.
  EXPECT_EQ(p[0].runs[0].halfPoints, 26);
  EXPECT_EQ(p[1].alignment, RtfAlignment::Left);
  EXPECT_EQ(p[2].runs[0].colour, kRtfTeal);
  EXPECT_FALSE(p[2].runs[0].bold);
  EXPECT_EQ(p[2].runs[0].halfPoints, 20);
  EXPECT_TRUE(p[3].runs[0].bold);
  EXPECT_EQ(p[3].runs[0].halfPoints, 22);
  EXPECT_FALSE(p[4].runs[0].bold);
  EXPECT_EQ(p[4].runs[0].halfPoints, 0);
}

TEST(RadixRules, AnalysisModeWritesTheColouredRulesOnly) {
  DocumentChart chart = test::FixtureChart();
  InterpretationDocument doc;
  RecordingPane pane;
  // This line is put in beforehand to prove that the run clears the pane: only the two new lines
  // may be left.
  pane.lines.push_back({"от прошлого гороскопа", 0});
  RunRadixRules(fileOf(kRules), chart, RuleRunMode::Analysis, doc, &pane);
  EXPECT_TRUE(doc.empty());
  ASSERT_EQ(pane.lines.size(), 2u);
  // The label in brackets after "@3" is appended to each rule, and the digit selects the colour.
  // Headings and numbers are not written here; a bullet takes the number's place.
  EXPECT_EQ(pane.lines[0].text, "• Солнце в Овне: решительность.  (характер)");
  EXPECT_EQ(pane.lines[0].rgb, 0x0000FF);
  EXPECT_EQ(pane.lines[1].text, "• Ум и воля заодно.  (характер)");
  // After "@0" the rules of "Здоровье" hold but are not written.
}

// A rule's text speaks of the client in the words of the chart's sex, in the document and
// in the analysis pane.
TEST(RadixRules, RuleTextsSpeakOfTheClientInTheWordsOfTheChartsSex) {
  // A bar separates the male form from the female one, word by word. The full stop follows the
  // last pair and must survive whichever form is taken. A chart without a sex takes the male form.
  const Lines rules = fileOf({"#", "@3(характер)", "$Характер", "[ПП01.З01]  Он|Она решителен|решительна.", ""});
  for (const auto& [sex, shown] : {std::pair{ChartSex::Female, "Она решительна."}, std::pair{ChartSex::Male, "Он решителен."},
                                   std::pair{ChartSex::None, "Он решителен."}}) {
    DocumentChart chart = test::FixtureChart();
    chart.sex = sex;
    InterpretationDocument doc;
    RecordingPane pane;
    RunRadixRules(rules, chart, RuleRunMode::Document, doc, &pane);
    EXPECT_EQ(plainLines(doc), (std::vector<std::string>{"Характер", std::string("1. ") + shown, ""})) << shown;
    // The same pane serves both runs, so a single line afterwards shows that nothing piled up.
    RunRadixRules(rules, chart, RuleRunMode::Analysis, doc, &pane);
    ASSERT_EQ(pane.lines.size(), 1u);
    EXPECT_EQ(pane.lines[0].text, std::string("• ") + shown + "  (характер)") << shown;
  }
}

TEST(RadixRules, HeaderEndsAtCaretAndTopicsNeedABlankLineBetween) {
  DocumentChart chart = test::FixtureChart();
  InterpretationDocument doc;
  // Here "^" closes the header as "#" does elsewhere, and only the next "^" ends the file. The
  // second heading comes where a blank line should close the topic, so it closes "Характер" and is
  // lost itself. That gives the first of the two empty paragraphs.
  RunRadixRules(fileOf({"заголовок", "^", "$Характер", "[ПП01.З01]  Смелость.",
                        "$Проглоченный заголовок", "[ПП01.З01]  Не читается.", "", "$Деньги",
                        "[ПП01.З01]  Риск ради дохода.", "^", "[ПП01.З01]  После конца."}),
                chart, RuleRunMode::Document, doc, nullptr);
  // The swallowed heading's rules are ignored; the blank line after them is an empty title.
  EXPECT_EQ(plainLines(doc), (std::vector<std::string>{"Характер", "1. Смелость.", "", "", "Деньги",
                                                       "1. Риск ради дохода.", ""}));
  InterpretationDocument none;
  // With neither "#" nor "^" the whole file counts as header, so even a rule that holds writes
  // nothing.
  RunRadixRules(fileOf({"заголовок", "$Характер", "[ПП01.З01]  Смелость."}), chart,
                RuleRunMode::Document, none, nullptr);
  EXPECT_TRUE(none.empty());
}

TEST(RadixRules, AMissingFileGivesAMessageInPlaceOfTheSection) {
  test::TextsFolder folder;
  DocumentChart chart = test::FixtureChart();
  InterpretationDocument doc;
  WriteGeneralDisposition(folder.texts(), chart, doc);
  // The message follows an empty paragraph, which is why the checks below look at index 1.
  EXPECT_EQ(plainLines(doc), (std::vector<std::string>{"", Utf8FromCp1251(RadixRulesFailureMessage(ReadFailure::Missing)).utf8()}));
  EXPECT_NE(plainLines(doc)[1].find("не найден"), std::string::npos);

  // A folder where the file should be stands there but cannot be read.
  std::filesystem::create_directories(folder.root() / "TEXTS" / "Radix.txt");
  InterpretationDocument unreadable;
  WriteGeneralDisposition(folder.texts(), chart, unreadable);
  ASSERT_EQ(plainLines(unreadable).size(), 2u);
  EXPECT_NE(plainLines(unreadable)[1].find("не удается прочитать"), std::string::npos);
  // The folder has to go before a real rule file is written; until then it would still occupy the
  // name.
  std::filesystem::remove(folder.root() / "TEXTS" / "Radix.txt");

  RecordingPane pane;
  // The pane gets the failure message as well, so a missing file does not look like a chart
  // without findings.
  RunRadixAnalysis(folder.texts(), chart, pane);
  ASSERT_EQ(pane.lines.size(), 1u);
  EXPECT_NE(pane.lines[0].text.find("Radix.txt"), std::string::npos);

  // The name is written in capitals on purpose: the file must be found whatever the case of its
  // letters.
  folder.write("RADIX.TXT", {"#", "@4(деньги)", "$Деньги", "[ПП01.З01]  Риск ради дохода.", ""});
  InterpretationDocument found;
  WriteGeneralDisposition(folder.texts(), chart, found);
  EXPECT_EQ(plainLines(found), (std::vector<std::string>{"Деньги", "1. Риск ради дохода.", ""}));
  RunRadixAnalysis(folder.texts(), chart, pane);
  // One line again, since the second run cleared the earlier failure message.
  ASSERT_EQ(pane.lines.size(), 1u);
  EXPECT_EQ(pane.lines[0].text, "• Риск ради дохода.  (деньги)");
  EXPECT_EQ(pane.lines[0].rgb, 0x008000);
}

// A user's rule file with lines the interpreter cannot read: the runners return them with
// what was expected, and the message names the file, the first line and the expectation,
// once for the same faults.
TEST(RadixRules, UnreadableRuleLinesAreReportedOnceNamingTheFileLineAndExpectation) {
  test::TextsFolder folder;
  DocumentChart chart = test::FixtureChart();
  folder.write("Radix.txt", {"Правила", "#", "@4(деньги)", "$Деньги", "[ПП01.З01]  Риск ради дохода.",
                             "[ПП0С.З01]  Номер Солнца с буквой.", "@3(ум)", "[Л5]  Пятый лунный день.", ""});
  InterpretationDocument doc;
  const std::vector<RuleLineFault> faults = WriteGeneralDisposition(folder.texts(), chart, doc);
  ASSERT_EQ(faults.size(), 2u);
  EXPECT_EQ(faults[0].line.number, 6);
  EXPECT_EQ(faults[1].line.number, 8);
  EXPECT_EQ(Utf8FromCp1251(faults[0].expected).utf8(), "ожидался номер объекта двумя цифрами");
  // An unreadable line is skipped without stopping the run, so the good rule of the topic is still
  // written and numbered.
  EXPECT_EQ(plainLines(doc), (std::vector<std::string>{"Деньги", "1. Риск ради дохода.", ""}));

  RecordingPane pane;
  EXPECT_EQ(RunRadixAnalysis(folder.texts(), chart, pane).size(), 2u);

  // The caller owns this set and passes it to each call; it remembers which faults were already
  // shown.
  std::set<std::string> reported;
  const std::string message = Utf8FromCp1251(RuleFileFaultMessageOnce("TEXTS\\Radix.txt", faults, reported)).utf8();
  EXPECT_NE(message.find("TEXTS\\Radix.txt"), std::string::npos) << message;
  // Only the first fault is quoted in full with its expectation, whose first letter becomes a
  // capital. Later ones are listed by line number, here just 8.
  EXPECT_NE(message.find("строке 6:"), std::string::npos) << message;
  EXPECT_NE(message.find("[ПП0С.З01]  Номер Солнца с буквой."), std::string::npos) << message;
  EXPECT_NE(message.find("\nОжидался номер объекта двумя цифрами."), std::string::npos) << message;
  EXPECT_NE(message.find("строки: 8."), std::string::npos) << message;
  EXPECT_EQ(RuleFileFaultMessageOnce("TEXTS\\Radix.txt", faults, reported), "");
  // The same file fixed but for one line is new news.
  EXPECT_NE(RuleFileFaultMessageOnce("TEXTS\\Radix.txt", {faults[1]}, reported), "");
  // No faults give an empty message, so a caller can test the text alone to decide whether to show
  // anything.
  EXPECT_EQ(RuleFileFaultMessage("TEXTS\\Radix.txt", {}), "");
}

}  // namespace
}  // namespace vm
