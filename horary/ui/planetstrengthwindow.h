#pragma once
// " Сила планет": the points of essential and accidental dignities and debilities that the
// chart computation adds up for horary and search charts, kept in STRENGTH.
#include "horary/horarysettingsfiles.h"
#include "horary/ui/horarysettingsshell.h"

#include <QDialog>

#include <array>

class QButtonGroup;
class QScrollArea;
class QSpinBox;

namespace vm {
class ChartSettingsValues;
}  // namespace vm

namespace vm::horary {

class PlanetStrengthWindow : public QDialog {
 public:
  // openHelp receives the topic's title (UTF-8); applied runs after the apply button saved.
  // "Сохранить" hands the values to `settings` (the shell's values), which write the files.
  PlanetStrengthWindow(HorarySettingsShell& shell, ChartSettingsValues& settings, QWidget* parent = nullptr);

  void setValues(const StrengthSettings& s);
  StrengthSettings values() const;
  // Writes STRENGTH; false (and a message) when it cannot be written.
  bool saveFile();

  QSpinBox* spin(int line) const { return spins_[line - 1]; }  // lines 1..63

 protected:
  void wheelEvent(QWheelEvent* event) override;

 private:
  std::array<QSpinBox*, 63> spins_{};
  QButtonGroup* rule_ = nullptr;
  QScrollArea* scroll_ = nullptr;
  HorarySettingsShell& shell_;
  ChartSettingsValues& settings_;
};

}  // namespace vm::horary
