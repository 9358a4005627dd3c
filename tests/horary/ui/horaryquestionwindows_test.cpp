/*
 * Drives the horary question windows through their real widgets, from the preliminary check to the
 * question and on to the answer or the lost-object request. The fixture writes small rule and list
 * files into a test folder and builds the windows on a fixture chart, with a shell that only
 * records what it is asked. Each test then picks topics and persons, and compares houses,
 * significators, pane texts and recorded messages with what those files and that chart must give.
 * The files are read when a question is shown or judged, so a test may rewrite them after set-up
 * but before that step.
 */
#include "horary/ui/horaryquestionwindows.h"
#include "tests/support/modetext.h"

#include "horary/ui/answerpanewidgets.h"
#include "horary/ui/horaryanswerwindow.h"
#include "horary/ui/preliminarywindow.h"
#include "horary/quesitedquestion.h"
#include "chart/chartaccessors.h"
#include "chart/chartstore.h"
#include "tests/horary/horaryfixture.h"
#include "tests/support/wait.h"

#include <gtest/gtest.h>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QListWidget>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>

#include <memory>

namespace vm::horary {
namespace {

void ensureApplication() {
  // Static because QApplication keeps a reference to argc and uses argv for as long as it lives,
  // which is longer than this call.
  static int argc = 1;
  static char name[] = "horaryquestionwindows_test";
  static char* argv[] = {name, nullptr};
  if (!qApp) new QApplication(argc, argv);  // lives to the end of the tests
}

class QuestionWindows : public fixture::HoraryChartFixture {
 protected:
  // The order matters: widgets need the application, and the base set-up must come before the rule
  // files and context() are used.
  void SetUp() override {
    ensureApplication();
    HoraryChartFixture::SetUp();
    // The first line of Quesited.txt is a heading and gives no topic, so these four lines make
    // three topics. The number in brackets is the topic's house.
    writeRules("Quesited.txt", {"Темы вопросов: [дом] текст", "[02] Будут ли у меня деньги?",
                                "[10] Получу ли я повышение, о котором просил", "[07] Вернётся ли муж?"});
    // The persons list shows only the part before the $, as in "[05] ребёнок". This file has no
    // heading line.
    writeRules("3-Person.txt", {"[10] мать$матери", "[03] брат$брата", "[05] ребёнок$ребёнка"});
    // Each rule is a condition line, its text and an empty line. The fixture chart has the Moon in
    // Pisces, so the З12 rules hold and the З01 rules must stay silent. П+ and П- go to the two
    // preliminary panes; И+, И- and ИК go to Yes, No and Comments.
    writeRules("Horary.txt", {"[П+ П02 З12]", "Луна в Рыбах: картина ясная.", "",
                              "[П- П02 З01]", "Луна в Овне.", "",
                              "[И+ П02 З12]", "КВЕРЕНТ получит ответ «да».", "",
                              "[И- П02 З01]", "Не пишется: Луна не в Овне.", "",
                              "[ИК П02 З12]", "Луна в Рыбах: ответ придёт не сразу.", ""});
    parent_ = std::make_unique<QWidget>();
    // Never deleted by name here: the windows are handed to parent_ and must not be used after it
    // is reset.
    windows_ = new HoraryQuestionWindows(context(), shell_, parent_.get());
  }
  void TearDown() override {
    // The widgets go first, while the base fixture that supplied their context is still set up.
    parent_.reset();
    HoraryChartFixture::TearDown();
  }

  QString pane(AnswerPane p) { return windows_->answerWindow().pane(p)->plainText(); }

