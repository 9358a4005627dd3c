#pragma once
// The chart picture's export: the name the save dialog suggests for the chart shown and
// the height the export draws the picture at.
#include "chartdata/modecodes.h"
#include "core/civildatetime.h"
#include "drawing/pictureexport.h"

#include <string>

namespace vm {

// What the suggested name is made of (texts Windows-1251).
struct SuggestedNameInput {
  ChartKind displayedChartKind = ChartKind::Live;
  int twoChartView = 1;
  SecondChartKind secondChartKind = SecondChartKind::None;
  std::string caption;          // the main window's caption
  std::string chartName;        // the current chart's name
  std::string movingPointName;  // BodyName of the moving point
  CivilDateTime chartMoment;    // the current chart's universal time
  CivilDateTime movingMoment;   // the moving chart's universal time
};

// The name the save dialog offers, without folder, Windows-1251, with "." + extension:
// "Актуал - 5.03.2024  7-05 GMT.jpg" for the live chart, the caption for other charts
// (" - радикс " added for a return shown with its radix), the chart and its moving point
// with the moving moment for transits and the date alone for progressions.
// Made safe as one path component.
std::string SuggestedPictureName(const SuggestedNameInput& in, PictureFormat format);

// The picture's height as the export draws it: a return shown with its radix takes the
// screen picture's height less 20; two charts combined 700; otherwise the wheel's lowest
// point and 1106 with the aspect table, 650 without.
int ExportPictureHeight(bool twoChartsCombined, bool returnWithRadix, int screenPictureHeight,
                        int wheelCentreY, int ringOuter, bool withAspectTable);

}  // namespace vm
