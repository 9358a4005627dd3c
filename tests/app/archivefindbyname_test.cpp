// The archive list through the main window's menus, as every picker opens it: the line that
// looks chosen is the chosen one (or none is framed), and a client is found by typing the
// beginning of her name, so that Enter opens or hands over that very client.
#include "app/chartdatawindowset.h"
#include "app/mainwindow.h"
#include "app/modestate.h"
#include "app/programstate.h"
#include "chart/ui/archiveselectionwindow.h"
#include "chartdata/archive.h"
#include "chartdata/archivelist.h"
#include "chartdata/currentchart.h"
#include "chartdata/ui/archivewindow.h"
#include "core/cp1251.h"
#include "core/fields.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QListWidget>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include "tests/app/modalsteps.h"
#include "tests/app/novosibirskchart.h"
#include "tests/support/wait.h"
#include "tests/support/widgettest.h"

namespace vm {
namespace {

using testsupport::MenuAction;

// Four clients: Иван Петров (0012, the chart shown), Мария Сидорова (0013), Лебедева Анна
// (0014) and Иванова Ольга (0015), in this file order.
class ArchiveFoundByName : public testsupport::NovosibirskChartTest {
 protected:
  void SetUp() override {
    NovosibirskChartTest::SetUp();
    ChartData& c = SharedCurrentChart();
    c.archiveId = "0012";
    Lines lines{FormatArchiveLine(c)};
    for (auto [name, id] : {std::pair{"Мария Сидорова", "0013"}, {"Лебедева Анна", "0014"}, {"Иванова Ольга", "0015"}}) {
      ChartData client = c;
      client.name = Ru(name);
      client.archiveId = id;
      client.recordKind = RecordKind::Woman;  // 'Ж'
      lines.push_back(FormatArchiveLine(client));
    }
    ASSERT_TRUE(WriteArchive(lines));
  }

  static std::string chosenName(const QListWidget& list) {
    const auto chosen = list.selectedItems();
    return chosen.size() == 1 ? EntryName(Utf8ToCp1251(chosen.front()->text().toStdString())) : std::string("?");
  }

  testsupport::RecordingMessages messages_;
};

TEST_F(ArchiveFoundByName, WhatLooksChosenIsChosenAndTypingANameFindsIt) {
  struct Case {
    QString menu, item;
    std::function<bool()> handedOver;  // Enter reached the command that opened the list
  };
  const Case cases[] = {
      {QStringLiteral("Радикс"), QStringLiteral("Из архива..."),
       [] { return SharedCurrentChart().archiveId == "0015"; }},
      {QStringLiteral("Радикс"), QStringLiteral("Совмещение..."),
       [] { return SharedModeState().requests.callerMode == CallerMode::SecondSynastryPartner; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE((c.menu + " > " + c.item).toStdString());
    MainWindow window;
    QTimer closer;  // a place question that follows a pick is closed, as by a user who gives none
    QObject::connect(&closer, &QTimer::timeout, [] {
      if (QWidget* w = QApplication::activeModalWidget()) w->close();
    });
    closer.start(20);
    messages_.shown.clear();
    ArchiveWindow& archive = window.chartDataWindowSet().archive();
    QAction* command = MenuAction(window, {c.menu, c.item});
    ASSERT_TRUE(command);
    command->trigger();
    ASSERT_TRUE(archive.isVisible());
    QListWidget* list = archive.list();
    // A framed line is a chosen one.
    if (list->currentItem()) {
      EXPECT_TRUE(list->currentItem()->isSelected()) << list->currentItem()->text().toStdString();
    }

    testsupport::TypeLetters(list, QStringLiteral("Ив"));
    EXPECT_EQ(chosenName(*list), Ru("Иван Петров"));
    testsupport::TypeLetters(list, QStringLiteral("анова"));
    EXPECT_EQ(chosenName(*list), Ru("Иванова Ольга"));
    QTest::qWait(QApplication::keyboardInputInterval() + 50);  // a pause: a new name begins
    testsupport::TypeLetters(list, QStringLiteral("л"));  // a name's letter, not «Удалить»
    EXPECT_EQ(chosenName(*list), Ru("Лебедева Анна"));
    EXPECT_TRUE(messages_.shown.isEmpty()) << messages_.shown.join('\n').toStdString();
    QTest::qWait(QApplication::keyboardInputInterval() + 50);
    testsupport::TypeLetters(list, QStringLiteral("ИВАНОВА"));
    EXPECT_EQ(chosenName(*list), Ru("Иванова Ольга"));
    EXPECT_EQ(list->currentItem(), list->selectedItems().value(0));

    QTest::keyClick(list, Qt::Key_Return);
    EXPECT_TRUE(testsupport::WaitUntil(c.handedOver, 10000));
    EXPECT_TRUE(messages_.shown.isEmpty()) << messages_.shown.join('\n').toStdString();
    SharedModeState().requests.callerMode = CallerMode::OpenChart;
  }
  EXPECT_EQ(ReadArchive().value_or(Lines{}).size(), 4u);  // nothing was deleted
}


// «Селекция» finds the charts whose name begins with what is typed into its name field (any
// case), Enter running the search; the rows show the columns their headers name, not the
// chart's codes after the place.
TEST_F(ArchiveFoundByName, TheSelectionFindsClientsByTheBeginningOfTheirName) {
  MainWindow window;
  ArchiveWindow& archive = window.chartDataWindowSet().archive();
  MenuAction(window, {QStringLiteral("Радикс"), QStringLiteral("Из архива...")})->trigger();
  ASSERT_TRUE(archive.isVisible());
  QListWidget* list = archive.list();
  ASSERT_EQ(list->count(), 4);
  for (int i = 0; i < list->count(); ++i) {
    const std::string row = Utf8ToCp1251(list->item(i)->text().toStdString());
    const std::string id = EntryArchiveId(archive.entries()[static_cast<size_t>(i)]);
    EXPECT_EQ(row.find(id), std::string::npos) << "row " << i << " shows the code " << id;
    EXPECT_EQ(row, TrimRight(row));
    EXPECT_TRUE(row.ends_with(TrimRight(SharedCurrentChart().place))) << list->item(i)->text().toStdString();
  }
  testsupport::FindButton(archive, QStringLiteral("Селекция"))->click();
  auto* selection = testsupport::VisibleWindow<ArchiveSelectionWindow>();
  ASSERT_TRUE(selection);
  QLineEdit* name = selection->nameField();
  ASSERT_TRUE(name);
  name->setFocus();
  testsupport::TypeLetters(name, QStringLiteral("иВ"));
  QTest::keyClick(name, Qt::Key_Return);
  ASSERT_TRUE(testsupport::WaitUntil([&] { return archive.listKind() == kListSelection; }, 10000));
  std::vector<std::string> found;
  for (const std::string& e : archive.entries()) found.push_back(EntryName(e));
  EXPECT_EQ(found, (std::vector<std::string>{Ru("Иван Петров"), Ru("Иванова Ольга")}));
  EXPECT_TRUE(messages_.shown.isEmpty()) << messages_.shown.join('\n').toStdString();
  selection->close();
  archive.hide();
}

}  // namespace
}  // namespace vm
