#pragma once
// The offset tables on paper: the page is printed 730 picture pixels wide, scaled to the
// printable width of the paper chosen in the page setup, and cut into as many sheets of
// equal height as its length needs.
#include "drawing/pagesettings.h"

namespace vm {

inline constexpr int kOffsetTablesPrintWidth = 730;
inline constexpr int kOffsetTablesLeftAdjust = 8;  // printer dots left of the left margin

struct OffsetTablesSheets {
  PrintPlacement placement;
  int pageCount = 1;
  int bandHeight = 1;  // picture rows on one sheet: sheet k prints [(k - 1) * band, k * band)
};

// The sheets for a page whose tables end at tableBottom, on the paper and margins of the
// page values at proportionPercent and the printer's dots per inch.
OffsetTablesSheets LayOutOffsetTablesSheets(const PageValues& page, int proportionPercent, int dpiX,
                                            int dpiY, int tableBottom);

}  // namespace vm
