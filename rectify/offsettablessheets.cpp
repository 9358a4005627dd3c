#include "rectify/offsettablessheets.h"

#include <algorithm>
#include <cmath>

namespace vm {

OffsetTablesSheets LayOutOffsetTablesSheets(const PageValues& page, int proportionPercent, int dpiX,
                                            int dpiY, int tableBottom) {
  OffsetTablesSheets s;
  dpiX = std::max(dpiX, 1);
  dpiY = std::max(dpiY, 1);
  const double P = (proportionPercent / 100.0) * dpiY / dpiX;
  const double S = dpiX * page.printableWidth() / kOffsetTablesPrintWidth;
  s.placement.proportion = P;
  s.placement.scale = S;
  s.placement.offsetX = static_cast<int>(std::trunc(dpiX * page.left)) - kOffsetTablesLeftAdjust;
  s.placement.offsetY = static_cast<int>(std::trunc(dpiY * page.top));
  const double H = std::max(tableBottom, 1);
  // Printer rows a sheet holds, less 15 picture rows of room; at least one picture row, so
  // that a paper too short for anything still gives a finite count.
  const double sheet = std::max(dpiY * page.printableHeight() - 15 * P * S, P * S);
  const double count = std::trunc(H * P * S / sheet) + 1;
  s.pageCount = static_cast<int>(std::min(count, 9999.0));
  s.bandHeight = std::max(1, static_cast<int>(std::lround(H / s.pageCount)));
  return s;
}

}  // namespace vm
