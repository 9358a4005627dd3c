#pragma once
// The window " Системы домов": the house system of each technique comparing two charts,
// four editable lists over HOUSES-S. "Применить" and "Космограмма" write the file and start
// the synastry computation; "Рекомендуемые" only fills the lists; "Закрыть" writes nothing.
#include "chart/techniquehousesystems.h"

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
  explicit HouseSystemsWindow(HouseSystemsShell& shell, QWidget* parent = nullptr);

  // The lists from HOUSES-S; false with a message when the file cannot be read.
  [[nodiscard]] bool loadFile();
  void recommended();  // "Рекомендуемые"
  bool cosmogram();    // "Космограмма"
  bool apply();        // "Применить"
  QComboBox* list(HouseTechnique t) const { return lists_[static_cast<int>(t)]; }

 private:
  [[nodiscard]] bool writeAndClose();

  HouseSystemsShell& shell_;
  std::array<QComboBox*, kHouseTechniques> lists_{};
};

}  // namespace vm