  // Records what the windows ask of the shell.
  struct RecordingShell : HoraryQuestionShell {
    HoraryOptions options() override { return {}; }
    // Worked out from the mode text on every call, so a test can switch the kind of chart after
    // SetUp by assigning to mode_.
    ChartKind chartKind() const override { return KindOfModeText(mode); }
    void recomputeChart(bool) override {}
    void openText(const std::string& path) override { texts.push_back(path); }
    void openHelp(const Utf8Text&) override {}
    void showMessage(const std::string& text) override { messages.push_back(fixture::Utf8(text)); }
    void requestLostObjectDocument(const QuesitedChoice& c) override { lost.push_back(c); }
    std::string mode = "XH";
    std::vector<std::string> texts, messages;
    std::vector<QuesitedChoice> lost;
  } shell_;
  // Short names for the shell's own fields. They must stay declared below shell_, since members
  // are initialised in order of declaration.
  std::string& mode_ = shell_.mode;
  std::vector<std::string>& messages_ = shell_.messages;
  std::vector<QuesitedChoice>& lost_ = shell_.lost;
  std::unique_ptr<QWidget> parent_;
  HoraryQuestionWindows* windows_ = nullptr;
};

TEST_F(QuestionWindows, PreliminaryThenQuestionThenAnswer) {
  windows_->runPreliminary();
  PreliminaryWindow& pre = windows_->preliminary();
  EXPECT_TRUE(pre.isVisible());
  EXPECT_TRUE(pre.radicality()->plainText().contains(QStringLiteral("Луна в Рыбах: картина ясная.")));
  EXPECT_FALSE(pre.limitations()->plainText().contains(QStringLiteral("Луна в Овне")));

  // "Продолжить": the question window comes up reset, on the first topic.
  QuesitedWindow& q = windows_->quesited();
  // Takes the first button found in the window, so this step depends on the order in which the
  // window creates its buttons. The same holds for the answer window below.
  pre.findChildren<QPushButton*>().front()->click();
  ASSERT_TRUE(testsupport::WaitUntil([&] { return q.isVisible(); }, 2000));
  EXPECT_FALSE(pre.isVisible());
  ASSERT_EQ(q.topics()->count(), 3);
  EXPECT_EQ(q.quesitedHouse()->value(), 2);
  // The expected ruler is worked out from the chart itself, so the check doesn't depend on which
  // sign the fixture puts on the second cusp.
  const int rulerOf2 = SignificatorItemOfBody(RulerOfSign(SignOfCusp(CuspLongitude(store(), 2)), 0));
  EXPECT_EQ(q.quesitedSignificator()->currentIndex(), rulerOf2);

  // The promotion of the querent's child: topic house 10 counted from house 5 gives 2.
  q.topics()->setCurrentRow(1);
  QTest::mouseClick(q.topics()->viewport(), Qt::LeftButton, {},
                    q.topics()->visualItemRect(q.topics()->item(1)).center());
  EXPECT_EQ(q.quesitedHouse()->value(), 10);
  q.thirdPersonBox()->click();
  ASSERT_EQ(q.persons()->count(), 3);
  EXPECT_EQ(q.persons()->item(2)->text(), QStringLiteral("[05] ребёнок"));
  q.persons()->setCurrentRow(2);
  q.addRelation();
  EXPECT_EQ(q.chainText(), QStringLiteral("ребёнок кверента"));
  EXPECT_EQ(q.thirdPersonHouse()->value(), 5);
  // Houses are counted inclusively and wrap at twelve: 5 + 10 - 1 = 14, and 14 - 12 = 2.
  EXPECT_EQ(q.quesitedHouse()->value(), 2);
  EXPECT_EQ(q.thirdPersonSignificator()->currentIndex(),
            SignificatorItemOfBody(RulerOfSign(SignOfCusp(CuspLongitude(store(), 5)), 0)));

  q.interpret();
  HoraryAnswerWindow& answer = windows_->answerWindow();
  EXPECT_TRUE(answer.isVisible());
  EXPECT_FALSE(q.isVisible());
  // The rule says КВЕРЕНТ; with a third person in the question, the answer must name that person
  // instead.
  EXPECT_TRUE(pane(AnswerPane::Yes).contains(QStringLiteral("Персонаж вопроса получит ответ «да».")));
  EXPECT_TRUE(pane(AnswerPane::No).isEmpty());
  EXPECT_TRUE(pane(AnswerPane::Comments).contains(QStringLiteral("ответ придёт не сразу")));
  const QString header = answer.headerText();
  EXPECT_TRUE(header.contains(QStringLiteral("Квесит  –  II дом  –  "))) << header.toStdString();
  EXPECT_TRUE(header.contains(QStringLiteral("Персонаж вопроса  –  V дом  –  ")));
  // The header drops the "[10]" of the list line and closes the topic with a full stop that the
  // file doesn't have.
  EXPECT_TRUE(header.contains(QStringLiteral("Тема вопроса: Получу ли я повышение, о котором просил.")));
  EXPECT_TRUE(messages_.empty());

  // "Вопрос" returns to the question as it was.
  answer.findChildren<QPushButton*>().front()->click();
  ASSERT_TRUE(testsupport::WaitUntil([&] { return q.isVisible(); }, 2000));
  EXPECT_EQ(q.chainText(), QStringLiteral("ребёнок кверента"));
  EXPECT_EQ(q.quesitedHouse()->value(), 2);
}

// The topic list says whether its file is missing or stands there unreadable (a folder in
// its place); a readable one fills the list without a message.
TEST_F(QuestionWindows, TopicListSaysMissingOrUnreadable) {
  enum class List { Good,
                    Missing,
                    Folder };
  struct Case {
    List list;
    const char* message;  // none when empty
  } const cases[] = {
      {List::Missing,
       "Файл TEXTS\\Quesited.txt в папке программы не найден: список не обновлён."},
      {List::Folder,
       "Файл TEXTS\\Quesited.txt в папке программы не удается прочитать: список не обновлён."},
      {List::Good, ""},
  };
  const std::filesystem::path path = folder() / "TEXTS" / "Quesited.txt";
  for (const Case& c : cases) {
    // The trace prints the enum value: 0 is Good, 1 is Missing, 2 is Folder.
    SCOPED_TRACE(static_cast<int>(c.list));
    // remove_all copes with whatever the previous case left: a file, a folder or nothing. The
    // folder has to be gone before Good can write a file under the same name.
    std::filesystem::remove_all(path);
    if (c.list == List::Good) writeRules("Quesited.txt", {"Темы: [дом] текст", "[02] Деньги?"});
    if (c.list == List::Folder) std::filesystem::create_directories(path);
    messages_.clear();
    windows_->quesited().resetQuestion();
    if (*c.message) {
      // Comparing the whole vector also proves that one reset gives exactly one message.
      EXPECT_EQ(messages_, std::vector<std::string>{c.message});
    } else {
      EXPECT_TRUE(messages_.empty());
      EXPECT_EQ(windows_->quesited().topics()->count(), 1);
    }
  }
}

TEST_F(QuestionWindows, UnrelatedThirdPersonStandsInTheSeventhHouse) {
  windows_->showQuestion();
  QuesitedWindow& q = windows_->quesited();
  q.thirdPersonBox()->click();
  q.unrelatedBox()->click();
  EXPECT_EQ(q.thirdPersonHouse()->value(), 7);
  EXPECT_EQ(q.chainText(), QStringLiteral("кверент"));
  // Counted inclusively: 7 + 2 - 1 = 8. Clearing the box puts the person back in house 1, and 1 +
  // 2 - 1 = 2 is the topic's own house again.
  EXPECT_EQ(q.quesitedHouse()->value(), 8);  // topic house 2 counted from 7
  q.unrelatedBox()->click();
  EXPECT_EQ(q.thirdPersonHouse()->value(), 1);
  EXPECT_EQ(q.quesitedHouse()->value(), 2);
  q.thirdPersonBox()->click();
  // An index of -1 means the combo box has nothing selected: without a third person there is no
  // significator to show.
  EXPECT_EQ(q.thirdPersonSignificator()->currentIndex(), -1);
}

TEST_F(QuestionWindows, MissingAndEmptyListsAreNamed) {
  std::filesystem::remove(folder() / "TEXTS" / "Quesited.txt");
  std::filesystem::remove(folder() / "TEXTS" / "3-Person.txt");
  windows_->showQuestion();
  QuesitedWindow& q = windows_->quesited();
  EXPECT_TRUE(q.isVisible());
  ASSERT_FALSE(messages_.empty());
  EXPECT_NE(messages_.front().find("Quesited.txt"), std::string::npos);
  q.thirdPersonBox()->click();
  // Messages have piled up since showQuestion(), so the one about the persons list is looked for
  // at the end.
  EXPECT_NE(messages_.back().find("3-Person.txt"), std::string::npos);
  messages_.clear();
  q.interpret();  // no topic: says so instead of judging nothing
  ASSERT_EQ(messages_.size(), 1u);
  EXPECT_NE(messages_.front().find("нет ни одной темы"), std::string::npos);
  EXPECT_FALSE(windows_->answerWindow().isVisible());

  // A file with nothing but its heading can be read but yields no topics, so it must give the same
  // complaint as interpreting without a topic.
  writeRules("Quesited.txt", {"только заголовок, тем нет"});
  messages_.clear();
  q.refreshTopics();
  ASSERT_EQ(messages_.size(), 1u);
  EXPECT_NE(messages_.front().find("нет ни одной темы"), std::string::npos);
}

// The same question chosen with the arrow keys and with the mouse gets the same answer:
// the topic and the person follow the current row however it changes. The rules name the
// topic's house and the quesited's significator, so a choice left behind shows in the
// panes.
TEST_F(QuestionWindows, ArrowKeysAndMouseGiveTheSameAnswer) {
  // The topic's house is 10 while the derived quesited house is 2, so Д10 must hold and Д02 must
  // not. Д02 would show if the first topic, also house 2, were left behind, or if the derived
  // house were taken for the topic's.
  writeRules("Horary.txt", {"[ИК Д10]", "Вопрос о карьере: тема десятого дома.", "",
                            "[И- Д02]", "Вопрос о деньгах: тема второго дома.", "",
                            "[И+ П52 ОДНА Т02]", "Сигнификатор квесита управляет вторым домом.", ""});
  enum class Way { Keys,
                   Mouse };
  // Holds copies, because both runs use the same windows and the second overwrites the first.
  struct Answer {
    int quesitedHouse = 0;
    QString personHouse, chain, header, yes, no, comments;
  };
  auto ask = [&](Way way) {
    // Both runs need a fresh question: the click on the third-person box below toggles it, so a
    // box left checked by the first run would be cleared by the second.
    windows_->showQuestion();
    QuesitedWindow& q = windows_->quesited();
    QListWidget* topics = q.topics();
    // "[10] Получу ли я повышение…", the second topic.
    if (way == Way::Keys) {
      topics->setFocus();
      QTest::keyClick(topics, Qt::Key_Down);
    } else {
      QTest::mouseClick(topics->viewport(), Qt::LeftButton, {},
                        topics->visualItemRect(topics->item(1)).center());
    }
    q.thirdPersonBox()->click();
    QListWidget* persons = q.persons();
    // "[05] ребёнок", the third person.
    if (way == Way::Keys) {
      persons->setFocus();
      // Two presses reach the third row only if the first row is current when they arrive.
      QTest::keyClick(persons, Qt::Key_Down);
      QTest::keyClick(persons, Qt::Key_Down);
    } else {
      QTest::mouseClick(persons->viewport(), Qt::LeftButton, {},
                        persons->visualItemRect(persons->item(2)).center());
    }
    Answer a;
    // Read before "Применить" is clicked, so it shows that moving the current row is enough to
    // choose the person's house.
    a.personHouse = q.personHouseText();
    // Buttons are found by their label. If a label changes, nothing is clicked here and the
    // failure appears later as a wrong chain or header.
    for (QPushButton* b : q.findChildren<QPushButton*>())
      if (b->text() == QStringLiteral("Применить")) b->click();
    a.chain = q.chainText();
    a.quesitedHouse = q.quesitedHouse()->value();
    for (QPushButton* b : q.findChildren<QPushButton*>())
      if (b->text() == QStringLiteral("Интерпретация")) b->click();
    a.header = windows_->answerWindow().headerText();
    a.yes = pane(AnswerPane::Yes);
    a.no = pane(AnswerPane::No);
    a.comments = pane(AnswerPane::Comments);
    return a;
  };
  const Answer keys = ask(Way::Keys);
  const Answer mouse = ask(Way::Mouse);
  for (const Answer* a : {&keys, &mouse}) {
    SCOPED_TRACE(a == &keys ? "arrow keys" : "mouse");
    EXPECT_EQ(a->personHouse, QStringLiteral("5 "));
    EXPECT_EQ(a->chain, QStringLiteral("ребёнок кверента"));
    EXPECT_EQ(a->quesitedHouse, 2);  // the tenth house counted from the fifth
    EXPECT_TRUE(a->header.contains(QStringLiteral("Тема вопроса: Получу ли я повышение, о котором просил.")))
        << a->header.toStdString();
    EXPECT_TRUE(a->comments.contains(QStringLiteral("Вопрос о карьере")));
    EXPECT_FALSE(a->no.contains(QStringLiteral("Вопрос о деньгах")));
  }
  // The checks above look for fragments; these catch any other difference between the two ways of
  // choosing.
  EXPECT_EQ(keys.header, mouse.header);
  EXPECT_EQ(keys.yes, mouse.yes);
  EXPECT_EQ(keys.no, mouse.no);
  EXPECT_EQ(keys.comments, mouse.comments);
  // The quesited's significator is the ruler of the second house's sign both ways.
  EXPECT_TRUE(keys.yes.contains(QStringLiteral("управляет вторым домом")));
  EXPECT_FALSE(keys.yes.contains(QStringLiteral("Оба сигнификатора")));
}

TEST_F(QuestionWindows, LostObjectQuestionAsksForTheDocument) {
  // Must precede showQuestion(): in this mode the topics come from Loss.txt and the persons from
  // Owner.txt. Loss.txt has no heading, so its two lines give two topics.
  mode_ = "XD";
  writeRules("Loss.txt", {"[02] Кошелёк", "[04] Ключи от дома"});
  writeRules("Owner.txt", {"[07] супруг$супруга"});
  windows_->showQuestion();
  QuesitedWindow& q = windows_->quesited();
  ASSERT_EQ(q.topics()->count(), 2);
  q.thirdPersonBox()->click();
  q.persons()->setCurrentRow(0);
  q.addRelation();
  EXPECT_EQ(q.thirdPersonHouse()->value(), 7);
  q.interpret();
  // For a lost object, interpret() hands the choice to the shell once and closes the question, and
  // the answer window stays hidden.
  ASSERT_EQ(lost_.size(), 1u);
  EXPECT_FALSE(lost_[0].horaryMode);
  EXPECT_EQ(lost_[0].question.thirdPersonDerivedHouse, 7);
  EXPECT_TRUE(lost_[0].question.ownerIsThirdPerson);
  EXPECT_FALSE(q.isVisible());
  EXPECT_FALSE(windows_->answerWindow().isVisible());
}

}  // namespace
}  // namespace vm::horary
