#include "app/companionwindowset.h"

#include "app/speechwindowset.h"
#include "app/toolwindowset.h"

namespace vm {

void CompanionWindowSet::closeHelpViewer() { speech_.closeHelpViewer(); }
void CompanionWindowSet::loadSpeechSettings() { speech_.loadSpeechSettings(); }
void CompanionWindowSet::putHelpViewerAsideForExchange() { speech_.putHelpViewerAsideForExchange(); }
void CompanionWindowSet::closeTimeDynamics() { tools_.closeTimeDynamics(); }
bool CompanionWindowSet::timeDynamicsVisible() const { return tools_.timeDynamicsVisible(); }
void CompanionWindowSet::timeDynamicsTakePicture() { tools_.timeDynamicsTakePicture(); }

}  // namespace vm
