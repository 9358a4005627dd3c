/*
 * Runs a rule text over a judged chart: each bracketed rule line is evaluated with its "+[" chain,
 * and the text under a rule that holds goes to a pane or to the document. RunJudgement loads the
 * text, fills the significators for a question and passes the lines to Run, which has one scanning
 * method for each kind of judgement. A condition can also post a relation or distance request in
 * the shared JudgementState, which the scan serves right after that rule. The request flags must
 * therefore be clear when a run starts.
 */
#include "horary/interpreter.h"

#include "horary/conditions.h"
#include "horary/letters.h"
#include "horary/relations.h"
#include "chart/chartaccessors.h"
#include "chart/judgedchart.h"
#include "core/timebase.h"
#include "core/cp1251.h"
#include "core/fields.h"
#include "core/glyphs.h"
#include "core/programfolder.h"
#include "core/textfile.h"
#include "core/words.h"
#include "chart/longitudetext.h"

#include <algorithm>
#include <cmath>
#include <optional>

namespace vm::horary {
namespace {

bool startsWith(std::string_view line, std::string_view prefix) { return line.substr(0, prefix.size()) == prefix; }
bool isBlank(const std::string& line) { return Trim(line).empty(); }
bool endsScan(const std::string& line) { return !line.empty() && line[0] == '^'; }

// The exchange of the planets of a mutual reception lasts for one run, with a chart
// recomputation at each end; the second happens however the run ends.
class ReceptionExchange {
 public:
  // The pointer stays null unless the question asks for the exchange, and then neither end of the
  // run recomputes anything.
  explicit ReceptionExchange(const JudgementContext& ctx)
      : recompute_(ctx.question.swapAtMutualReception ? ctx.recomputation : nullptr) {
    if (recompute_) recompute_->recomputeChart(true);
  }
  ~ReceptionExchange() {
    if (recompute_) recompute_->recomputeChart(false);
  }
  // A copy's destructor would switch the exchange off while the run still reads the exchanged
  // chart.
  ReceptionExchange(const ReceptionExchange&) = delete;
  ReceptionExchange& operator=(const ReceptionExchange&) = delete;

 private:
  ChartRecomputation* recompute_;
};

// Evaluates a rule line and its chained conditions "+[...]"; the line is left cut to the
// last condition evaluated.
bool evaluateChain(const ChartContext& chart, std::string& line, JudgementKind kind,
                   const JudgementContext& ctx, JudgementState& state) {
  // For a lost object, a condition that the section filter rejects leaves the flag as it was:
  // false at the head of a rule, but true further down a chain, where it counts as met.
  const bool lostObject = kind == JudgementKind::LostObject;
  auto evaluate = [&](bool& flag) {
    if (!lostObject) flag = HoraryConditionEval(chart, line, kind, ctx, state);
    else if (RuleSectionFilter(line, kind, ctx.chartKind, state))
      flag = HoraryConditionEval(chart, line, kind, ctx, state);
  };
  bool flag = false;
  evaluate(flag);
  size_t chain;
  // The cut drops the plus and keeps the bracket: in "[A]+[B]" the match is at 3, four characters
  // go and "[B]" is evaluated next. The first condition that fails ends the chain, so later ones
  // post no requests.
  while (flag && (chain = line.find("+[")) != std::string::npos) {
    line.erase(0, chain + 1);
    evaluate(flag);
  }
  return flag;
}

// The owner is the third person, with the derived house, when the question has one; otherwise it
// is the querent in house 1.
void fillSignificators(const JudgementContext& ctx, SignificatorState& s) {
  const HoraryQuestion& q = ctx.question;
  s.ownerSignificator = ObjectCodeOfText(q.ownerIsThirdPerson ? q.thirdPersonLabel : q.querentLabel, 'N').value;
  s.quesitedSignificator = ObjectCodeOfText(q.quesitedLabel, 'N').value;
  s.thirdPersonHouse = q.ownerIsThirdPerson ? q.thirdPersonDerivedHouse : 1;
  s.quesitedHouse = q.quesitedHouse;
  s.topicHouse = static_cast<int>(ToLong(Trim(q.topicHouseText), 0));
  s.topicNumber = static_cast<int>(ToLong(Trim(q.topicNumberText), 0));
}

LinesRead readRuleText(JudgementKind kind) {
  return ReadLinesTellingWhy(ProgramFolder::path(RuleTextPath(kind)));
}

BulletColour colourOfKey(char key) {
  switch (key) {
    case '+': return BulletColour::Harmonious;
    case '-': return BulletColour::Tense;
    case '0': return BulletColour::Green;
    default: return BulletColour::Default;
  }
}

class Run {
 public:
  Run(const ChartContext& chart, JudgementKind kind, const JudgementContext& ctx, JudgementState& state,
      const Lines& lines)
      : chart_(chart), kind_(kind), ctx_(ctx), state_(state), lines_(lines) {}

