#pragma once
// " Тематическая карта": the object (or a typed degree of the ecliptic) that the houses of
// the main window's chart are turned to put on the Ascendant, while the window is open.
#include "horary/thematicchart.h"
#include "core/utf8text.h"

#include <QDialog>

#include <functional>
#include <string>

class QComboBox;

namespace vm::horary {

// What the thematic chart window asks of the shell.
class ThematicChartShell {
 public:
  virtual ~ThematicChartShell() = default;
  virtual void choiceChanged() = 0;  // the chart computed again with the new object
  virtual void closed() = 0;         // the houses turned back
  virtual void openHelp(const Utf8Text& topic) = 0;
};

class ThematicChartWindow : public QDialog {
 public:
  explicit ThematicChartWindow(ThematicChartShell& shell, QWidget* parent = nullptr);

  // The menu's opening: the window shown with "Солнце" chosen, and the chart turned.
  void openOnTheSun();
  // The longitude of the current choice (the previous one for a text that is neither an
  // item nor a number); a text that is no number becomes "0".
  double retakeLongitude(const std::function<double(int item)>& objectLongitude);
  // The chosen object or typed degree as the box shows it (Windows-1251).
  std::string choiceText() const;

  QComboBox* choiceBox() const { return choice_; }

 protected:
  void done(int result) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  ThematicChartShell& shell_;
  QComboBox* choice_ = nullptr;
  double longitude_ = 0;  // the chosen longitude, kept between calls
};

}  // namespace vm::horary
