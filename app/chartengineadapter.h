#pragma once
// The chart engine of the main window over chart/: opening the live chart of the present
// moment, an archive chart, a radix-kind chart or a return, the live clock's refresh and
// the chart computation. The opening routines of chart/ return what changes; this adapter
// applies it to the mode state and the drawing state and hands captions and messages to
// the main window.
#include "app/appservices.h"
#include "app/modestate.h"
#include "chart/chartopening.h"
#include "chart/livechart.h"

#include <QString>
#include <string>

namespace vm {

// What the chart engine needs of the main window.
class ChartEngineHost {
 public:
  virtual ~ChartEngineHost() = default;
  virtual void setCaption(const QString& caption) = 0;  // the main window's caption
  virtual void showMessage(const QString& text) = 0;    // an information box
  virtual void hideChartSwitches() = 0;                 // both radio groups of the main window
  virtual void showReturnSwitch() = 0;                  // "радикс", "соляр", "совмещение"
};

class ChartEngineAdapter : public ChartEngine {
 public:
  ChartEngineAdapter(ModeState& state, AppServices& services, ChartEngineHost& host);

  void openLiveChart() override;
  void retimeLiveChart() override;
  void clearLiveQuickRefresh() override;
  void openArchiveChart(const std::string& archiveId) override;
  void computeChart() override;
  void computeChartExchangingReceptions(bool swap) override;
  void computeCombinedChart() override;
  bool returnToRadix() override;
  void prepareRadixChart() override;
  void showRadixChart() override;
  void prepareReturnChart() override;
  double drawingAscendant() const override;
  double chartT() const override;
  double chartArmc() const override;
  void refreshLiveClock(const UtcMoment& now) override;
  void clearStrengthColumnAllowed() override { strengthColumnAllowed_ = false; }
  void clearSunShiftApplies() override { sunShiftApplies_ = false; }

  // What other windows read of the last opening.
  const std::string& aspectTableTitle() const { return aspectTableTitle_; }  // Windows-1251
  bool strengthColumnAllowed() const { return strengthColumnAllowed_; }
  bool sunShiftApplies() const { return sunShiftApplies_; }
  const ReturnPlaceFields& returnPlace() const { return returnPlace_; }
  // False after an archive id that opened nothing.
  bool lastOpeningSucceeded() const { return lastOpeningSucceeded_; }
  // False while the last computation failed on a settings file that could not be mended:
  // the wheel then keeps the last good picture.
  bool chartComputed() const { return chartComputed_; }

 private:
  ChartOpenInput openInput() const;
  void apply(const ChartOpening& opening);
  void setUpLiveChart(bool clockRefresh, const UtcMoment& now);
  void drawCurrentWheel();
  // Runs a computation of chart/: a settings file it could not use is named to the user
  // (once while the same failure lasts) and leaves chartComputed() false; the notices of
  // mended settings files are shown.
  template <typename Compute>
  void computeTellingSettings(Compute compute);
  void showSettingsNotices();

  ModeState& state_;
  AppServices& services_;
  ChartEngineHost& host_;
  std::string aspectTableTitle_;
  bool strengthColumnAllowed_ = false;
  bool swapAtMutualReception_ = false;  // only while the judgement exchanges receptions
  bool sunShiftApplies_ = false;
  ReturnPlaceFields returnPlace_;
  // The live chart's files as its last full set-up read them; the clock's refreshes reuse them.
  LiveChartFiles liveFiles_;
  bool lastOpeningSucceeded_ = true;
  bool chartComputed_ = true;
  Utf8Text lastSettingsFailure_;  // the failure shown last; empty after a success
};

}  // namespace vm
