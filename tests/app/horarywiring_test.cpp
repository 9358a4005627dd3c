// The horary windows opened through the main window's own wiring: a menu command shows the
// window, one of its buttons asks the shell for something, and the shell's effect is seen
// in the program's state, its files or its other windows.
#include "app/dispatcher.h"
#include "app/programstate.h"
#include "chart/chartstore.h"
#include "tests/support/modetext.h"
#include "app/horaryquestionwindowset.h"
#include "app/mainwindow.h"
#include "app/menuitems.h"
#include "app/settingswindowset.h"
#include "app/speechwindowset.h"
#include "app/toolwindowset.h"
#include "chartdata/archive.h"
#include "core/textfile.h"
#include "horary/quesitedquestion.h"
#include "horary/ui/horaryanswerwindow.h"
#include "horary/ui/quesitedwindow.h"
#include "horary/ui/horaryorbswindow.h"
#include "horary/ui/horarysettingswindow.h"
#include "horary/ui/planetaryhourswindow.h"
#include "horary/ui/planetstrengthwindow.h"
#include "horary/ui/preliminarywindow.h"
#include "horary/ui/searchsettingswindow.h"
#include "interp/ui/helpviewerwindow.h"
#include "interp/ui/sourcetexteditor.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTimer>

#include <algorithm>
#include <filesystem>
#include <map>
#include <set>
#include <functional>
#include <string>

#include "tests/app/desktopopenerfake.h"
#include "tests/app/novosibirskchart.h"
#include "tests/support/wait.h"
#include "tests/app/drawnwheel.h"

namespace vm {
namespace {

namespace fs = std::filesystem;

class HoraryWiringTest : public testsupport::NovosibirskChartTest {
 protected:
  void SetUp() override {
    NovosibirskChartTest::SetUp();
    fs::copy(fs::path(VELMORA_SOURCE_DIR) / "data" / "HELP", ProgramFolder::root() / "HELP");
    fs::create_directories(ProgramFolder::path("TR"));
  }

  // The Novosibirsk moment as a chart of this kind in the archive, shown as the shell opens
  // it, with the menus following it.
  static void showChartOfKind(MainWindow& window, RecordKind kind, const char* modeString) {
    ChartData& c = SharedCurrentChart();
    c.recordKind = kind;
    c.archiveId = "0001";
    ASSERT_TRUE(WriteLines(ArchivePath(), {FormatArchiveLine(c)}));
    SharedAppServices().chart->showRadixChart();
    window.dispatcher().tick();
    ASSERT_EQ(SharedModeState().chart.kind, KindOfModeText(modeString));
    window.dispatcher().tick();
  }

