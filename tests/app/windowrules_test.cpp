// What every window keeps when it is shown, checked over every window the shell makes: it
// fits the screen it opens on, title bar included, and its lists that open are readable (the
// highlighted item stands out from its background, looked at in the grabbed picture).
#include "app/applicationsetup.h"
#include "app/mainwindow.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QImage>
#include <QPainter>
#include <QStyleOptionViewItem>
#include <QScreen>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>

#include "tests/app/desktopopenerfake.h"
#include "tests/app/everywindow.h"
#include "tests/app/novosibirskchart.h"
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

}  // namespace
}  // namespace vm
