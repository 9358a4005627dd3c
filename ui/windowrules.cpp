#include "ui/windowrules.h"

#include "ui/menukeys.h"

#include <QApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QMenuBar>
#include <QScreen>
#include <QWidget>
#include <QWindow>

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

// The property of a native window that names the widget whose window it is, and the one of
// the widget that says it was placed once its frame was known.
constexpr const char* kFramedWidget = "vmFramedWidget";
constexpr const char* kPlacedFramed = "vmPlacedFramed";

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
    // The window system frames a window only once it is on the screen, and may place it by
    // its own area rather than by its frame: once the window is shown, with its frame known,
    // it is fitted again, so that no title bar stands above the screen's top.
    if (event->type() == QEvent::Expose && watched->isWindowType()) {
      auto* native = static_cast<QWindow*>(watched);
      auto* window = qobject_cast<QWidget*>(native->property(kFramedWidget).value<QObject*>());
      if (window && native->isExposed() && window->isVisible() && !window->property(kPlacedFramed).toBool()) {
        window->setProperty(kPlacedFramed, true);
        FitOnScreen(*window);
      }
      return false;
    }
    if (event->type() == QEvent::Hide && watched->isWidgetType()) {
      static_cast<QWidget*>(watched)->setProperty(kPlacedFramed, false);
      return false;
    }
    if (event->type() != QEvent::Show || !watched->isWidgetType()) return false;
    auto* window = static_cast<QWidget*>(watched);
    if (!isFramedWindow(*window)) return false;
    if (QWindow* native = window->windowHandle(); native && !native->property(kFramedWidget).isValid())
      native->setProperty(kFramedWidget, QVariant::fromValue<QObject*>(window));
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
  // The frame's corner within the room. Before the frame is known the window's position is
  // that of its own area, so the frame allowed for stands around that; the window moves by
  // the difference, which keeps both readings of its position alike.
  const QRect inner(window.geometry().topLeft(), size);
  const QRect outer = inner.marginsAdded(frame);
  const int left = std::clamp(outer.left(), room.left(), std::max(room.left(), room.right() + 1 - outer.width()));
  const int top = std::clamp(outer.top(), room.top(), std::max(room.top(), room.bottom() + 1 - outer.height()));
  if (left != outer.left() || top != outer.top()) window.move(window.pos() + QPoint(left - outer.left(), top - outer.top()));
}

}  // namespace vm
