#pragma once
// " Настройки интерпретации": the check boxes the horary judgement reads while it runs.
// The boxes are the live settings; HORSET carries them between runs.
#include "horary/horaryoptions.h"
#include "horary/ui/horarysettingsshell.h"

#include <QDialog>

#include <array>

class QCheckBox;

namespace vm::horary {

class HorarySettingsWindow : public QDialog {
 public:
  // openHelp receives the topic's title (UTF-8).
  explicit HorarySettingsWindow(HorarySettingsShell& shell, QWidget* parent = nullptr);

  // Reads HORSET into the boxes; a missing or broken file leaves every box clear and
  // returns false.
  bool loadFile();
  // Writes HORSET; false (and a message) when it cannot be written.
  bool saveFile();

  HoraryOptions options() const;
  void setOptions(const HoraryOptions& options);
  QCheckBox* box(int n) const { return boxes_[n]; }

 private:
  std::array<QCheckBox*, 36> boxes_{};  // 1..35
  HorarySettingsShell& shell_;
};

}  // namespace vm::horary
