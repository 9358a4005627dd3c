#pragma once
// The thematic chart window in the shell: its choice turns the houses of the chart shown
// (through the house change), its closing turns them back for every chart kind.
#include <functional>
#include <string>

class QWidget;

namespace vm {

struct CommandContext;
namespace horary {
class ThematicChartWindow;
}

class ThematicChartWindowSet {
 public:
  using CommandRunner = std::function<void(const std::function<void(CommandContext&)>& command)>;
  // run: a command of the main window; showLiveChart: the main window's "Гороскоп".
  ThematicChartWindowSet(QWidget* parent, CommandRunner run, std::function<void()> showLiveChart);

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
  void turnBack();

  QWidget* parent_;
  CommandRunner run_;
  std::function<void()> showLiveChart_;
  horary::ThematicChartWindow* window_ = nullptr;
};

}  // namespace vm
