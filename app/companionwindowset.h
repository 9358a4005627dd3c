#pragma once
// The companion windows the dispatcher and the chart engine ask about, gathered from the
// window sets that own them: the help viewer and the speech settings of the reading
// windows, the time-dynamics window of the tool windows. Registered as SharedAppServices().windows
// while the main window exists; a question no owner answers keeps the default.
#include "app/appservices.h"

namespace vm {

class RectificationController;

class SpeechWindowSet;
class ToolWindowSet;

class CompanionWindowSet : public CompanionWindows {
 public:
  CompanionWindowSet(SpeechWindowSet& speech, ToolWindowSet& tools) : speech_(speech), tools_(tools) {}

  void closeHelpViewer() override;
  void loadSpeechSettings() override;
  void putHelpViewerAsideForExchange() override;
  void closeTimeDynamics() override;
  bool timeDynamicsVisible() const override;
  void timeDynamicsTakePicture() override;
  bool aspectTableVisible() const override;
  void hideAspectTable() override;
  void copyRowsToAspectTable(bool withTitleAndRefresh) override;
  void refillAspectTable() override;
  bool thematicChartVisible() const override;
  void closeThematicChart() override;
  double retakeThematicObject() override;
  std::string thematicObjectName() const override;
  void hideHoraryJudgementWindows() override;
  bool rectificationWindowVisible() const override;
  void setRectification(const RectificationController* rectification) { rectification_ = rectification; }

 private:
  const RectificationController* rectification_ = nullptr;
  SpeechWindowSet& speech_;
  ToolWindowSet& tools_;
};

}  // namespace vm
