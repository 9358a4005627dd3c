#pragma once
// " Настройки интерпретации": the check boxes the horary judgement reads while it runs.
// The boxes are the live settings; HORSET carries them between runs. The options are the
// shell's (HorarySettingsValue): the window is filled from them and hands its change there.
#include "horary/horaryoptions.h"
#include "horary/horarysettingsvalue.h"
#include "horary/ui/horarysettingsshell.h"

#include <QDialog>

#include <array>

class QCheckBox;

namespace vm::horary {

class HorarySettingsWindow : public QDialog {
 public:
  // openHelp receives the topic's title (UTF-8).
  HorarySettingsWindow(HorarySettingsShell& shell, HorarySettingsValue& value, QWidget* parent = nullptr);

  // The options held into the boxes; a missing or broken file leaves every box clear and
  // returns false.
  bool loadFile();
  // The boxes handed to the value, which writes HORSET; false (and a message) when it
  // cannot be written.
  bool saveFile();

  HoraryOptions options() const;
  void setOptions(const HoraryOptions& options);
  QCheckBox* box(int n) const { return boxes_[n]; }

 private:
  std::array<QCheckBox*, 36> boxes_{};  // 1..35
  HorarySettingsShell& shell_;
  HorarySettingsValue& value_;
};

}  // namespace vm::horary
