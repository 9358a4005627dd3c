#pragma once
// Printing pages through the page setup: the printer takes the paper of the page values,
// and each page is drawn by the caller onto the printer's painter with the placement of
// its picture. A printout of several pages asks before each page which page comes next.
#include "core/utf8text.h"
#include "drawing/pagesettings.h"

#include <QDialog>

#include <functional>
#include <string>

class QPainter;
class QPrinter;
class QSpinBox;
class QLabel;

namespace vm {

// The page of the printout the user confirms next (1..count), or 0 to stop printing.
using PageChooser = std::function<int(int suggestedPage, int pageCount)>;
// Draws one page (1..count) onto the printer's painter.
using PageDrawer = std::function<void(QPainter& painter, int page)>;

// Gives the printer the paper of the page values (full page: the margins are the page
// values' own).
void ApplyPageToPrinter(QPrinter& printer, const PageValues& page);

// Prints up to pageCount pages: one page is printed at once; with more, each page is
// printed after the chooser confirms it, and printing stops when it says 0 or the last
// page is done. Empty on success (also when nothing was confirmed), else the reason in
// Russian. The pages go to a printer of the job's own that takes the settings of
// the configured one, which stays usable whatever became of the job.
Utf8Text PrintPages(QPrinter& configured, const PageValues& page, int pageCount,
                       const PageChooser& choose, const PageDrawer& draw);

// The page choice before each page of a printout of several pages: "Страница", the page
// number and "из " with the page count; "OK" confirms, "Отмена" and Esc stop.
class PageChoiceWindow : public QDialog {
 public:
  explicit PageChoiceWindow(QWidget* parent = nullptr);
  // Prepares the window for a page of count pages.
  void offer(int page, int count);
  int chosenPage() const;
  QLabel* countLabel() const { return count_; }
  QSpinBox* pageEdit() const { return page_; }

 private:
  QSpinBox* page_;
  QLabel* count_;
};

// A chooser that shows the page choice modally.
PageChooser ModalPageChooser(QWidget* parent);

}  // namespace vm
