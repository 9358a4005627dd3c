#include "wheel/pageprinting.h"

#include <QHBoxLayout>
#include <algorithm>
#include <QLabel>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPrinter>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

namespace vm {

void ApplyPageToPrinter(QPrinter& printer, const PageValues& page) {
  printer.setFullPage(true);
  const QSizeF portrait(std::min(page.width, page.height), std::max(page.width, page.height));
  QPageLayout layout(QPageSize(portrait, QPageSize::Inch, QString(), QPageSize::ExactMatch),
                     page.landscape() ? QPageLayout::Landscape : QPageLayout::Portrait,
                     QMarginsF(0, 0, 0, 0), QPageLayout::Inch);
  layout.setMode(QPageLayout::FullPageMode);
  printer.setPageLayout(layout);
}

std::string PrintPages(QPrinter& printer, const PageValues& page, int pageCount,
                       const PageChooser& choose, const PageDrawer& draw) {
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
      if (!painter.begin(&printer))
        return "Печать не удалась: принтер недоступен или не отвечает.";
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
  setWindowTitle(QStringLiteral(" Печать"));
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
  auto* buttons = new QHBoxLayout;
  auto* ok = new QPushButton(QStringLiteral("OK"), this);
  auto* cancel = new QPushButton(QStringLiteral("Отмена"), this);
  ok->setDefault(true);
  buttons->addWidget(ok);
  buttons->addWidget(cancel);
  layout->addLayout(buttons);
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
