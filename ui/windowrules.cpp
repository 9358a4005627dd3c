#include "ui/windowrules.h"

#include "ui/menukeys.h"

#include <QApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QMenuBar>
#include <QScreen>
#include <QWidget>

#include <algorithm>

namespace vm {
namespace {

// Before the window system has framed a window its frame is unknown: a title bar and thin
// borders of the usual size are allowed for.
constexpr int kTitleAllowance = 32;
constexpr int kBorderAllowance = 4;

QMargins frameOf(const QWidget& window) {
  const QRect outer = window.frameGeometry();
  const QRect inner = window.geometry();
  QMargins frame(inner.left() - outer.left(), inner.top() - outer.top(), outer.right() - inner.right(),
                 outer.bottom() - inner.bottom());
  if (frame.isNull()) frame = QMargins(kBorderAllowance, kTitleAllowance, kBorderAllowance, kBorderAllowance);
  return frame;
}

bool isFramedWindow(const QWidget& w) {
  if (!w.isWindow()) return false;
  const Qt::WindowType type = w.windowType();
  return type == Qt::Window || type == Qt::Dialog || type == Qt::Tool;
}

class WindowRules : public QObject {
 public:
  static constexpr const char* kName = "vmWindowRules";
  explicit WindowRules(QObject* parent) : QObject(parent) { setObjectName(QString::fromLatin1(kName)); }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() != QEvent::Show || !watched->isWidgetType()) return false;
    auto* window = static_cast<QWidget*>(watched);
    if (!isFramedWindow(*window)) return false;
    for (QMenuBar* bar : window->findChildren<QMenuBar*>())
      if (bar->window() == window && !bar->property("vmMenuKeysGiven").toBool()) {
        bar->setProperty("vmMenuKeysGiven", true);
        GiveMenuBarKeys(*bar);
      }
    FitOnScreen(*window);
    return false;
  }
};

}  // namespace

void KeepWindowRules(QApplication& application) {
  if (application.findChild<QObject*>(QString::fromLatin1(WindowRules::kName), Qt::FindDirectChildrenOnly)) return;
  application.installEventFilter(new WindowRules(&application));
}

void FitOnScreen(QWidget& window) {
  const QScreen* screen = QGuiApplication::screenAt(window.frameGeometry().center());
  if (!screen) screen = window.screen() ? window.screen() : QGuiApplication::primaryScreen();
  if (!screen || window.isMaximized() || window.isFullScreen()) return;
  const QMargins frame = frameOf(window);
  const QRect room = screen->availableGeometry();
  // The largest inside size that leaves the frame on the screen.
  const QSize most(room.width() - frame.left() - frame.right(), room.height() - frame.top() - frame.bottom());
  QSize size = window.size();
  if (size.width() > most.width() || size.height() > most.height()) {
    const QSize least = window.minimumSizeHint().expandedTo(QSize(1, 1)).boundedTo(most);
    QSize wanted = size.boundedTo(most).expandedTo(least);
    // A window of a fixed size is given the room its contents need, within the screen.
    if (window.minimumSize().width() > wanted.width() || window.minimumSize().height() > wanted.height())
      window.setMinimumSize(window.minimumSize().boundedTo(wanted));
    window.resize(wanted);
    size = window.size();
  }
  // The frame's corner within the room.
  const int left = std::clamp(window.x(), room.left(), std::max(room.left(), room.right() + 1 - frame.left() - size.width() - frame.right()));
  const int top = std::clamp(window.y(), room.top(), std::max(room.top(), room.bottom() + 1 - frame.top() - size.height() - frame.bottom()));
  if (left != window.x() || top != window.y()) window.move(left, top);
}

}  // namespace vm