  void election() {
    for (size_t i = 0; i < lines_.size(); ++i) {
      // A copy, because the evaluation cuts the line; the key below is read before that happens.
      std::string line = lines_[i];
      if (endsScan(line)) return;
      if (line.size() <= 2 || line[0] != '[') continue;
      char key = line[2];
      // A rule on the last line has no text to show. Otherwise the single line after the rule is
      // its bullet.
      if (evaluateChain(chart_, line, kind_, ctx_, state_) && i + 1 < lines_.size())
        if (ctx_.panes) ctx_.panes->addElectionBullet(lines_[++i], colourOfKey(key));
    }
  }

  void horaryAnswer() {
    // Zero stands for a significator not chosen, so two unset ones are not reported as the same
    // planet.
    const SignificatorState& s = state_.significators;
    if (s.ownerSignificator != 0 && s.ownerSignificator == s.quesitedSignificator)
      add(AnswerPane::Yes, Ru("• Оба сигнификатора являются одной и той же планетой.") + "\r\n");
    const std::string ruleStart = Ru("[И");
    for (size_t i = 0; i < lines_.size(); ++i) {
      std::string line = lines_[i];
      if (endsScan(line)) return;
      if (line.size() <= 2 || !startsWith(line, ruleStart)) continue;
      // Read before the chain cuts the line. In Windows-1251 the prefix takes two bytes, which
      // puts the key at index 2.
      char key = line[2];
      RelationRequest& relation = state_.relation;
      // Cleared for each rule: a chain can post a request in one condition and fail in a later
      // one, and that request must not be served for the next rule.
      relation.pending = false;
      bool holds = evaluateChain(chart_, line, kind_, ctx_, state_);
      bool analysed = false;
      if (holds && relation.pending) {
        RelationRequest r = relation;
        relation.pending = false;
        HoraryRelationAnalysis(chart_, r.a, r.b, r.mode, key, ctx_);
        analysed = true;
      }
      // Tested on the line as the chain left it: "ОТН" at offset 8 of the last condition
      // suppresses the text even when no request was posted. The minimum keeps substr from
      // throwing on a line shorter than eight characters.
      if (!holds || analysed || std::string_view(line).substr(std::min<size_t>(8, line.size()), 3) == Ru("ОТН"))
        continue;
      // The rule's text: its first line with a bullet, then the lines up to a blank one.
      if (i + 1 >= lines_.size()) return;
      std::string block = Ru("• ") + SubstituteQuerent(lines_[++i], ctx_.question.ownerIsThirdPerson) + "\r\n";
      // A "^" line inside the text ends both the block and the scan, but the block gathered so far
      // is still added before the return.
      bool scanEnds = false;
      while (i + 1 < lines_.size()) {
        const std::string& next = lines_[++i];
        if (endsScan(next)) {
          scanEnds = true;
          break;
        }
        if (isBlank(next)) break;
        block += SubstituteQuerent(next, ctx_.question.ownerIsThirdPerson) + "\r\n";
      }
      // With a key that has no pane the text has been consumed all the same, and is dropped.
      if (auto pane = answerPaneOfKey(key)) add(*pane, block);
      if (scanEnds) return;
    }
  }

