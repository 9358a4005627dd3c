#pragma once
// What windows of every subsystem ask of the chart engine and of the windows that give way
// to another chart. Declared here, below every window that asks; the shell (app/) fills
// them: its chart engine implements ChartPreparation and its companion windows
// ChartWindowClosing. Every method is pure.
#include <string>

namespace vm {

// The chart engine's preparations of the current chart; each asks for a redraw.
class ChartPreparation {
 public:
  virtual ~ChartPreparation() = default;
  // CurrentChart as a radix-kind chart, read from the archive by its ArchiveId first while
  // CallerMode is 1 (the birth-data commit fills it and asks with CallerMode 0).
  // False when the chart could not be opened (the message has been shown).
  virtual bool returnToRadix() = 0;
  // Opens the archive chart with this id as the current chart, as a pick in the archive
  // window with CallerMode 1 does (also the chart a new instance was started for).
  virtual void openArchiveChart(const std::string& archiveId) = 0;
  virtual void prepareRadixChart() = 0;   // the current chart as it stands (relocation)
  virtual void prepareReturnChart() = 0;  // the solar or lunar return with its radix
  // The live chart recomputes the whole chart on the next tick, not only its header.
  virtual void clearLiveQuickRefresh() = 0;
};

// Windows that close when another chart is opened.
class ChartWindowClosing {
 public:
  virtual ~ChartWindowClosing() = default;
  virtual void closeTimeDynamics() = 0;  // the time-dynamics window's "Закрыть"
  virtual void closeHelpViewer() = 0;
};

}  // namespace vm
