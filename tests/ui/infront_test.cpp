// A message stands in front of the window that caused it: given while a dialog over the main
// window is active, it belongs to the dialog, and where that dialog stays on top of the other
// windows, the message does too; every way the program shows a message keeps the rule.
#include "ui/infront.h"
#include "ui/messages.h"
#include "tests/support/wait.h"
#include "tests/support/widgettest.h"

#include <QDialog>
#include <QMessageBox>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>

namespace vm {
namespace {

// The message box that shows now, or nullptr.
QMessageBox* shownBox() {
  for (QWidget* w : QApplication::topLevelWidgets())
    if (auto* box = qobject_cast<QMessageBox*>(w); box && box->isVisible()) return box;
  return nullptr;
}

TEST(MessagesInFront, AMessageBelongsToTheActiveWindowAndStaysOnTopWithIt) {
  testsupport::WidgetApplication();
  struct Way {
    const char* what;
    std::function<void(QWidget* parent)> show;
  };
  const Way ways[] = {
      {"a message with OK", [](QWidget* p) { Messages().inform(p, QStringLiteral("Сообщение")); }},
      {"a question", [](QWidget* p) { (void)Messages().ask(p, QString(), QStringLiteral("Вопрос?")); }},
      {"a box of its own",
       [](QWidget* p) { ShowMessageBox(p, QMessageBox::Warning, QStringLiteral("Окно"), QStringLiteral("Текст")); }},
      {"a box that waits for nobody",
       [](QWidget* p) { ShowLeftOpenMessageBox(p, QMessageBox::Information, QStringLiteral("Окно"), QStringLiteral("Текст")); }},
  };
  for (const bool dialogOnTop : {true, false}) {
    for (const Way& way : ways) {
      QWidget main;
      main.show();
      QDialog dialog(&main);
      if (dialogOnTop) dialog.setWindowFlag(Qt::WindowStaysOnTopHint);
      dialog.show();
      QApplication::setActiveWindow(&dialog);
      ASSERT_TRUE(testsupport::WaitUntil([&] { return QApplication::activeWindow() == &dialog; }, 3000));
      QWidget* owner = nullptr;
      bool onTop = false;
      QTimer look;
      look.setInterval(5);
      QObject::connect(&look, &QTimer::timeout, [&] {
        QMessageBox* box = shownBox();
        if (!box) return;
        owner = box->parentWidget() ? box->parentWidget()->window() : nullptr;
        onTop = box->windowFlags().testFlag(Qt::WindowStaysOnTopHint);
        box->close();
      });
      look.start();
      way.show(&main);  // the caller names the main window, as the shell does
      ASSERT_TRUE(testsupport::WaitUntil([&] { return owner != nullptr; }, 3000)) << way.what;
      look.stop();
      EXPECT_EQ(owner, &dialog) << way.what;
      EXPECT_EQ(onTop, dialogOnTop) << way.what;
    }
  }
}

// A window opened from one that stays on top stays on top while it is opened from there,
// and takes its ordinary place again when opened from an ordinary window.
TEST(MessagesInFront, AWindowOpenedFromAWindowOnTopStaysOnTopOnlyThen) {
  testsupport::WidgetApplication();
  QWidget onTop(nullptr, Qt::Window | Qt::WindowStaysOnTopHint), ordinary;
  QDialog opened(&ordinary), ownOnTop(&ordinary, Qt::Dialog | Qt::WindowStaysOnTopHint);
  KeepInFrontOf(opened, &onTop);
  EXPECT_TRUE(opened.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
  KeepInFrontOf(opened, &ordinary);
  EXPECT_FALSE(opened.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
  KeepInFrontOf(ownOnTop, &ordinary);
  EXPECT_TRUE(ownOnTop.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
}

}  // namespace
}  // namespace vm
