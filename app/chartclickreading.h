#pragma once
// The main window's click-to-read: a press on the chart picture writes the text of what
// was pressed into the click-to-read window, which reads it aloud when automatic reading
// is on; a right press inside the aspect circle runs "Таблица аспектов".
#include "wheel/chartclickreader.h"

namespace vm {

class MainShell;
class SpeechReaderWindow;

class ChartClickReading : public ChartClickReader {
 public:
  ChartClickReading(MainShell& main, SpeechReaderWindow& reader);
  ~ChartClickReading() override;
  ChartPressEffects chartPressed(const WheelInputs& inputs, const ChartPress& press) override;
  void closeReader() override;

 private:
  // The left button's switches: the paused live clock, the horary legend's filters.
  ChartPressEffects leftPressSwitches(const WheelInputs& inputs, const ChartPress& press);

  MainShell& main_;
  SpeechReaderWindow& reader_;
};

}  // namespace vm
