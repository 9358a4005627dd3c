#pragma once
// The one page-setup window every printout goes through (" Параметры страницы"). A window
// that prints loads PAGE into it, names its print job and shows it modally; "ОК" converts
// the sizes and margins to inches (a beep and nothing more while one of them is not a
// number), writes PAGE, makes the values the page values in force and runs the print job,
// after which the window closes. Every close writes PAGE from the fields as they stand,
// except texts that are not numbers, which keep their earlier value.
#include "core/optionfiles.h"
#include "drawing/pagesettings.h"

#include <QDialog>

#include <array>
#include <filesystem>

class QButtonGroup;
class QCheckBox;
class QLineEdit;
class QPrinter;
class QPushButton;
class QSpinBox;

namespace vm {

// "Настройка": the printer's own setup, asked of the program.
class PrinterSetupShell {
 public:
  virtual ~PrinterSetupShell() = default;
  virtual void setUpPrinter() = 0;
};

// The printer's own dialog (" Принтер") on one printer.
class PrinterDialogSetup : public PrinterSetupShell {
 public:
  PrinterDialogSetup(QPrinter& printer, QWidget* parent) : printer_(printer), parent_(parent) {}
  void setUpPrinter() override;

 private:
  QPrinter& printer_;
  QWidget* parent_;
};

// The printout the page setup is shown for.
class PageSetupJob {
 public:
  virtual ~PageSetupJob() = default;
  // "ОК" with valid values: print with the page values and the graphics proportion.
  virtual void print(const PageValues& page, int proportion) = 0;
  // Every close, printed or not, after PAGE was written (the screen look back).
  virtual void closed() = 0;
};

class PageSetupWindow : public QDialog {
 public:
  explicit PageSetupWindow(PrinterSetupShell& printerSetup, QWidget* parent = nullptr);

  // The owner of PAGE, which the window reads and changes (none: nothing is read or kept).
  void setOptionFiles(OptionFiles& files) { files_ = &files; }
  // PAGE as its owner holds it into the fields (defaults where it is missing or short).
  void loadPageFile();
  void load(const PageFile& page);
  PageFile fields() const;

  // The printout "ОК" prints and every close tells, kept until another is set or it is
  // dropped; the window closes after the print. Without one "ОК" only stores the values.
  void setJob(PageSetupJob& job) { job_ = &job; }
  void dropJob() { job_ = nullptr; }
  // Shown modally for the job, which is dropped afterwards.
  int execFor(PageSetupJob& job);

  // The page values of the last successful "ОК".
  const PageValues& pageValuesInForce() const { return inForce_; }
  int proportion() const;

  QCheckBox* tableOption() const { return tableOption_; }    // "таблицы совмещения"
  QCheckBox* aspectGlyphsOption() const { return glyphs_; }  // "символы аспектов на карте"
  QLineEdit* field(PageField f) const { return edits_[static_cast<int>(f)]; }
  QButtonGroup* paperGroup() const { return paper_; }
  QButtonGroup* unitsGroup() const { return units_; }
  QSpinBox* proportionEdit() const { return proportion_; }
  QPushButton* okButton() const { return ok_; }
  QPushButton* cancelButton() const { return cancel_; }

  // "ОК": true when the values were valid (and the job ran).
  bool confirm();

 protected:
  void done(int result) override;

 private:
  void followPaper();
  void writePageFile(const PageFile& page);

  OptionFiles* files_ = nullptr;
  PageFile loaded_;
  PageValues inForce_;
  PrinterSetupShell& printerSetup_;
  PageSetupJob* job_ = nullptr;
  QButtonGroup* paper_ = nullptr;
  QButtonGroup* units_ = nullptr;
  std::array<QLineEdit*, 6> edits_{};
  QSpinBox* proportion_ = nullptr;
  QCheckBox* tableOption_ = nullptr;
  QCheckBox* glyphs_ = nullptr;
  QPushButton* ok_ = nullptr;
  QPushButton* cancel_ = nullptr;
  bool closing_ = false;
  bool writeFailed_ = false;  // the last write of the page file failed (and was told)
};

}  // namespace vm
