#pragma once
// The information around the wheel: the header box at the top right with the chart's
// title, name, dates, times, coordinates and place; the panel at the top left with the
// moving chart, or the day and hour rulers and the Moon, or the horary Moon.
#include "core/civildatetime.h"
#include "wheel/wheelcanvas.h"
#include "wheel/wheellegend.h"

#include <array>
#include <optional>
#include <string>

namespace vm {

std::string DateText(const CivilDateTime& moment);    // "DD.MM.YYYY"
std::string TimeText(const CivilDateTime& moment);    // "hh:mm:ss"
std::string CoordinatesText(const ChartData& chart);  // "55°45'с  037°37'в"
// What follows the local time: " GMT" for universal time, " LMST" for local mean time.
std::string TimeKindSuffix(char timeKindLetter);

// The four date and time lines of the live chart's header box, as the chart's drawing
// and the clock's refresh both write them: the local date with its weekday, the local time
// with " LT", the universal date with its weekday, the universal time with " GMT". When the
// place's time region gives no offset the two local lines say that the local time is
// unknown, instead of showing universal time as local. Trailing blanks paint over a longer
// text written before.
void DrawLiveHeaderTimes(WheelCanvas& c, const CivilDateTime& local, bool localTimeUnknown,
                         const CivilDateTime& universal);

void DrawHeaderBox(WheelCanvas& c);
void DrawTopLeftPanel(WheelCanvas& c);
// The box of the three lines of a progressed chart's forming moment ("Сформирована", its
// date and time) below the quadrant cross, when the panel writes them.
std::optional<PanelBox> ProgressionFormedBox(const WheelCanvas& c);

}  // namespace vm
