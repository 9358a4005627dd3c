#include "wheel/sheetprinting.h"

#include "core/programfolder.h"
#include "wheel/pagesetupwindow.h"

#include <algorithm>

#include <QCheckBox>
#include <QPainter>
#include <QPrinter>

namespace vm {

PageSetupService& pageSetupService() {
  static PageSetupService service;
  return service;
}

std::string PrintSheet(QPrinter& printer, const SheetPrintRequest& request, const PageValues& page,
                       int proportion) {
  SheetLayout layout;
  if (request.layout) {
    layout = request.layout(page, proportion, printer.logicalDpiX(), printer.logicalDpiY());
  } else {
    layout.placement = FitPictureOnPage(page, proportion, printer.logicalDpiX(), printer.logicalDpiY(),
                                        request.pictureWidth, request.pictureHeight, request.leftAdjust);
    layout.pageCount = request.pageCount;
  }
  const PrintPlacement placement = layout.placement;
  return PrintPages(printer, page, std::max(layout.pageCount, 1), request.choosePage,
                    [&](QPainter& painter, int n) {
                      if (request.drawPage) request.drawPage(painter, n, placement);
                    });
}

bool ShowPageSetupAndPrint(SheetPrintRequest request) {
  PageSetupService& service = pageSetupService();
  if (!service.window || !service.printer) return false;
  PageSetupWindow& window = *service.window;
  QPrinter& printer = *service.printer;
  if (!request.choosePage) request.choosePage = ModalPageChooser(&window);
  window.setPageFile(ProgramFolder::path("PAGE"));
  window.loadPageFile();
  window.tableOption()->setVisible(false);
  window.aspectGlyphsOption()->setVisible(false);
  window.setPrintJob([&printer, request](const PageValues& page, int proportion) {
    const std::string failure = PrintSheet(printer, request, page, proportion);
    if (!failure.empty() && request.reportFailure)
      request.reportFailure(QString::fromStdString(failure));
  });
  window.setCloseAction(request.afterClose);
  window.exec();
  return true;
}

}  // namespace vm
