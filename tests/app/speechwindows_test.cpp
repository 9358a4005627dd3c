#include "app/helpcommands.h"
#include "app/programstate.h"
#include "chartdata/atlas.h"
#include "app/mainwindow.h"
#include "app/modestate.h"
#include "app/speechwindowset.h"
#include "core/cp1251.h"
#include "core/programfolder.h"
#include "core/textfile.h"
#include "interp/ui/helpviewerwindow.h"
#include "interp/ui/sourcetexteditor.h"
#include "interp/ui/speechreaderwindow.h"
#include "interp/speechsettings.h"
#include "tests/app/novosibirskchart.h"
#include "tests/app/programstatescopes.h"
#include "tests/app/testapplication.h"
#include "tests/support/widgettest.h"
#include "tests/support/wait.h"

#include <QAction>
#include <QApplication>
#include <QPlainTextEdit>
#include <QTextBlock>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

namespace vm {
namespace {

// The main window's help commands show their topics in the one help viewer, and the
// dispatcher's companion windows are the speech windows.
TEST(SpeechWindows, MenuHelpCommandsOpenTheirTopics) {
  testsupport::SharedTestApplication();
  testsupport::ProgramStateScopes state;
  QTemporaryDir dir;
  ProgramFolder::setRoot(dir.path().toStdString());
  ASSERT_TRUE(WriteLines(AtlasPath(), {}));
  std::filesystem::create_directories(ProgramFolder::path("TR"));
  std::filesystem::copy(std::filesystem::path(VELMORA_SOURCE_DIR) / "data" / "HELP", ProgramFolder::root() / "HELP");
  // The shipped settings files, so that the dispatcher's ticks while the test waits compute
  // the chart as at a real start.
  for (const auto& entry : std::filesystem::directory_iterator(std::filesystem::path(VELMORA_SOURCE_DIR) / "data"))
    if (entry.is_regular_file() && entry.path().filename() != "cities.dat")
      std::filesystem::copy_file(entry.path(), ProgramFolder::root() / entry.path().filename(),
                                 std::filesystem::copy_options::overwrite_existing);
  ModeState& mode = *state.mode;
  mode.flags.startupOnce.firstTickDone = true;
  mode.flags.startupOnce.windowStateApplied = true;
  mode.flags.startupOnce.dpiWarningShown = true;
  {
    MainWindow window;
    HelpViewerWindow& viewer = window.speech().helpViewer();

    window.action(MenuItemId::HelpGeneral)->trigger();
    EXPECT_TRUE(viewer.isVisible());
    EXPECT_EQ(viewer.windowTitle(), QStringLiteral("Общая информация"));
    window.action(MenuItemId::HoraryGuide)->trigger();
    EXPECT_EQ(viewer.windowTitle(), QStringLiteral("Порядок работы"));
    EXPECT_EQ(viewer.topicTitle(), "Порядок работы - H");
    SharedModeState().chart.kind = ChartKind::Natal;
    window.action(MenuItemId::RadixDescription)->trigger();
    EXPECT_EQ(viewer.topicTitle(), "Натальный гороскоп");
    SharedModeState().chart.kind = ChartKind::Event;
    window.action(MenuItemId::RadixDescription)->trigger();
    EXPECT_EQ(viewer.topicTitle(), "Гороскоп события");

    SharedAppServices().windows->closeHelpViewer();
    EXPECT_FALSE(viewer.isVisible());

    // The exchange windows put the viewer aside; their own topic comes back over them.
    window.action(MenuItemId::ExchangeHelp)->trigger();
    SharedAppServices().windows->putHelpViewerAsideForExchange();
    EXPECT_FALSE(viewer.isVisible());
    ASSERT_TRUE(testsupport::WaitUntil([&] { return viewer.isVisible(); }, 10000));
    EXPECT_EQ(viewer.topicTitle(), "Обмен параметрами");
    window.action(MenuItemId::HelpGeneral)->trigger();
    SharedAppServices().windows->putHelpViewerAsideForExchange();
    QTest::qWait(300);
    EXPECT_FALSE(viewer.isVisible());

    // SPEECH is read into the settings in use (on the first tick, and here by hand).
    ASSERT_TRUE(WriteLines(ProgramFolder::path("SPEECH"), {"40", "25", "15", "1", "0", "Russian"}));
    SharedAppServices().windows->loadSpeechSettings();
    EXPECT_EQ(SharedSpeechSettings().speed, 40);
    EXPECT_TRUE(SharedSpeechSettings().automaticReading);
    SharedSpeechSettings().automaticReading = false;
  }
  EXPECT_FALSE(SharedAppServices().windows);  // taken back with the main window
  OpenHelpTopic("Общая информация");          // the viewer went with the main window: nothing is reached
}

// The reader's source-text button opens the editor at the key of the paragraph it shows,
// through the document window's opener.
class ReaderSourceText : public testsupport::NovosibirskChartTest {};

TEST_F(ReaderSourceText, OpensTheEditorAtTheShownParagraphsKey) {
  const auto file = ReadLines(ProgramFolder::path("TEXTS\\P-SG-HS.txt"));
  ASSERT_TRUE(file);
  std::string paragraph;
  for (std::size_t i = 0; i + 1 < file->size(); ++i)
    if ((*file)[i].rfind("[h01.04]", 0) == 0) paragraph = (*file)[i + 1];
  ASSERT_FALSE(paragraph.empty());
  {
    MainWindow window;
    SpeechReaderWindow& reader = window.speech().reader();
    reader.showText(QStringLiteral("Солнце в IV доме\n\n") + ToQString(paragraph), Ru("TEXTS\\P-SG-HS.txt"));
    reader.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&reader, 10000));
    QTest::keyClick(&reader, Qt::Key_F4);
    SourceTextEditorWindow* editor = nullptr;
    ASSERT_TRUE(testsupport::WaitUntil([&] { return (editor = testsupport::VisibleWindow<SourceTextEditorWindow>()) != nullptr; }, 10000));
    EXPECT_TRUE(editor->editor()->textCursor().block().text().startsWith(QStringLiteral("[h01.04]")))
        << editor->editor()->textCursor().block().text().toStdString();
    editor->close();
  }
}

}  // namespace
}  // namespace vm
