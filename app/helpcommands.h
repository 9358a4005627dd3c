#pragma once
// The one routine that shows a help topic, and the help commands of the main menus. Every
// help button and help item names its topic by title (UTF-8), which is also the name of
// its file in HELP.
#include "app/menuitems.h"

#include <functional>
#include <span>
#include <string>

namespace vm {

// Shows the topic in the help viewer; does nothing until the viewer exists.
void OpenHelpTopic(const std::string& utf8Title);
// The viewer's opener (set by the speech and help windows of the main window).
void setHelpTopicOpener(std::function<void(const std::string&)> open);

struct HelpMenuCommand {
  MenuItemId item;
  const char* title;  // UTF-8
};
// The main menus' help items with their topics; "Описание карты" of the radix opens
// "Натальный гороскоп" for a natal chart and "Гороскоп события" otherwise.
std::span<const HelpMenuCommand> helpMenuCommands();
std::string RadixDescriptionTitle(const std::string& chartModeString);

}  // namespace vm
