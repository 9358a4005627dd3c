#pragma once
// The aspect table window of the main window: "Таблица аспектов" fills and shows it, the
// redraw cycle refreshes it while it is visible, and a right click on an entry writes the
// entry's interpretation into the click-to-read window. While the main window shows a
// moving chart the same command ("Список транзитов" ...) writes the list of the moving
// chart's aspects to FTRA and shows it in the help viewer instead.
#include "interp/ui/aspecttablewindow.h"
#include "core/utf8text.h"

#include <string>

namespace vm {

class HelpViewerWindow;
class MainShell;
class SpeechReaderWindow;

// The set is the window's shell: its menus reach the main window's commands.
class AspectTableWindowSet : public AspectTableShell {
 public:
  AspectTableWindowSet(MainShell& main, SpeechReaderWindow& reader, HelpViewerWindow& helpViewer);
  ~AspectTableWindowSet() override;

  bool visible() const;
  void hide();
  // The rows and the title again; with refresh the window redraws within 10 ms.
  void copyRows(bool refresh);
  void fillAndShow();           // the aspect table window alone
  void runCommand();            // the menu command: the moving chart's list or the aspect table
  AspectTableWindow& window();  // made when first asked for

  void entryClicked(int row, const std::string& entry) override;
  void showOrbs() override;
  void showPalette() override;
  void openHelp(const Utf8Text& title) override;
  void closed() override;

 private:
  void showMovingChartList();

  MainShell& main_;
  SpeechReaderWindow& reader_;
  HelpViewerWindow& helpViewer_;
  AspectTableWindow* window_ = nullptr;  // owned by the main window
};

}  // namespace vm
