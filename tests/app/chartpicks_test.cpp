// The archive window's pick goes through the shell's list of receivers to the window set
// that asked for it: each caller mode's pick opens that set's own window, and the
// synastry's first pick asks for the second chart.
#include "app/chartdatawindowset.h"
#include "app/dailyforecastwindowset.h"
#include "app/longtermwindowset.h"
#include "app/menuitems.h"
#include "app/monthforecastwindowset.h"
#include "app/synastrywindowset.h"
#include "forecast/daily/ui/dailyforecastwindow.h"
#include "forecast/longterm/ui/longtermtablewindow.h"
#include "forecast/month/ui/monthforecastwindow.h"
#include "app/mainwindow.h"
#include "app/modestate.h"
#include "app/programstate.h"
#include "chart/ui/solarreturnwindow.h"
#include "chartdata/archive.h"
#include "chartdata/currentchart.h"
#include "chartdata/ui/archivewindow.h"
#include "core/textfile.h"
#include "forecast/daily/ui/forecastdatedialog.h"
#include "forecast/longterm/ui/longtermdialog.h"
#include "forecast/month/ui/monthoptionsdialog.h"
#include "tests/support/wait.h"

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QListWidget>
#include <QMenuBar>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>

#include "tests/app/novosibirskchart.h"

namespace vm {
namespace {

class ChartPickWiring : public testsupport::NovosibirskChartTest {
 protected:
  void TearDown() override { SharedModeState() = ModeState{}; }
};

template <class T>
bool is(QWidget* w) {
  return dynamic_cast<T*>(w) != nullptr;
}

TEST_F(ChartPickWiring, EachPickReachesTheWindowSetThatAskedForIt) {
  SharedCurrentChart().archiveId = "0001";
  ASSERT_TRUE(WriteLines(ArchivePath(), {FormatArchiveLine(SharedCurrentChart())}));
  const struct {
    CallerMode mode;
    const char* what;
    std::function<bool(QWidget*)> opened;  // the modal window the pick opens
  } cases[] = {
      {CallerMode::SolarReturn, "the solar return's year", is<SolarReturnYearWindow>},
      {CallerMode::DailyForecast, "the daily forecast's date", is<ForecastDateDialog>},
      {CallerMode::LunarReturn, "the lunar return's date", is<ForecastDateDialog>},
      {CallerMode::LongTermForecast, "the long-term forecast's options", is<LongTermForecastDialog>},
      {CallerMode::MonthForecast, "the month forecast's options", is<MonthOptionsDialog>},
      {CallerMode::ConceptionOrRectification, "the conception calendar's options", is<MonthOptionsDialog>},
  };
  MainWindow window;
  ChartDataWindowSet& data = window.chartDataWindowSet();
  // The modal window a pick opens runs its own event loop: a timer notes and closes it.
  QString opened;
  bool openedRight = false;
  std::function<bool(QWidget*)> expected;
  QTimer closer;
  closer.setInterval(10);
  QObject::connect(&closer, &QTimer::timeout, [&] {
    auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
    if (!dialog) return;
    if (opened.isEmpty()) {  // the first one the pick opens
      opened = dialog->metaObject()->className();
      openedRight = expected(dialog);
    }
    dialog->reject();
  });
  closer.start();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    SharedModeState().requests.callerMode = c.mode;
    data.showArchive('P');
    opened.clear();
    expected = c.opened;
    data.archive().pickPreset("0001");
    ASSERT_TRUE(testsupport::WaitUntil([&] { return !opened.isEmpty(); }));
    EXPECT_TRUE(openedRight) << opened.toStdString();
    ASSERT_TRUE(testsupport::WaitUntil([] { return QApplication::activeModalWidget() == nullptr; }));
    data.archive().hide();
  }
  closer.stop();

