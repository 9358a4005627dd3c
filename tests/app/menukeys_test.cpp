// The main window's menus by the keyboard: every menu and item has its Alt+letter key, a
// Russian letter of its caption and no other entry's of the same menu; Alt+letter and F10
// open the menus, and a letter in an open menu picks its item.
#include "app/applicationsetup.h"
#include "app/mainwindow.h"
#include "app/menuitems.h"
#include "app/menurules.h"
#include "app/toolwindowset.h"
#include "chartdata/ui/birthdatawindow.h"
#include "forecast/longterm/ui/timedynamicswindow.h"
#include "ui/menukeys.h"

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QMenu>
#include <QMenuBar>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include <functional>

#include "tests/app/everywindow.h"
#include "tests/app/novosibirskchart.h"
#include "tests/support/wait.h"
#include "tests/support/widgettest.h"

namespace vm {
namespace {

bool isRussianLetter(QChar c) {
  const char16_t u = c.unicode();
  return (u >= 0x0410 && u <= 0x044F) || u == 0x0401 || u == 0x0451;
}

// Every menu of the bar, walked: each entry has a Russian key letter that no other entry of
// its menu has. `where` names the menu for the failure.
void expectOwnKeys(const QList<QAction*>& entries, const QString& where) {
  QSet<QChar> taken;
  for (QAction* a : entries) {
    if (a->isSeparator()) continue;
    const QString caption = WithoutMenuKey(a->text());
    const QChar key = MenuKeyLetter(a->text());
    EXPECT_TRUE(isRussianLetter(key)) << where.toStdString() << " › " << caption.toStdString();
    EXPECT_FALSE(taken.contains(key)) << where.toStdString() << " › " << caption.toStdString() << ": "
                                      << QString(key).toStdString() << " twice";
    taken.insert(key);
    if (a->menu()) expectOwnKeys(a->menu()->actions(), where + QStringLiteral(" › ") + caption);
  }
}

// The key that Alt+letter or a letter in an open menu is: the letter's upper case.
Qt::Key keyOfLetter(QChar letter) { return static_cast<Qt::Key>(letter.toUpper().unicode()); }

class MenuKeysTest : public testsupport::NovosibirskChartTest {};

TEST_F(MenuKeysTest, EveryMenuAndItemHasItsOwnRussianLetter) {
  MainWindow window;
  expectOwnKeys(window.menuBar()->actions(), QStringLiteral("строка меню"));
  // The captions read as the menu layout writes them, the key mark apart.
  for (const MenuEntry& e : MenuLayout()) {
    if (e.kind == MenuEntryKind::Separator) continue;
    EXPECT_EQ(WithoutMenuKey(window.action(e.id)->text()), QString::fromUtf8(e.caption)) << e.caption;
  }

  // Captions the rules change keep a key of their own: "Пауза" becomes "Таймер" on a paused
  // live chart, "Таблица аспектов" a list of the moving chart.
  MenuRuleOutput rules;
  rules[MenuItemId::Pause].caption = "Таймер";
  rules[MenuItemId::AspectTable].caption = "Список транзитов";
  window.applyMenuState(rules);
  EXPECT_EQ(WithoutMenuKey(window.action(MenuItemId::Pause)->text()), QStringLiteral("Таймер"));
  EXPECT_EQ(WithoutMenuKey(window.action(MenuItemId::AspectTable)->text()), QStringLiteral("Список транзитов"));
  expectOwnKeys(window.menuBar()->actions(), QStringLiteral("строка меню после смены надписей"));
}

TEST_F(MenuKeysTest, AltLetterAndF10OpenTheMenusAndALetterPicksTheItem) {
  testsupport::RecordingMessages messages;  // the test folder's notes, answered at once
  MainWindow window;
  window.show();
  window.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
  QMenu* radix = window.action(MenuItemId::Radix)->menu();
  ASSERT_TRUE(radix);

  // F10 opens the first menu.
  QTest::keyClick(&window, Qt::Key_F10);
  ASSERT_TRUE(testsupport::WaitUntil([&] { return radix->isVisible(); }, 3000));
  radix->close();
  ASSERT_TRUE(testsupport::WaitUntil([&] { return !radix->isVisible(); }, 3000));

  // Alt and the letter of "Радикс" open it.
  const QChar menu = MenuKeyLetter(window.action(MenuItemId::Radix)->text());
  QTest::sendKeyEvent(QTest::Click, &window, keyOfLetter(menu), QString(menu), Qt::AltModifier);
  ASSERT_TRUE(testsupport::WaitUntil([&] { return radix->isVisible(); }, 3000));

  // The letter of "Новый..." in the open menu starts it: the birth-data window comes up.
  bool birthDataShown = false;
  QTimer closer;
  closer.setInterval(10);
  QObject::connect(&closer, &QTimer::timeout, [&] {
    if (auto* w = qobject_cast<BirthDataWindow*>(QApplication::activeModalWidget())) {
      birthDataShown = true;
      static_cast<QDialog*>(w)->reject();
    }
  });
  closer.start();
  const QChar item = MenuKeyLetter(window.action(MenuItemId::RadixNew)->text());
  QTest::sendKeyEvent(QTest::Click, radix, keyOfLetter(item), QString(item), Qt::NoModifier);
  ASSERT_TRUE(testsupport::WaitUntil([&] { return birthDataShown; }, 5000));
  closer.stop();
  ASSERT_TRUE(testsupport::WaitUntil([&] { return !radix->isVisible(); }, 3000));

  // After that modal window has closed, F10 opens the first menu again, also from another
  // window of the program that has the keys.
  QTest::keyClick(&window, Qt::Key_F10);
  ASSERT_TRUE(testsupport::WaitUntil([&] { return radix->isVisible(); }, 3000));
  radix->close();
  ASSERT_TRUE(testsupport::WaitUntil([&] { return !radix->isVisible(); }, 3000));
  QWidget& dynamics = window.tools().timeDynamics();
  dynamics.show();
  QTest::keyClick(&dynamics, Qt::Key_F10);
  ASSERT_TRUE(testsupport::WaitUntil([&] { return radix->isVisible(); }, 3000));
  radix->close();
  dynamics.hide();
}

// Opens every menu below `entries` as a user would, so that a menu filled on opening shows
// the entries it fills.
void openEveryMenu(const QList<QAction*>& entries) {
  for (QAction* a : entries)
    if (QMenu* menu = a->menu()) {
      emit menu->aboutToShow();
      openEveryMenu(menu->actions());
    }
}

// The windows with a menu bar of their own (the month forecast, the aspect table, the orbs,
// the export and the others) have their keys as the main window's menus do, from the rules
// the program's set-up gives every window.
TEST_F(MenuKeysTest, EveryWindowsOwnMenuBarHasItsKeys) {
  testsupport::RecordingMessages messages;
  messages.answer = false;
  ConfigureApplication(*qApp);
  MainWindow window;
  window.show();
  QStringList windows;
  testsupport::MakeEveryWindow(window, [&](QWidget& w) {
    for (QMenuBar* bar : w.findChildren<QMenuBar*>()) {
      if (bar->window() != &w || &w == &window) continue;
      const QString name = testsupport::DescribeWindow(&w);
      if (windows.contains(name)) continue;
      windows << name;
      openEveryMenu(bar->actions());
      expectOwnKeys(bar->actions(), name);
    }
  });
  const QString all = windows.join(QStringLiteral(", "));
  for (const char* expected : {"«Экспорт»", "«Орбисы", "«Таблицы смещений»", "редактор текста»"})
    EXPECT_TRUE(all.contains(QString::fromUtf8(expected))) << expected << " not among " << all.toStdString();
}

}  // namespace
}  // namespace vm