  void preliminary() {
    const std::string ruleStart = Ru("[П");
    for (size_t i = 0; i < lines_.size(); ++i) {
      std::string line = lines_[i];
      if (endsScan(line)) return;
      if (line.size() <= 2 || !startsWith(line, ruleStart)) continue;
      bool holds = evaluateChain(chart_, line, kind_, ctx_, state_);
      // The line is now cut to the last condition evaluated, so this prefix test and the key below
      // belong to that condition, not to the head of the rule.
      if (!(line.size() > 3 && startsWith(line, ruleStart) && holds)) continue;
      char key = line[2];
      std::string block;
      bool first = true, scanEnds = false;
      while (i + 1 < lines_.size()) {
        const std::string& next = lines_[++i];
        if (endsScan(next)) {
          scanEnds = true;
          break;
        }
        // Appended before the blank test, so the closing blank line becomes part of the block,
        // unlike in the horary answer. The querent's words are left as they stand here.
        block += (first ? Ru("• ") : std::string()) + next + "\r\n";
        first = false;
        if (isBlank(next)) break;
      }
      if (key == '+') add(AnswerPane::Radicality, block);
      else if (key == '-') add(AnswerPane::Limitations, block);
      if (scanEnds) return;
    }
  }

  void lostObject() {
    size_t i = 0;
    // The closing line is consumed too. A text without one is skipped to its end and no rule is
    // evaluated.
    while (i < lines_.size()) {  // the header, up to its closing line
      const std::string& h = lines_[i++];
      if (!h.empty() && (h[0] == '$' || h[0] == '^')) break;
    }
    if (ctx_.panes) ctx_.panes->appendDocumentText(std::string());
    std::string block;
    bool collecting = false;
    DistanceRequest& distance = state_.distance;
    for (; i < lines_.size(); ++i) {
      std::string line = lines_[i];
      bool endHere = endsScan(line);
      if (!line.empty() && line[0] == '[') {
        bool holds = evaluateChain(chart_, line, kind_, ctx_, state_);
        // A rule ends the text of the rule before it, whether it holds or not.
        flush(block);
        collecting = false;
        if (holds) {
          // A distance rule writes its computed line in place of a heading and collects no text.
          if (distance.pending) {
            writeDistance(distance.a, distance.b);
          } else {
            // Taken from the rule text itself, since the local copy may have been cut by the
            // chain.
            heading(lines_[i]);
            collecting = true;
          }
        }
      }
      // This also drops a request whose rule failed later in its chain, so it cannot reach the
      // next rule.
      if (distance.pending) {
        distance.pending = false;
      } else if (!line.empty() && line[0] != '[' && !endHere) {
        if (collecting) block += line + "\r\n";
      } else if (line.empty()) {
        collecting = false;
        flush(block);
      }
      if (endHere) break;
    }
    // Writes a last block that no blank line or further rule has closed.
    flush(block);
  }

 private:
  const ChartContext& chart_;
  JudgementKind kind_;
  const JudgementContext& ctx_;
  JudgementState& state_;
  const Lines& lines_;
  bool significatorsNamed_ = false;

  void add(AnswerPane pane, const std::string& text) {
    if (ctx_.panes) ctx_.panes->addToPane(pane, text);
  }

  static std::optional<AnswerPane> answerPaneOfKey(char key) {
    switch (key) {
      case '+': return AnswerPane::Yes;
      case '-': return AnswerPane::No;
      case cyr::K: return AnswerPane::Comments;
      default: return std::nullopt;
    }
  }

