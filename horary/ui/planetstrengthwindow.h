#pragma once
// " Сила планет": the points of essential and accidental dignities and debilities that the
// chart computation adds up for horary and search charts, kept in STRENGTH.
#include "horary/horarysettingsfiles.h"

#include <QDialog>

#include <array>
#include <functional>

class QButtonGroup;
class QScrollArea;
class QSpinBox;

namespace vm::horary {

class PlanetStrengthWindow : public QDialog {
 public:
  // openHelp receives the topic's title (UTF-8); applied runs after the apply button saved.
  PlanetStrengthWindow(std::function<void(const char*)> openHelp, std::function<void()> applied,
                       QWidget* parent = nullptr);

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
  std::function<void(const char*)> openHelp_;
  std::function<void()> applied_;
};

}  // namespace vm::horary
