#include "app/mainwindow.h"
#include "app/modestate.h"
#include "app/speechwindowset.h"
#include "core/programfolder.h"
#include "core/textfile.h"
#include "interp/helpviewerwindow.h"
#include "interp/speechsettings.h"
#include "tests/app/testapplication.h"

#include <QAction>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace vm {
namespace {

// The main window's help commands show their topics in the one help viewer, and the
// dispatcher's companion windows are the speech windows.
TEST(SpeechWindows, MenuHelpCommandsOpenTheirTopics) {
  testsupport::testApplication();
  QTemporaryDir dir;
  ProgramFolder::setRoot(dir.path().toStdString());
  ASSERT_TRUE(writeLines(ProgramFolder::path("cities.dat"), {}));
  std::filesystem::create_directories(ProgramFolder::path("TR"));
  std::filesystem::copy(std::filesystem::path(VELMORA_SOURCE_DIR) / "data" / "HELP", ProgramFolder::root() / "HELP");
  modeState() = ModeState{};
  {
    MainWindow window;
    HelpViewerWindow& viewer = window.speech().helpViewer();

    window.action(MenuItemId::HelpGeneral)->trigger();
    EXPECT_TRUE(viewer.isVisible());
    EXPECT_EQ(viewer.windowTitle(), QStringLiteral("Общая информация"));
    window.action(MenuItemId::HoraryGuide)->trigger();
    EXPECT_EQ(viewer.windowTitle(), QStringLiteral("Порядок работы"));
    EXPECT_EQ(viewer.topicTitle(), "Порядок работы - H");
    modeState().chart.chartModeString = "XR";
    window.action(MenuItemId::RadixDescription)->trigger();
    EXPECT_EQ(viewer.topicTitle(), "Натальный гороскоп");
    modeState().chart.chartModeString = "XE";
    window.action(MenuItemId::RadixDescription)->trigger();
    EXPECT_EQ(viewer.topicTitle(), "Гороскоп события");

    appServices().windows->closeHelpViewer();
    EXPECT_FALSE(viewer.isVisible());

    // SPEECH is read on the first tick; a missing one is written from the settings in use.
    speechSettings().speed = 40;
    appServices().windows->loadSpeechSettings();
    EXPECT_EQ(speechSettings().speed, 40);
    EXPECT_TRUE(std::filesystem::exists(ProgramFolder::path("SPEECH")));
  }
  EXPECT_NE(appServices().windows, nullptr);
  speechSettings() = SpeechSettings{};
  modeState() = ModeState{};
}

}  // namespace
}  // namespace vm
