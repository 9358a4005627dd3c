#pragma once
// The two view switches in the strip above the chart picture: the return switch
// ("радикс", "соляр" or "лунар", "совмещение") and the combination switch ("гороскоп 1",
// "гороскоп 2", "совмещение"). A click runs the switch's command; the selection the
// dispatcher mirrors from the mode state runs nothing.
#include "app/chartviewcommands.h"

#include <QObject>
#include <functional>

class QButtonGroup;
class QFrame;
class QRadioButton;
class QWidget;

namespace vm {

// What the switches ask of the main window.
class ChartViewSwitchesShell {
 public:
  virtual ~ChartViewSwitchesShell() = default;
  // The picture's left edge in the strip: a left the drawing gives is counted from it.
  virtual int pictureLeft() const = 0;
  // Runs a switch's command with the main window's context and failure report.
  virtual void runSwitchCommand(const std::function<void(CommandContext&)>& command) = 0;
};

class ChartViewSwitches : public QObject {
 public:
  ChartViewSwitches(QWidget& strip, ChartViewSwitchesShell& shell);
  int height() const;  // the height the strip gives them

  // The return switch with the return's label ("соляр", "лунар"; Windows-1251) as its
  // second item.
  void showReturnSwitch(const std::string& returnKindLabel);
  void hideReturnSwitch();
  // The combination switch, "совмещение" selected.
  void showCombinationSwitch();
  void hideCombinationSwitch();
  bool returnSwitchShown() const;
  bool combinationSwitchShown() const;

  // The lefts the last drawing gave, in the picture's units; both stand at the strip's top.
  void place(int returnSwitchLeft, int combinationSwitchLeft);
  // The selection of the return switch follows the chart shown, and the switch is usable
  // only while the main window is active.
  void mirror(const ModeState& state, bool mainWindowActive);

  QFrame* returnSwitch() const { return returnFrame_; }
  QFrame* combinationSwitch() const { return combinationFrame_; }
  QRadioButton* returnItem(ReturnViewItem item) const;
  QRadioButton* combinationItem(CombinationViewItem item) const;

 private:
  QFrame* makeSwitch(QWidget& parent, QButtonGroup*& group, const char* first, const char* second);

  ChartViewSwitchesShell& shell_;
  int returnLeft_ = 614, combinationLeft_ = 615;
  QFrame* returnFrame_ = nullptr;
  QFrame* combinationFrame_ = nullptr;
  QButtonGroup* returnGroup_ = nullptr;
  QButtonGroup* combinationGroup_ = nullptr;
};

}  // namespace vm
