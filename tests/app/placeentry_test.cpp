// The birth-data window opened by "Радикс > Новый..." chooses nothing behind the user's
// back: a place the atlas does not hold is said to be not found and is never replaced by
// the last place whose first letters matched; an empty name is asked about before it is
// saved under "Без имени"; a letter typed into the hour keeps the hour.
#include "app/mainwindow.h"
#include "chartdata/archive.h"
#include "chartdata/atlas.h"
#include "chartdata/birthdataform.h"
#include "chartdata/ui/atlaslistpanel.h"
#include "chartdata/ui/birthdatawindow.h"
#include "core/cp1251.h"
#include "core/programfolder.h"
#include "core/textfile.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

#include "tests/app/modalsteps.h"
#include "tests/app/novosibirskchart.h"
#include "tests/support/widgettest.h"

namespace vm {
namespace {

using testsupport::MenuAction;
using testsupport::ModalSteps;

const std::string kAbbeville = FormatAtlasLine(Ru("Абвиль"), "FR-France", {50, 6, 1, 50});
const std::string kNovosibirsk = FormatAtlasLine(Ru("Новосибирск"), "RU-Novosibirsk", {55, 2, 82, 56});

class PlaceEntryThroughTheShell : public testsupport::NovosibirskChartTest {
 protected:
  void SetUp() override {
    NovosibirskChartTest::SetUp();
    ASSERT_TRUE(WriteLines(AtlasPath(), {kAbbeville, kNovosibirsk}));
    ASSERT_TRUE(WriteLines(ArchivePath(), {}));
  }
  testsupport::RecordingMessages messages_;
};

TEST_F(PlaceEntryThroughTheShell, NothingIsChosenOrNamedBehindTheUsersBack) {
  MainWindow window;
  struct Seen {
    std::string lineAfterAbv, lineAfterUnknown;
    bool notFoundShown = false, stillOpenAfterApply = false, stillOpenAfterNameQuestion = false;
    QStringList saidOnApply, saidOnEmptyName;
    QString hourAfterLetter, universalBefore, universalAfter;
  } seen;
  ModalSteps steps;
  steps.then<BirthDataWindow>([&](BirthDataWindow& w) {
    AtlasListPanel& atlas = *w.atlasPanel();
    QLineEdit* search = atlas.searchField();
    search->setFocus();
    testsupport::TypeLetters(search, QStringLiteral("Абв"));
    seen.lineAfterAbv = atlas.currentLine();
    testsupport::TypeLetters(search, QStringLiteral("гдейск"));
    seen.lineAfterUnknown = atlas.currentLine();
    seen.notFoundShown = atlas.notFoundLabel()->isVisibleTo(&w);
    auto* apply = w.findChild<QPushButton*>("apply");
    messages_.shown.clear();
    apply->click();
    seen.saidOnApply = messages_.shown;
    seen.stillOpenAfterApply = w.isVisible();

    // The user picks the place in the list (its region has no table here: the time is
    // given as GMT); the name stays empty.
    atlas.list()->setCurrentRow(0);
    w.findChild<QComboBox*>("timeKind")->setCurrentIndex(1);
    messages_.shown.clear();
    messages_.answer = false;  // "Отмена": back to type a name
    apply->click();
    seen.saidOnEmptyName = messages_.shown;
    seen.stillOpenAfterNameQuestion = w.isVisible();
    messages_.answer = true;

    // A letter typed over the selected hour.
    auto* hour = w.findChild<QComboBox*>("hour");
    hour->lineEdit()->setFocus();
    hour->lineEdit()->selectAll();
    QTest::keyClicks(hour->lineEdit(), QStringLiteral("09"));
    seen.universalBefore = ToQString(w.display().universalPanel);
    hour->lineEdit()->selectAll();
    QTest::keyClicks(hour->lineEdit(), QStringLiteral("x"));
    seen.hourAfterLetter = hour->currentText();
    w.findChild<QLineEdit*>("name")->setFocus();
    seen.universalAfter = ToQString(w.display().universalPanel);
    static_cast<QDialog&>(w).reject();
  });
  QAction* newChart = MenuAction(window, {QStringLiteral("Радикс"), QStringLiteral("Новый...")});
  ASSERT_TRUE(newChart);
  newChart->trigger();
  ASSERT_EQ(steps.taken(), 1u);

  EXPECT_EQ(seen.lineAfterAbv, kAbbeville);
  EXPECT_EQ(seen.lineAfterUnknown, "");  // not the last place whose first letters matched
  EXPECT_TRUE(seen.notFoundShown);
  EXPECT_EQ(seen.saidOnApply, QStringList{kMsgNoPlace.toQString()});
  EXPECT_TRUE(seen.stillOpenAfterApply);
  ASSERT_EQ(seen.saidOnEmptyName.size(), 1);
  EXPECT_TRUE(seen.saidOnEmptyName[0].contains(QStringLiteral("«Без имени»"))) << seen.saidOnEmptyName[0].toStdString();
  EXPECT_TRUE(seen.stillOpenAfterNameQuestion);
  EXPECT_EQ(seen.hourAfterLetter, QStringLiteral("09"));
  EXPECT_FALSE(seen.universalBefore.isEmpty());
  EXPECT_EQ(seen.universalAfter, seen.universalBefore);
  EXPECT_TRUE(ReadLines(ArchivePath()).value_or(Lines{}).empty());  // nothing was saved
}

// A place whose region has no time table cannot turn local time into universal time: the
// window switches the time to «GMT» and empties it, so the local 12:00 shown is never saved
// as 12:00 GMT by a second «Применить»; the time the user then types as GMT is saved.
TEST_F(PlaceEntryThroughTheShell, ALocalTimeIsNeverSavedAsUniversalTime) {
  MainWindow window;
  struct Seen {
    int kindAfterFirstApply = -1;
    QString hourAfterFirstApply, minuteAfterFirstApply;
    QStringList saidOnFirstApply;
    bool openAfterSecondApply = false;
    size_t archiveAfterSecondApply = 99;
  } seen;
  ModalSteps steps;
  steps.then<BirthDataWindow>([&](BirthDataWindow& w) {
    w.findChild<QLineEdit*>("name")->setText(QStringLiteral("Клиент"));
    w.atlasPanel()->list()->setCurrentRow(0);  // Абвиль: its region has no table here
    auto* hour = w.findChild<QComboBox*>("hour");
    auto* minute = w.findChild<QComboBox*>("minute");
    hour->lineEdit()->selectAll();
    QTest::keyClicks(hour->lineEdit(), QStringLiteral("12"));
    auto* apply = w.findChild<QPushButton*>("apply");
    messages_.shown.clear();
    apply->click();
    seen.saidOnFirstApply = messages_.shown;
    seen.kindAfterFirstApply = w.findChild<QComboBox*>("timeKind")->currentIndex();
    seen.hourAfterFirstApply = hour->currentText();
    seen.minuteAfterFirstApply = minute->currentText();
    apply->click();  // nothing typed: nothing is taken for universal time
    seen.openAfterSecondApply = w.isVisible();
    seen.archiveAfterSecondApply = ReadLines(ArchivePath()).value_or(Lines{}).size();
    static_cast<QDialog&>(w).reject();
  });
  MenuAction(window, {QStringLiteral("Радикс"), QStringLiteral("Новый...")})->trigger();
  ASSERT_EQ(steps.taken(), 1u);

  ASSERT_EQ(seen.saidOnFirstApply.size(), 1);
  EXPECT_TRUE(seen.saidOnFirstApply[0].contains(QStringLiteral("введите"))) << seen.saidOnFirstApply[0].toStdString();
  EXPECT_FALSE(seen.saidOnFirstApply[0].contains(QStringLiteral(" ведите")));
  EXPECT_EQ(seen.kindAfterFirstApply, 1);  // «GMT»
  EXPECT_TRUE(seen.hourAfterFirstApply.isEmpty()) << seen.hourAfterFirstApply.toStdString();
  EXPECT_TRUE(seen.minuteAfterFirstApply.isEmpty()) << seen.minuteAfterFirstApply.toStdString();
  EXPECT_TRUE(seen.openAfterSecondApply);
  EXPECT_EQ(seen.archiveAfterSecondApply, 0u);
}

// The name of a horary chart is its question: a question mark typed into it stays and
// nothing is said; in a person's name it is refused with the message.
TEST_F(PlaceEntryThroughTheShell, AQuestionKeepsItsQuestionMark) {
  MainWindow window;
  QString question, name;
  QStringList saidForQuestion, saidForName;
  ModalSteps steps;
  steps
      .then<BirthDataWindow>([&](BirthDataWindow& w) {
        auto* field = w.findChild<QLineEdit*>("name");
        field->setFocus();
        messages_.shown.clear();
        testsupport::TypeLetters(field, QStringLiteral("Выйду ли я замуж?"));
        question = field->text();
        saidForQuestion = messages_.shown;
        static_cast<QDialog&>(w).reject();
      })
      .then<BirthDataWindow>([&](BirthDataWindow& w) {
        auto* field = w.findChild<QLineEdit*>("name");
        field->setFocus();
        messages_.shown.clear();
        testsupport::TypeLetters(field, QStringLiteral("Иван?"));
        name = field->text();
        saidForName = messages_.shown;
        static_cast<QDialog&>(w).reject();
      });
  MenuAction(window, {QStringLiteral("Хорар"), QStringLiteral("Новый...")})->trigger();
  MenuAction(window, {QStringLiteral("Радикс"), QStringLiteral("Новый...")})->trigger();
  ASSERT_EQ(steps.taken(), 2u);
  EXPECT_EQ(question, QStringLiteral("Выйду ли я замуж?"));
  EXPECT_TRUE(saidForQuestion.isEmpty()) << saidForQuestion.join(' ').toStdString();
  EXPECT_EQ(name, QStringLiteral("Иван"));
  EXPECT_EQ(saidForName.size(), 1);
}

// An opening leaves nothing to the next: after "Элекция > Новый..." is cancelled with a
// wrong month typed, "Радикс > Изменить..." is titled for the natal chart it edits, names
// its first field "Имя" and shows the month unmarked.
TEST_F(PlaceEntryThroughTheShell, EachOpeningIsTitledForTheChartItEdits) {
  MainWindow window;
  QString electionTitle, editTitle, editLabel, markedMonth, editMonth;
  ModalSteps steps;
  steps
      .then<BirthDataWindow>([&](BirthDataWindow& w) {
        electionTitle = w.windowTitle();
        QComboBox* month = w.findChild<QComboBox*>("month");
        month->lineEdit()->selectAll();
        QTest::keyClicks(month->lineEdit(), QStringLiteral("abc"));
        markedMonth = month->lineEdit()->styleSheet();
        static_cast<QDialog&>(w).reject();
      })
      .then<BirthDataWindow>([&](BirthDataWindow& w) {
        editTitle = w.windowTitle();
        editLabel = w.findChild<QLabel*>("nameLabel")->text();
        editMonth = w.findChild<QComboBox*>("month")->lineEdit()->styleSheet();
        static_cast<QDialog&>(w).reject();
      });
  MenuAction(window, {QStringLiteral("Элекция"), QStringLiteral("Новый...")})->trigger();
  MenuAction(window, {QStringLiteral("Радикс"), QStringLiteral("Изменить...")})->trigger();
  ASSERT_EQ(steps.taken(), 2u);
  EXPECT_EQ(electionTitle, QStringLiteral("Исходные данные - Элекция"));
  EXPECT_FALSE(markedMonth.isEmpty());
  EXPECT_EQ(editTitle, QStringLiteral("Исходные данные"));
  EXPECT_EQ(editLabel, QStringLiteral("Имя"));
  EXPECT_TRUE(editMonth.isEmpty()) << editMonth.toStdString();
}

}  // namespace
}  // namespace vm
