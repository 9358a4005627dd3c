#pragma once
// The thematic chart window in the shell: its choice turns the houses of the chart shown
// (through the house change), its closing turns them back for every chart kind.
#include "horary/ui/thematicchartwindow.h"
#include "core/utf8text.h"

#include <functional>
#include <string>

class QWidget;

namespace vm {

struct CommandContext;

// What the thematic chart asks of the main window.
class ThematicChartHost {
 public:
  virtual ~ThematicChartHost() = default;
  // The command run with the main window's context and failure report.
  virtual void runCommand(const std::function<void(CommandContext&)>& command) = 0;
  virtual void showLiveChart() = 0;  // the main window's "Гороскоп"
};

class ThematicChartWindowSet : private horary::ThematicChartShell {
 public:
  ThematicChartWindowSet(QWidget* parent, ThematicChartHost& host);

  // "Тематическая карта...": shown on the Sun.
  bool open();
  bool visible() const;
  void close();
  // The longitude of the chosen object in the chart shown, or the typed degree.
  double retakeObject();
  // The choice as the box shows it (Windows-1251), "" while the window is closed.
  std::string objectName() const;

  horary::ThematicChartWindow& window();

 private:
  // ThematicChartShell.
  void choiceChanged() override;
  void closed() override;
  void openHelp(const Utf8Text& topic) override;

  QWidget* parent_;
  ThematicChartHost& host_;
  horary::ThematicChartWindow* window_ = nullptr;
};

}  // namespace vm
