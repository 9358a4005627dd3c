/*
 * Takes a sheet from the page setup to the printer. ShowPageSetupAndPrint() uses the window and
 * printer registered in the service, while ShowOwnPageSetup() makes a pair on first use and keeps
 * it in the caller's variables. Both wrap the caller's functions in a local job that the modal
 * window calls on "ОК" and on closing. PrintSheet() works out placement and page count for the
 * first of them and hands the drawing to PrintPages().
 */
#include "drawing/ui/sheetprinting.h"

#include "ui/messages.h"
#include "drawing/ui/pagesetupwindow.h"

#include <algorithm>

#include <QApplication>
#include <QCheckBox>
#include <QMessageBox>
#include <QPainter>
#include <QPrinter>

namespace vm {

Utf8Text PrintSheet(QPrinter& printer, const SheetPrintRequest& request, const PageValues& page,
                       int proportion) {
  SheetLayout layout;
  // A layout function decides the page count too; request.pageCount then has no effect here.
  if (request.layout) {
    layout = request.layout(page, proportion, printer.logicalDpiX(), printer.logicalDpiY());
  } else {
    layout.placement = FitPictureOnPage(page, proportion, printer.logicalDpiX(), printer.logicalDpiY(),
                                        request.pictureWidth, request.pictureHeight, request.leftAdjust);
    layout.pageCount = request.pageCount;
  }
  const PrintPlacement placement = layout.placement;
  // A layout that reports 0 pages is still printed as one.
  return PrintPages(printer, page, std::max(layout.pageCount, 1), request.choosePage,
                    [&](QPainter& painter, int n) {
                      if (request.drawPage) request.drawPage(painter, n, placement);
                    });
}

bool ShowPageSetupAndPrint(const PageSetupService& service, SheetPrintRequest request) {
  if (!service.window || !service.printer) return false;
  PageSetupWindow& window = *service.window;
  QPrinter& printer = *service.printer;
  // The request was taken by value, so filling in the default chooser does not change the caller's
  // copy.
  if (!request.choosePage) request.choosePage = ModalPageChooser(&window);
  window.loadPageFile();
  window.tableOption()->setVisible(false);
  window.aspectGlyphsOption()->setVisible(false);
  // The request's printout on the program's printer.
  struct RequestJob : PageSetupJob {
    QPrinter& printer;
    const SheetPrintRequest& request;
    RequestJob(QPrinter& p, const SheetPrintRequest& r) : printer(p), request(r) {}
    void print(const PageValues& page, int proportion) override {
      const Utf8Text failure = PrintSheet(printer, request, page, proportion);
      if (!failure.empty() && request.reportFailure) request.reportFailure(failure.toQString());
    }
    void closed() override {
      if (request.afterClose) request.afterClose();
    }
  } job(printer, request);
  // The job refers to locals of this function, which works because execFor() returns after the
  // window has closed and dropped the job.
  window.execFor(job);
  return true;
}

void ShowOwnPageSetup(QWidget* owner, PageSetupWindow*& window, std::unique_ptr<QPrinter>& printer,
                      OptionFiles& files, const QString& caption, const OwnSheetPrint& print) {
  if (!window) {
    printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    // Lives as long as the owner, beside the window it serves.
    struct OwnPrinterSetup : QObject, PrinterDialogSetup {
      OwnPrinterSetup(QPrinter& p, QWidget* o) : QObject(o), PrinterDialogSetup(p, o) {}
    };
    // The setup object refers to *printer, so the caller must keep that printer while the window
    // exists. The owner, as QObject parent, deletes the setup object.
    window = new PageSetupWindow(*new OwnPrinterSetup(*printer, owner), owner);
  }
  window->setOptionFiles(files);
  window->loadPageFile();
  // Unchecked after loading, so the write on closing stores this option as off whatever PAGE held.
  window->tableOption()->setChecked(false);
  window->tableOption()->setVisible(false);
  window->aspectGlyphsOption()->setVisible(false);
  // "ОК" prints under the busy cursor; a failure is shown under the window's caption.
  struct OwnJob : PageSetupJob {
    QWidget* owner;
    QPrinter& printer;
    const QString& caption;
    const OwnSheetPrint& printSheet;
    OwnJob(QWidget* o, QPrinter& p, const QString& c, const OwnSheetPrint& s)
        : owner(o), printer(p), caption(c), printSheet(s) {}
    void print(const PageValues& page, int proportion) override {
      // Cursor overrides stack: confirm() has already set one, and this pair must remove just its
      // own.
      QApplication::setOverrideCursor(Qt::WaitCursor);
      const Utf8Text failure = printSheet(printer, page, proportion);
      QApplication::restoreOverrideCursor();
      if (!failure.empty()) ShowMessageBox(owner, QMessageBox::Warning, caption, failure.toQString());
    }
    void closed() override {}
  } job(owner, *printer, caption, print);
  window->execFor(job);
}

}  // namespace vm