  void flush(std::string& block) {
    if (block.empty()) return;
    if (ctx_.panes) ctx_.panes->appendDocumentText(block);
    block.clear();
    // The lost-object text names its significators after its first text: the rules below
    // speak of the ruler of the object, and the reader must know which planet that is.
    if (kind_ == JudgementKind::LostObject && !significatorsNamed_) {
      significatorsNamed_ = true;
      if (ctx_.panes) ctx_.panes->appendDocumentText(LostObjectSignificatorsText(chart_, state_.significators) + "\r\n");
    }
  }

  // The heading of a finding rule: the text after its first two consecutive blanks; "$"
  // right after them makes a main heading.
  void heading(const std::string& rule) {
    // For "[X]  $Title" the blanks are found at 3 and the "$" at 5, so "Title" is written in size
    // 13; without the "$" the text from 5 on is written in size 11. A rule without two consecutive
    // blanks gets no heading.
    size_t p = rule.find("  ");
    if (p == std::string::npos || !ctx_.panes) return;
    if (p + 2 < rule.size() && rule[p + 2] == '$')
      ctx_.panes->appendOutputLine(rule.substr(p + 3), 13);
    else
      ctx_.panes->appendOutputLine(rule.substr(p + 2), 11);
  }

  void writeDistance(double a, double b) {
    if (!ctx_.panes) return;
    ctx_.panes->appendOutputLine(LostObjectDistanceText(chart_, a, b), 11);
    ctx_.panes->appendDocumentText(std::string());
  }
};

}  // namespace

std::string RuleTextPath(JudgementKind kind) {
  switch (kind) {
    case JudgementKind::Election: return "TEXTS\\Election.txt";
    case JudgementKind::LostObject: return "Texts\\Finding.txt";
    default: return "TEXTS\\Horary.txt";
  }
}

// Replaces the word in capitals and, for a third person, carries its case over from the letter
// that follows: "КВЕРЕНТа" gives the ending "а", eight characters are removed and "Персонажа
// вопроса" is inserted. Without a third person only the word itself changes, so "КВЕРЕНТом"
// becomes "Кверентом".
std::string SubstituteQuerent(const std::string& source, bool third) {
  std::string line = source;
  auto replaceAll = [&](const std::string& word, const std::string& person, const std::string& querent) {
    size_t from = 0;
    for (int n = 0; n < 20; ++n) {
      size_t at = line.find(word, from);
      if (at == std::string::npos) return;
      // At the end of the line there is no next letter, and the zero character selects no ending.
      char c = at + word.size() < line.size() ? line[at + word.size()] : '\0';
      std::string ending;
      if (third) {
        if (c == cyr::a || c == cyr::e || c == cyr::u) ending = std::string(1, c);
        else if (c == cyr::o) ending = Ru("ем");
        else if (c == cyr::y) ending = Ru("и");
      }
      // The ending replaces as many letters after the word as it has ("КВЕРЕНТом" becomes
      // "Персонажем вопроса"); the querent keeps the letters.
      size_t removed = std::min(word.size() + ending.size(), line.size() - at);
      std::string inserted = third ? person + ending + Ru(" вопроса") : querent;
      line.replace(at, removed, inserted);
      from = at + inserted.size();
    }
  };
  // The search is case-sensitive, so the two spellings of the first letter need a pass each, with
  // up to 20 replacements apiece.
  replaceAll(Ru("КВЕРЕНТ"), Ru("Персонаж"), Ru("Кверент"));
  replaceAll(Ru("кВЕРЕНТ"), Ru("персонаж"), Ru("кверент"));
  return line;
}

std::string LostObjectSignificatorsText(const ChartContext& chart, const SignificatorState& s) {
  auto described = [&](int code) {
    std::string name;
    GlyphPointNameNominative(GlyphOfObjectCode(ObjectCode(code)), name);
    const BodyIndex b = BodyOfObjectCode(ObjectCode(code));
    // A code that is not a body has no sign or house to look up here, so its name stands alone.
    if (b == NoBody) return name;
    std::string sign;
    SignNameIn(ChartSignOf(chart.store, b.value), sign);
    const int house = ChartHouseOfBody(chart.store, b);
    std::string text = name + " " + sign;
    // A house number outside 1 to 12 leaves only the name and the sign.
    if (house >= 1 && house <= 12) {
      std::string in;
      InHouseText(house, in);
      text += " " + in;
    }
    return text;
  };
  std::string text = Ru("В этой карте сигнификатор вещи - ") + (s.quesitedSignificator != 0 ? described(s.quesitedSignificator) : Ru("не выбран"));
  if (s.ownerSignificator != 0) text += Ru(", сигнификатор владельца - ") + described(s.ownerSignificator);
  return text + Ru(". Где ниже сказано «управитель вещи», речь идёт об этой планете.");
}

std::string LostObjectDistanceText(const ChartContext& chart, double a, double b) {
  // Rows are angular, succedent and cadent houses; columns are cardinal, fixed and mutable signs.
  // With the Moon in house 5 and sign 8 both indices are 1, the factor is 0.5, and an arc of 40
  // degrees gives 20. A house or sign outside 1 to 12 makes the factor, and so the distance, zero.
  static constexpr double kFactor[3][3] = {{4.0, 1.0, 2.5}, {3.5, 0.5, 2.0}, {3.0, 0.25, 1.5}};
  int house = ChartHouseOfBody(chart.store, body::Moon), sign = ChartSignOf(chart.store, body::Moon.value);
  double m = house >= 1 && house <= 12 && sign >= 1 && sign <= 12 ? kFactor[(house - 1) % 3][(sign - 1) % 3] : 0;
  long n = std::lround(AngularDistance(b - a) * m);  // the arc between the two points
  return Ru("• Расстояние от кверента до потерянного объекта:  ") + std::to_string(n) +
         Ru("  (метров, километров, ярдов, миль  и т.п.)");
}

JudgementOutcome RunJudgement(const ChartContext& chartAsComputed, JudgementKind kind, const JudgementContext& ctx,
                              JudgementState& state) {
  JudgementOutcome outcome;
  const LinesRead rules = readRuleText(kind);
  // Returns before the exchange and startRun, so an unreadable rule text leaves the chart and the
  // panes untouched, and finishRun is not called.
  if (!rules) {
    outcome.ok = false;
    outcome.error = Ru("Файл правил ") + RuleTextPath(kind) + " " + ToCp1251(ReadFailureWords(rules.failure)) + ".";
    return outcome;
  }
  // Requests left by an earlier run are not served by this one.
  state.relation.pending = false;
  state.distance.pending = false;
  const bool withQuestion = kind == JudgementKind::HoraryAnswer || kind == JudgementKind::LostObject;
  std::optional<ReceptionExchange> exchange;
  if (withQuestion) exchange.emplace(ctx);
  if (ctx.panes) ctx.panes->startRun(kind);
  if (withQuestion) fillSignificators(ctx, state.significators);
  // Built after the exchange has begun, because the recomputation rewrites the chart that is
  // judged here.
  const JudgedChart judged(chartAsComputed);
  const ChartContext& chart = judged.context();
  Run run(chart, kind, ctx, state, rules.lines);
  switch (kind) {
    case JudgementKind::Election: run.election(); break;
    case JudgementKind::HoraryAnswer: run.horaryAnswer(); break;
    case JudgementKind::Preliminary: run.preliminary(); break;
    case JudgementKind::LostObject: run.lostObject(); break;
  }
  // Ends the exchange before finishRun, so the chart is recomputed as it was before the windows
  // show themselves. If a rule throws, the optional's destructor does the same.
  exchange.reset();
  if (ctx.panes) ctx.panes->finishRun(kind);
  return outcome;
}

}  // namespace vm::horary
