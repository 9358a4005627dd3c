/*
 * Puts a sheet's print job behind the modal page-setup window and reports a failure when the job
 * returns a non-empty string. One path borrows a shared window and printer and prints a request
 * through PrintSheet; the other keeps both in the caller's own pointers and lets the caller's
 * function print. Each sets the page file, fields, job and close action before exec(), because the
 * window outlives a single call.
 */
#include "wheel/ui/sheetprinting.h"

#include "core/programfolder.h"
#include "core/statescope.h"
#include "wheel/ui/pagesetupwindow.h"

#include <algorithm>

#include <QApplication>
#include <QCheckBox>
#include <QMessageBox>
#include <QPainter>
#include <QPrinter>

namespace vm {

PageSetupService& pageSetupService() {
  static PageSetupService service;
  return StateScope<PageSetupService>::active(service);
}

std::string PrintSheet(QPrinter& printer, const SheetPrintRequest& request, const PageValues& page,
                       int proportion) {
  SheetLayout layout;
  // A request's own layout function replaces the fitted placement and the page count together;
  // pictureWidth, pictureHeight, leftAdjust and request.pageCount then go unread.
  if (request.layout) {
    layout = request.layout(page, proportion, printer.logicalDpiX(), printer.logicalDpiY());
  } else {
    layout.placement = FitPictureOnPage(page, proportion, printer.logicalDpiX(), printer.logicalDpiY(),
                                        request.pictureWidth, request.pictureHeight, request.leftAdjust);
    layout.pageCount = request.pageCount;
  }
  const PrintPlacement placement = layout.placement;
  // A page count of 0 or less becomes 1.
  return PrintPages(printer, page, std::max(layout.pageCount, 1), request.choosePage,
                    [&](QPainter& painter, int n) {
                      if (request.drawPage) request.drawPage(painter, n, placement);
                    });
}

bool ShowPageSetupAndPrint(SheetPrintRequest request) {
  PageSetupService& service = pageSetupService();
  // False means no window was shown; true does not prove that anything was printed.
  if (!service.window || !service.printer) return false;
  PageSetupWindow& window = *service.window;
  QPrinter& printer = *service.printer;
  if (!request.choosePage) request.choosePage = ModalPageChooser(&window);
  window.setPageFile(ProgramFolder::path("PAGE"));
  window.loadPageFile();
  window.tableOption()->setVisible(false);
  window.aspectGlyphsOption()->setVisible(false);
  // The window keeps this job after the function returns, so the request is captured by copy, with
  // the page chooser already filled in.
  window.setPrintJob([&printer, request](const PageValues& page, int proportion) {
    const std::string failure = PrintSheet(printer, request, page, proportion);
    if (!failure.empty() && request.reportFailure)
      request.reportFailure(QString::fromStdString(failure));
  });
  window.setCloseAction(request.afterClose);
  window.exec();
  return true;
}

void ShowOwnPageSetup(QWidget* owner, PageSetupWindow*& window, std::unique_ptr<QPrinter>& printer,
                      const QString& caption, const OwnSheetPrint& print) {
  // Only the window is tested, so the caller must keep or reset both pointers together.
  if (!window) {
    window = new PageSetupWindow(owner);
    printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
  }
  window->setPageFile(ProgramFolder::path("PAGE"));
  window->loadPageFile();
  window->tableOption()->setChecked(false);
  window->tableOption()->setVisible(false);
  window->aspectGlyphsOption()->setVisible(false);
  QPrinter* target = printer.get();
  window->setPrintJob([owner, target, caption, print](const PageValues& page, int proportion) {
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const std::string failure = print(*target, page, proportion);
    QApplication::restoreOverrideCursor();
    if (!failure.empty()) QMessageBox::warning(owner, caption, QString::fromStdString(failure));
  });
  // An empty action replaces whatever an earlier call left in the window.
  window->setCloseAction({});
  window->exec();
}

}  // namespace vm
