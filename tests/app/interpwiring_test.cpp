// The interpretation windows opened through the main window's own wiring: a menu command
// shows the window, one of its buttons runs, and the shell's effect is seen in the files
// the desktop's opener is given, in the windows the shell shows or in the documents saved.
#include "app/documentwindowset.h"
#include "app/mainwindow.h"
#include "app/speechwindowset.h"
#include "app/modestate.h"
#include "core/cp1251.h"
#include "core/programfolder.h"
#include "core/textfile.h"
#include "interp/ui/helpviewerwindow.h"
#include "interp/ui/interpretationoptionwindows.h"
#include "interp/ui/readingpane.h"
#include "interp/ui/sourcetexteditor.h"
#include "interp/ui/speechsettingswindow.h"
#include "tests/app/boxanswerer.h"
#include "tests/app/desktopopenerfake.h"
#include "tests/app/novosibirskchart.h"
#include "tests/support/widgettest.h"
#include "tests/support/wait.h"

#include <algorithm>
#include <QAction>
#include <QApplication>
#include <QMessageBox>
#include <QPointer>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTextBlock>
#include <QWindow>
#include <QTimer>
#include <QToolButton>
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

namespace vm {
namespace {

namespace fs = std::filesystem;

// The Novosibirsk chart's program folder with the shipped help topics.
class InterpWiring : public testsupport::NovosibirskChartTest {
 protected:
  void SetUp() override {
    NovosibirskChartTest::SetUp();
    fs::copy(fs::path(VELMORA_SOURCE_DIR) / "data" / "HELP", ProgramFolder::root() / "HELP");
  }
  static QToolButton* toolButton(QWidget& window, const QString& text) {
    for (QToolButton* b : window.findChildren<QToolButton*>())
      if (b->text() == text) return b;
    return nullptr;
  }
};

// "Справка" > "Общая информация" shows the topic; "W" gives the topic's file to the desktop's
// opener, and "Голос" the voice engine's page of the program folder.
TEST_F(InterpWiring, HelpViewerHandsItsFilesToTheDesktopOpener) {
  const fs::path page = ProgramFolder::path("TTS Engines.htm");
  ASSERT_TRUE(WriteFileAtomic(page, "<html><body>espeak-ng</body></html>"));
  MainWindow window;
  testsupport::FakeDesktopOpener desktop;
  HelpViewerWindow& viewer = window.speech().helpViewer();
  window.action(MenuItemId::HelpGeneral)->trigger();
  ASSERT_TRUE(viewer.isVisible());
  ASSERT_EQ(viewer.windowTitle(), QStringLiteral("Общая информация"));

  viewer.wordButton().click();
  QToolButton* voice = toolButton(viewer, QStringLiteral("Голос"));
  ASSERT_NE(voice, nullptr);
  voice->click();
  // The two openers run side by side, so either may write down its path first.
  const QStringList opened = desktop.opened(2);
  ASSERT_EQ(opened.size(), 2);
  const auto wasOpened = [&](const fs::path& file) {
    return std::any_of(opened.begin(), opened.end(), [&](const QString& p) { return fs::equivalent(fs::path(p.toStdString()), file); });
  };
  EXPECT_TRUE(wasOpened(ProgramFolder::root() / "HELP" / "Общая информация.rtf")) << opened.join(QLatin1Char('\n')).toStdString();
  EXPECT_TRUE(wasOpened(page)) << opened.join(QLatin1Char('\n')).toStdString();
  viewer.close();
}

// The reading tool bar's "Настройки" shows the speech settings; their "Справка" shows the
// topic "Настройки речи" in the help viewer.
// The topic's working copy lives in the temporary folder, never in the program folder, and
// goes when the program quits with the manual still open.
TEST_F(InterpWiring, HelpWorkingCopyIsAScratchFileRemovedAtQuit) {
  fs::path copy;
  {
    MainWindow window;
    HelpViewerWindow& viewer = window.speech().helpViewer();
    window.action(MenuItemId::HelpGeneral)->trigger();
    ASSERT_TRUE(viewer.isVisible());
    copy = viewer.workingCopy();
    ASSERT_FALSE(copy.empty());
    EXPECT_TRUE(fs::exists(copy));
    EXPECT_EQ(ReadFileBytes(copy), ReadFileBytes(ProgramFolder::root() / "HELP" / "Общая информация.rtf"));
    EXPECT_EQ(fs::relative(copy, fs::temp_directory_path()).begin()->string().rfind("velmora-help-", 0), 0u)
        << copy;
    EXPECT_FALSE(fs::exists(ProgramFolder::root() / "h.rtf"));
  }  // the program quits with the manual open
  EXPECT_FALSE(fs::exists(copy));
  EXPECT_FALSE(fs::exists(copy.parent_path()));
  EXPECT_FALSE(fs::exists(ProgramFolder::root() / "h.rtf"));
}

TEST_F(InterpWiring, SpeechSettingsOpenFromTheReadingToolBarWithTheirHelp) {
  MainWindow window;
  HelpViewerWindow& viewer = window.speech().helpViewer();
  SpeechSettingsWindow& settings = window.speech().settings();
  window.action(MenuItemId::HelpGeneral)->trigger();
  ASSERT_TRUE(viewer.isVisible());
  ASSERT_FALSE(settings.isVisible());

  QToolButton* open = toolButton(viewer, QStringLiteral("Настройки"));
  ASSERT_NE(open, nullptr);
  open->click();
  ASSERT_TRUE(settings.isVisible());
  QPushButton* help = testsupport::FindButton(settings, QStringLiteral("Справка"));
  ASSERT_NE(help, nullptr);
  help->click();
  EXPECT_EQ(viewer.topicTitle(), "Настройки речи");
  EXPECT_TRUE(viewer.isVisible());
  settings.close();
  viewer.close();
}

// "Радикс" > "Интерпретация..." shows the radix options modally; "Применить" has the
// document composed, saved in the archive folder and handed to the desktop's opener.
TEST_F(InterpWiring, RadixOptionsFromTheMenuComposeAndOpenTheDocument) {
  MainWindow window;
  testsupport::FakeDesktopOpener desktop;
  RadixInterpretationWindow& options = window.documentWindowSet().radixOptions();
  ASSERT_TRUE(window.action(MenuItemId::RadixInterpretation)->isEnabled());
  bool shown = false;
  QTimer::singleShot(0, &options, [&] {
    shown = options.isVisible();
    options.applyButton()->click();
  });
  window.action(MenuItemId::RadixInterpretation)->trigger();  // returns when the window closes
  EXPECT_TRUE(shown);
  // The output window opens the finished document on its own short timer, which a loaded
  // machine may serve only after the options window has closed.
  EXPECT_TRUE(testsupport::WaitUntil([&] { return !desktop.opened().isEmpty(); }, 10000));
  const QStringList opened = desktop.opened();
  ASSERT_EQ(opened.size(), 1);
  const fs::path file = ProgramFolder::root() / "Радикс" / "Иван Петров.rtf";
  EXPECT_TRUE(fs::exists(file));
  EXPECT_EQ(fs::path(opened[0].toStdString()), file);
}

// The other option windows through their menu commands: each is shown modally, and the "?"
// of its first box has the shell open that box's source text in the editor (the return
// window's text follows the return the shell names).
TEST_F(InterpWiring, OptionWindowsFromTheMenuOpenTheirSourceTexts) {
  MainWindow window;
  DocumentWindowSet& documents = window.documentWindowSet();
  SharedModeState().chart.returnKindLabel = Ru("лунар");
  struct Case {
    MenuItemId item;
    InterpretationOptionWindow* options;
    const char* shippedFile;  // in TEXTS, as shipped (the box names it in any letter case)
  } const cases[] = {
      {MenuItemId::ReturnInterpretation, &documents.returnOptions(), "LUN-P-HS.txt"},
      {MenuItemId::RelocationInterpretation, &documents.relocationOptions(), "P-Rel-Hs.txt"},
      {MenuItemId::ElectionAspectsInterpretation, &documents.electionThemes(), "Asp-El-M.txt"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.shippedFile);
    // The chart kinds that enable these items are the menu rules' own test.
    window.action(c.item)->setEnabled(true);
    bool shown = false;
    QTimer::singleShot(0, c.options, [&] {
      shown = c.options->isVisible();
      c.options->sourceButton(0)->click();
      c.options->closeButton()->click();
    });
    window.action(c.item)->trigger();  // returns when the window closes
    EXPECT_TRUE(shown);
    SourceTextEditorWindow* editor = nullptr;
    ASSERT_TRUE(testsupport::WaitUntil([&] { return (editor = testsupport::VisibleWindow<SourceTextEditorWindow>()) != nullptr; }, 10000));
    EXPECT_TRUE(fs::equivalent(editor->file(), ProgramFolder::root() / "TEXTS" / c.shippedFile))
        << editor->file().string();
    editor->close();
  }
}

// "?" of the modal «Интерпретация радикса»: the editor it opens takes clicks and keys while
// that window is still open (it was blocked by it and looked frozen).
TEST_F(InterpWiring, TheEditorOpenedFromTheModalRadixWindowTakesClicksAndKeys) {
  MainWindow window;
  RadixInterpretationWindow& radix = window.documentWindowSet().radixOptions();
  bool radixShown = false, editorShown = false;
  QString typedLine;
  int clickedLine = -1;
  QTimer::singleShot(0, &radix, [&] {
    radixShown = radix.isVisible();
    radix.sourceButton(0)->click();
    SourceTextEditorWindow* editor = nullptr;
    editorShown = testsupport::WaitUntil([&] { return (editor = testsupport::VisibleWindow<SourceTextEditorWindow>()) != nullptr; });
    if (editorShown && radix.isVisible()) {
      QPlainTextEdit& text = *editor->editor();
      QWindow* handle = editor->windowHandle();
      // A click on the text's second line, given to the editor's window as the screen gives it.
      const QRect line = text.cursorRect(QTextCursor(text.document()->findBlockByNumber(1)));
      const QPoint at = text.viewport()->mapTo(editor, line.center() + QPoint(2, 0));
      QTest::mouseClick(handle, Qt::LeftButton, Qt::NoModifier, at);
      clickedLine = text.textCursor().blockNumber();
      QTest::keyClick(handle, Qt::Key_Home);
      for (char c : std::string("qz7")) QTest::keyClick(handle, c);
      typedLine = text.textCursor().block().text();
      text.document()->setModified(false);
      editor->close();
    }
    radix.closeButton()->click();
  });
  window.action(MenuItemId::RadixInterpretation)->trigger();  // returns when the window closes
  EXPECT_TRUE(radixShown);
  ASSERT_TRUE(editorShown);
  EXPECT_EQ(clickedLine, 1);
  EXPECT_TRUE(typedLine.startsWith(QStringLiteral("qz7"))) << typedLine.toStdString();
}


// A text changed in the editor and the editor closed while the main window is the active one:
// the question about saving stands in front of the editor it is about, not of the main window
// behind it, where it would go unseen; «Нет» closes the editor and leaves the file as it was.
TEST_F(InterpWiring, TheEditorsQuestionOnClosingStandsInFrontOfTheEditor) {
  MainWindow window;
  window.show();
  RelocationInterpretationWindow& options = window.documentWindowSet().relocationOptions();
  window.action(MenuItemId::RelocationInterpretation)->setEnabled(true);
  QTimer::singleShot(0, &options, [&] {
    options.sourceButton(0)->click();
    options.closeButton()->click();
  });
  window.action(MenuItemId::RelocationInterpretation)->trigger();
  SourceTextEditorWindow* editor = nullptr;
  ASSERT_TRUE(testsupport::WaitUntil([&] { return (editor = testsupport::VisibleWindow<SourceTextEditorWindow>()) != nullptr; }, 10000));
  const std::filesystem::path file = editor->file();
  const std::optional<std::string> before = ReadFileBytes(file);
  QPointer<SourceTextEditorWindow> shown = editor;
  editor->editor()->appendPlainText(QStringLiteral("строка"));
  ASSERT_TRUE(editor->isModified());
  window.activateWindow();
  QApplication::setActiveWindow(&window);
  testsupport::BoxAnswerer answering(QMessageBox::No);
  QWidget* const editorWindow = editor;
  editor->close();
  ASSERT_EQ(answering.asked.size(), 1) << answering.asked.join('\n').toStdString();
  EXPECT_TRUE(answering.asked[0].contains(QStringLiteral("Сохранить изменения"))) << answering.asked[0].toStdString();
  EXPECT_EQ(answering.owners[0], editorWindow);
  EXPECT_TRUE(shown.isNull() || !shown->isVisible());
  EXPECT_EQ(ReadFileBytes(file), before);
}

}  // namespace
}  // namespace vm
