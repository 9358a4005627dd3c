#pragma once
// The mouse and the keyboard on the main window's chart picture: hints over the centre, the
// information panel over a body's glyph, presses handed to the click-to-read reader,
// release, double click (filters cleared, the chart computed and drawn again), the keys
// that scroll the picture and the mouse wheel.
#include "wheel/chartclickreader.h"

#include <QObject>

class QFrame;
class QLabel;
class QScrollArea;

namespace vm {

class ChartPicture;
struct AppServices;
struct ModeState;

// What the picture's mouse and keys ask of the main window.
class ChartInteractionShell {
 public:
  virtual ~ChartInteractionShell() = default;
  // Esc on a single chart hides the return and combination switches.
  virtual void hideChartSwitches() = 0;
};

class ChartInteraction : public QObject {
 public:
  ChartInteraction(ChartPicture& picture, QScrollArea& area, ModeState& state, AppServices& services,
                   QWidget& keyWindow, ChartInteractionShell& shell);

  void hover(int x, int y);
  void press(bool rightButton, int x, int y);
  void release();
  void doubleClick();
  // True when the key was taken.
  bool key(int key);
  void wheel(int delta);
  QFrame* infoPanel() const { return panel_; }
  LegendFilterClick legendFilterClick() const { return legendFilterClick_; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void showInfoPanel(int x, int y);

  ChartPicture& picture_;
  QScrollArea& area_;
  ModeState& state_;
  AppServices& services_;
  QWidget* keyWindow_ = nullptr;
  QFrame* panel_ = nullptr;
  QLabel* name_ = nullptr;
  QLabel* sign_ = nullptr;
  QLabel* minutes_ = nullptr;
  ChartInteractionShell& shell_;
  LegendFilterClick legendFilterClick_ = LegendFilterClick::None;  // LegendFilterClick
};

}  // namespace vm
