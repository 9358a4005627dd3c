#pragma once
// The window " Системы домов": the house system of each technique comparing two charts,
// four editable lists over HOUSES-S as the shell's option files hold it. "Применить" and
// "Космограмма" hand the lists there (which writes the file) and start the synastry
// computation; "Рекомендуемые" only fills the lists; "Закрыть" changes nothing.
#include "chart/techniquehousesystems.h"
#include "core/optionfiles.h"

#include <QDialog>
#include <array>

class QComboBox;

namespace vm {

// What the house systems window asks of the shell.
class HouseSystemsShell {
 public:
  virtual ~HouseSystemsShell() = default;
  // HOUSES-S was written: the synastry is computed again with it.
  virtual void recomputeSynastry() = 0;
};

class HouseSystemsWindow : public QDialog {
 public:
  HouseSystemsWindow(HouseSystemsShell& shell, OptionFiles& options, QWidget* parent = nullptr);

  // The lists from HOUSES-S as held; false with a message when the file cannot be read.
  [[nodiscard]] bool loadFile();
  void recommended();  // "Рекомендуемые"
  bool cosmogram();    // "Космограмма"
  bool apply();        // "Применить"
  QComboBox* list(HouseTechnique t) const { return lists_[static_cast<int>(t)]; }

 private:
  [[nodiscard]] bool writeAndClose();

  HouseSystemsShell& shell_;
  OptionFiles& options_;
  std::array<QComboBox*, kHouseTechniques> lists_{};
};

}  // namespace vm
