// Windows of the main menu opened through the main window's own wiring: the about window,
// the orbs, the atlas editor and the web place lookup over the atlas window, the import and
// the time-parameter updates. Each is opened by its menu item, used as a user uses it, and
// the shell's effect is seen in the program folder's files or the windows it leaves shown.
#include "app/programstate.h"
#include "ui/aboutwindow.h"
#include "app/chartdatawindowset.h"
#include "app/mainwindow.h"
#include "app/modestate.h"
#include "chart/ui/housesystemswindow.h"
#include "wheel/ui/orbswindow.h"
#include "chart/chartsettings.h"
#include "chart/combinedchart.h"
#include "chart/settingsfiles.h"
#include "chart/techniquehousesystems.h"
#include "chartdata/archive.h"
#include "chartdata/currentchart.h"
#include "chartdata/ui/archivewindow.h"
#include "chartdata/atlas.h"
#include "chartdata/settingsexchange.h"
#include "chartdata/timeupdate.h"
#include "chartdata/ui/atlaseditorwindow.h"
#include "chartdata/ui/atlaslistpanel.h"
#include "chartdata/ui/atlaswindow.h"
#include "chartdata/ui/importwindow.h"
#include "chartdata/ui/placelookupwindow.h"
#include "chartdata/ui/timeupdatewindow.h"
#include "core/cp1251.h"
#include "core/programfolder.h"
#include "core/textfile.h"
#include "synastry/ui/synastrywindow.h"
#include "ui/numberbox.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QMessageBox>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "tests/app/redrawasked.h"
#include "tests/app/modalsteps.h"
#include "tests/app/novosibirskchart.h"
#include "tests/chartdata/ui/loopbackservice.h"
#include "tests/support/widgettest.h"
#include "tests/support/wait.h"

namespace vm {
namespace {

namespace fs = std::filesystem;
using testsupport::FindButton;
using testsupport::MenuAction;
using testsupport::ModalSteps;

const std::string kNovosibirsk = FormatAtlasLine(Ru("Новосибирск"), "RU-Novosibirsk", {55, 2, 82, 56});
// 56°30' north, 84°58' east.
const std::string kTomsk = FormatAtlasLine(Ru("Томск"), "RU-Novosibirsk", {56, 30, 84, 58});

// The Novosibirsk chart, an atlas of that one place and its time region.
class MenuWindowsThroughTheShell : public testsupport::NovosibirskChartTest {
 protected:
  void SetUp() override {
    NovosibirskChartTest::SetUp();
    ASSERT_TRUE(WriteLines(AtlasPath(), {kNovosibirsk}));
    fs::create_directories(ProgramFolder::path("TR"));
    fs::copy_file(fs::path(VELMORA_SOURCE_DIR) / "data" / "TR" / "RU-Novosibirsk.tr",
                  ProgramFolder::path("TR") / "RU-Novosibirsk.tr", fs::copy_options::overwrite_existing);
  }

  static Lines atlas() { return ReadLines(AtlasPath()).value_or(Lines{}); }
  static bool atlasHolds(const std::string& line) {
    const Lines a = atlas();
    return std::find(a.begin(), a.end(), line) != a.end();
  }

