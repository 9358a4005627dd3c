// The place question of a forecast, through the main window's menus, starts at the place of
// the client it is asked for: her birth place, or the place last chosen for her, never the
// place the previous client was given.
#include "app/chartdatawindowset.h"
#include "app/mainwindow.h"
#include "app/modestate.h"
#include "app/programstate.h"
#include "chartdata/archive.h"
#include "chartdata/atlas.h"
#include "chartdata/currentchart.h"
#include "chartdata/ui/archivewindow.h"
#include "chartdata/ui/atlaslistpanel.h"
#include "chartdata/ui/placechooserwindow.h"
#include "core/cp1251.h"
#include "core/textfile.h"
#include "core/utf8text.h"
#include "forecast/daily/ui/forecastdatedialog.h"

#include <QLineEdit>
#include <QRadioButton>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>

#include "tests/app/modalsteps.h"
#include "tests/app/novosibirskchart.h"
#include "tests/support/wait.h"
#include "tests/support/widgettest.h"

namespace vm {
namespace {

using testsupport::MenuAction;
using testsupport::ModalSteps;

const std::string kNovosibirsk = FormatAtlasLine(Ru("Новосибирск"), "RU-Novosibirsk", {55, 2, 82, 56});
const std::string kPetersburg = FormatAtlasLine(Ru("Санкт-Петербург"), "RU-Saint Petersburg", {59, 56, 30, 18});

// Иван Петров (0012) and Иванова Ольга (0015), both born in Новосибирск.
class ClientPlace : public testsupport::NovosibirskChartTest {
 protected:
  void SetUp() override {
    NovosibirskChartTest::SetUp();
    ASSERT_TRUE(WriteLines(AtlasPath(), {kNovosibirsk, kPetersburg}));
    ChartData& c = SharedCurrentChart();
    c.archiveId = "0012";
    ChartData client = c;
    client.name = Ru("Иванова Ольга");
    client.archiveId = "0015";
    client.recordKind = RecordKind::Woman;  // 'Ж'
    ASSERT_TRUE(WriteArchive({FormatArchiveLine(c), FormatArchiveLine(client)}));
  }

  // "Прогноз > На день..." for the archive chart `id`: the date dialog applied for a day of
  // 2026, the place question answered by `answer`, which sees where the chooser started.
  void dailyForecast(MainWindow& window, const std::string& id, std::string& startLine,
                     const std::function<void(PlaceChooserWindow&)>& answer) {
    QString ignored;
    dailyForecast(window, id, startLine, ignored, answer);
  }
  // The same, seeing also what the place search field starts with.
  void dailyForecast(MainWindow& window, const std::string& id, std::string& startLine, QString& startSearch,
                     const std::function<void(PlaceChooserWindow&)>& answer) {
    ModalSteps steps;
    steps
        .then<ForecastDateDialog>([](ForecastDateDialog& d) {
          d.setTypedMoment(DailyMoment{14, 12, 2026, 12, 0, 0});
          d.apply();
        })
        .then<PlaceChooserWindow>([&](PlaceChooserWindow& chooser) {
          startLine = chooser.atlasPanel()->currentLine();
          startSearch = chooser.atlasPanel()->searchField()->text();
          answer(chooser);
        });
    MenuAction(window, {QStringLiteral("Прогноз"), QStringLiteral("На день...")})->trigger();
    window.chartDataWindowSet().archive().pickPreset(id);
    ASSERT_TRUE(testsupport::WaitUntil([&] { return steps.taken() == 2 && !QApplication::activeModalWidget(); }, 20000));
  }
  testsupport::RecordingMessages messages_;
};

TEST_F(ClientPlace, EachForecastAsksFromItsOwnClientsPlace) {
  MainWindow window;
  // Иван Петров's day is asked for Санкт-Петербург; the lunar days' place is asked next
  // («другие») and that second question is closed, so no run starts.
  std::string petrovStart, ivanovaStart, petrovAgainStart;
  // He finds it by typing into the place search.
  dailyForecast(window, "0012", petrovStart, [](PlaceChooserWindow& chooser) {
    chooser.atlasPanel()->searchField()->setText(QStringLiteral("Санкт"));
    chooser.atlasPanel()->setCurrentLine(kPetersburg);
    for (QRadioButton* b : chooser.findChildren<QRadioButton*>())
      if (b->text() == QStringLiteral("другие")) b->click();
    chooser.apply();
    QTimer::singleShot(50, [&chooser] { chooser.reject(); });
  });
  EXPECT_EQ(petrovStart, kNovosibirsk);

  // Иванова's question starts at her own Новосибирск, not at his Санкт-Петербург, and with
  // a clean search field.
  QString ivanovaSearch;
  dailyForecast(window, "0015", ivanovaStart, ivanovaSearch, [](PlaceChooserWindow& chooser) { chooser.reject(); });
  EXPECT_EQ(ivanovaStart, kNovosibirsk)
      << Utf8FromCp1251(ivanovaStart).utf8();
  EXPECT_EQ(ivanovaSearch, QString()) << ivanovaSearch.toStdString();

  // Иван Петров again: the place last chosen for him.
  dailyForecast(window, "0012", petrovAgainStart, [](PlaceChooserWindow& chooser) { chooser.reject(); });
  EXPECT_EQ(petrovAgainStart, kPetersburg) << Utf8FromCp1251(petrovAgainStart).utf8();
}

}  // namespace
}  // namespace vm
