#pragma once
// The menu "Выделить" of the daily and month forecast windows: the life areas to highlight,
// the creative ones in the sub-menu "творчество, карьера", and the item that cancels the
// highlighting; and the caption above the page that names the highlighted area.
#include "forecast/daily/lifeareas.h"

#include <QString>
#include <array>
#include <functional>

class QAction;
class QLabel;
class QMenu;
class QMenuBar;
class QObject;
class QWidget;

namespace vm {

// The captions of the menu by area 1..22; 0 is the cancelling item.
QString LifeAreaCaption(int area);

// The caption of the highlighted area above a forecast page, hidden until an area is chosen.
QLabel* NewLifeAreaLabel(QWidget* parent);
// Shows the caption of area on label, or hides it for 0.
void ShowLifeArea(QLabel* label, int area);

class LifeAreaMenu {
 public:
  // Adds the menu to the bar; an item calls choose with its area, the cancelling item with 0.
  LifeAreaMenu(QMenuBar* bar, QObject* context, const std::function<void(int area)>& choose);

  // Checks the item of the area (0: none) and the sub-menu when it holds it; the cancelling
  // item is enabled while an area is highlighted.
  void mark(int area);
  bool checked(int area) const;
  bool creativeChecked() const;

 private:
  std::array<QAction*, kLifeAreaCount + 1> areas_{};
  QMenu* creative_ = nullptr;
  QAction* cancel_ = nullptr;
};

}  // namespace vm
