#pragma once
// Printing a sheet of any window through the program's one page setup: the window hands
// over the size of its page picture, its page count and a drawer; the page setup is
// shown modally, and its "ОК" prints the pages with the picture scaled to the page (a
// printout of several pages asks before each page). The main window registers the page
// setup and the printer while it exists.
#include "drawing/ui/pageprinting.h"
#include "core/optionfiles.h"

#include <QString>

#include <functional>
#include <memory>

class QPrinter;
class QWidget;

namespace vm {

class PageSetupWindow;

// The program's page setup and printer; both null until the main window sets them.
struct PageSetupService {
  PageSetupWindow* window = nullptr;
  QPrinter* printer = nullptr;
};

// Where the picture of a printout lands and on how many sheets.
struct SheetLayout {
  PrintPlacement placement;
  int pageCount = 1;
};

struct SheetPrintRequest {
  int pictureWidth = 1;  // one page's picture, in picture units
  int pictureHeight = 1;
  int pageCount = 1;
  int leftAdjust = 5;  // printer dots left of the left margin
  // Draws one page (1..pageCount) with the placement of its picture.
  std::function<void(QPainter& painter, int page, const PrintPlacement& placement)> drawPage;
  // Runs whenever the page setup closes, printed or not (the window's screen look back).
  std::function<void()> afterClose;
  std::function<void(const QString& russianText)> reportFailure;
  PageChooser choosePage;  // empty: the page choice window
  // Optional: the placement and page count from the page values and proportion chosen in
  // the page setup and the printer's dots per inch (a picture printed over as many sheets
  // as it needs); empty: the picture fitted on the page, pageCount pages.
  std::function<SheetLayout(const PageValues& page, int proportion, int dpiX, int dpiY)> layout;
};

// Loads PAGE into the service's page setup and shows it modally for the request. False when
// no page setup is registered.
bool ShowPageSetupAndPrint(const PageSetupService& service, SheetPrintRequest request);
// What "ОК" runs: the pages printed on the printer with the page values and proportion.
Utf8Text PrintSheet(QPrinter& printer, const SheetPrintRequest& request, const PageValues& page,
                       int proportion);

// Prints a window's sheet on the printer with the page values and proportion; the Russian
// failure, "" when printed.
using OwnSheetPrint = std::function<Utf8Text(QPrinter& printer, const PageValues& page, int proportion)>;
// A window's own page setup, made with its printer on first use: PAGE loaded from its owner `files`, the options of
// the chart (tables, aspect glyphs) hidden, shown modally; "ОК" prints under the busy cursor
// and a failure is shown in a warning under the caption.
void ShowOwnPageSetup(QWidget* owner, PageSetupWindow*& window, std::unique_ptr<QPrinter>& printer,
                      OptionFiles& files, const QString& caption, const OwnSheetPrint& print);

}  // namespace vm
