#include "app/companionwindowset.h"

#include "app/aspecttablewindowset.h"
#include "app/speechwindowset.h"
#include "app/horaryquestionwindowset.h"
#include "app/thematicchartwindowset.h"
#include "app/toolwindowset.h"
#include "rectify/ui/rectificationcontroller.h"

namespace vm {

void CompanionWindowSet::closeHelpViewer() { speech_.closeHelpViewer(); }
void CompanionWindowSet::loadSpeechSettings() { speech_.loadSpeechSettings(); }
void CompanionWindowSet::putHelpViewerAsideForExchange() { speech_.putHelpViewerAsideForExchange(); }
void CompanionWindowSet::closeTimeDynamics() { tools_.closeTimeDynamics(); }
bool CompanionWindowSet::timeDynamicsVisible() const { return tools_.timeDynamicsVisible(); }
void CompanionWindowSet::timeDynamicsTakePicture() { tools_.timeDynamicsTakePicture(); }
bool CompanionWindowSet::aspectTableVisible() const { return speech_.aspectTable().visible(); }
void CompanionWindowSet::copyRowsToAspectTable(bool withTitleAndRefresh) {
  if (speech_.aspectTable().visible()) speech_.aspectTable().copyRows(withTitleAndRefresh);
}
void CompanionWindowSet::hideAspectTable() {
  speech_.aspectTable().hide();
}
void CompanionWindowSet::refillAspectTable() { speech_.aspectTable().fillAndShow(); }
bool CompanionWindowSet::thematicChartVisible() const { return tools_.thematicChart().visible(); }
void CompanionWindowSet::closeThematicChart() { tools_.thematicChart().close(); }
double CompanionWindowSet::retakeThematicObject() { return tools_.thematicChart().retakeObject(); }
std::string CompanionWindowSet::thematicObjectName() const { return tools_.thematicChart().objectName(); }
void CompanionWindowSet::hideHoraryJudgementWindows() { tools_.horaryQuestions().hideAll(); }

bool CompanionWindowSet::rectificationWindowVisible() const {
  return rectification_ && rectification_->companionVisible();
}

}  // namespace vm
