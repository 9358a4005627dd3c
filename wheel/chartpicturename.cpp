/*
 * Builds the file name offered for an exported chart picture and works out the height of that
 * export. The name starts from the live chart's moment or the caption, may be replaced for a
 * moving chart, and passes through SavedFileName last.
 */
#include "wheel/chartpicturename.h"

#include "core/cp1251.h"
#include "core/programfolder.h"
#include "core/words.h"

namespace vm {

namespace {

std::string dateText(const CivilDateTime& m, bool twoDigitDay) {
  return (twoDigitDay ? TwoDigitText(m.day) : std::to_string(m.day)) + "." + TwoDigitText(m.month) + "." +
         std::to_string(m.year);
}

}  // namespace

std::string SuggestedPictureName(const SuggestedNameInput& in, PictureFormat format) {
  const CivilDateTime& c = in.chartMoment;
  std::string name;
  if (in.displayedChartKind == ChartKind::Live) {
    name = Ru("Актуал - ") + dateText(c, false) + "  " + std::to_string(c.hour) + "-" +
           TwoDigitText(c.minute) + " GMT";
  } else {
    name = in.caption;
    if (IsReturnKind(in.displayedChartKind) && in.twoChartView == 2)
      name += Ru(" - радикс ");
  }
  const CivilDateTime& m = in.movingMoment;
  // Transits and progressions replace whatever name was built above, the live one included; other
  // second charts keep it.
  if (in.secondChartKind == SecondChartKind::Transits)
    name = in.chartName + " - " + in.movingPointName + " - " + dateText(m, false) + "  " +
           TwoDigitText(m.hour) + "-" + TwoDigitText(m.minute);
  else if (in.secondChartKind == SecondChartKind::Progressions)
    name = in.chartName + " - " + in.movingPointName + " - " + dateText(m, false);
  return SavedFileName(name, PictureExtension(format));
}

int ExportPictureHeight(bool twoChartsCombined, bool returnWithRadix, int screenPictureHeight,
                        int wheelCentreY, int ringOuter, bool withAspectTable) {
  if (twoChartsCombined) return 700;
  if (returnWithRadix) return screenPictureHeight - 20;
  // With the centre at 330 and an outer radius of 286 the result is 1722 with the aspect table and
  // 1266 without.
  return wheelCentreY + ringOuter + (withAspectTable ? 1106 : 650);
}

}  // namespace vm