  static QPushButton* button(QWidget& window, const QString& text) {
    for (QPushButton* b : window.findChildren<QPushButton*>())
      if (b->text().trimmed() == text) return b;
    return nullptr;
  }
  static void click(QWidget& window, const QString& text) {
    QPushButton* b = button(window, text);
    ASSERT_TRUE(b) << text.toStdString();
    b->click();
  }
  // "Хорар" > "Интерпретация..." on the horary chart shown: the preliminary considerations,
  // then "Продолжить" to the quesited window.
  static void openQuestion(MainWindow& window, horary::HoraryQuestionWindows& q) {
    window.action(MenuItemId::HoraryInterpretation)->trigger();
    ASSERT_TRUE(q.preliminary().isVisible());
    click(q.preliminary(), QStringLiteral("Продолжить"));
    ASSERT_TRUE(testsupport::WaitUntil([&] { return q.quesited().isVisible(); }, 5000));
  }
  // Acts once on the dialog when the menu command has it shown modally; the timer goes
  // with the test.
  void onModal(QDialog& dialog, std::function<void()> act) {
    modalTimer_.setInterval(10);
    QObject::connect(&modalTimer_, &QTimer::timeout, [this, &dialog, act] {
      if (QApplication::activeModalWidget() != &dialog) return;
      modalTimer_.stop();
      act();
    });
    modalTimer_.start();
  }
  QTimer modalTimer_;
};

// "Хорар" > "Интерпретация...": the preliminary considerations, "Продолжить" to the question,
// its "Интерпретация" to the answer, "Вопрос" back; the answer's "Исходные формулы" opens the
// rule text in the program's editor.
TEST_F(HoraryWiringTest, QuestionWindowsLeadFromTheMenuToTheRuleText) {
  MainWindow window;
  showChartOfKind(window, RecordKind::Horary, "XH");
  horary::HoraryQuestionWindows& q = window.tools().horaryQuestions().windows();
  ASSERT_NO_FATAL_FAILURE(openQuestion(window, q));
  ASSERT_GT(q.quesited().topics()->count(), 0);
  click(q.quesited(), QStringLiteral("Интерпретация"));
  ASSERT_TRUE(q.answerWindow().isVisible());
  EXPECT_FALSE(q.quesited().isVisible());
  click(q.answerWindow(), QStringLiteral("Вопрос"));
  ASSERT_TRUE(testsupport::WaitUntil([&] { return q.quesited().isVisible(); }, 5000));

  click(q.answerWindow(), QStringLiteral("Исходные формулы"));
  const fs::path rules = ProgramFolder::path("TEXTS\\Horary.txt");
  SourceTextEditorWindow* editor = nullptr;
  ASSERT_TRUE(testsupport::WaitUntil(
      [&] {
        for (QWidget* w : QApplication::topLevelWidgets())
          if (auto* e = qobject_cast<SourceTextEditorWindow*>(w); e && e->isVisible() && e->file() == rules)
            editor = e;
        return editor != nullptr;
      },
      5000));
  editor->close();
  q.hideAll();
}

// Beyond the polar circle the quesited window says which point the querent's significator is
// taken from: a horary chart of Murmansk (68°59' N 33°06' E), 10.03.2024 10:00 universal
// time, in the shipped polar system "М-Дома" of ZH has Gemini on cusp 1 (the library's
// Midheaven + 90: 20°56') and the Ascendant in Leo (the library's: 12°22'); the querent is
// judged by the real Ascendant, so the significator is the Sun, the ruler of Leo, and the
// window names Mercury as the ruler of the sign on cusp 1.
// In Novosibirsk cusp 1 is the Ascendant and the window says nothing of it.
TEST_F(HoraryWiringTest, QuesitedWindowSaysWhereTheQuerentsSignificatorComesFrom) {
  struct Case {
    const char* place;
    CivilDateTime moment;
    EarthPlace coordinates;
    bool polar;
  } const cases[] = {{"Мурманск", {10, 3, 2024, 10, 0, 0}, {68, 59, 33, 6}, true},
                     {"Новосибирск", {30, 6, 1985, 23, 30, 0}, {55, 2, 82, 56}, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.place);
    ChartData& chart = SharedCurrentChart();
    chart.moment = c.moment;
    chart.coordinates = c.coordinates;
    chart.place = Ru(c.place);
    MainWindow window;
    showChartOfKind(window, RecordKind::Horary, "XH");
    horary::HoraryQuestionWindows& q = window.tools().horaryQuestions().windows();
    ASSERT_NO_FATAL_FAILURE(openQuestion(window, q));
    const QLabel* note = q.quesited().querentSource();
    EXPECT_EQ(note->isVisible(), c.polar);
    if (c.polar) {
      for (const char* word : {"I дом", "Близнецов", "Асцендентом", "Льва", "Меркурий", "Солнце"})
        EXPECT_TRUE(note->text().contains(QString::fromUtf8(word))) << word << " in " << note->text().toStdString();
      EXPECT_EQ(q.quesited().querentSignificator()->currentIndex(), horary::SignificatorItemOfBody(body::Sun.value));
    }
    q.hideAll();
  }
}

// The settings windows that apply to the chart shown: "Применить" writes the file, closes
// the window and asks the shell to draw the chart again.
TEST_F(HoraryWiringTest, SettingsWindowsApplyAndTheChartIsDrawnAgain) {
  struct Case {
    const char* name;
    RecordKind kind;
    const char* modeString;
    MenuItemId menu;
    std::function<QDialog&(SettingsWindowSet&)> window;
    const char* file;
  };
  const Case cases[] = {
      {"Хорар > Сила планет", RecordKind::Horary, "XH", MenuItemId::PlanetStrength,
       [](SettingsWindowSet& s) -> QDialog& { return s.planetStrength(); }, "STRENGTH"},
      {"Поиск > Установки", RecordKind::SearchHorary, "XD", MenuItemId::SearchSettings,
       [](SettingsWindowSet& s) -> QDialog& { return s.searchSettings(); }, "FINDSET"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    MainWindow window;
    showChartOfKind(window, c.kind, c.modeString);
    SharedModeState().requests.redrawRequest = RedrawRequest::Idle;
    QDialog& settings = c.window(window.settingsWindows());
    bool shown = false;
    // Read at once: the 100 ms dispatcher may serve the request before the window returns.
    RedrawRequest requested = RedrawRequest::Idle;
    onModal(settings, [&] {
      shown = true;
      ASSERT_TRUE(fs::remove(ProgramFolder::path(c.file)));  // read into the window
      click(settings, QStringLiteral("Применить"));
      requested = SharedModeState().requests.redrawRequest;
    });
    window.action(c.menu)->trigger();
    ASSERT_TRUE(shown);
    EXPECT_FALSE(settings.isVisible());
    EXPECT_TRUE(fs::exists(ProgramFolder::path(c.file)));
    EXPECT_EQ(requested, RedrawRequest::Requested);
  }
}

// "Настройки..." of the horary menu: its "Справка" opens the topic in the help viewer.
TEST_F(HoraryWiringTest, HorarySettingsHelpOpensItsTopic) {
  MainWindow window;
  showChartOfKind(window, RecordKind::Horary, "XH");
  horary::HorarySettingsWindow& settings = window.settingsWindows().horarySettings();
  HelpViewerWindow& viewer = window.speech().helpViewer();
  std::string topic;
  onModal(settings, [&] {
    click(settings, QStringLiteral("Справка"));
    if (viewer.isVisible()) topic = viewer.topicTitle().utf8();
    settings.reject();
  });
  window.action(MenuItemId::HorarySettings)->trigger();
  EXPECT_EQ(topic, "Настройки интерпретации");
  viewer.close();
}

// "Орбисы" on a horary chart: Koch chosen and saved, the chart of the archive is read back
// in Koch houses. Both systems share the Ascendant; the second cusp moves.
TEST_F(HoraryWiringTest, HoraryOrbsSavedReadTheChartBackInTheNewHouses) {
  MainWindow window;
  showChartOfKind(window, RecordKind::Horary, "XH");
  ASSERT_EQ(SharedChartStore().houseSystemInUse, HouseSystem::Regiomontanus);  // the shipped ZH
  const Cusps regiomontanus = SharedChartStore().positions.cusp;
  horary::HoraryOrbsWindow& orbs = window.settingsWindows().horaryOrbs();
  bool shown = false;
  onModal(orbs, [&] {
    shown = true;
    orbs.houseSystem()->setCurrentText(QStringLiteral("Кох"));
    click(orbs, QStringLiteral("Сохранить"));
    orbs.reject();
  });
  window.action(MenuItemId::Orbs)->trigger();
  ASSERT_TRUE(shown);
  EXPECT_EQ(ReadLines(ProgramFolder::path("ZH"))->at(0), "2");
  EXPECT_EQ(SharedChartStore().houseSystemInUse, HouseSystem::Koch);
  const Cusps koch = SharedChartStore().positions.cusp;
  EXPECT_NEAR(koch[1], regiomontanus[1], 1e-6);
  EXPECT_GT(std::abs(koch[2] - regiomontanus[2]), 0.1);
}

// "Планетарные часы": "Применить" writes hours.htm and the shell hands it to the desktop.
TEST_F(HoraryWiringTest, PlanetaryHoursPageGoesToTheDesktop) {
  testsupport::FakeDesktopOpener desktop;
  MainWindow window;
  window.action(MenuItemId::PlanetaryHours)->trigger();
  horary::PlanetaryHoursWindow& hours = window.settingsWindows().planetaryHours();
  ASSERT_TRUE(hours.isVisible());
  click(hours, QStringLiteral("Применить"));
  const fs::path page = ProgramFolder::path("hours.htm");
  ASSERT_TRUE(fs::exists(page));
  const QStringList opened = desktop.opened();
  ASSERT_EQ(opened.size(), 1);
  EXPECT_EQ(fs::path(opened[0].toStdString()), page);
  hours.close();
}


// The planet table of a horary chart as the shell draws it: its rows follow one another
// with no empty line, the South Node's row after the North Node's included, though the
// node stands off the wheel.
TEST_F(HoraryWiringTest, TheHoraryPlanetTableHasNoEmptyRow) {
  MainWindow window;
  showChartOfKind(window, RecordKind::Horary, "XH");
  const QStringList calls = testsupport::DrawnWheelCalls();
  ASSERT_FALSE(calls.isEmpty());
  // The names of the rows stand at x 45, 21 pixels apart, the header "Планета" a pixel
  // below the first row's line.
  const QString column = QStringLiteral("text 45 ");
  int header = -1;
  std::map<int, QString> rows;  // y: name
  for (const QString& call : calls) {
    if (!call.startsWith(column)) continue;
    const QStringList parts = call.mid(column.size()).split(' ');
    if (parts.value(1) == QStringLiteral("Планета")) header = parts[0].toInt();
    else rows[parts[0].toInt()] = parts.mid(1).join(' ');
  }
  ASSERT_GE(header, 0);
  std::set<int> numbers;
  for (const auto& [y, name] : rows) {
    EXPECT_EQ((y - header + 1) % 21, 0) << name.toStdString();
    numbers.insert((y - header + 1) / 21);
  }
  ASSERT_FALSE(numbers.empty());
  for (int r = 1; r <= *numbers.rbegin(); ++r) EXPECT_TRUE(numbers.count(r)) << "row " << r << " is empty";
  // The South Node's row holds its longitude (the degrees at x 150), not only its name.
  const auto south = std::find_if(rows.begin(), rows.end(), [](const auto& row) { return row.second.startsWith(QStringLiteral("Южн")); });
  ASSERT_NE(south, rows.end());
  const QString degrees = QStringLiteral("text 150 %1 ").arg(south->first + 1);
  EXPECT_TRUE(std::any_of(calls.begin(), calls.end(), [&](const QString& call) {
    return call.startsWith(degrees) && !call.mid(degrees.size()).trimmed().isEmpty();
  })) << "the South Node's row has no longitude";
}

}  // namespace
}  // namespace vm