  // The first chart of a synastry: the synastry set takes it and asks for the second.
  SharedModeState().requests.callerMode = CallerMode::FirstSynastryPartner;
  data.showArchive('P');
  data.archive().pickPreset("0001");
  EXPECT_TRUE(testsupport::WaitUntil(
      [] { return SharedModeState().requests.callerMode == CallerMode::SecondSynastryPartner; }));
  data.archive().hide();
}

// The action of a window's menu bar by its menu's title and its own text.
QAction* windowMenuAction(QMainWindow& window, const QString& menu, const QString& item) {
  for (QAction* m : window.menuBar()->actions())
    if (m->text() == menu && m->menu())
      for (QAction* a : m->menu()->actions())
        if (a->text() == item) return a;
  return nullptr;
}

// Every way to the archive's pick opens the list with the current client's chart chosen and
// framed, also once the list has the focus (where the toolkit frames the first line of a
// list with nothing current); a list that does not hold the chart frames nothing.
TEST_F(ChartPickWiring, EveryPickerOpensWithTheCurrentChartChosenAndFramed) {
  ChartData first = SharedCurrentChart(), current = SharedCurrentChart(), last = SharedCurrentChart();
  first.name = "Aaa", first.archiveId = "0001";
  current.name = "Bbb", current.archiveId = "0002";
  last.name = "Ccc", last.archiveId = "0003";
  Lines archive{FormatArchiveLine(first), FormatArchiveLine(current), FormatArchiveLine(last)};
  // A question of each horary kind, for the lists of other kinds than the client's.
  int id = 4;
  for (RecordKind kind : {RecordKind::Horary, RecordKind::Election, RecordKind::SearchHorary}) {
    ChartData question = SharedCurrentChart();
    question.name = "Question", question.recordKind = kind, question.archiveId = "000" + std::to_string(id++);
    archive.push_back(FormatArchiveLine(question));
  }
  ASSERT_TRUE(WriteLines(ArchivePath(), archive));
  SharedCurrentChart() = current;
  MainWindow window;
  ChartDataWindowSet& data = window.chartDataWindowSet();
  // Whatever modal window a pick opens is closed at once.
  QTimer closer;
  closer.setInterval(10);
  QObject::connect(&closer, &QTimer::timeout, [] {
    if (auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget())) dialog->reject();
  });
  closer.start();
  const auto menu = [&window](MenuItemId id) { return [&window, id] { window.action(id)->trigger(); }; };
  const auto inWindow = [](auto windowOf, const char* title, const char* item) {
    return [windowOf, title, item] {
      QAction* a = windowMenuAction(windowOf(), QString::fromUtf8(title), QString::fromUtf8(item));
      ASSERT_TRUE(a) << item;
      a->trigger();
    };
  };
  const struct {
    const char* what;
    std::function<void()> open;
    bool listsTheChart;  // the chart is in the list the picker shows
  } cases[] = {
      {"Радикс > Из архива...", menu(MenuItemId::RadixFromArchive), true},
      {"Хорар > Из архива...", menu(MenuItemId::HoraryFromArchive), false},
      {"Элекция > Из архива...", menu(MenuItemId::ElectionFromArchive), false},
      {"Поиск > Из архива...", menu(MenuItemId::SearchFromArchive), false},
      {"Соляр...", menu(MenuItemId::SolarReturn), true},
      {"Лунар...", menu(MenuItemId::LunarReturn), true},
      {"На день...", menu(MenuItemId::DailyForecast), true},
      {"Долгосрочный...", menu(MenuItemId::LongTermForecast), true},
      {"На месяц...", menu(MenuItemId::MonthForecast), true},
      {"Календарь зачатия...", menu(MenuItemId::ConceptionCalendar), true},
      {"Совмещение...", menu(MenuItemId::Combination), true},
      {"the synastry's second chart",
       [&] {
         window.action(MenuItemId::Combination)->trigger();
         data.archive().pickPreset("0001");
       },
       true},
      {"the daily forecast's Прогноз > Имя...",
       inWindow([&window]() -> QMainWindow& { return window.daily().window(); }, "Прогноз", "Имя..."), true},
      {"the month forecast's Прогноз > Имя...",
       inWindow([&window]() -> QMainWindow& { return MonthForecastWindowSet::of(window).window(); }, "Прогноз",
                "Имя..."),
       true},
      {"the long-term table's Прогноз > Имя...",
       inWindow([&window]() -> QMainWindow& { return window.longTerm().table(); }, "Прогноз", "Имя..."), true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    SharedCurrentChart() = current;
    c.open();
    ASSERT_TRUE(testsupport::WaitUntil([&] { return data.archive().isVisible() && !QApplication::activeModalWidget(); }));
    QListWidget* list = data.archive().list();
    list->clearFocus();
    list->setFocus(Qt::TabFocusReason);
    QApplication::processEvents();
    const QList<QListWidgetItem*> chosen = list->selectedItems();
    if (c.listsTheChart) {
      ASSERT_EQ(chosen.size(), 1);
      EXPECT_TRUE(chosen[0]->text().contains(QStringLiteral("Bbb"))) << chosen[0]->text().toStdString();
      EXPECT_EQ(list->currentItem(), chosen[0]) << "the framed line is not the chosen one";
    } else {
      ASSERT_GT(list->count(), 0);
      EXPECT_TRUE(chosen.isEmpty());
      EXPECT_EQ(list->currentRow(), -1) << "a line is framed with nothing chosen";
    }
    data.archive().hide();
  }
  closer.stop();
}

}  // namespace
}  // namespace vm
