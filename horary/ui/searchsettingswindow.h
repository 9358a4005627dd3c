#pragma once
// " Установки хорарного гороскопа": the options of search (lost-object) charts, kept in
// FINDSET, and their lunar nodes, kept on line 393 of XD.
#include "horary/horarysettingsfiles.h"
#include "horary/ui/horarysettingsshell.h"

#include <QDialog>
#include <string>

#include <array>

class QButtonGroup;
class QCheckBox;
class QSpinBox;

namespace vm {
class ChartSettingsValues;
}  // namespace vm

namespace vm::horary {

class SearchSettingsWindow : public QDialog {
 public:
  // openHelp receives the topic's title (UTF-8); applied runs after the apply button saved.
  // "Сохранить" hands the values to `settings` (the shell's values), which write the files.
  SearchSettingsWindow(HorarySettingsShell& shell, ChartSettingsValues& settings, QWidget* parent = nullptr);

  void setValues(const SearchSettings& s, int nodeIndex);
  SearchSettings values() const;
  int nodeIndex() const;  // 0 mean, 1 true, -1 none chosen
  // Writes FINDSET and line 393 of XD; false (and a message) when either fails, and XD
  // stays as it was when it holds a line that is not a number.
  bool saveFiles();

  QCheckBox* check(int n) const { return checks_[n - 1]; }
  QSpinBox* spin(int n) const { return spins_[n - 1]; }

 private:
  // XD with its node line set to the window's choice, saved; false when it could not be.
  bool withNodeLineSaved(const std::string& searchFile);
  std::array<QCheckBox*, 16> checks_{};
  std::array<QSpinBox*, 5> spins_{};
  QButtonGroup* planets_ = nullptr;
  QButtonGroup* nodes_ = nullptr;
  HorarySettingsShell& shell_;
  ChartSettingsValues& settings_;
};

}  // namespace vm::horary
