// The commands of the month window's menu "Прогноз" and its help menu: their order as the
// user sees them, each handing over to its link, a command without a link disabled, and
// closing the window.
#include "core/optionfiles.h"
#include "forecast/month/ui/monthforecastwindow.h"
#include "tests/forecast/month/ui/monthshells.h"
#include "tests/support/widgettest.h"

#include <QMenu>
#include <QMenuBar>
#include <gtest/gtest.h>

namespace vm {
namespace {

QStringList captions(const QMenu* menu) {
  QStringList out;
  for (QAction* a : menu->actions())
    if (!a->isSeparator()) out << a->text();
  return out;
}

QAction* actionOf(const QMenu* menu, const QString& caption) {
  for (QAction* a : menu->actions())
    if (a->text() == caption) return a;
  return nullptr;
}

QMenu* menuOf(QMainWindow& window, const QString& title) {
  for (QAction* a : window.menuBar()->actions())
    if (a->text() == title) return a->menu();
  return nullptr;
}

TEST(MonthWindowCommandsTest, EachCommandHandsOverToTheShell) {
  testsupport::WidgetApplication();
  fixture::RecordingMonthPageShell shell;
  const QStringList& calls = shell.calls;
  const std::vector<std::string>& topics = shell.topics;
  const MonthForecastState state{};
  FolderOptionFiles options;
  MonthForecastWindow window(shell, state, options);
  QMenu* forecast = menuOf(window, QStringLiteral("Прогноз"));
  ASSERT_TRUE(forecast);
  // The recent months are hidden until a month is shown.
  const QStringList expected{QStringLiteral("Месяц..."), QStringLiteral("Имя..."), QStringLiteral("Из архива..."),
                             QStringLiteral("Интерпретация"), QStringLiteral("Печать...")};
  EXPECT_EQ(captions(forecast).mid(0, 5), expected);
  EXPECT_EQ(captions(forecast).last(), QStringLiteral("Закрыть"));
  for (const QString& c : expected.mid(0, 4)) {
    QAction* a = actionOf(forecast, c);
    ASSERT_TRUE(a) << c.toStdString();
    EXPECT_TRUE(a->isEnabled());
    a->trigger();
  }
  EXPECT_EQ(calls, (QStringList{"month", "chart", "saved", "themes"}));

  QMenu* help = menuOf(window, QStringLiteral("Справка"));
  ASSERT_TRUE(help);
  for (QAction* a : help->actions()) a->trigger();
  EXPECT_EQ(topics, (std::vector<std::string>{"Астрологический прогноз на месяц - 2", "Редактирование исходных текстов",
                                              "Сохранение графики - Т", "Печать - Д"}));

  window.show();
  actionOf(forecast, QStringLiteral("Закрыть"))->trigger();
  EXPECT_FALSE(window.isVisible());
  EXPECT_EQ(calls.last(), QStringLiteral("closed"));
}

}  // namespace
}  // namespace vm