  testsupport::RecordingMessages messages_;
};

// "Справка > О программе...": the name and version are shown, each link only while its
// address is set in ABOUTWEB (never a link that leads nowhere), and "OK" closes the window.
TEST_F(MenuWindowsThroughTheShell, TheAboutWindowShowsTheVersionAndOnlyTheLinksThatLeadSomewhere) {
  struct Case {
    Lines aboutWeb;  // the file ABOUTWEB, or none
    bool productShown, makerShown;
  };
  const Case cases[] = {
      {{}, false, false},
      {{"https://example.org/velmora.htm"}, true, false},
      {{"", "https://example.org/"}, false, true},
      {{"https://example.org/velmora.htm", "https://example.org/"}, true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.aboutWeb.size());
    if (c.aboutWeb.empty())
      fs::remove(ProgramFolder::path("ABOUTWEB"));
    else
      ASSERT_TRUE(WriteLines(ProgramFolder::path("ABOUTWEB"), c.aboutWeb));
    MainWindow window;
    QStringList texts;
    bool productShown = true, makerShown = true, closedByOk = false;
    ModalSteps steps;
    steps.then<AboutWindow>([&](AboutWindow& about) {
      for (QLabel* l : about.findChildren<QLabel*>()) texts << l->text();
      productShown = about.productLink()->isVisible();
      makerShown = about.makerLink()->isVisible();
      QPushButton* ok = nullptr;
      for (QPushButton* b : about.findChildren<QPushButton*>()) ok = b;
      ASSERT_TRUE(ok);
      ok->click();
      closedByOk = about.result() == QDialog::Accepted;
    });
    QAction* about = MenuAction(window, {QStringLiteral("Справка"), QStringLiteral("О программе...")});
    ASSERT_TRUE(about);
    about->trigger();
    ASSERT_EQ(steps.taken(), 1u);
    EXPECT_TRUE(closedByOk);
    EXPECT_TRUE(texts.contains(QStringLiteral("Velmora"))) << texts.join('|').toStdString();
    EXPECT_TRUE(texts.contains(QStringLiteral("Версия 8.3 — астрологическая программа")));
    EXPECT_EQ(productShown, c.productShown);
    EXPECT_EQ(makerShown, c.makerShown);
    EXPECT_TRUE(messages_.shown.isEmpty()) << messages_.shown.join('|').toStdString();
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
  }
}

// "Аспекты > Орбисы..." opens the natal set; a ticked option saved through "Сохранить
// как..." and the question answered "Да" is in the XR file, and the main chart is redrawn.
TEST_F(MenuWindowsThroughTheShell, TheOrbsOfTheNatalChartAreSavedAndTheChartRedrawn) {
  KindSettings before;
  ReadKindSettingsLines(ReadLines(ProgramFolder::path("XR")).value_or(Lines{}), before, "XR");
  MainWindow window;
  SharedModeState().requests.redrawRequest = RedrawRequest::Idle;
  std::string shownSet;
  ModalSteps steps;
  steps
      .then<OrbsWindow>([&](OrbsWindow& orbs) {
        shownSet = orbs.currentSet();
        orbs.receptionCheck()->setChecked(before.receptionByRulership == 0);
        QMenuBar* bar = orbs.findChild<QMenuBar*>();
        QAction* save = MenuAction(bar, {QStringLiteral("Сохранить как..."), QStringLiteral("орбисы натального гороскопа")});
        ASSERT_TRUE(save);
        save->trigger();
        orbs.close();
      })
      .then<QMessageBox>([](QMessageBox& box) { box.button(QMessageBox::Yes)->click(); });
  window.action(MenuItemId::Orbs)->trigger();
  ASSERT_EQ(steps.taken(), 2u);
  EXPECT_EQ(shownSet, "XR");
  KindSettings after;
  ReadKindSettingsLines(ReadLines(ProgramFolder::path("XR")).value_or(Lines{}), after, "XR");
  EXPECT_EQ(after.receptionByRulership != 0, before.receptionByRulership == 0);
  EXPECT_TRUE(testsupport::RedrawAsked());
}

// "Актуал > Координаты..." shows the atlas window; its "Редактировать" opens the atlas
// editor, whose new line written with "OK" is in cities.dat and becomes the atlas
// window's current line.
TEST_F(MenuWindowsThroughTheShell, APlaceAddedInTheAtlasEditorIsTheAtlasWindowsCurrentLine) {
  MainWindow window;
  std::string currentAfter;
  ModalSteps steps;
  steps
      .then<AtlasWindow>([](AtlasWindow& atlas) {
        atlas.atlasPanel()->setCurrentLine(kNovosibirsk);
        atlas.atlasPanel()->editButton()->click();
      })
      .then<AtlasEditorWindow>([](AtlasEditorWindow& editor) {
        editor.setTask(AtlasEditorWindow::AddLine);
        editor.nameField()->setText(QStringLiteral("Томск"));
        editor.regionBox()->setCurrentIndex(editor.regionBox()->findText(QStringLiteral("RU-Novosibirsk")));
        editor.latDegreesBox()->setText(QStringLiteral("56"));
        editor.latMinutesBox()->setText(QStringLiteral("30"));
        editor.lonDegreesBox()->setText(QStringLiteral("84"));
        editor.lonMinutesBox()->setText(QStringLiteral("58"));
        FindButton(editor, QStringLiteral("OK"))->click();
      })
      .then<AtlasWindow>([&](AtlasWindow& atlas) {
        currentAfter = atlas.atlasPanel()->currentLine();
        atlas.reject();
      });
  QAction* coordinates = MenuAction(window, {QStringLiteral("Актуал"), QStringLiteral("Координаты...")});
  ASSERT_TRUE(coordinates);
  coordinates->trigger();
  ASSERT_EQ(steps.taken(), 3u) << messages_.shown.join('\n').toStdString();
  EXPECT_TRUE(atlasHolds(kTomsk)) << messages_.shown.join('\n').toStdString();
  EXPECT_TRUE(atlasHolds(kNovosibirsk));
  EXPECT_EQ(currentAfter, kTomsk);
}

// A new place without a time region: the atlas editor says what such a place means (its
// local time cannot be turned into universal time) before it keeps it. «Отмена» keeps nothing
// and leaves the region list in focus; «Да» keeps the place. A place with a region is asked
// about as before.
TEST_F(MenuWindowsThroughTheShell, TheAtlasEditorSaysWhatAPlaceWithoutATimeRegionMeans) {
  const std::string tomskWithoutRegion = FormatAtlasLine(Ru("Томск"), "", {56, 30, 84, 58});
  struct Case {
    const char* what;
    const char* region;
    bool answer;
    bool regionMeant;  // the question says what a place without a region means
    bool kept;
  } const cases[] = {
      {"no region, «Отмена»", "", false, true, false},
      {"no region, «Да»", "", true, true, true},
      {"a region", "RU-Novosibirsk", true, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ASSERT_TRUE(WriteLines(AtlasPath(), {kNovosibirsk}));
    MainWindow window;
    QStringList asked;
    bool regionFocused = false;
    ModalSteps steps;
    steps
        .then<AtlasWindow>([](AtlasWindow& atlas) {
          atlas.atlasPanel()->setCurrentLine(kNovosibirsk);
          atlas.atlasPanel()->editButton()->click();
        })
        .then<AtlasEditorWindow>([&](AtlasEditorWindow& editor) {
          editor.setTask(AtlasEditorWindow::AddLine);
          editor.nameField()->setText(QStringLiteral("Томск"));
          editor.regionBox()->setCurrentIndex(std::max(0, editor.regionBox()->findText(QString::fromUtf8(c.region))));
          editor.latDegreesBox()->setText(QStringLiteral("56"));
          editor.latMinutesBox()->setText(QStringLiteral("30"));
          editor.lonDegreesBox()->setText(QStringLiteral("84"));
          editor.lonMinutesBox()->setText(QStringLiteral("58"));
          messages_.shown.clear();
          messages_.answer = c.answer;
          FindButton(editor, QStringLiteral("OK"))->click();
          asked = messages_.shown;
          messages_.answer = true;
          regionFocused = editor.isVisible() && editor.focusWidget() == editor.regionBox();
          if (editor.isVisible()) editor.reject();
        })
        .then<AtlasWindow>([](AtlasWindow& atlas) { atlas.reject(); });
    MenuAction(window, {QStringLiteral("Актуал"), QStringLiteral("Координаты...")})->trigger();
    ASSERT_EQ(steps.taken(), 3u) << messages_.shown.join('\n').toStdString();
    ASSERT_EQ(asked.size(), 1) << asked.join('\n').toStdString();
    EXPECT_EQ(asked[0].contains(QStringLiteral("не выбран часовой регион")), c.regionMeant) << asked[0].toStdString();
    EXPECT_EQ(asked[0].contains(QStringLiteral("по Гринвичу")), c.regionMeant) << asked[0].toStdString();
    EXPECT_EQ(regionFocused, !c.kept);
    const std::string kept = *c.region ? kTomsk : tomskWithoutRegion;
    EXPECT_EQ(atlasHolds(kept), c.kept);
  }
}

// "Найти в Интернете" of the atlas window asks the lookup service of PLACEWEB (here one on
// this computer) for the place typed; the place found is added to cities.dat and is the
// atlas window's current line.
TEST_F(MenuWindowsThroughTheShell, APlaceFoundOnTheWebIsAddedToTheAtlas) {
  testsupport::LoopbackService service;
  service.replies = {{200,
                      "https://example.invalid/lookup.php?d=1&result=00"
                      "00000000000000"
                      "56300084580Tomsk@RU-Novosibirsk"}};
  ASSERT_TRUE(WriteLines(ProgramFolder::path("PLACEWEB"), {service.address(), "/lookup.php", ""}));
  MainWindow window;
  std::string currentAfter;
  ModalSteps steps;
  steps.then<AtlasWindow>([](AtlasWindow& atlas) { atlas.atlasPanel()->webButton()->click(); })
      .then<PlaceLookupWindow>([](PlaceLookupWindow& lookup) {
        lookup.cityField()->setText(QStringLiteral("Tomsk"));
        lookup.russianNameField()->setText(QStringLiteral("Томск"));
        FindButton(lookup, QStringLiteral("Найти"))->click();
      })
      .then<AtlasWindow>([&](AtlasWindow& atlas) {
        currentAfter = atlas.atlasPanel()->currentLine();
        atlas.reject();
      });
  window.action(MenuItemId::LiveCoordinates)->trigger();
  ASSERT_EQ(steps.taken(), 3u) << messages_.shown.join('\n').toStdString();
  ASSERT_EQ(service.requests.size(), 1u);
  EXPECT_NE(service.requests[0].find("city=Tomsk"), std::string::npos) << service.requests[0];
  EXPECT_TRUE(atlasHolds(kTomsk)) << messages_.shown.join('\n').toStdString();
  EXPECT_EQ(currentAfter, kTomsk);
}

// "Обмен > Импорт...": the folder chosen in the file dialog holds an exported atlas;
// "Применить" brings its places into cities.dat.
TEST_F(MenuWindowsThroughTheShell, TheImportBringsTheExportedAtlasIn) {
  QTemporaryDir other;
  ASSERT_TRUE(WriteLines(AtlasPath(), {kNovosibirsk, kTomsk}));
  ASSERT_EQ(ExportSettingsTo(fs::path(other.path().toStdString()), {ExchangeItem::Atlas}), ExportResult::Done);
  ASSERT_TRUE(WriteLines(AtlasPath(), {kNovosibirsk}));
  MainWindow window;
  bool atlasOffered = false;
  ModalSteps steps;
  steps
      .then<QFileDialog>([&](QFileDialog& dialog) {
        dialog.setDirectory(other.path());
        dialog.selectFile(QString::fromUtf8(kExchangeFolderName));
        QMetaObject::invokeMethod(&dialog, "accept");
      })
      .then<ImportWindow>([&](ImportWindow& import) {
        atlasOffered = import.item(ExchangeItem::Atlas)->isEnabled() && import.item(ExchangeItem::Atlas)->isChecked();
        for (int i = 0; i < kExchangeItemCount; ++i)
          import.item(static_cast<ExchangeItem>(i))->setChecked(static_cast<ExchangeItem>(i) == ExchangeItem::Atlas);
        FindButton(import, QStringLiteral("Применить"))->click();
        if (import.isVisible()) import.reject();
      });
  window.action(MenuItemId::ImportSettings)->trigger();
  ASSERT_EQ(steps.taken(), 2u) << messages_.shown.join('\n').toStdString();
  EXPECT_TRUE(atlasOffered);
  EXPECT_TRUE(atlasHolds(kTomsk)) << messages_.shown.join('\n').toStdString();
}

// "Обмен > Обновление...": the resource typed and automatic updating ticked are kept in
// update.pro when "Закрыть" closes the window.
TEST_F(MenuWindowsThroughTheShell, TheUpdateWindowKeepsTheResourceWhenClosed) {
  MainWindow window;
  ModalSteps steps;
  steps.then<TimeUpdateWindow>([](TimeUpdateWindow& updates) {
    updates.resourceField()->setText(QStringLiteral("https://updates.example.invalid/tr"));
    updates.automaticBox()->setChecked(true);
    FindButton(updates, QStringLiteral("Закрыть"))->click();
  });
  QAction* update = MenuAction(window, {QStringLiteral("Обмен"), QStringLiteral("Обновление...")});
  ASSERT_TRUE(update);
  update->trigger();
  ASSERT_EQ(steps.taken(), 1u);
  EXPECT_FALSE(window.chartDataWindowSet().timeUpdates().isVisible());
  const UpdateExchange kept = ReadUpdateExchange();
  EXPECT_EQ(kept.resource, "https://updates.example.invalid/tr");
  EXPECT_EQ(kept.code, UpdateCode::IdleAutomatic);
}

// "Совмещение..." with two charts of the archive shows the synastry window; its
// "Параметры > Системы домов..." opens the house systems of the techniques, and the system
// chosen for the synastry cusps is in HOUSES-S after "Применить".
TEST_F(MenuWindowsThroughTheShell, TheHouseSystemChosenForTheSynastryIsKept) {
  ASSERT_TRUE(archiveWithPartner());
  MainWindow window;
  {
    // The return places the pair may ask are not given, as a user who gives none.
    QTimer closer;
    QObject::connect(&closer, &QTimer::timeout, [] {
      if (QWidget* w = QApplication::activeModalWidget()) w->close();
    });
    closer.start(20);
    window.action(MenuItemId::Combination)->trigger();
    ArchiveWindow& archive = window.chartDataWindowSet().archive();
    ASSERT_TRUE(archive.isVisible());
    archive.pickPreset("0012");
    ASSERT_TRUE(testsupport::WaitUntil([] { return SharedModeState().requests.callerMode == CallerMode::SecondSynastryPartner; }, 5000));
    archive.pickPreset("0013");
    ASSERT_TRUE(testsupport::WaitUntil([] { return SharedCombinationPair().chosen; }, 10000));
  }
  auto* synastry = window.findChild<SynastryWindow*>();
  ASSERT_TRUE(synastry && synastry->isVisible());
  const std::string koch = TechniqueHouseSystemItems()[1];
  ASSERT_NE(TechniqueHouseSystemTexts(ReadLines(ProgramFolder::path("HOUSES-S")).value_or(Lines{}))[1], koch);
  ModalSteps steps;
  steps.then<HouseSystemsWindow>([&](HouseSystemsWindow& houses) {
    QComboBox* cusps = houses.list(HouseTechnique::SynastryCusps);
    cusps->setCurrentIndex(cusps->findText(ToQString(koch)));
    FindButton(houses, QStringLiteral("Применить"))->click();
  });
  QAction* houseSystems = MenuAction(*synastry, {QStringLiteral("Параметры"), QStringLiteral("Системы домов...")});
  ASSERT_TRUE(houseSystems);
  houseSystems->trigger();
  ASSERT_EQ(steps.taken(), 1u);
  EXPECT_EQ(TechniqueHouseSystemTexts(ReadLines(ProgramFolder::path("HOUSES-S")).value_or(Lines{}))[1], koch);
  EXPECT_TRUE(synastry->isVisible());
  synastry->close();
}

}  // namespace
}  // namespace vm
