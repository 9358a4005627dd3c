// What the program does when no desktop program opens a file it hands over: a chart's
// notes in its own editor (saved back as RTF), an RTF document in its own viewer, a page
// with the place it was saved. Through the main window's commands, the opener replaced by
// a script that reports "no program" (or success).
#include "app/documentwindowset.h"
#include "app/mainwindow.h"
#include "app/menuitems.h"
#include "app/modestate.h"
#include "core/cp1251.h"
#include "core/programfolder.h"
#include "core/rtf.h"
#include "core/textfile.h"
#include "interp/ui/documentoutputwindow.h"
#include "interp/ui/rtffilewindow.h"

#include <QAction>
#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QTextEdit>
#include <gtest/gtest.h>

#include <filesystem>

#include "tests/app/desktopopenerfake.h"
#include "tests/app/novosibirskchart.h"

namespace vm {
namespace {

namespace fs = std::filesystem;

// The program's own windows of files, and its information boxes, open now.
template <typename Window>
std::vector<Window*> shown() {
  std::vector<Window*> out;
  for (QWidget* w : QApplication::allWidgets())
    if (auto* typed = qobject_cast<Window*>(w); typed && typed->isVisible()) out.push_back(typed);
  return out;
}

void closeAll() {
  for (RtfFileWindow* w : shown<RtfFileWindow>()) {
    w->text()->document()->setModified(false);
    w->close();
  }
  for (QMessageBox* box : shown<QMessageBox>()) box->close();
  QApplication::processEvents();
}

class DesktopOpenerFallback : public testsupport::NovosibirskChartTest {
 protected:
  void TearDown() override { closeAll(); }
};

TEST_F(DesktopOpenerFallback, NotesOpenInTheProgramsOwnEditorAndAreSavedAsRtf) {
  MainWindow window;
  {
    testsupport::FakeDesktopOpener opener(0);  // a program opens them: nothing of the program's own
    window.action(MenuItemId::RadixNotes)->trigger();
    ASSERT_EQ(opener.opened().size(), 1);
    EXPECT_TRUE(shown<RtfFileWindow>().empty());
  }
  testsupport::FakeDesktopOpener opener(3);  // no program for ".rtf"
  window.action(MenuItemId::RadixNotes)->trigger();
  const QStringList opened = opener.opened();
  ASSERT_EQ(opened.size(), 1);
  const fs::path file(opened[0].toStdString());
  const std::vector<RtfFileWindow*> editors = shown<RtfFileWindow>();
  ASSERT_EQ(editors.size(), 1u);
  RtfFileWindow& editor = *editors[0];
  EXPECT_TRUE(editor.editable());
  EXPECT_EQ(editor.file(), file);
  editor.text()->setPlainText(QStringLiteral("Первая встреча: 12 мая.\nВторая строка"));
  ASSERT_TRUE(editor.save());
  const auto saved = ReadRtf(readFileBytes(file).value_or(""));
  ASSERT_TRUE(saved.has_value());
  ASSERT_EQ(saved->paragraphs.size(), 2u);
  EXPECT_EQ(cp1251ToUtf8(saved->paragraphs[0].text()), "Первая встреча: 12 мая.");
  EXPECT_EQ(cp1251ToUtf8(saved->paragraphs[1].text()), "Вторая строка");
}

TEST_F(DesktopOpenerFallback, ARadixDocumentIsShownInTheProgramsOwnViewer) {
  MainWindow window;
  testsupport::FakeDesktopOpener opener(3);
  window.documentWindowSet().composeRadixDocument();
  const QStringList opened = opener.opened();
  ASSERT_EQ(opened.size(), 1);
  const std::vector<RtfFileWindow*> viewers = shown<RtfFileWindow>();
  ASSERT_EQ(viewers.size(), 1u);
  EXPECT_FALSE(viewers[0]->editable());
  EXPECT_TRUE(viewers[0]->text()->toPlainText().contains(QStringLiteral("Иван Петров")));
}

TEST_F(DesktopOpenerFallback, ThePlanetaryLadderSaysWhereItsPageWasSaved) {
  MainWindow window;
  testsupport::FakeDesktopOpener opener(3);
  window.action(MenuItemId::PlanetaryLadder)->trigger();
  ASSERT_EQ(opener.opened().size(), 1);
  const std::vector<QMessageBox*> boxes = shown<QMessageBox>();
  ASSERT_EQ(boxes.size(), 1u);
  const QString page = QString::fromStdString(ProgramFolder::path("planets.htm").string());
  EXPECT_EQ(boxes[0]->text(), QStringLiteral("Страница сохранена в файле «%1».\nНа компьютере нет программы, "
                                             "которая открывает такие страницы: откройте файл в веб-обозревателе.")
                                  .arg(page));
  EXPECT_TRUE(shown<RtfFileWindow>().empty());
}

}  // namespace
}  // namespace vm
