#include "ui/runprogresswindow.h"

#include "tests/support/widgettest.h"

#include <QPushButton>
#include <QTest>
#include <functional>
#include <gtest/gtest.h>

namespace vm {
namespace {

// "Отмена", Esc and closing the shown window each hide it, clear the bar and cancel once,
// also when the cancelling closes the window again; closing it hidden cancels nothing.
TEST(RunProgressWindowTest, EveryWayOfCancellingCancelsOnce) {
  testsupport::WidgetApplication();
  struct Case {
    const char* what;
    std::function<void(RunProgressWindow&)> act;
    bool shown;
    int cancels;
  } cases[] = {
      {"Отмена", [](RunProgressWindow& w) { w.cancelButton()->click(); }, true, 1},
      {"Esc", [](RunProgressWindow& w) { QTest::keyClick(&w, Qt::Key_Escape); }, true, 1},
      {"closing", [](RunProgressWindow& w) { w.close(); }, true, 1},
      {"closing a hidden window", [](RunProgressWindow& w) { w.close(); }, false, 0},
  };
  for (const Case& c : cases) {
    RunProgressWindow window(QStringLiteral("Создание таблицы"));
    int cancels = 0;
    window.onCancel = [&] {
      ++cancels;
      window.close();
    };
    window.setProgress(40);
    if (c.shown) window.show();
    c.act(window);
    EXPECT_EQ(cancels, c.cancels) << c.what;
    EXPECT_FALSE(window.isVisible()) << c.what;
    EXPECT_EQ(window.progress(), c.cancels ? 0 : 40) << c.what;
  }
}

}  // namespace
}  // namespace vm
