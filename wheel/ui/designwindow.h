#pragma once
// The chart design window (" Дизайн гороскопа"): the backgrounds, the sign element colours
// with their lightening, the rows of the planet glyphs and the smaller wheel. The window
// edits a working copy of Design; "Применить" writes it and asks for a redraw, "Закрыть"
// throws away what was not applied.
#include "chart/chartsettings.h"
#include "core/utf8text.h"

#include <QDialog>

#include <array>
#include <filesystem>

class QAbstractButton;
class QButtonGroup;
class QCheckBox;
class QFrame;
class QLineEdit;
class QRadioButton;
class QSlider;

namespace vm {

class ChartSettingsValues;

// The items of the window, in the order of their radio buttons.
enum class DesignItem {
  PageBackground,          // "фон страницы"
  AspectCircleBackground,  // "фон круга аспектов"
  PlanetCircleBackground,  // "фон круга планет"
  TableBackground,         // "фон таблиц гороскопа"
  HeaderBackground,        // "фон заголовков таблиц"
  HelpBackground,          // "фон текста Справки"
  Fire,                    // "цвет знаков Огня"
  Earth,                   // "цвет знаков Земли"
  Air,                     // "цвет знаков Воздуха"
  Water,                   // "цвет знаков Воды"
};
inline constexpr int kDesignItemCount = 10;

// The values of the "Стандартные" buttons.
DesignSettings StandardBackgrounds(DesignSettings design);
DesignSettings StandardSigns(DesignSettings design);

// What the design window asks of the program.
class ChartDesignShell {
 public:
  virtual ~ChartDesignShell() = default;
  // "Применить" changed the design and wrote Design: the chart is drawn again.
  virtual void designApplied() = 0;
  virtual void openHelp(const Utf8Text& title) = 0;
  // A failed write of Design (Russian).
  virtual void reportDesignFailure(const QString& russianText) = 0;
};

class ChartDesignWindow : public QDialog {
 public:
  // The design shown comes from `settings` (the shell's values) and "Применить" hands it
  // back there, which writes Design.
  ChartDesignWindow(ChartDesignShell& shell, ChartSettingsValues& settings, QWidget* parent = nullptr);

  // Takes the design of the settings values into the working values (a Design that cannot
  // be read or mended: the standard design, and the user is told why) and selects the page
  // background.
  void loadDesign();
  void load(const DesignSettings& design);
  const DesignSettings& working() const { return working_; }

  bool apply();
  void select(DesignItem item);
  DesignItem selected() const { return selected_; }

  QSlider* channelBar(int channel) const { return bars_[channel]; }  // 0 red, 1 green, 2 blue
  QLineEdit* channelEdit(int channel) const { return edits_[channel]; }
  QSlider* percentBar() const { return percentBar_; }
  QLineEdit* percentEdit() const { return percentEdit_; }
  QCheckBox* greyShades() const { return grey_; }
  QCheckBox* allSignsOneColour() const { return allSame_; }
  QCheckBox* solidFill() const { return solid_; }
  QCheckBox* smallerWheel() const { return smaller_; }
  QButtonGroup* planetRows() const { return rows_; }
  QRadioButton* itemButton(DesignItem item) const { return radios_[static_cast<int>(item)]; }
  QFrame* swatch(DesignItem item) const { return swatches_[static_cast<int>(item)]; }
  QFrame* lightenedSwatch(DesignItem sign) const { return lightened_[static_cast<int>(sign) - 6]; }
  QAbstractButton* applyButton() const { return apply_; }
  QAbstractButton* closeButton() const { return close_; }
  QAbstractButton* standardBackgroundsButton() const { return standardBackgrounds_; }
  QAbstractButton* standardSignsButton() const { return standardSigns_; }

 private:
  int& value(DesignItem item);
  int* percentOf(DesignItem item);
  bool signSelected() const { return static_cast<int>(selected_) >= 6; }
  int editorColour() const;
  void setBars(int colour);
  void onBar(int channel);
  void onChannelEdit(int channel);
  void onPercentBar();
  void onPercentEdit();
  void onGrey();
  void onAllSame();
  void onSolid();
  void refresh();  // what the window shows follows the controls and the working values
  void showSwatches();

  ChartSettingsValues& settings_;
  DesignSettings working_;
  DesignItem selected_ = DesignItem::PageBackground;
  bool updating_ = false;
  ChartDesignShell& shell_;
  std::array<QRadioButton*, kDesignItemCount> radios_{};
  std::array<QFrame*, kDesignItemCount> swatches_{};
  std::array<QFrame*, 4> lightened_{};
  std::array<QSlider*, 3> bars_{};
  std::array<QLineEdit*, 3> edits_{};
  QSlider* percentBar_ = nullptr;
  QLineEdit* percentEdit_ = nullptr;
  QCheckBox* grey_ = nullptr;
  QCheckBox* allSame_ = nullptr;
  QCheckBox* solid_ = nullptr;
  QCheckBox* smaller_ = nullptr;
  QButtonGroup* rows_ = nullptr;
  QAbstractButton* apply_ = nullptr;
  QAbstractButton* close_ = nullptr;
  QAbstractButton* standardBackgrounds_ = nullptr;
  QAbstractButton* standardSigns_ = nullptr;
};

}  // namespace vm
