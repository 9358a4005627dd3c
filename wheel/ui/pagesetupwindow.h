#pragma once
// The one page-setup window every printout goes through (" Параметры страницы"). A window
// that prints loads PAGE into it, names its print job and shows it modally; "ОК" converts
// the sizes and margins to inches (a beep and nothing more while one of them is not a
// number), writes PAGE, makes the values the page values in force and runs the print job,
// after which the window closes. Every close writes PAGE from the fields as they stand,
// except texts that are not numbers, which keep their earlier value.
#include "wheel/pagesettings.h"

#include <QDialog>

#include <array>
#include <filesystem>
#include <functional>

class QButtonGroup;
class QCheckBox;
class QLineEdit;
class QPushButton;
class QSpinBox;

namespace vm {

class PageSetupWindow : public QDialog {
 public:
  explicit PageSetupWindow(QWidget* parent = nullptr);

  // Where PAGE is read and written.
  void setPageFile(const std::filesystem::path& file) { file_ = file; }
  // Reads PAGE into the fields (defaults where it is missing or short).
  void loadPageFile();
  void load(const PageFile& page);
  PageFile fields() const;

  // The print job "ОК" runs with the page values and the graphics proportion; the window
  // closes after it. Without a job "ОК" only stores the values.
  void setPrintJob(std::function<void(const PageValues&, int proportion)> job) { job_ = std::move(job); }
  // What every close runs after PAGE was written ("Отмена" and the close after a print).
  void setCloseAction(std::function<void()> action) { closeAction_ = std::move(action); }
  // "Настройка": the printer's own dialog.
  void setPrinterSetup(std::function<void()> setup) { printerSetup_ = std::move(setup); }

  // The page values of the last successful "ОК".
  const PageValues& pageValuesInForce() const { return inForce_; }
  int proportion() const;

  QCheckBox* tableOption() const { return tableOption_; }      // "таблицы совмещения"
  QCheckBox* aspectGlyphsOption() const { return glyphs_; }    // "символы аспектов на карте"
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

  std::filesystem::path file_;
  PageFile loaded_;
  PageValues inForce_;
  std::function<void(const PageValues&, int)> job_;
  std::function<void()> closeAction_;
  std::function<void()> printerSetup_;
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
