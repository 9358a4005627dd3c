/*
 * Mouse, wheel and key events of the chart picture arrive through one event filter and are turned
 * into hints, chart clicks, scrolling and redraws. Pointer positions are tested against the inputs
 * and geometry of the last drawing, so hits match what is on screen. A press can switch on a
 * temporary aspect filter or the coordinates panel, and the matching release undoes both. The
 * small info panel is a child of the picture, and presses on it are passed on to the picture's own
 * handling.
 */
#include "app/chartinteraction.h"

#include "app/appservices.h"
#include "app/aspectfiltercommands.h"
#include "app/chartpicture.h"
#include "app/modestate.h"
#include "app/programstate.h"
#include "app/redraw.h"
#include "core/cp1251.h"
#include "wheel/chartclickreader.h"
#include "wheel/charthittest.h"
#include "wheel/drawingstate.h"
#include "drawing/fonttable.h"

#include <QEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QScrollArea>
#include <QScrollBar>
#include <QToolTip>
#include <QWheelEvent>
#include <cmath>

namespace vm {
namespace {

// The single wheel's centre and the rotation of the last drawing; the radii come from the
// design of the inputs.
HitGeometry hitGeometry(const ChartPicture& picture) {
  const WheelGeometry& g = SharedDrawingState().geometry;
  return HitGeometryOf(picture.lastInputs(), g.centreX, g.rotation);
}

}  // namespace

ChartInteraction::ChartInteraction(ChartPicture& picture, QScrollArea& area, ModeState& state,
                                   AppServices& services, QWidget& keyWindow, ChartInteractionShell& shell)
    : QObject(&picture), picture_(picture), area_(area), state_(state), services_(services), keyWindow_(&keyWindow), shell_(shell) {
  // Without tracking, Qt reports moves only while a button is held, and hovering would show
  // nothing.
  picture_.setMouseTracking(true);
  picture_.installEventFilter(this);
  area_.viewport()->installEventFilter(this);
  area_.installEventFilter(this);
  keyWindow.installEventFilter(this);

  panel_ = new QFrame(&picture_);
  panel_->setFrameShape(QFrame::Box);
  panel_->setAutoFillBackground(true);
  QPalette palette = panel_->palette();
  // Red sits in the low byte: 14745599 is 0xE0FFFF, which unpacks to red 255, green 255, blue 224.
  const int c = 14745599;  // pale yellow
  palette.setColor(QPalette::Window, QColor(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF));
  panel_->setPalette(palette);
  auto* row = new QHBoxLayout(panel_);
  row->setContentsMargins(2, 1, 2, 1);
  row->setSpacing(2);
  name_ = new QLabel(panel_);
  sign_ = new QLabel(panel_);
  QFont glyphs(FamilyForFace(QStringLiteral("ZIDEREVA")));
  glyphs.setPixelSize(14);
  sign_->setFont(glyphs);
  minutes_ = new QLabel(panel_);
  row->addWidget(name_);
  row->addWidget(sign_);
  row->addWidget(minutes_);
  panel_->hide();
  // A press on the panel is a press on the picture below it.
  panel_->installEventFilter(this);
}

// The first match wins: a hint for the centre, then the moving point, then a body. A centre hint
// also replaces the legend hint and hides the panel.
void ChartInteraction::hover(int x, int y) {
  const WheelInputs& in = picture_.lastInputs();
  const HitGeometry g = hitGeometry(picture_);
  QString hint;
  // The legend's strip at the lower left, bounds excluded. With ringOuter 300 and centreY 310 it
  // covers x 15 to 94 and y 528 to 609.
  if (state_.chart.kind == ChartKind::Horary && x > 14 && x < 95 && y > g.ringOuter + g.centreY - 83 &&
      y < g.ringOuter + g.centreY)
    hint = QStringLiteral(" Нажмите левую кнопку мыши для выделения аспектов. ");
  if (const auto centre = CentreHint(in, g, x, y)) {
    picture_.setToolTip(ToQString(*centre));
    panel_->hide();
    return;
  }
  picture_.setToolTip(hint);
  if (!picture_.wheelDrawn()) return;
  if (const auto moving = MovingPointUnderPointer(in, g, x, y)) {
    name_->setText(ToQString(moving->nameAndDegrees));
    sign_->setText(TextForFace(QStringLiteral("ZIDEREVA"), moving->signGlyph));
    minutes_->setText(ToQString(moving->minutesAndSeconds));
    showInfoPanel(x, y);
    return;
  }
  const auto hit = BodyUnderPointer(in, g, x, y);
  if (!hit) {
    panel_->hide();
    return;
  }
  const InfoPanelTexts t = BodyInfoTexts(in, *hit);
  name_->setText(ToQString(t.nameAndDegrees));
  sign_->setText(TextForFace(QStringLiteral("ZIDEREVA"), t.signGlyph));
  minutes_->setText(ToQString(t.minutesAndSeconds));
  showInfoPanel(x, y);
}

// The size is adjusted to the new texts first, since the position depends on the height. The
// panel's lower edge ends 6 pixels above the pointer: for a height of 20 and a pointer at (200,
// 150) it moves to (170, 124).
void ChartInteraction::showInfoPanel(int x, int y) {
  panel_->adjustSize();
  panel_->move(x - 30, y - 22 - panel_->height() + 16);
  panel_->show();
  panel_->raise();
}

// The click reader decides what a press means; this method only carries out the effects that last
// until release(). The legend filter is remembered there so that release() knows which kind to
// clear.
void ChartInteraction::press(bool rightButton, int x, int y) {
  ChartPress p;
  p.rightButton = rightButton;
  p.x = x;
  p.y = y;
  p.geometry = hitGeometry(picture_);
  p.body = BodyUnderPointer(picture_.lastInputs(), p.geometry, x, y);
  const ChartPressEffects effects = SharedChartClickReader().chartPressed(picture_.lastInputs(), p);
  if (effects.legendFilter != LegendFilterClick::None) legendFilterClick_ = effects.legendFilter;
  if (effects.coordinatesPanelShown) {
    // The hold is set before the panel is drawn, and release() uses the same flag to know that
    // there is a panel to erase.
    state_.panel.liveRefreshHold = true;
    picture_.drawCoordinatesPanel();
  }
}

// Undoes what press() began and hides the info panel. The geometry is rebuilt from the design of
// the last drawing, with the horizontal centre saved and put back because the assignment replaces
// the whole structure.
void ChartInteraction::release() {
  WheelGeometry& g = SharedDrawingState().geometry;
  const int centreX = g.centreX;
  g = WheelSetOfDesign(g, picture_.lastInputs().design.planetRows, false);
  g.centreX = centreX;
  // The filter a press on the horary legend switched on holds only while the button is
  // down. A return shown with its radix has no legend.
  if (state_.chart.twoChartView != 2 && legendFilterClick_ != LegendFilterClick::None) {
    NoControlsCommandHost host;
    CommandContext ctx{state_, services_, host};
    if (legendFilterClick_ == LegendFilterClick::Family) ClearAspectFamilies(ctx);
    else ClearMotionFilters(ctx);
  }
  // Reset even when the view skipped the clearing above, so a later release does not act on an old
  // click.
  legendFilterClick_ = LegendFilterClick::None;
  panel_->hide();
  // Whatever the view, the live clock gets its refresh back.
  if (state_.panel.liveRefreshHold) {
    picture_.eraseCoordinatesPanel();
    state_.panel.liveRefreshHold = false;
  }
}

// Clears the aspect filters, then renews the chart by kind: a live chart is set to the present
// moment and a single chart other than a return goes back to its radix. Two-chart views and
// returns are just computed and drawn again. If the radix cannot be opened, nothing is redrawn.
void ChartInteraction::doubleClick() {
  ClearAllAspectFilters(state_);
  const ChartKind kind = state_.chart.displayedChartKind();
  if (kind == ChartKind::Live) {
    services_.chart->retimeLiveChart();
  } else if (state_.chart.twoChartFlag == 0 && kind != ChartKind::SolarReturn && kind != ChartKind::LunarReturn) {
    state_.requests.callerMode = CallerMode::OpenChart;
    if (!services_.chart->returnToRadix()) return;
  }
  SharedDrawingState().requestedTarget = kTargetScreen;
  ComputeAndDraw(state_, services_);
}

// True means the key was used and goes no further. Escape is used only for moment, natal and
// relocation kinds; for others it returns false and is left to the window.
bool ChartInteraction::key(int key) {
  QScrollBar* v = area_.verticalScrollBar();
  QScrollBar* h = area_.horizontalScrollBar();
  switch (key) {
    case Qt::Key_Escape: {
      const ChartKind kind = state_.chart.displayedChartKind();
      if (!IsMomentKind(kind) && !IsNatalOrRelocationKind(kind)) return false;
      shell_.hideChartSwitches();
      SharedChartClickReader().closeReader();
      return true;
    }
    case Qt::Key_Down: v->setValue(v->value() + 50); return true;
    case Qt::Key_Up: v->setValue(v->value() - 50); return true;
    // A page is two thirds of the visible height: with 600 pixels visible it moves 400, so 200
    // stay in view.
    case Qt::Key_PageDown: v->setValue(v->value() + area_.viewport()->height() * 2 / 3); return true;
    case Qt::Key_PageUp: v->setValue(v->value() - area_.viewport()->height() * 2 / 3); return true;
    case Qt::Key_Home: v->setValue(0); return true;
    // QScrollBar limits values to its range, so a large number reaches the end; the steps above
    // need no bounds check for the same reason.
    case Qt::Key_End: v->setValue(50000); return true;
    case Qt::Key_Left: h->setValue(h->value() - 50); return true;
    case Qt::Key_Right: h->setValue(h->value() + 50); return true;
    default: return false;
  }
}

// A usual notch of 120 scrolls 48 pixels, upwards for a positive delta. Truncation towards zero
// makes both directions equal: 8 and -8 give 3 and -3.
void ChartInteraction::wheel(int delta) {
  QScrollBar* v = area_.verticalScrollBar();
  v->setValue(v->value() - static_cast<int>(std::trunc(delta * 0.4)));
}

// Returning true stops an event. Keys and wheel turns handled here would otherwise also reach the
// scroll area, which would scroll a second time by its own steps.
bool ChartInteraction::eventFilter(QObject* watched, QEvent* event) {
  switch (event->type()) {
    case QEvent::MouseMove:
      if (watched == &picture_) {
        const auto* m = static_cast<QMouseEvent*>(event);
        hover(m->position().toPoint().x(), m->position().toPoint().y());
      }
      break;
    case QEvent::MouseButtonPress:
      if (watched == &picture_ || watched == panel_) {
        const auto* m = static_cast<QMouseEvent*>(event);
        QPoint at = m->position().toPoint();
        if (watched == panel_) {
          // The event position is relative to the panel; adding the panel's own position gives
          // picture coordinates, which the hit tests expect.
          at += panel_->pos();
          panel_->hide();
        }
        press(m->button() == Qt::RightButton, at.x(), at.y());
        // A panel press is stopped here, since Qt could pass it on to the parent picture and it
        // would count twice. A press on the picture itself continues on its normal way.
        return watched == panel_;
      }
      break;
    case QEvent::MouseButtonRelease:
      if (watched == &picture_) release();
      break;
    case QEvent::MouseButtonDblClick:
      if (watched == &picture_) {
        doubleClick();
        return true;
      }
      break;
    case QEvent::KeyPress:
      if (watched == keyWindow_ || watched == &area_) return key(static_cast<QKeyEvent*>(event)->key());
      break;
    case QEvent::Wheel:
      if (watched == area_.viewport()) {
        wheel(static_cast<QWheelEvent*>(event)->angleDelta().y());
        return true;
      }
      break;
    default: break;
  }
  return QObject::eventFilter(watched, event);
}

}  // namespace vm
