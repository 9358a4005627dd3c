#include "app/documentwindowset.h"
#include "app/mainwindow.h"
#include "app/programstate.h"
#include "app/speechwindowset.h"
#include "app/horaryquestionwindowset.h"
#include "app/toolwindowset.h"
#include "horary/ui/horaryquestionwindows.h"
#include "app/appservices.h"
#include "horary/ui/quesitedwindow.h"
#include "interp/ui/helpviewerwindow.h"
#include "app/modestate.h"
#include "chart/chartcompute.h"
#include "chart/chartcusps.h"
#include "chart/chartstore.h"
#include "chartdata/currentchart.h"
#include "core/cp1251.h"
#include "core/programfolder.h"
#include "core/rtf.h"
#include "core/textfile.h"
#include "core/timebase.h"
#include "core/utf8text.h"
#include "interp/ui/documentoutputwindow.h"
#include "interp/documentstate.h"
#include "interp/ui/interpretationoptionwindows.h"

#include <QAbstractButton>
#include <QAction>
#include <QComboBox>
#include <QListWidget>
#include <QTextEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QSpinBox>
#include <QTimer>
#include <QApplication>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "tests/app/desktopopenerfake.h"
#include "tests/app/novosibirskchart.h"
#include "tests/support/wait.h"

namespace vm {
namespace {

namespace fs = std::filesystem;

// The Novosibirsk chart with a fresh document state.
class DocumentCommands : public testsupport::NovosibirskChartTest {
 protected:
  // Shows the current chart, named `name`, as a search chart and lets the menus follow it.
  static void showSearchChart(MainWindow& window, const std::string& name) {
    ChartData& c = SharedCurrentChart();
    c.name = name;
    c.recordKind = RecordKind::SearchHorary;
    c.archiveId = "0000";
    SharedAppServices().chart->showRadixChart();
    window.dispatcher().tick();
    ASSERT_EQ(SharedModeState().chart.kind, ChartKind::SearchHorary);
    window.dispatcher().tick();  // the menus follow the search chart
  }
};

TEST_F(DocumentCommands, RadixDocumentOfTheNovosibirskChartIsSavedAndOpened) {
  MainWindow window;
  testsupport::FakeDesktopOpener desktop;
  window.documentWindowSet().composeRadixDocument();
  fs::path file = ProgramFolder::root() / "Радикс" / "Иван Петров.rtf";
  ASSERT_TRUE(fs::exists(file));
  const QStringList opened = desktop.opened();  // the opener runs 10 ms later
  ASSERT_EQ(opened.size(), 1);
  EXPECT_EQ(fs::path(opened[0].toStdString()), file);
  auto doc = ReadRtf(*ReadFileBytes(file));
  ASSERT_TRUE(doc.has_value());
  EXPECT_EQ(doc->paragraphs[1].text(), Ru("Иван Петров"));
  EXPECT_EQ(Utf8FromCp1251(doc->paragraphs[3].text()).utf8(), "30.06.1985  23:30:00 GMT");
  EXPECT_EQ(Utf8FromCp1251(doc->paragraphs[4].text()).utf8(), "Новосибирск,  55°02'с - 082°56'в");
  // The Sun stands in Cancer: its shipped paragraph follows its heading.
  std::string all;
  for (const RtfParagraph& p : doc->paragraphs) all += Utf8FromCp1251(p.text()).utf8() + "\n";
  EXPECT_NE(all.find("Солнце в Раке\n"), std::string::npos);
  if (fs::exists(ProgramFolder::root() / "TEXTS" / "P-SG-HS.txt")) {
    std::size_t heading = all.find("Солнце в Раке\n");
    std::string next = all.substr(heading + std::string("Солнце в Раке\n").size(), 40);
    EXPECT_FALSE(next.empty() || next[0] == '\n') << "no text under the Sun's heading";
  }

  // Composing again asks before replacing: the document the user may have edited stays.
  ASSERT_TRUE(WriteFileAtomic(file, "edited"));
  QTimer::singleShot(100, [] {
    for (QWidget* w : QApplication::topLevelWidgets())
      if (auto* box = qobject_cast<QMessageBox*>(w); box && box->isVisible())
        for (QAbstractButton* b : box->buttons())
          if (b->text() == QStringLiteral("Сохранить под новым именем")) b->click();
  });
  window.documentWindowSet().composeRadixDocument();
  EXPECT_EQ(*ReadFileBytes(file), "edited");
  EXPECT_TRUE(fs::exists(ProgramFolder::root() / "Радикс" / "Иван Петров (2).rtf"));
}

TEST_F(DocumentCommands, ACancelledArchiveDialogLeavesNoReadAloudRequest) {
  MainWindow window;
  window.action(MenuItemId::RadixReadTexts)->setChecked(true);
  SharedDocumentState().continuation = true;
  window.documentWindowSet().openArchiveFile(MenuItemId::RadixArchiveInterpretation, "");
  EXPECT_FALSE(SharedDocumentState().continuation);
}

TEST_F(DocumentCommands, OptionWindowApplyRaisesTheRequestTheDispatcherServes) {
  MainWindow window;
  testsupport::FakeDesktopOpener desktop;
  window.documentWindowSet().radixOptions().applyButton()->click();
  // The request is served on the next turn of the event loop, without a tick of the timer.
  ASSERT_EQ(desktop.opened().size(), 1);
  EXPECT_FALSE(SharedModeState().requests.interpretationRequests.radixDocument);
  EXPECT_FALSE(SharedDocumentState().composedDocument);
}

// The lost-object answer through the shell's wiring: the search chart, "Поиск" >
// "Интерпретация...", the quesited window's "Интерпретация", the dispatcher's document. The
// answer is shown in the program's own viewer, whose caption names the file it was saved
// to; the desktop's program is not asked (a desktop without one for rich text showed nothing).
TEST_F(DocumentCommands, LostObjectAnswerIsShownInTheProgramsViewerNamingItsFile) {
  MainWindow window;
  testsupport::FakeDesktopOpener desktop;
  ASSERT_NO_FATAL_FAILURE(showSearchChart(window, Ru("Ключи")));
  ASSERT_TRUE(window.action(MenuItemId::SearchInterpretation)->isEnabled());

  window.action(MenuItemId::SearchInterpretation)->trigger();
  horary::QuesitedWindow* quesited = &window.tools().horaryQuestions().windows().quesited();
  ASSERT_TRUE(quesited->isVisible());
  ASSERT_GT(quesited->topics()->count(), 0);
  for (QPushButton* b : quesited->findChildren<QPushButton*>())
    if (b->text().trimmed() == QStringLiteral("Интерпретация")) b->click();
  ASSERT_TRUE(SharedModeState().requests.interpretationRequests.lostObjectDocument);
  window.dispatcher().tick();

  HelpViewerWindow& viewer = window.speech().helpViewer();
  ASSERT_TRUE(testsupport::WaitUntil([&] { return viewer.isVisible(); }));
  EXPECT_TRUE(desktop.opened(0).isEmpty());
  const fs::path file = ProgramFolder::root() / "Потерянные объекты" / "Ключи.rtf";
  ASSERT_TRUE(fs::exists(file));
  EXPECT_EQ(viewer.windowTitle(), QStringLiteral("Сохранено в файле «Потерянные объекты/Ключи.rtf»"));
  const QString shown = viewer.pane().text().toPlainText();
  EXPECT_TRUE(shown.contains(QStringLiteral("ОБЩАЯ ОЦЕНКА ПОИСКА"))) << shown.left(300).toStdString();
  EXPECT_TRUE(shown.contains(QStringLiteral("Ключи")));
  EXPECT_FALSE(SharedDocumentState().showInViewer);
}

// A thing forgotten at home (topic [04]) in the search chart of 18.01.2024 04:30 UT at
// Novosibirsk (Placidus, by the ephemeris library): Gemini is on the IC, so Mercury rules
// the fourth house and judges the thing; it stands in the tenth house, the Moon in the
// first. Venus, the ruler of the second house, is in the ninth and the Part of Fortune in a
// cadent house (the third or the ninth by either formula). Counted by the thing's own
// significator the angular houses outweigh the cadent ones (Mercury 3 and the Moon 2
// against at most 2 + 1 + 1 of the Part, its ruler and Venus): the thing is near, not far
// away, as the ruler of the second house (3 more to the cadent side) would have it.
TEST_F(DocumentCommands, LostObjectIsPlacedByTheChosenTopicsSignificator) {
  MainWindow window;
  testsupport::FakeDesktopOpener desktop;
  CivilDateTime& m = SharedCurrentChart().moment;
  m.day = 18, m.month = 1, m.year = 2024, m.hour = 4, m.minute = 30, m.second = 0;
  ASSERT_NO_FATAL_FAILURE(showSearchChart(window, Ru("Забытая дома вещь")));

  window.action(MenuItemId::SearchInterpretation)->trigger();
  horary::QuesitedWindow& quesited = window.tools().horaryQuestions().windows().quesited();
  ASSERT_TRUE(quesited.isVisible());
  int topic = -1;
  for (int row = 0; row < quesited.topics()->count(); ++row)
    if (quesited.topics()->item(row)->text().contains(QStringLiteral("забытая дома"))) topic = row;
  ASSERT_GE(topic, 0);
  quesited.topics()->setCurrentRow(topic);
  ASSERT_EQ(quesited.quesitedHouse()->value(), 4);
  ASSERT_EQ(quesited.quesitedSignificator()->currentIndex(), 2);  // Mercury
  for (QPushButton* b : quesited.findChildren<QPushButton*>())
    if (b->text().trimmed() == QStringLiteral("Интерпретация")) b->click();
  window.dispatcher().tick();

  HelpViewerWindow& viewer = window.speech().helpViewer();
  ASSERT_TRUE(testsupport::WaitUntil([&] { return viewer.isVisible(); }));
  const QString shown = viewer.pane().text().toPlainText();
  EXPECT_TRUE(shown.contains(QStringLiteral("управитель дома выбранной темы"))) << shown.left(600).toStdString();
  EXPECT_TRUE(shown.contains(QStringLiteral("ГДЕ ИСКАТЬ: рядом"))) << shown.toStdString();
  EXPECT_FALSE(shown.contains(QStringLiteral("ГДЕ ИСКАТЬ: далеко"))) << shown.toStdString();
  // The document served its question: the next search chart counts from house II again.
  EXPECT_EQ(SharedModeState().chart.lostObjectSignificator, 0);
}

// A user's rule file with a line the interpreter cannot read: composing the radix document
// says so once, naming the file, the line and what was expected; composing again does not
// repeat it.
TEST_F(DocumentCommands, AnUnreadableRuleLineIsReportedOnce) {
  ASSERT_TRUE(WriteLines(ProgramFolder::path("TEXTS\\Radix.txt"),
                         {Ru("Правила"), "#", Ru("@4(деньги)"), Ru("$Деньги"), Ru("[ПП01.З04]  Солнце в Раке: бережливость."),
                          Ru("[ПП0С.З01]  Номер Солнца с буквой."), ""}));
  MainWindow window;
  testsupport::FakeDesktopOpener desktop;
  auto warnings = [] {
    QStringList texts;
    for (QWidget* w : QApplication::topLevelWidgets())
      if (auto* box = qobject_cast<QMessageBox*>(w); box && box->isVisible() && box->icon() == QMessageBox::Warning)
        texts << box->text();
    return texts;
  };
  window.documentWindowSet().composeRadixDocument();
  QStringList shown = warnings();
  ASSERT_EQ(shown.size(), 1);
  EXPECT_TRUE(shown[0].contains(QStringLiteral("TEXTS\\Radix.txt"))) << shown[0].toStdString();
  EXPECT_TRUE(shown[0].contains(QStringLiteral("строке 6:"))) << shown[0].toStdString();
  EXPECT_TRUE(shown[0].contains(QStringLiteral("Ожидался номер объекта двумя цифрами."))) << shown[0].toStdString();
  for (QWidget* w : QApplication::topLevelWidgets())
    if (auto* box = qobject_cast<QMessageBox*>(w)) box->close();
  QTimer::singleShot(100, [] {
    for (QWidget* w : QApplication::topLevelWidgets())
      if (auto* box = qobject_cast<QMessageBox*>(w); box && box->isVisible())
        for (QAbstractButton* b : box->buttons())
          if (b->text() == QStringLiteral("Заменить")) b->click();
  });
  window.documentWindowSet().composeRadixDocument();
  EXPECT_TRUE(warnings().isEmpty());
}

// The rule-fault message with a document already filed: it comes after the question about
// that document, not under it, and stays in front of the document that opens then.
TEST_F(DocumentCommands, TheRuleFaultIsToldAfterTheQuestionAndStaysInFront) {
  ASSERT_TRUE(WriteLines(ProgramFolder::path("TEXTS\\Radix.txt"),
                         {Ru("Правила"), "#", Ru("@4(деньги)"), Ru("$Деньги"), Ru("[ПП0С.З01]  Номер Солнца с буквой."), ""}));
  const fs::path file = ProgramFolder::root() / "Радикс" / "Иван Петров.rtf";
  fs::create_directories(file.parent_path());
  ASSERT_TRUE(WriteFileAtomic(file, "edited"));
  MainWindow window;
  testsupport::FakeDesktopOpener desktop(3);  // no program for documents: the own viewer
  auto warnings = [] {
    std::vector<QMessageBox*> found;
    for (QWidget* w : QApplication::topLevelWidgets())
      if (auto* box = qobject_cast<QMessageBox*>(w); box && box->isVisible() && box->icon() == QMessageBox::Warning)
        found.push_back(box);
    return found;
  };
  bool asked = false;
  std::size_t warningsDuringQuestion = 0;
  QTimer::singleShot(100, [&] {
    for (QWidget* w : QApplication::topLevelWidgets())
      if (auto* box = qobject_cast<QMessageBox*>(w); box && box->isVisible())
        for (QAbstractButton* b : box->buttons())
          if (b->text() == QStringLiteral("Заменить")) {
            asked = true;
            warningsDuringQuestion = warnings().size();
            b->click();
          }
  });
  window.documentWindowSet().composeRadixDocument();
  ASSERT_TRUE(asked);
  EXPECT_EQ(warningsDuringQuestion, 0u);
  ASSERT_EQ(desktop.opened().size(), 1);  // the document opens after the question
  const std::vector<QMessageBox*> told = warnings();
  ASSERT_EQ(told.size(), 1u);
  EXPECT_TRUE(told[0]->text().contains(QStringLiteral("TEXTS\\Radix.txt"))) << told[0]->text().toStdString();
  EXPECT_TRUE(told[0]->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
  for (QWidget* w : QApplication::topLevelWidgets())
    if (w->isVisible() && w != &window) w->close();
}

TEST(NotesFileName, UniversalTimeWithDashesAndSafeName) {
  EXPECT_EQ(Utf8FromCp1251(NotesFileName(Ru("  Иван/Петров "), 30, 6, 1985, 23, 30, 5, Ru(" Новосибирск"))).utf8(),
            "Иван_Петров - 30.06.1985, 23-30-05 GMT. Новосибирск.doc");
}

}  // namespace
}  // namespace vm
