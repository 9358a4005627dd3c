#pragma once
// The information around the wheel: the header box at the top right with the chart's
// title, name, dates, times, coordinates and place; the panel at the top left with the
// moving chart, or the day and hour rulers and the Moon, or the horary Moon.
#include "core/civildatetime.h"
#include "wheel/wheelcanvas.h"

#include <array>
#include <string>

namespace vm {

std::string DateText(const CivilDateTime& moment);       // "DD.MM.YYYY"
std::string TimeText(const CivilDateTime& moment);       // "hh:mm:ss"
std::string CoordinatesText(const ChartData& chart);          // "55°45'с  037°37'в"
// What follows the local time: " GMT" for universal time, " LMST" for local mean time.
std::string TimeKindSuffix(char timeKindLetter);

void DrawHeaderBox(WheelCanvas& c);
void DrawTopLeftPanel(WheelCanvas& c);

}  // namespace vm
