#pragma once
// " Орбисы и настройки хорарного гороскопа": the orbs, options and house systems of
// horary charts, kept in XH and ZH.
#include "horary/horarysettingsfiles.h"
#include "horary/ui/horarysettingsshell.h"

#include <QDialog>

#include <array>

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QSpinBox;

namespace vm {
class ChartSettingsValues;
}  // namespace vm

namespace vm::horary {

class HoraryOrbsWindow : public QDialog {
 public:
  // openHelp receives the topic's title (UTF-8); saved runs after XH and ZH are written.
  // "Сохранить" hands the values to `settings` (the shell's values), which write the files.
  HoraryOrbsWindow(HorarySettingsShell& shell, ChartSettingsValues& settings, QWidget* parent = nullptr);

  void setValues(const HoraryOrbSettings& s);
  HoraryOrbSettings values() const;
  // Writes XH and ZH; false (and a message) when either cannot be written.
  [[nodiscard]] bool saveFiles();

  // The degrees and minutes boxes of orb line n (1..15).
  QSpinBox* degrees(int n) const { return degrees_[n - 1]; }
  QSpinBox* minutes(int n) const { return minutes_[n - 1]; }
  QComboBox* houseSystem() const { return system_; }

 private:
  std::array<QSpinBox*, 15> degrees_{}, minutes_{};
  std::array<QCheckBox*, 8> options_{};
  QCheckBox* signs_ = nullptr;
  QButtonGroup* fortune_ = nullptr;
  QButtonGroup* node_ = nullptr;
  QButtonGroup* rulers_ = nullptr;
  QComboBox* system_ = nullptr;
  QComboBox* polar_ = nullptr;
  HorarySettingsShell& shell_;
  ChartSettingsValues& settings_;
};

}  // namespace vm::horary
