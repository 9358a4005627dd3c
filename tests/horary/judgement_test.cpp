// The rule-text interpreter and the relation analysis on the fixture's horary chart
// (Moscow, 15 June 1990, 09:30 universal time) with small rule texts.
#include "horary/conditions.h"
#include "horary/interpreter.h"
#include "horary/relations.h"
#include "core/houses.h"
#include "tests/horary/horaryfixture.h"

#include <cmath>
#include <filesystem>

namespace vm::horary {
namespace {

using fixture::Utf8;
using Pane = AnswerPane;

// Small rule texts are run on a computed chart, and what reaches the recording panes is compared
// with the expected wording. A test typically writes the rules under TEXTS, fills context_, calls
// RunJudgement and reads panes_ or the significators left in judgement_. The key's first letters
// choose the run and the pane, and its closing bracket tells whether the condition must hold or
// fail. Panes gather across runs, so tests that compare several runs replace panes_ between them.
// The first two tests need no chart and check the text helpers alone.
TEST(QuerentSubstitution, QuerentOrThirdPerson) {
  struct Case {
    const char* line;
    bool third;
    const char* expected;
  };
  // Only the upper-case stem is replaced, and its first letter decides the capital: "кВЕРЕНТу"
  // becomes "персонажу вопроса", while "Кверент" is left alone. For the third person the case
  // ending is fitted to the new noun, "ом" turning into "ем" and "ы" into "и".
  const Case cases[] = {
      {"КВЕРЕНТа ждёт успех", false, "Кверента ждёт успех"},
      {"КВЕРЕНТа ждёт успех", true, "Персонажа вопроса ждёт успех"},
      {"с КВЕРЕНТом", true, "с Персонажем вопроса"},
      {"КВЕРЕНТы", true, "Персонажи вопроса"},
      {"КВЕРЕНТ решает", true, "Персонаж вопроса решает"},
      {"для кВЕРЕНТу", true, "для персонажу вопроса"},
      {"Кверент и кверент", true, "Кверент и кверент"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(Utf8(SubstituteQuerent(Ru(c.line), c.third)), c.expected) << c.line;
  std::string many;
  for (int i = 0; i < 21; ++i) many += "КВЕРЕНТ ";
  std::string out = Utf8(SubstituteQuerent(Ru(many), false));
  // Both spellings take 15 bytes in UTF-8 with the space, so the first stem left over has to stand
  // at byte 20 * 15 = 300.
  EXPECT_EQ(out.find("КВЕРЕНТ"), 20 * std::string("Кверент ").size());  // the 21st stays
}

TEST(ParagraphHeadings, EveryParagraphGetsItsHeading) {
  std::string text;
  // The numbers tell the paragraphs apart, so the last one can be looked for by its own text.
  for (int i = 1; i <= 12; ++i) text += Ru("\r\nФрустрация:\r\nПараграф ") + std::to_string(i) + ".\r\n";
  // The "c" in the middle is a Latin letter; the same word typed wholly in Cyrillic would not
  // match these bytes.
  const std::string heading = Ru("• Марс - Сатурн\r\nФру") + "c" + Ru("трация: ");
  EXPECT_TRUE(HeadParagraphs(text, Ru("\r\nФрустрация:\r\n"), heading));
  EXPECT_EQ(text.find(Ru("\r\nФрустрация:\r\n")), std::string::npos);
  size_t count = 0;
  // Steps past each heading found, so none is counted twice.
  for (size_t at = 0; (at = text.find(heading, at)) != std::string::npos; at += heading.size()) ++count;
  EXPECT_EQ(count, 12u);
  // The line break after the old heading goes with it: the paragraph's text follows the new
  // heading on the same line.
  EXPECT_NE(text.find(heading + Ru("Параграф 12.")), std::string::npos);
}

// Adds nothing to the fixture but the tests' group name. GoogleTest builds a new object for each
// test, so panes, options and judgement state don't carry over from one to the next.
class Judgement : public fixture::HoraryChartFixture {};

TEST_F(Judgement, AspectStatementOfTheSignificators) {
  int angle = 0;
  // The last letter is a Windows-1251 byte, 0xCC for "М" and 0xD1 for "С" below. The result holds
  // two wordings parted by "$", the full statement and a shorter sentence; the answer pane in the
  // next test shows the first.
  std::string s = Utf8(AspectStatementText(context(), 2, 8, '\xCC', angle));
  EXPECT_EQ(s,
            "Луна в трине к Юпитеру\r\nНеточность - 1.9°, сходящийся аспект.$Луна приближается к "
            "трину с Юпитером");
  EXPECT_EQ(angle, 120);
  EXPECT_EQ(AspectStatementText(context(), 2, 8, '\xD1', angle), "");  // no parallel between them
  // Without a relation the angle is set to -1, so a caller can't mistake the previous 120 for this
  // pair's.
  EXPECT_EQ(angle, -1);
}

TEST_F(Judgement, HoraryAnswerEndToEnd) {
  // Each section tries one rule of the format. Under ОТНМ the relation's own statement is written
  // and the text beneath is not. A closing "}" lets the text through when the condition fails, as
  // with Mercury outside Aries. Conditions joined by "+" must all hold: the Moon is in Pisces and
  // the Sun in Gemini, but Mercury isn't in Aries, so the chain is silent. "^" ends the reading,
  // even before a section whose condition holds.
  writeRules("Horary.txt", {
                               "Правила хорарного ответа для проверки",
                               "[И+ П02 ОТНМ П06]",
                               "текст, который никогда не пишется",
                               "",
                               "[И+ П04 ОТНМ П09]",
                               "",
                               "[ИК П02 З12]",
                               "КВЕРЕНТу стоит подождать.",
                               "Луна в Рыбах.",
                               "",
                               "[И- П03 З01}",
                               "Меркурий не в Овне.",
                               "",
                               "[И+ П02 З12]+[И+ П01 З03]+[И+ П03 З01]",
                               "Цепочка не выполнена.",
                               "",
                               "[П+ П02 З12]",
                               "Предварительное правило в ответ не входит.",
                               "",
                               "^",
                               "[И+ П02 З12]",
                               "После конца файла ничего не читается.",
                           });
  context_.question.querentLabel = "_";   // the Moon
  context_.question.quesitedLabel = "j";  // Jupiter
  context_.question.quesitedHouse = 7;
  // The spaces are deliberate: topicHouse still has to come out as 7.
  context_.question.topicHouseText = " 7 ";
  context_.question.topicNumberText = "3";
  context_.options.set(17, true);  // light by a harmonious aspect with a benefic
  JudgementOutcome outcome = RunJudgement(context(), JudgementKind::HoraryAnswer, context_, judgement_);
  ASSERT_TRUE(outcome.ok);
  EXPECT_EQ(panes_.started, 1);
  EXPECT_EQ(panes_.finished, 1);
  // One entry for each of the two ОТНМ rules, in the order of the file. The Moon and Jupiter
  // perfect by themselves; Venus and Neptune are joined only by the Moon's light.
  EXPECT_EQ(panes_.pane(Pane::Yes),
            (std::vector<std::string>{
                "• Луна в трине к Юпитеру\r\nНеточность - 1.9°, сходящийся аспект.\r\nАспект станет "
                "точным через 3 часа 28 минут.\r\n",
                "• Венера - Нептун\r\nПередача cвета: Луна в секстиле к Нептуну и в секстиле к "
                "Венере.\r\n"}));
  EXPECT_EQ(panes_.pane(Pane::Comments),
            (std::vector<std::string>{"• Кверенту стоит подождать.\r\nЛуна в Рыбах.\r\n"}));
  // The minus sends the text to the No pane and "}" makes it depend on Mercury not being in Aries;
  // the two marks work independently.
  EXPECT_EQ(panes_.pane(Pane::No), (std::vector<std::string>{"• Меркурий не в Овне.\r\n"}));
  const SignificatorState& s = judgement_.significators;
  // Rows of the judgement, numbered otherwise than the planets of the rule text: Jupiter is row 8
  // here but П06 in the rules.
  EXPECT_EQ(s.ownerSignificator, 2);
  EXPECT_EQ(s.quesitedSignificator, 8);
  EXPECT_EQ(s.topicHouse, 7);
  EXPECT_EQ(s.topicNumber, 3);
}

// 24.02.2024 16:51 UT, Moscow: Virgo rises (Mercury signifies the querent) and Pisces sets
// (Jupiter the quesited). By the ephemeris library Mercury stands 67°56' from Jupiter and
// closing, 7°56' short of the sextile, which perfects in 113.0 hours. Within the traditional
// orbs (Mercury 7°, Jupiter 9°: 8° for the pair) the answer speaks of it.
TEST_F(Judgement, SignificatorsApplyWithinTheTraditionalOrbs) {
  // SetUp has already computed the default chart, so a new moment takes effect only with the
  // computeHorary call after it.
  setChart(24, 2, 2024, 16, 51, 0, {55, 45, 37, 37}, HouseSystem::Regiomontanus);
  computeHorary();
  // П51 and П52 stand for the two significators, so the planets come from the labels set below and
  // not from the rule.
  writeRules("Horary.txt", {"[И+ П51 ОТНМ П52]", ""});
  context_.question.querentLabel = "`";   // Mercury
  context_.question.quesitedLabel = "j";  // Jupiter
  context_.question.quesitedHouse = 7;
  context_.question.topicHouseText = "7";
  context_.question.topicNumberText = "1";
  ASSERT_TRUE(RunJudgement(context(), JudgementKind::HoraryAnswer, context_, judgement_).ok);
  const std::vector<std::string> yes = panes_.pane(Pane::Yes);
  // Stops the test here, since front() of an empty vector is undefined.
  ASSERT_FALSE(yes.empty());
  // A search from position 0 that returns 0 is a test of the beginning only, so the minutes are
  // left open. The 113 hours are 4 * 24 + 17.
  EXPECT_EQ(yes.front().rfind("• Меркурий в секстиле к Юпитеру\r\nНеточность - 7.9°, сходящийся аспект.\r\n"
                              "Аспект станет точным через 4 дня 17 часов",
                              0),
            0u)
      << yes.front();
}

TEST_F(Judgement, MaleficContactsReadFromThePlanetTableRow) {
  // Mars squares Uranus (separating) and Neptune (applying); no hard aspect with Saturn.
  auto holds = [&](const char* line) {
    return HoraryConditionEval(context(), Ru(line), JudgementKind::HoraryAnswer, context_, judgement_);
  };
  EXPECT_TRUE(holds("[И+ П05 Жз ]"));
  EXPECT_TRUE(holds("[И+ П05 ЖзС]"));  // applying only: the square to Neptune
  EXPECT_FALSE(holds("[И+ П05 Жр ]"));
  EXPECT_TRUE(holds("[И+ П05 Жг ]"));
  EXPECT_FALSE(holds("[И+ П05 Жх ]"));  // no such letter
}

TEST_F(Judgement, PerfectingSquareGoesWhereTheKeySays) {
  // Shared by both runs: the key's sign may change the pane but not a word of the statement.
  const std::string statement =
      "• Марс в квадрате к Нептуну\r\nНеточность - 2.7°, сходящийся аспект.\r\nАспект станет "
      "точным через 3 дня 17 часов 1 минуту.\r\n";
  writeRules("Horary.txt", {"[И- П05 ОТНМ П09]", ""});
  RunJudgement(context(), JudgementKind::HoraryAnswer, context_, judgement_);
  ASSERT_FALSE(panes_.pane(Pane::No).empty());
  EXPECT_EQ(panes_.pane(Pane::No)[0], statement);
  EXPECT_TRUE(panes_.pane(Pane::Yes).empty());

  // Assigning a new value keeps the object's address, so context_.panes still points here, and the
  // second run is judged without the first one's entries.
  panes_ = fixture::RecordingPanes{};
  writeRules("Horary.txt", {"[И+ П05 ОТНМ П09]", ""});
  RunJudgement(context(), JudgementKind::HoraryAnswer, context_, judgement_);
  ASSERT_FALSE(panes_.pane(Pane::Yes).empty());
  EXPECT_EQ(panes_.pane(Pane::Yes)[0], statement);
}

TEST_F(Judgement, LightNotSoughtAfterPerfectionWhenAsked) {
  writeRules("Horary.txt", {"[И+ П02 ОТНМ П06]", ""});
  // With these boxes ticked the run may look for light besides the direct aspect; how many entries
  // that gives is left open, and only the statement itself is required below.
  for (int box : {8, 9, 10, 11, 16, 17}) context_.options.set(box, true);
  RunJudgement(context(), JudgementKind::HoraryAnswer, context_, judgement_);
  size_t withLight = panes_.pane(Pane::Yes).size();
  panes_ = fixture::RecordingPanes{};
  // The Moon's trine to Jupiter perfects, so this box shuts out the search for light and the
  // statement of the aspect is left as the only entry.
  context_.options.set(14, true);  // light only without perfection
  RunJudgement(context(), JudgementKind::HoraryAnswer, context_, judgement_);
  EXPECT_EQ(panes_.pane(Pane::Yes).size(), 1u);
  EXPECT_GE(withLight, 1u);
}

TEST_F(Judgement, SameSignificatorIsSaidFirst) {
  // This rule writes to the comments, so the sentence expected in the Yes pane can't come from the
  // rule text.
  writeRules("Horary.txt", {"[ИК П02 З12]", "Текст.", ""});
  context_.question.querentLabel = "j";
  context_.question.quesitedLabel = "j";
  RunJudgement(context(), JudgementKind::HoraryAnswer, context_, judgement_);
  ASSERT_FALSE(panes_.pane(Pane::Yes).empty());
  // The sentence is written without any rule asking for it, as soon as both labels name one
  // planet.
  EXPECT_EQ(panes_.pane(Pane::Yes)[0], "• Оба сигнификатора являются одной и той же планетой.\r\n");
}

TEST_F(Judgement, ExchangeAtMutualReceptionIsUndoneAfterTheRun) {
  writeRules("Horary.txt", {"[ИК П02 З12]", "Текст.", ""});
  // Records the argument of each call and computes nothing, so the test sees the order of requests
  // while the chart stays as it was.
  struct RecordedRecomputation : ChartRecomputation {
    void recomputeChart(bool swap) override { calls.push_back(swap); }
    std::vector<bool> calls;
  } recomputation;
  std::vector<bool>& calls = recomputation.calls;
  // The context holds a bare pointer to a local object: it is valid until this test body ends, and
  // no run may use it later.
  context_.recomputation = &recomputation;
  context_.question.swapAtMutualReception = true;
  RunJudgement(context(), JudgementKind::HoraryAnswer, context_, judgement_);
  // First the chart with the exchange, then the plain one again. Without the second call the chart
  // would stay exchanged after the run.
  EXPECT_EQ(calls, (std::vector<bool>{true, false}));
  calls.clear();
  context_.question.swapAtMutualReception = false;
  RunJudgement(context(), JudgementKind::HoraryAnswer, context_, judgement_);
  // With the exchange off there is nothing to undo, so not even a restoring call is allowed.
  EXPECT_TRUE(calls.empty());
}

TEST_F(Judgement, MissingRuleTextIsReported) {
  JudgementOutcome outcome = RunJudgement(context(), JudgementKind::Preliminary, context_, judgement_);
  EXPECT_FALSE(outcome.ok);
  EXPECT_NE(Utf8(outcome.error).find("Horary.txt"), std::string::npos);
  // The rule text is looked for before the run is announced, so a failure leaves the panes
  // untouched.
  EXPECT_EQ(panes_.started, 0);
}

// The rule text says whether it is missing or stands there unreadable (a folder in its
// place); a readable one is run.
TEST_F(Judgement, RuleTextSaysMissingOrUnreadable) {
  // The trace prints the position in this list: 1 is Missing and 2 is Folder.
  enum class Rules { Good,
                     Missing,
                     Folder };
  struct Case {
    Rules rules;
    const char* error;  // empty: the judgement runs
  } const cases[] = {
      {Rules::Missing, "Файл правил TEXTS\\Horary.txt не найден."},
      {Rules::Folder, "Файл правил TEXTS\\Horary.txt не удается прочитать."},
      {Rules::Good, ""},
  };
  const std::filesystem::path path = folder() / "TEXTS" / "Horary.txt";
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.rules));
    // Clears what the case before left, whether file or folder, and does nothing if the path is
    // absent. Without it the folder would stand in the way of writing the readable file.
    std::filesystem::remove_all(path);
    if (c.rules == Rules::Good) writeRules("Horary.txt", {"[П+ П02 З12]", "Текст.", ""});
    // A folder under the file's name exists but can't be read as text, which separates "не удается
    // прочитать" from "не найден".
    if (c.rules == Rules::Folder) std::filesystem::create_directories(path);
    const JudgementOutcome outcome = RunJudgement(context(), JudgementKind::Preliminary, context_, judgement_);
    // An empty expected error means the run has to succeed.
    EXPECT_EQ(outcome.ok, *c.error == '\0');
    EXPECT_EQ(Utf8(outcome.error), c.error);
  }
}

TEST_F(Judgement, PreliminaryConsiderations) {
  // Both П sections apply, one because the Moon is in Pisces and one because she is not void of
  // course. The И section's condition holds as well, so only its letter keeps it out.
  writeRules("Horary.txt", {
                               "[П+ П02 З12]",
                               "Луна в Рыбах.",
                               "Вторая строка.",
                               "",
                               "[П- ЛУНАБКС}",
                               "Луна не без курса.",
                               "",
                               "[И+ П02 З12]",
                               "Не для предварительного рассмотрения.",
                               "",
                           });
  RunJudgement(context(), JudgementKind::Preliminary, context_, judgement_);
  // Preliminary entries end with an empty line after their text, unlike those of the horary
  // answer, which end with one line break.
  EXPECT_EQ(panes_.pane(Pane::Radicality),
            (std::vector<std::string>{"• Луна в Рыбах.\r\nВторая строка.\r\n\r\n"}));
  EXPECT_EQ(panes_.pane(Pane::Limitations),
            (std::vector<std::string>{"• Луна не без курса.\r\n\r\n"}));
}

// 13.01.2024 11:35 UT, Moscow: the Moon leaves Aquarius 15.90 hours later and her sextile
// to Mercury perfects at 15.95 hours (the ephemeris library's moments): she is void of
// course, as the Moon's aspect text of the chart says too.
TEST_F(Judgement, MoonVoidOfCourseAtTheSignBoundary) {
  setChart(13, 1, 2024, 11, 35, 0, {55, 45, 37, 37}, HouseSystem::Regiomontanus);
  computeHorary();
  // The two rules ask the same question with opposite brackets, so exactly one may be written.
  // Here 15.90 hours to the sign's end against 15.95 to the sextile leave three minutes between
  // the verdicts.
  writeRules("Horary.txt", {"[П+ ЛУНАБКС}", "Луна не пуста по курсу.", "",
                            "[П- ЛУНАБКС]", "Луна без курса.", ""});
  RunJudgement(context(), JudgementKind::Preliminary, context_, judgement_);
  EXPECT_TRUE(panes_.pane(Pane::Radicality).empty());
  EXPECT_EQ(panes_.pane(Pane::Limitations), (std::vector<std::string>{"• Луна без курса.\r\n\r\n"}));
  EXPECT_NE(results().moonAspectText.find(Ru("б/к")), std::string::npos) << Utf8(results().moonAspectText);
}

TEST_F(Judgement, ElectionSectionsByKind) {
  // All four conditions are the same and hold, so the first letter alone decides: З for the
  // business election, В for every kind. The second character gives the colour, "-" for Tense and
  // "0" for Green.
  writeRules("Election.txt", {
                                 "[Б+ П02 З12]",
                                 "для брака",
                                 "[З- П02 З12]",
                                 "для бизнеса",
                                 "[В0 П02 З12]",
                                 "для всех",
                                 "[Н+ П02 З12]",
                                 "для недвижимости",
                             });
  // The kind of election is read from the judgement state and not from the question in context_.
  judgement_.electionKind = ElectionKind::Business;
  RunJudgement(context(), JudgementKind::Election, context_, judgement_);
  // Stops before the entries are indexed if their number is wrong.
  ASSERT_EQ(panes_.bullets.size(), 2u);
  EXPECT_EQ(Utf8(panes_.bullets[0].first), "для бизнеса");
  EXPECT_EQ(panes_.bullets[0].second, BulletColour::Tense);
  EXPECT_EQ(Utf8(panes_.bullets[1].first), "для всех");
  EXPECT_EQ(panes_.bullets[1].second, BulletColour::Green);
}

class LostObject : public fixture::HoraryChartFixture {
 protected:
  // The base SetUp goes first because it sets the chart kind to Horary, which is then overwritten
  // here.
  void SetUp() override {
    HoraryChartFixture::SetUp();
    context_.chartKind = ChartKind::SearchHorary;
    context_.question.topicNumberText = "5";
  }
};

TEST_F(LostObject, DocumentWithHeadingsBlocksAndDistance) {
  // The number in the key is compared with topic 5, and 00 suits any topic. "]" asks for a match
  // and "}" for none, so [07} is written and [00} never is. РАСС writes the distance line in place
  // of a text. The last section has no empty line after it, so the end of the file has to close
  // it.
  writeRules("Finding.txt", {
                                "Заголовок файла",
                                "$",
                                "[00]  $ОБЩАЯ ЧАСТЬ",
                                "Первая строка общего текста.",
                                "",
                                "[05]  Тема пять",
                                "Текст темы пять.",
                                "[04]  Тема четыре",
                                "Этого текста нет.",
                                "",
                                "[05 П02 РАСС П05]",
                                "[00}  Нигде",
                                "Не пишется.",
                                "",
                                "[07}  Кроме седьмой",
                                "Последний блок без пустой строки",
                            });
  RunJudgement(context(), JudgementKind::LostObject, context_, judgement_);
  ASSERT_GE(panes_.outputLines.size(), 4u);
  EXPECT_EQ(Utf8(panes_.outputLines[0].first), "ОБЩАЯ ЧАСТЬ");
  // A "$" before the heading gives size 13 and is itself removed; a plain heading gets 11.
  EXPECT_EQ(panes_.outputLines[0].second, 13);
  EXPECT_EQ(Utf8(panes_.outputLines[1].first), "Тема пять");
  EXPECT_EQ(panes_.outputLines[1].second, 11);
  EXPECT_TRUE(Utf8(panes_.outputLines[2].first).starts_with("• Расстояние от кверента до потерянного объекта:  "));
  EXPECT_EQ(Utf8(panes_.outputLines[3].first), "Кроме седьмой");
  // Blocks are compared whole, with their line break; the texts that must be absent are searched
  // for as substrings, so they can't slip through inside another block.
  std::vector<std::string> doc;
  for (const std::string& d : panes_.document) doc.push_back(Utf8(d));
  EXPECT_NE(std::find(doc.begin(), doc.end(), "Первая строка общего текста.\r\n"), doc.end());
  EXPECT_NE(std::find(doc.begin(), doc.end(), "Текст темы пять.\r\n"), doc.end());
  EXPECT_NE(std::find(doc.begin(), doc.end(), "Последний блок без пустой строки\r\n"), doc.end());
  for (const std::string& d : doc) {
    EXPECT_EQ(d.find("Этого текста нет"), std::string::npos);
    EXPECT_EQ(d.find("Не пишется"), std::string::npos);
  }
}

TEST_F(LostObject, DistanceByTheMoonsHouseAndSign) {
  // The Moon in Taurus (fixed) in the first house (angular): factor 1.
  store().mode.kind = ChartKind::SearchHorary;
  // Twelve equal houses from 30°, the twelfth cusp wrapping from 360 to 0. The Moon at 45° is thus
  // in house 1 and at 75° in house 2.
  for (int n = 1; n <= 12; ++n) store().positions.cusp[n] = std::fmod(30.0 + 30 * (n - 1), 360.0);
  // The distance is the arc between the points, across a sign's end or 0° Aries too.
  struct Case {
    // The number expected is the shorter arc between a and b times the Moon's factor. For 359 and
    // 1 the difference 358 becomes 360 - 358 = 2; for 40 and 10 with the Moon at 75° it is 30 * 2
    // = 60.
    double moon, a, b;
    const char* number;
  } const cases[] = {
      {45, 10, 145, "135"},   // 10° Aries to 25° Leo
      {45, 29, 31, "2"},      // 29° Aries to 1° Taurus
      {45, 359, 1, "2"},      // 29° Pisces to 1° Aries
      {75, 10, 145, "270"},   // Gemini (mutable) in house 2: 2.0
      {75, 40, 10, "60"},
  };
  for (const Case& c : cases) {
    store().positions.longitude[body::Moon] = c.moon;
    EXPECT_EQ(Utf8(LostObjectDistanceText(context(), c.a, c.b)),
              std::string("• Расстояние от кверента до потерянного объекта:  ") + c.number +
                  "  (метров, километров, ярдов, миль  и т.п.)")
        << c.a << " " << c.b;
  }
}

// "Where to look" gives one answer: the class of houses with the highest score, and on equal
// scores the nearer one (angular, then succedent).
TEST_F(LostObject, OneDistanceAnswerWithTheNearerClassOnEqualScores) {
  // The letters У, С and П mark the answers for angular, succedent and cadent houses, scored in
  // searchScores[0], [1] and [2].
  writeRules("Finding.txt", {"Заголовок", "$", "[00 У]  рядом", "", "[00 С]  неподалёку", "",
                             "[00 П]  далеко", ""});
  struct Case {
    int angular, succedent, cadent;
    const char* answer;
  } const cases[] = {
      {3, 3, 3, "рядом"}, {2, 3, 3, "неподалёку"}, {1, 2, 4, "далеко"}, {3, 1, 3, "рядом"}, {0, 5, 1, "неподалёку"},
  };
  for (const Case& c : cases) {
    // Clears the scores of the case before, so the three set next are the only ones that count.
    results().searchScores = {};
    results().searchScores[0] = c.angular, results().searchScores[1] = c.succedent, results().searchScores[2] = c.cadent;
    panes_ = {};
    RunJudgement(context(), JudgementKind::LostObject, context_, judgement_);
    std::vector<std::string> answers;
    // Other output lines are passed over, but each of the three words is kept whenever it comes,
    // so a second answer on equal scores, as in 3, 1, 3, would show as an extra element.
    for (const auto& [line, size] : panes_.outputLines)
      for (const char* word : {"рядом", "неподалёку", "далеко"})
        if (Utf8(line) == word) answers.push_back(word);
    EXPECT_EQ(answers, std::vector<std::string>{c.answer}) << c.angular << c.succedent << c.cadent;
  }
}

// The shipped Finding.txt says one thing of the Moon's phase in each quarter of its
// elongation from the Sun, and the heading it prints names that quarter.
TEST_F(LostObject, TheShippedPhaseLinesCoverEachQuarterOnce) {
  // copy_file doesn't create the folder it copies into.
  std::filesystem::create_directories(folder() / "TEXTS");
  std::filesystem::copy_file(std::filesystem::path(VELMORA_SOURCE_DIR) / "data" / "TEXTS" / "Finding.txt",
                             folder() / "TEXTS" / "Finding.txt");
  // The elongations lie on both sides of 90°, 180° and 270°, such as 89 and 95, but never on a
  // boundary itself.
  struct Case {
    double elongation;
    const char* heading;
  } const cases[] = {
      {10, "Луна в первой четверти"},    {89, "Луна в первой четверти"},  {95, "Луна во второй четверти"},
      {120, "Луна во второй четверти"},  {179, "Луна во второй четверти"}, {200, "Луна в третьей четверти"},
      {250, "Луна в третьей четверти"},  {280, "Луна в последней четверти"}, {355, "Луна в последней четверти"},
  };
  for (const Case& c : cases) {
    // Set from the Sun, which stays put, so the cases don't add up. The remainder keeps the
    // longitude below 360: a Sun at 84° with an elongation of 280 gives 364, that is 4°.
    store().positions.longitude[body::Moon] = std::fmod(store().positions.longitude[body::Sun] + c.elongation, 360.0);
    panes_ = {};
    RunJudgement(context(), JudgementKind::LostObject, context_, judgement_);
    std::vector<std::string> phases;
    // Gathers each heading that names a quarter, so a quarter told twice fails the comparison just
    // as one left out does.
    for (const auto& [line, size] : panes_.outputLines)
      if (Utf8(line).starts_with("Луна ") && Utf8(line).find("четверти") != std::string::npos)
        phases.push_back(Utf8(line));
    EXPECT_EQ(phases, std::vector<std::string>{c.heading}) << c.elongation;
  }
}

}  // namespace
}  // namespace vm::horary
