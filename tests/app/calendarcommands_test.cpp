// The calendar commands of the main menu: "Элекция" > "Брак..." opens the month-options
// dialog in its election role, and its "Применить" runs the calendar one day per tick of
// the pump into the folder of the theme, then hands the file to the desktop's program.
#include "app/mainwindow.h"
#include "app/menuitems.h"
#include "app/modestate.h"
#include "core/cp1251.h"
#include "core/programfolder.h"
#include "core/textfile.h"
#include "forecast/month/ui/calendarpump.h"
#include "forecast/month/ui/monthoptionsdialog.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTimer>
#include <gtest/gtest.h>

#include "tests/app/desktopopenerfake.h"
#include "tests/app/programstatescopes.h"
#include "tests/app/shippedfolder.h"
#include "tests/app/testapplication.h"
#include "tests/support/wait.h"

namespace vm {
namespace {

namespace fs = std::filesystem;

TEST(CalendarCommands, TheMarriageCalendarOfTheMainMenuIsWrittenAndOpened) {
  testsupport::SharedTestApplication();
  testsupport::ProgramStateScopes state;
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  testsupport::PrepareShippedFolderPastStartup(dir, *state.mode);
  const fs::path shipped = fs::path(VELMORA_SOURCE_DIR) / "data";
  fs::create_directories(ProgramFolder::root() / "TEXTS");
  for (const char* f : {"Elect.txt", "Asp-El-M.txt"})
    fs::copy_file(shipped / "TEXTS" / f, ProgramFolder::root() / "TEXTS" / f);
  testsupport::FakeDesktopOpener opener;

  {
    MainWindow window;
    MonthOptionsDialog* seen = nullptr;
    QTimer answer;
    answer.setInterval(10);
    QObject::connect(&answer, &QTimer::timeout, [&] {
      auto* dialog = qobject_cast<MonthOptionsDialog*>(QApplication::activeModalWidget());
      if (!dialog) {
        if (auto* other = qobject_cast<QDialog*>(QApplication::activeModalWidget())) other->reject();
        return;
      }
      seen = dialog;
      answer.stop();
      dialog->monthBox()->setCurrentIndex(1);
      dialog->yearBox()->setEditText(QStringLiteral("2025"));
      dialog->gmtButton()->setChecked(true);
      dialog->applyButton()->click();
    });
    answer.start();
    window.action(MenuItemId::CalendarMarriage)->trigger();
    ASSERT_TRUE(seen);
    EXPECT_EQ(seen->windowTitle(), QStringLiteral("Элекция - Брак"));
    EXPECT_FALSE(seen->isVisible());  // closed with OK while the pump runs
    ASSERT_TRUE(testsupport::WaitUntil([&] { return !seen->pump().running(); }, 30000));
    const QStringList opened = opener.opened();
    ASSERT_EQ(opened.size(), 1);
    const fs::path file = ProgramFolder::path(Ru("Элекция\\Брак\\Февраль 2025.rtf"));
    EXPECT_TRUE(fs::exists(file));
    EXPECT_EQ(fs::path(opened[0].toStdString()), file);
  }
}

}  // namespace
}  // namespace vm
