// Enter in the program's windows, as a keyboard user meets them: in every window the shell
// makes, a button that Enter can press (the default button, and one that takes the default
// while it has the focus) does what the window is for; none opens another window over it.
#include "app/chartdatawindowset.h"
#include "app/documentwindowset.h"
#include "app/mainwindow.h"
#include "app/menuitems.h"
#include "chartdata/ui/birthdatawindow.h"
#include "interp/ui/interpretationoptionwindows.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include <set>

#include "tests/app/desktopopenerfake.h"
#include "tests/app/everywindow.h"
#include "tests/app/novosibirskchart.h"
#include "tests/support/wait.h"
#include "tests/support/widgettest.h"

namespace vm {
namespace {

using testsupport::DescribeWindow;
using testsupport::IsAnswerBox;
using testsupport::IsProgramWindow;
using testsupport::ModalCloser;
using testsupport::Settle;
using testsupport::VisibleProgramWindows;

class EnterKeyTest : public testsupport::NovosibirskChartTest {
 protected:
  // Shows the main window and makes every window of the shell (everywindow.h): the windows,
  // file dialogs and message boxes apart.
  QList<QPointer<QWidget>> makeEveryWindow(MainWindow& window) {
    messages.answer = false;
    window.show();
    testsupport::MakeEveryWindow(window);
    QList<QPointer<QWidget>> windows;
    for (QWidget* w : QApplication::topLevelWidgets())
      if (w != &window && IsProgramWindow(w) && !IsAnswerBox(w) && !qobject_cast<QFileDialog*>(w)) windows << w;
    return windows;
  }

  testsupport::FakeDesktopOpener opener;
  testsupport::RecordingMessages messages;
};

TEST_F(EnterKeyTest, EnterNeverOpensAnotherWindowOverItsOwn) {
  MainWindow window;
  const QList<QPointer<QWidget>> windows = makeEveryWindow(window);
  ASSERT_GT(windows.size(), 30);  // the shell's windows are there to be walked

  int pressed = 0;
  for (const QPointer<QWidget>& w : windows) {
    if (!w) continue;
    QList<QPointer<QPushButton>> buttons;
    for (QPushButton* b : w->findChildren<QPushButton*>())
      if (b->window() == w && (b->isDefault() || b->autoDefault())) buttons << b;
    for (const QPointer<QPushButton>& b : buttons) {
      if (!w || !b) break;
      w->show();
      Settle();
      const std::set<QWidget*> before = VisibleProgramWindows();
      QStringList opened;
      {
        ModalCloser closer;
        b->setEnabled(true);
        b->click();
        Settle();
        opened = closer.shown;
      }
      ++pressed;
      for (QWidget* now : VisibleProgramWindows())
        if (!before.count(now) && now != w) {
          if (!IsAnswerBox(now)) opened << DescribeWindow(now);
          now->hide();
        }
      // The window's own work may close it and show its result; a window opened over it
      // while it stays is what Enter must never do.
      if (w && w->isVisible() && !opened.isEmpty())
        ADD_FAILURE() << DescribeWindow(w).toStdString() << ": Enter presses «" << (b ? b->text().toStdString() : "?")
                      << "», which opens " << opened.join(QStringLiteral(", ")).toStdString();
      if (w) w->hide();
    }
  }
  EXPECT_GT(pressed, 10);
}

}  // namespace
}  // namespace vm

namespace vm {
namespace {

// Enter in an editable list (the year of «Прогноз на день» and «Лунар», the month of the
// long-term page) presses the window's main button, as Enter in its other fields does, once
// the list has taken the typed text; the editors' number lists keep moving to the next field.
TEST_F(EnterKeyTest, EnterInAnEditableListPressesTheMainButton) {
  MainWindow window;
  const QList<QPointer<QWidget>> windows = makeEveryWindow(window);
  QStringList seen;
  int lists = 0;
  for (const QPointer<QWidget>& pointer : windows) {
    QWidget* w = pointer.data();
    if (!w) continue;
    QPushButton* main = nullptr;
    for (QPushButton* b : w->findChildren<QPushButton*>())
      if (b->window() == w && b->isDefault()) main = b;
    if (!main) continue;
    for (QComboBox* list : w->findChildren<QComboBox*>()) {
      if (list->window() != w || !list->isEditable() || list->inherits("vm::NumberBox")) continue;
      QPointer<QWidget> guard(w);
      w->show();
      Settle();
      if (!list->isVisible() || !main->isVisible()) {
        w->hide();
        continue;
      }
      main->setEnabled(true);
      QApplication::setActiveWindow(w);
      list->setFocus(Qt::OtherFocusReason);
      int pressed = 0;
      const QMetaObject::Connection c = QObject::connect(main, &QPushButton::clicked, [&pressed] { ++pressed; });
      {
        ModalCloser closer;
        QWidget* focus = QApplication::focusWidget();
        ASSERT_TRUE(focus == list || focus == list->lineEdit()) << DescribeWindow(w).toStdString();
        QTest::keyClick(focus, Qt::Key_Return);
        Settle();
      }
      if (guard) QObject::disconnect(c);
      ++lists;
      seen << DescribeWindow(w);
      EXPECT_EQ(pressed, 1) << DescribeWindow(w).toStdString() << ": Enter in the list «"
                            << list->currentText().toStdString() << "» does not press «" << main->text().toStdString()
                            << "»";
      if (guard) w->hide();
      break;  // one list a window: the rule is the window's
    }
  }
  EXPECT_GE(lists, 3) << seen.join(QStringLiteral(", ")).toStdString();
  for (const char* title : {"- Лунар»", "«Долгосрочный прогноз»"})
    EXPECT_TRUE(seen.join(QStringLiteral(",")).contains(QString::fromUtf8(title)))
        << title << " not among " << seen.join(QStringLiteral(", ")).toStdString();
}

}  // namespace
}  // namespace vm
