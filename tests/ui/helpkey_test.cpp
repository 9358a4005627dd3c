/*
 * Sends F1 to a text field rather than to the button itself, and counts the button's clicks to see
 * whether the application-wide filter passed the key on.
 */
#include "ui/helpkey.h"
#include "tests/support/widgettest.h"

#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>
#include <gtest/gtest.h>

namespace vm {
namespace {

// F1 anywhere in a window presses its "Справка" button; a window without one ignores it.
TEST(HelpKey, F1PressesTheWindowsHelpButton) {
  testsupport::WidgetApplication();
  HelpKeyFilter filter;
  qApp->installEventFilter(&filter);
  QDialog window;
  auto* layout = new QVBoxLayout(&window);
  auto* field = new QLineEdit(&window);
  auto* help = new QPushButton(QStringLiteral("Справка"), &window);
  layout->addWidget(field);
  layout->addWidget(help);
  int pressed = 0;
  QObject::connect(help, &QPushButton::clicked, [&] { ++pressed; });
  window.show();
  QTest::keyClick(field, Qt::Key_F1);
  EXPECT_EQ(pressed, 1);
  // A disabled button must not react: the count stays at the 1 left by the first key press.
  help->setEnabled(false);
  QTest::keyClick(field, Qt::Key_F1);
  EXPECT_EQ(pressed, 1);

  QDialog plain;
  auto* other = new QLineEdit(&plain);
  plain.show();
  QTest::keyClick(other, Qt::Key_F1);
  EXPECT_EQ(HelpButtonOf(&plain), nullptr);
  // The application object is shared with other tests, so the local filter comes off before it is
  // destroyed.
  qApp->removeEventFilter(&filter);
}

}  // namespace
}  // namespace vm
