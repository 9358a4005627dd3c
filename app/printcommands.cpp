/*
 * Prints the wheel picture through the page setup window. prepare() draws the printed look on the
 * screen and registers this object as the setup window's job; that window then answers through the
 * PageSetupJob interface, which leads to printJob() and restoreScreen(). The steps pass colour
 * mode, scale and drawing target to each other through the shared mode and drawing states, so
 * prepare() has to run before showSetup().
 */
#include "app/printcommands.h"

#include "app/appservices.h"
#include "app/chartpicture.h"
#include "app/modestate.h"
#include "app/programstate.h"
#include "app/redraw.h"
#include "wheel/drawingstate.h"
#include "drawing/ui/pageprinting.h"
#include "drawing/ui/pagesetupwindow.h"

#include <QCheckBox>
#include <QPainter>
#include <QPrinter>

namespace vm {

namespace {

void retimeLiveChart() {
  if (SharedModeState().chart.displayedChartKind() == ChartKind::Live) SharedAppServices().chart->retimeLiveChart();
}

}  // namespace

WheelPrintCommands::WheelPrintCommands(ChartPicture& picture, PageSetupWindow& setup, QPrinter& printer,
                                       WheelPrintShell& shell)
    : picture_(picture), setup_(setup), printer_(printer), shell_(shell) {}

void WheelPrintCommands::prepare(bool blackAndWhite) {
  ModeState& state = SharedModeState();
  blackAndWhite_ = blackAndWhite;
  setup_.loadPageFile();
  if (!blackAndWhite) setup_.aspectGlyphsOption()->setChecked(false);
  // The printed aspect table follows line 10, which is always written as 0; the colour
  // printout clears it.
  if (!blackAndWhite) setup_.tableOption()->setChecked(false);
  setup_.tableOption()->setVisible(false);
  state.flags.screenLook = false;
  // Colour mode 2 is the black-and-white look and 1 the coloured one. The value stays in the
  // shared state through the page setup and printJob() until restoreScreen() puts 1 back.
  SharedDrawingState().colourMode = blackAndWhite ? 2 : 1;
  SharedDrawingState().requestedTarget = kTargetScreen;
  retimeLiveChart();
  // Drawn directly instead of through a redraw request, so that the printed look is in place
  // before the modal page setup opens.
  ComputeAndDraw(state, SharedAppServices());
  // The aspect symbols option only means something for a single chart in black and white.
  const bool returnWithRadix =
      IsReturnKind(state.chart.displayedChartKind()) && state.chart.twoChartView == 2;
  setup_.aspectGlyphsOption()->setVisible(blackAndWhite && !returnWithRadix &&
                                          state.chart.kind != ChartKind::CombinedPersons);
  setup_.setJob(*this);
}

void WheelPrintCommands::showSetup() { setup_.exec(); }

void WheelPrintCommands::printJob(const PageValues& page, int proportion) {
  ModeState& state = SharedModeState();
  DrawingState& drawing = SharedDrawingState();
  retimeLiveChart();
  ComputeAndDraw(state, SharedAppServices());  // also sets PictureHeight
  // The placement depends on the picture height just set by the drawing above, so it can't be
  // worked out earlier. A height of 0 is passed as 1, which keeps an empty picture from giving a
  // zero size to the scaling.
  const PrintPlacement placement =
      FitPictureOnPage(page, proportion, printer_.logicalDpiX(), printer_.logicalDpiY(),
                       picture_.image().width(), std::max(picture_.pictureHeight(), 1));
  drawing.printScale = placement.scale;
  drawing.printProportion = placement.proportion;
  drawing.printOffsetX = placement.offsetX;
  drawing.printOffsetY = placement.offsetY;
  drawing.requestedTarget = kTargetPrinter;
  // The live chart is brought to the present once more and recomputed, so the paper shows the time
  // of printing and not that of the drawing used for measuring.
  if (state.chart.displayedChartKind() == ChartKind::Live) {
    retimeLiveChart();
    SharedAppServices().chart->computeChart();
  }
  // The callback paints the whole picture whatever page number it gets. An empty result means the
  // print succeeded.
  const Utf8Text failure = PrintPages(printer_, page, 1, {}, [this](QPainter& painter, int) {
    picture_.drawFor(painter, kTargetPrinter);
  });
  // Both targets return to the screen whether or not the print failed, and before the message
  // appears, so that later drawing doesn't use the printer's scale and offsets.
  drawing.requestedTarget = kTargetScreen;
  drawing.target = kTargetScreen;
  if (!failure.empty()) shell_.reportPrintFailure(failure.toQString());
}

// Undoes the shared state set by prepare(). It only requests the redraw; the picture itself
// changes when that request is served.
void WheelPrintCommands::restoreScreen() {
  ModeState& state = SharedModeState();
  DrawingState& drawing = SharedDrawingState();
  state.flags.screenLook = true;
  const bool dynamics = shell_.timeDynamicsVisible();
  // While the time-dynamics window shows the picture, drawing goes back to the offscreen target
  // instead of the main window's screen.
  drawing.requestedTarget = dynamics ? kTargetOffscreen : kTargetScreen;
  drawing.target = drawing.requestedTarget;
  drawing.colourMode = 1;
  state.requests.redrawRequest = RedrawRequest::Requested;
}

}  // namespace vm
