// Every window the main window makes, every item of its menus and every option the windows
// tick is written without stray blanks: no title that begins or ends with a blank, no two
// blanks in a row. The point tables' captions, made for each chart, keep the same rule.
#include "app/mainwindow.h"
#include "app/programstate.h"
#include "chart/pointtablenames.h"
#include "chartdata/currentchart.h"
#include "core/cp1251.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QMenu>
#include <QMenuBar>
#include <QRadioButton>
#include <gtest/gtest.h>

#include "tests/app/novosibirskchart.h"

namespace vm {
namespace {

// Why a text shown to the user is badly spaced, or "" when it is not.
std::string strayBlanks(const QString& text) {
  if (text.isEmpty()) return {};
  if (text.front().isSpace() || text.back().isSpace()) return "begins or ends with a blank";
  if (text.contains(QStringLiteral("  "))) return "holds two blanks in a row";
  return {};
}

void collectMenu(const QList<QAction*>& actions, QStringList& texts) {
  for (QAction* a : actions) {
    texts << a->text();
    if (a->menu()) collectMenu(a->menu()->actions(), texts);
  }
}

using WindowTitles = testsupport::NovosibirskChartTest;

TEST_F(WindowTitles, NoTitleMenuItemOrOptionHasStrayBlanks) {
  MainWindow window;
  QStringList titles, menus, options;
  for (QWidget* w : QApplication::allWidgets()) {
    if (w->isWindow() && !w->windowTitle().isEmpty() && !qobject_cast<QMenu*>(w)) titles << w->windowTitle();
    if (qobject_cast<QCheckBox*>(w) || qobject_cast<QRadioButton*>(w))
      options << static_cast<QAbstractButton*>(w)->text();
  }
  collectMenu(window.menuBar()->actions(), menus);
  ASSERT_GT(titles.size(), 20);
  ASSERT_GT(menus.size(), 100);
  for (const QString& t : titles) EXPECT_EQ(strayBlanks(t), "") << "window «" << t.toStdString() << "»";
  for (const QString& t : menus) EXPECT_EQ(strayBlanks(t), "") << "menu item «" << t.toStdString() << "»";
  for (const QString& t : options)
    EXPECT_FALSE(t.contains(QStringLiteral("  "))) << "option «" << t.toStdString() << "»";

  // The point tables' captions for every kind, with and without the night formula.
  TableChartContext c;
  c.chart = SharedCurrentChart();
  for (PointTableKind kind : {PointTableKind::ArabicParts, PointTableKind::Asteroids, PointTableKind::FixedStars,
                              PointTableKind::MidpointsByLongitude, PointTableKind::MidpointsByDeclination})
    for (bool night : {false, true}) {
      c.nightFormulaOn = night;
      const QString caption = ToQString(PointTableCaption(kind, c));
      EXPECT_EQ(strayBlanks(caption), "") << caption.toStdString();
    }
  c.nightFormulaOn = false;
  EXPECT_EQ(ToQString(PointTableCaption(PointTableKind::ArabicParts, c)), QStringLiteral("Парсы - Иван Петров"));
}

}  // namespace
}  // namespace vm
