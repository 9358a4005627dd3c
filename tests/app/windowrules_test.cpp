// What every window keeps when it is shown, checked over every window the shell makes: it
// fits the screen it opens on, title bar included, and its lists that open are readable (the
// highlighted item stands out from its background, looked at in the grabbed picture).
#include "app/applicationsetup.h"
#include "app/dispatcher.h"
#include "app/mainwindow.h"
#include "app/menuitems.h"
#include "ui/windowrules.h"
#include "core/programfolder.h"
#include "wheel/ui/orbswindow.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QCheckBox>
#include <QDir>
#include <QFileDialog>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLayout>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTreeView>
#include <QComboBox>
#include <QImage>
#include <QPainter>
#include <QStyleOptionViewItem>
#include <QScreen>
#include <QWindow>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>

#include "tests/app/desktopopenerfake.h"
#include "tests/app/everywindow.h"
#include "tests/app/modalsteps.h"
#include "tests/app/novosibirskchart.h"
#include "tests/support/wait.h"
#include "tests/support/widgettest.h"

namespace vm {
namespace {

using WindowRulesTest = testsupport::NovosibirskChartTest;

// The window with its frame: the frame the window system gave it, or, before it has one, a
// title bar of 30 pixels and borders of 2.
QRect framed(const QWidget& w) {
  const QRect frame = w.frameGeometry();
  if (frame != w.geometry()) return frame;
  return w.geometry().adjusted(-2, -30, 2, 2);
}

TEST_F(WindowRulesTest, EveryWindowFitsTheScreenItOpensOn) {
  testsupport::FakeDesktopOpener opener;
  testsupport::RecordingMessages messages;
  messages.answer = false;
  ConfigureApplication(*qApp);
  MainWindow window;
  window.show();
  std::map<QString, QString> beyond;  // window: where it reaches out
  int looked = 0;
  testsupport::MakeEveryWindow(window, [&](QWidget& w) {
    if (testsupport::IsAnswerBox(&w)) return;
    ++looked;
    const QScreen* screen = w.screen();
    ASSERT_TRUE(screen);
    const QRect room = screen->availableGeometry();
    const QRect outer = framed(w);
    if (!room.contains(outer))
      beyond[testsupport::DescribeWindow(&w)] =
          QStringLiteral("%1,%2 %3x%4 on %5x%6")
              .arg(outer.x())
              .arg(outer.y())
              .arg(outer.width())
              .arg(outer.height())
              .arg(room.width())
              .arg(room.height());
  });
  EXPECT_GT(looked, 40);
  for (const auto& [name, where] : beyond) ADD_FAILURE() << name.toStdString() << " reaches beyond the screen: " << where.toStdString();
}

// The relative luminance of a colour and the contrast of two, as the usual readability rule
// has them (a ratio of 3 is the least for large text).
double luminance(QRgb c) {
  auto channel = [](int v) {
    const double s = v / 255.0;
    return s <= 0.03928 ? s / 12.92 : std::pow((s + 0.055) / 1.055, 2.4);
  };
  return 0.2126 * channel(qRed(c)) + 0.7152 * channel(qGreen(c)) + 0.0722 * channel(qBlue(c));
}

double contrast(QRgb a, QRgb b) {
  const double la = luminance(a), lb = luminance(b);
  return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// The contrast between the background of the highlighted row of an open list and the colour
// in it that differs most from that background (its text): the row drawn as the open list
// draws its highlighted item, into a picture.
double highlightedRowContrast(QComboBox& list) {
  list.showPopup();
  testsupport::Settle();
  QAbstractItemView* view = list.view();
  const QModelIndex current = list.model()->index(std::max(0, list.currentIndex()), 0);
  QStyleOptionViewItem option;
  option.initFrom(view->viewport());
  option.rect = QRect(QPoint(0, 0), view->visualRect(current).size().expandedTo(QSize(60, 16)));
  option.state |= QStyle::State_Selected | QStyle::State_Enabled | QStyle::State_Active;
  QImage picture(option.rect.size(), QImage::Format_RGB32);
  picture.fill(view->palette().color(QPalette::Base));
  {
    QPainter painter(&picture);
    view->itemDelegate()->paint(&painter, option, current);
  }
  list.hidePopup();
  std::map<QRgb, int> counts;
  for (int y = 0; y < picture.height(); ++y)
    for (int x = 0; x < picture.width(); ++x) ++counts[picture.pixel(x, y) | 0xFF000000u];
  if (counts.empty()) return 0;
  const QRgb background = std::max_element(counts.begin(), counts.end(), [](const auto& a, const auto& b) {
                            return a.second < b.second;
                          })->first;
  double most = 1;
  for (const auto& [colour, count] : counts)
    if (count >= 3) most = std::max(most, contrast(colour, background));
  return most;
}

// Every list of the windows that has colours of its own (the pale yellow of the sex of the
// chart, the time region, the choices of the archive selection) shows its highlighted item
// readable when it opens: text and background at a contrast of at least 3.
TEST_F(WindowRulesTest, TheHighlightedItemOfEveryColouredListIsReadable) {
  testsupport::FakeDesktopOpener opener;
  testsupport::RecordingMessages messages;
  messages.answer = false;
  MainWindow window;
  window.show();
  std::map<QString, double> unreadable;
  QStringList seen;
  testsupport::MakeEveryWindow(window, [&](QWidget& w) {
    for (QComboBox* list : w.findChildren<QComboBox*>()) {
      if (list->window() != &w || list->styleSheet().isEmpty() || !list->isEnabled() || list->currentText().trimmed().isEmpty())
        continue;
      const QString name = testsupport::DescribeWindow(&w) + QStringLiteral(" › ") + list->objectName();
      if (seen.contains(name)) continue;
      seen << name;
      const double c = highlightedRowContrast(*list);
      if (c < 3) unreadable[name] = c;
    }
  });
  EXPECT_TRUE(seen.join(QStringLiteral(",")).contains(QStringLiteral("BirthDataWindow"))) << seen.join(QStringLiteral(", ")).toStdString();
  for (const auto& [name, c] : unreadable)
    ADD_FAILURE() << name.toStdString() << ": the highlighted item stands out by a contrast of " << c << " only";
}


// The main window on the first start: WINDOW puts its corner at the screen's top, and the
// window stands with its title bar on the screen, once shown and once the window system has
// framed it. The window system here places a window by its own area, as some do: the frame
// then stands above that corner.
TEST_F(WindowRulesTest, TheMainWindowsTitleBarIsOnTheScreenAtTheFirstStart) {
  testsupport::FakeDesktopOpener opener;
  ConfigureApplication(*qApp);
  std::filesystem::remove(ProgramFolder::path("WINDOW"));
  MainWindow window;
  const QRect room = window.screen()->availableGeometry();
  // Before the window system has framed it, the frame is allowed for: a title bar above the
  // window's own area stays on the screen.
  FitOnScreen(window);
  EXPECT_TRUE(room.contains(framed(window)))
      << "unframed at " << framed(window).x() << "," << framed(window).y();
  window.show();
  testsupport::Settle();
  // The window system puts the window's own area where the window asked for its frame.
  const QRect asked = window.frameGeometry();
  window.windowHandle()->setPosition(asked.topLeft());
  window.hide();
  window.show();  // shown again: framed again
  testsupport::Settle();
  EXPECT_TRUE(room.contains(framed(window)))
      << framed(window).x() << "," << framed(window).y() << " in " << room.width() << "x" << room.height();
  // Shown again and again, it stays where it is.
  const QPoint at = window.frameGeometry().topLeft();
  for (int i = 0; i < 3; ++i) {
    window.hide();
    window.show();
    testsupport::Settle();
    EXPECT_EQ(window.frameGeometry().topLeft(), at) << i;
  }
}

// The captions of a window that do not show whole: a label, check box, radio button or
// button narrower than its text needs, a group box narrower than its title.
QStringList clippedCaptions(QWidget& window) {
  QStringList clipped;
  for (QWidget* w : window.findChildren<QWidget*>()) {
    if (!w->isVisibleTo(&window)) continue;
    QString text;
    int needed = 0;
    if (auto* label = qobject_cast<QLabel*>(w); label && !label->wordWrap() && !label->text().isEmpty() &&
                                                 label->textFormat() != Qt::RichText) {
      text = label->text(), needed = label->sizeHint().width();
    } else if (auto* button = qobject_cast<QAbstractButton*>(w); button && !button->text().isEmpty()) {
      text = button->text(), needed = button->sizeHint().width();
    } else if (auto* group = qobject_cast<QGroupBox*>(w); group && !group->title().trimmed().isEmpty()) {
      text = group->title(), needed = group->fontMetrics().horizontalAdvance(group->title()) + 16;
    }
    if (!text.isEmpty() && w->width() < needed)
      clipped << QStringLiteral("«%1» %2 of %3").arg(text.trimmed()).arg(w->width()).arg(needed);
  }
  return clipped;
}

// On a screen of 1024×768 (the room a window has there, frame taken off) every caption of
// the orbs window shows whole: «Лилит, Селена», «Парс Фортуны», «сходящиеся», «расходящиеся».
TEST_F(WindowRulesTest, TheOrbsWindowShowsEveryCaptionWholeAt1024x768) {
  testsupport::FakeDesktopOpener opener;
  testsupport::RecordingMessages messages;
  MainWindow window;
  QStringList clipped;
  QSize least;
  testsupport::ModalSteps steps;
  steps.then<OrbsWindow>([&](OrbsWindow& orbs) {
    orbs.resize(orbs.size().boundedTo(QSize(1016, 732)).expandedTo(QSize(1016, 600)));
    testsupport::Settle();
    least = orbs.layout()->minimumSize();
    clipped = clippedCaptions(orbs);
    orbs.reject();
  });
  window.action(MenuItemId::Orbs)->trigger();
  ASSERT_EQ(steps.taken(), 1u);
  EXPECT_LE(least.width(), 1016);
  EXPECT_TRUE(clipped.isEmpty()) << clipped.join(QStringLiteral("; ")).toStdString();
}

// The file dialog of «Сохранить в формате BMP...» is the program's own, in Russian: the
// dates of change read «17.12.2026 08:55», whatever the environment's locale, and each
// column is as wide as its texts.
TEST_F(WindowRulesTest, TheFileDialogShowsRussianDatesInWholeColumns) {
  testsupport::FakeDesktopOpener opener;
  testsupport::RecordingMessages messages;
  MainWindow window;
  window.dispatcher().openLiveChart();
  bool native = true;
  QStringList dates;
  QStringList narrow;
  testsupport::ModalSteps steps;
  steps.then<QFileDialog>([&](QFileDialog& dialog) {
    native = !dialog.testOption(QFileDialog::DontUseNativeDialog);
    dialog.setDirectory(QString::fromStdString(ProgramFolder::root().string()));
    QTreeView* view = dialog.findChild<QTreeView*>();
    if (view) {
      (void)testsupport::WaitUntil([&] { return view->model()->rowCount(view->rootIndex()) > 3; }, 5000);
      testsupport::Settle();
      const int rows = view->model()->rowCount(view->rootIndex());
      for (int r = 0; r < rows; ++r) dates << view->model()->index(r, 3, view->rootIndex()).data().toString();
      for (int column = 1; column <= 3; ++column)
        if (view->header()->sectionSize(column) < static_cast<QAbstractItemView*>(view)->sizeHintForColumn(column))
          narrow << QStringLiteral("%1: %2 of %3").arg(column).arg(view->header()->sectionSize(column)).arg(static_cast<QAbstractItemView*>(view)->sizeHintForColumn(column));
    }
    dialog.reject();
  });
  window.action(MenuItemId::SaveBmp)->trigger();
  ASSERT_EQ(steps.taken(), 1u);
  EXPECT_FALSE(native);
  ASSERT_FALSE(dates.isEmpty());
  const QRegularExpression russian(QStringLiteral("^\\d\\d\\.\\d\\d\\.\\d{4} \\d\\d:\\d\\d$"));
  for (const QString& date : dates) EXPECT_TRUE(russian.match(date).hasMatch()) << date.toStdString();
  EXPECT_TRUE(narrow.isEmpty()) << narrow.join(QStringLiteral("; ")).toStdString();
}

}  // namespace
}  // namespace vm
