#pragma once
// The palette window " Палитра аспектов": six family items with their labels, the heading
// of the family edited, a preview of the aspect lines in the current colour and sixteen
// colour swatches. "Применить" hands the colours to the settings values, which write ZR,
// and asks for a redraw; "Закрыть" drops the edits.
#include "chart/aspectpalette.h"

#include <QDialog>
#include <array>
#include <memory>

class QButtonGroup;
class QFrame;
class QLabel;

namespace vm {

class AspectPalettePreview;
class ChartSettingsValues;

// What the palette window asks of the shell.
class AspectPaletteShell {
 public:
  virtual ~AspectPaletteShell() = default;
  // The colours were changed and ZR written: the shell asks for the redraw.
  virtual void paletteApplied() = 0;
};

class AspectPaletteWindow : public QDialog {
 public:
  // The colours applied go to `settings` (the shell's values), which writes ZR.
  AspectPaletteWindow(AspectPaletteShell& shell, ChartSettingsValues& settings, QWidget* parent = nullptr);

  // Starts on the main window's colours and the filter letter; the window is then shown
  // modally by the caller.
  void start(const AspectColours& colours, char aspectFamily);

  const AspectPalette& palette() const { return *palette_; }
  void selectFamily(AspectPaletteFamily family);
  void chooseSwatch(int index);
  // True when ZR was written.
  bool apply();
  QFrame* swatch(int index) const { return swatches_[index]; }
  QLabel* familyLabel(AspectPaletteFamily f) const { return labels_[static_cast<int>(f)]; }
  QLabel* heading() const { return heading_; }

 private:
  void refresh();

  AspectPaletteShell& shell_;
  ChartSettingsValues& settings_;
  std::unique_ptr<AspectPalette> palette_;
  QButtonGroup* items_ = nullptr;
  std::array<QLabel*, kAspectPaletteFamilies> labels_{};
  std::array<QFrame*, 16> swatches_{};
  QLabel* heading_ = nullptr;
  AspectPalettePreview* preview_ = nullptr;
};

}  // namespace vm
