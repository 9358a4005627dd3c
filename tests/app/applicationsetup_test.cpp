/*
 * Checks what ConfigureApplication leaves on the application object the tests share: Russian texts
 * in Qt's own widgets, and a display name that follows the application name. The setup runs once,
 * before the first test of the suite, and its result stays in a static flag that the translation
 * test requires to be true.
 */
#include "app/applicationsetup.h"
#include "app/startup.h"

#include <QAction>
#include <QDialogButtonBox>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <gtest/gtest.h>
#include <memory>

#include "tests/app/testapplication.h"

namespace vm {
namespace {

class ApplicationSetup : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { translated_ = ConfigureApplication(testsupport::SharedTestApplication()); }
  static bool translated_;
};
bool ApplicationSetup::translated_ = false;

TEST_F(ApplicationSetup, StandardButtonsAndTheContextMenuAreRussian) {
  ASSERT_TRUE(translated_) << "qtbase_ru.qm not found in " << QtTranslationsFolder().toStdString();
  QDialogButtonBox box(QDialogButtonBox::Yes | QDialogButtonBox::No | QDialogButtonBox::Cancel);
  EXPECT_EQ(box.button(QDialogButtonBox::Yes)->text().remove('&'), QStringLiteral("Да"));
  EXPECT_EQ(box.button(QDialogButtonBox::No)->text().remove('&'), QStringLiteral("Нет"));
  EXPECT_EQ(box.button(QDialogButtonBox::Cancel)->text().remove('&'), QStringLiteral("Отмена"));

  QLineEdit field;
  // Qt leaves deleting this menu to the caller; declared after the field, it goes before the field
  // does.
  std::unique_ptr<QMenu> menu(field.createStandardContextMenu());
  int texts = 0;
  for (QAction* a : menu->actions()) {
    if (a->isSeparator()) continue;
    const QString text = a->text();
    ++texts;
    for (const char* english : {"Undo", "Redo", "Cut", "Copy", "Paste", "Delete", "Select"})
      EXPECT_FALSE(text.contains(QLatin1String(english))) << text.toStdString();
  }
  // The loop would pass on an empty menu, so the count proves there were texts to check.
  EXPECT_GE(texts, 5);
}

TEST_F(ApplicationSetup, NoDisplayNameIsAppendedToWindowTitles) {
  // A display name set on its own would stay when the name changes; left unset it follows
  // the name, and Qt appends nothing to the titles of the windows.
  EXPECT_EQ(QApplication::applicationName(), ApplicationTitle());
  QApplication::setApplicationName(QStringLiteral("проба"));
  EXPECT_EQ(QGuiApplication::applicationDisplayName(), QStringLiteral("проба"));
  // The application outlives this test, so its name is put back.
  QApplication::setApplicationName(ApplicationTitle());
}

}  // namespace
}  // namespace vm
