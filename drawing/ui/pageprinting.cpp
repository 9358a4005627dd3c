#include "drawing/ui/pageprinting.h"
#include "ui/buttonrow.h"

#include <QHBoxLayout>
#include <algorithm>
#include <QLabel>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPrinter>
#include <QPrinterInfo>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include <memory>

namespace vm {

namespace {

// A printer for one job with everything the printer dialog set on the configured one.
// A printer whose painter failed to begin stays "active" and refuses every later change
// (even the switch to a PDF file), so the job never paints on the configured printer.
std::unique_ptr<QPrinter> jobPrinterLike(const QPrinter& configured) {
  auto job = std::make_unique<QPrinter>(QPrinter::HighResolution);
  job->setOutputFormat(configured.outputFormat());
  if (configured.outputFormat() == QPrinter::NativeFormat) job->setPrinterName(configured.printerName());
  else job->setOutputFileName(configured.outputFileName());
  job->setResolution(configured.resolution());
  job->setCopyCount(configured.copyCount());
  job->setCollateCopies(configured.collateCopies());
  job->setColorMode(configured.colorMode());
  job->setDuplex(configured.duplex());
  job->setPageOrder(configured.pageOrder());
  job->setDocName(configured.docName());
  job->setCreator(configured.creator());
  job->setFontEmbeddingEnabled(configured.fontEmbeddingEnabled());
  job->setPdfVersion(configured.pdfVersion());
  return job;
}

}  // namespace

void ApplyPageToPrinter(QPrinter& printer, const PageValues& page) {
  printer.setFullPage(true);
  const QSizeF portrait(std::min(page.width, page.height), std::max(page.width, page.height));
  QPageLayout layout(QPageSize(portrait, QPageSize::Inch, QString(), QPageSize::ExactMatch),
                     page.landscape() ? QPageLayout::Landscape : QPageLayout::Portrait,
                     QMarginsF(0, 0, 0, 0), QPageLayout::Inch);
  layout.setMode(QPageLayout::FullPageMode);
  printer.setPageLayout(layout);
}

Utf8Text PrintPages(QPrinter& configured, const PageValues& page, int pageCount,
                       const PageChooser& choose, const PageDrawer& draw) {
  const std::unique_ptr<QPrinter> job = jobPrinterLike(configured);
  QPrinter& printer = *job;
  ApplyPageToPrinter(printer, page);
  QPainter painter;
  bool begun = false;
  int next = 1;
  while (next >= 1 && next <= pageCount) {
    int chosen = next;
    if (pageCount > 1) {
      chosen = choose ? choose(next, pageCount) : 0;
      if (chosen < 1 || chosen > pageCount) break;
    }
    if (!begun) {
      if (!painter.begin(&printer)) {
        // No printer chosen: a file printout without a file name, or a printer the system
        // does not have (where there is none, the printer falls back to a file printout).
        const bool noPrinter = configured.outputFormat() == QPrinter::PdfFormat
                                   ? configured.outputFileName().isEmpty()
                                   : !QPrinterInfo::availablePrinterNames().contains(configured.printerName());
        if (noPrinter)
          // The window that started the printing has closed: the message names the way back.
          return Utf8Text("Печать не удалась: принтер не выбран. Откройте печать снова и выберите "
                          "принтер или печать в файл PDF кнопкой «Настройка» её окна.");
        return "Печать не удалась: принтер недоступен или не отвечает.";
      }
      begun = true;
    } else if (!printer.newPage()) {
      painter.end();
      return "Печать не удалась: принтер не принял следующую страницу.";
    }
    painter.save();
    draw(painter, chosen);
    painter.restore();
    next = chosen + 1;
  }
  if (begun && !painter.end()) return "Печать не удалась: принтер не принял документ.";
  return {};
}

PageChoiceWindow::PageChoiceWindow(QWidget* parent) : QDialog(parent) {
  setWindowTitle(QStringLiteral("Печать"));
  auto* layout = new QVBoxLayout(this);
  auto* row = new QHBoxLayout;
  row->addWidget(new QLabel(QStringLiteral("Страница"), this));
  page_ = new QSpinBox(this);
  page_->setMinimum(1);
  page_->setMaximum(999);
  row->addWidget(page_);
  count_ = new QLabel(this);
  row->addWidget(count_);
  layout->addLayout(row);
  const auto buttons = MakeButtonRow(this, {"OK", "Отмена"}, kNoStretch, 0);
  auto [ok, cancel] = buttons.buttons;
  layout->addLayout(buttons.layout);
  connect(ok, &QPushButton::clicked, this, &QDialog::accept);
  connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
}

void PageChoiceWindow::offer(int page, int count) {
  page_->setMaximum(std::max(count, 1));
  page_->setValue(page);
  count_->setText(QStringLiteral("из ") + QString::number(count));
}

int PageChoiceWindow::chosenPage() const { return page_->value(); }

PageChooser ModalPageChooser(QWidget* parent) {
  return [parent](int page, int count) {
    PageChoiceWindow window(parent);
    window.offer(page, count);
    return window.exec() == QDialog::Accepted ? window.chosenPage() : 0;
  };
}

}  // namespace vm
