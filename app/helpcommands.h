#pragma once
// The one routine that shows a help topic, and the help commands of the main menus. Every
// help button and help item names its topic by title, which is also the name of
// its file in HELP.
#include "app/menuitems.h"
#include "chartdata/modecodes.h"
#include "core/utf8text.h"

#include <span>
#include <string>

namespace vm {

// The help viewer as the help routine reaches it.
class HelpTopicViewer {
 public:
  virtual ~HelpTopicViewer() = default;
  virtual void openHelpTopic(const Utf8Text& title) = 0;
};

// Shows the topic in the help viewer; does nothing until the viewer exists.
void OpenHelpTopic(const Utf8Text& title);
// The viewer while it lives (the main window's; nullptr takes it back).
void SetHelpTopicViewer(HelpTopicViewer* viewer);

struct HelpMenuCommand {
  MenuItemId item;
  Utf8Text title;
};
// The main menus' help items with their topics; "Описание карты" of the radix opens
// "Натальный гороскоп" for a natal chart and "Гороскоп события" otherwise.
std::span<const HelpMenuCommand> HelpMenuCommands();
Utf8Text RadixDescriptionTitle(ChartKind kind);

}  // namespace vm
