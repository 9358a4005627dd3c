#pragma once
// The main window's mode as the chart-data windows see it: the little they read of it, and
// what they report, from which the shell (app/) sets the chart kind shown and the
// dispatcher's request flags. Every method is pure.
#include "chartdata/chartsave.h"
#include "chartdata/modecodes.h"

#include <string>

namespace vm {

class ChartDataMode {
 public:
  virtual ~ChartDataMode() = default;

  // What the windows read.
  // What the archive window and the place chooser do with the next pick.
  virtual CallerMode callerMode() const = 0;
  // The kind of the next committed chart: '0' a person or an event, 'H', 'D' or 'I'.
  virtual ChartKind pendingChartKind() const = 0;
  virtual ChartKind displayedChartKind() const = 0;
  // What the opener of the birth-data window asked of its commit: a new chart; the Sun
  // shift set to 0.
  virtual bool newChartAsked() const = 0;
  virtual bool sunShiftResetAsked() const = 0;
  // What the save of the committed chart goes by; newId: the chart took a free id.
  virtual ArchiveSaveState archiveSaveState(bool newId) const = 0;

  // What the windows report.
  // A natal chart is on its way: the birth data were accepted, or the archive window opens
  // a chart.
  virtual void natalChartChosen() = 0;
  // The archive window's pick begins: the moving chart shown with the chart is dropped.
  virtual void archivePickStarted() = 0;
  // The birth-data commit begins: two archive charts shown combined give way to one.
  virtual void combinedChartsDropped() = 0;
  // The birth data were committed as a chart of this mode string ("XR", "XE", "XH" ...);
  // save: the chart computation that follows writes it into the archive.
  virtual void birthDataCommitted(ChartKind kind, bool save) = 0;
  // The committed chart's save is over; leftMode is the caller mode it left (OpenChart
  // once the chart was written, so it is not written twice).
  virtual void chartSaveSettled(CallerMode leftMode) = 0;
  // The current chart was given its place (by the atlas window, or the place chooser for a
  // return): the chart that follows is the committed one.
  virtual void placeApplied() = 0;
  // The place applied to a natal chart: it is shown as a relocation chart.
  virtual void relocationChosen() = 0;
  // The place chooser gave a solar or lunar return its place: the return's kind label and
  // the view its computation takes over.
  virtual void returnPlaceChosen(bool lunar) = 0;
  // The main chart is recomputed and redrawn on the dispatcher's next tick.
  virtual void requestRedraw() = 0;
};

}  // namespace vm
