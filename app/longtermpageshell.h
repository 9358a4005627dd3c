#pragma once
// The shell's part of the long-term HTML page window: help, the desktop's browser, the orb
// windows, the main window's chart and the clock.
#include "forecast/longterm/ui/longtermpagewindow.h"
#include "core/utf8text.h"

#include <QObject>

namespace vm {

class CommandWindows;

// Lives as a child of the main window, beside the page window it serves.
class AppLongTermPageShell : public QObject, public LongTermPageShell {
 public:
  AppLongTermPageShell(CommandWindows& windows, QObject* parent);

  void openHelp(const Utf8Text& topic) override;
  void openPage(const std::filesystem::path& page) override;
  void openProgressionOrbs() override;
  void openTransitOrbs() override;
  LongTermPageChart chart() const override;
  std::array<int, 2> today() const override;
  const Lines& settingsLines(const std::string& name) const override;

 private:
  CommandWindows& windows_;
};

}  // namespace vm
