#pragma once
// The aspect table window of the main window: "Таблица аспектов" fills and shows it, the
// redraw cycle refreshes it while it is visible, and a right click on an entry writes the
// entry's interpretation into the click-to-read window.
#include <string>

namespace vm {

class AspectTableWindow;
class MainWindow;
class SpeechReaderWindow;

class AspectTableWindowSet {
 public:
  AspectTableWindowSet(MainWindow& main, SpeechReaderWindow& reader);

  bool visible() const;
  // The rows and the title again; with refresh the window redraws within 10 ms.
  void copyRows(bool refresh);
  void fillAndShow();  // the menu command
  AspectTableWindow& window();  // made when first asked for

 private:
  void entryClicked(int row, const std::string& entry);

  MainWindow& main_;
  SpeechReaderWindow& reader_;
  AspectTableWindow* window_ = nullptr;  // owned by the main window
};

}  // namespace vm
