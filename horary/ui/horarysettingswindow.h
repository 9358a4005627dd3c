#pragma once
// " Настройки интерпретации": the check boxes the horary judgement reads while it runs.
// The boxes are the live settings; HORSET carries them between runs.
#include "horary/horaryoptions.h"

#include <QDialog>

#include <array>
#include <functional>

class QCheckBox;

namespace vm::horary {

class HorarySettingsWindow : public QDialog {
 public:
  // openHelp receives the topic's title (UTF-8).
  explicit HorarySettingsWindow(std::function<void(const char*)> openHelp, QWidget* parent = nullptr);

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
  std::function<void(const char*)> openHelp_;
};

}  // namespace vm::horary
