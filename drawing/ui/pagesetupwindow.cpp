/*
 * Builds the page-setup dialog and moves its settings between the PAGE lines of the option files,
 * the widgets and the converted values used for printing. load() fills the widgets and remembers
 * what it was given, and fields() reads them back. "ОК" goes through confirm(), which converts,
 * writes, prints and accepts. Both accept() and reject() end in done(), which writes PAGE again
 * and tells the job. A caller sets the option files first, then loads PAGE, then shows the window
 * with execFor().
 */
#include "drawing/ui/pagesetupwindow.h"
#include "ui/buttonrow.h"

#include "ui/failureguard.h"
#include "ui/messages.h"
#include "core/cp1251.h"
#include "core/readordefaults.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPrintDialog>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QVBoxLayout>

namespace vm {

namespace {

// A name's position is its button id, which load() and fields() exchange with PageFile::paper, so
// reordering the names changes which paper a loaded value selects.
const char* const kPaperNames[kPaperCount] = {"Letter", "Legal", "A4", "A5", "B4",
                                              "B5", "Folio", "Fanfold", "другое"};

}  // namespace

void PrinterDialogSetup::setUpPrinter() {
  QPrintDialog dialog(&printer_, parent_);
  dialog.setWindowTitle(QStringLiteral("Принтер"));
  // The result is not needed: on acceptance the dialog itself puts the choices into printer_, and
  // nothing is printed here.
  dialog.exec();
}

PageSetupWindow::PageSetupWindow(PrinterSetupShell& printerSetup, QWidget* parent)
    : QDialog(parent), printerSetup_(printerSetup) {
  setWindowTitle(QStringLiteral("Параметры страницы"));
  auto* layout = new QVBoxLayout(this);
  auto* top = new QHBoxLayout;
  layout->addLayout(top);

  auto* paperBox = new QGroupBox(QStringLiteral("Размер бумаги"), this);
  auto* paperLayout = new QGridLayout(paperBox);
  paper_ = new QButtonGroup(this);
  for (int i = 0; i < kPaperCount; ++i) {
    auto* b = new QRadioButton(QString::fromUtf8(kPaperNames[i]), paperBox);
    paper_->addButton(b, i);
    // Five buttons to a column: i = 4 lands in row 4 of column 0, i = 5 in row 0 of column 1. Row
    // 5 stays free for the size fields.
    paperLayout->addWidget(b, i % 5, i / 5);
  }
  auto* sizes = new QGridLayout;
  const char* const kFieldCaptions[6] = {"Ширина:", "Высота:", "Верхнее:", "Нижнее:", "Левое:", "Правое:"};
  // Width, height, then the top, bottom, left and right margins: the captions, edits_ and
  // PageFile::fields share this order. The layouts below move the edits into their group boxes.
  for (int i = 0; i < 6; ++i) {
    edits_[i] = new QLineEdit(this);
    edits_[i]->setMaxLength(6);
    edits_[i]->setFixedWidth(64);
  }
  sizes->addWidget(new QLabel(QString::fromUtf8(kFieldCaptions[0]), this), 0, 0);
  sizes->addWidget(edits_[0], 0, 1);
  sizes->addWidget(new QLabel(QString::fromUtf8(kFieldCaptions[1]), this), 1, 0);
  sizes->addWidget(edits_[1], 1, 1);
  paperLayout->addLayout(sizes, 5, 0, 1, 2);
  top->addWidget(paperBox);

  auto* right = new QVBoxLayout;
  auto* margins = new QGroupBox(QStringLiteral("Поля"), this);
  auto* marginLayout = new QGridLayout(margins);
  for (int i = 2; i < 6; ++i) {
    marginLayout->addWidget(new QLabel(QString::fromUtf8(kFieldCaptions[i]), margins), i - 2, 0);
    marginLayout->addWidget(edits_[i], i - 2, 1);
  }
  right->addWidget(margins);
  auto* unitsBox = new QGroupBox(QStringLiteral(" Единицы "), this);
  auto* unitsLayout = new QVBoxLayout(unitsBox);
  units_ = new QButtonGroup(this);
  for (int i = 0; i < 2; ++i) {
    auto* b = new QRadioButton(i == 0 ? QStringLiteral("сантиметры") : QStringLiteral("дюймы"), unitsBox);
    // Id 0 is centimetres and 1 is inches, the same numbers as PageFile::units.
    units_->addButton(b, i);
    unitsLayout->addWidget(b);
  }
  right->addWidget(unitsBox);
  auto* proportionBox = new QGroupBox(QStringLiteral("Пропорции графики"), this);
  auto* proportionLayout = new QHBoxLayout(proportionBox);
  proportionLayout->addWidget(new QLabel(QStringLiteral("высота \nширина"), proportionBox));
  proportion_ = new QSpinBox(proportionBox);
  proportion_->setRange(30, 300);
  proportionLayout->addWidget(proportion_);
  proportionLayout->addWidget(new QLabel(QStringLiteral("%"), proportionBox));
  right->addWidget(proportionBox);
  top->addLayout(right);

  tableOption_ = new QCheckBox(QStringLiteral("таблицы совмещения"), this);
  // Even while hidden, the option's state passes through load() and fields() and so into PAGE.
  tableOption_->setVisible(false);
  glyphs_ = new QCheckBox(QStringLiteral("символы аспектов на карте"), this);
  layout->addWidget(tableOption_);
  layout->addWidget(glyphs_);

  // "Настройка" opens the printer's dialog only when pressed.
  const auto buttons = MakeButtonRow(this, {"ОК", "Настройка", "Отмена"}, kNoStretch, 0);
  auto [ok, setup, cancel] = buttons.buttons;
  ok_ = ok, cancel_ = cancel;
  layout->addLayout(buttons.layout);

  connect(ok_, &QPushButton::clicked, this, GuardedCommand(this, [this] { confirm(); }));
  connect(cancel_, &QPushButton::clicked, this, &QDialog::reject);
  connect(setup, &QPushButton::clicked, this, GuardedCommand(this, [this] { printerSetup_.setUpPrinter(); }));
  // The size fields follow the paper and the units at once.
  connect(paper_, &QButtonGroup::idClicked, this, [this] { followPaper(); });
  connect(units_, &QButtonGroup::idClicked, this, [this] { followPaper(); });
  // Comes last because it touches all the widgets made above; it also gives the units group its
  // first checked button.
  load(PageFile{});
}

// Puts the size of the checked paper, in the checked units, into width and height. When
// PaperSizeTexts() has nothing for the paper, the two fields keep their texts.
void PageSetupWindow::followPaper() {
  if (auto texts = PaperSizeTexts(paper_->checkedId(), units_->checkedId() == 1 ? 1 : 0)) {
    edits_[0]->setText(QString::fromStdString(texts->first));
    edits_[1]->setText(QString::fromStdString(texts->second));
  }
}

void PageSetupWindow::loadPageFile() {
  load(ReadPageLines(files_ ? files_->optionLines("PAGE").lines : Lines{}));
}

void PageSetupWindow::load(const PageFile& page) {
  loaded_ = page;
  if (QAbstractButton* b = paper_->button(page.paper)) {
    b->setChecked(true);
  } else if (QAbstractButton* checked = paper_->checkedButton()) {
    // An exclusive group does not let its checked button be unchecked, so exclusivity is lifted
    // for a moment to show a paper number that has no button.
    paper_->setExclusive(false);
    checked->setChecked(false);
    paper_->setExclusive(true);
  }
  for (int i = 0; i < 6; ++i) edits_[i]->setText(ToQString(page.fields[i]));
  units_->button(page.units == 1 ? 1 : 0)->setChecked(true);
  // The spin box clamps to 30..300: a stored 500 shows as 300, and 300 is what the next write
  // stores.
  proportion_->setValue(page.proportion);
  tableOption_->setChecked(page.tableOption == 1);
  glyphs_->setChecked(page.aspectGlyphs == 1);
  // setChecked() does not emit idClicked, so the sizes are matched to the paper here. For a paper
  // of known size this replaces the width and height just loaded.
  followPaper();
}

// The texts are taken raw, numbers or not, and paper is -1 when no button is checked; callers do
// the checking.
PageFile PageSetupWindow::fields() const {
  PageFile page;
  page.paper = paper_->checkedId();
  for (int i = 0; i < 6; ++i) page.fields[i] = FromQString(edits_[i]->text());
  page.units = units_->checkedId() == 1 ? 1 : 0;
  page.proportion = proportion_->value();
  page.tableOption = tableOption_->isChecked() ? 1 : 0;
  page.aspectGlyphs = glyphs_->isChecked() ? 1 : 0;
  return page;
}

int PageSetupWindow::proportion() const { return proportion_->value(); }

void PageSetupWindow::writePageFile(const PageFile& page) {
  if (!files_) return;
  // Set before the write, so done() falls back on these texts even when writing fails.
  loaded_ = page;
  // The page setup goes on with the values shown whether or not the file could be written;
  // the user is told once while the writes keep failing.
  const bool written = files_->changeOptionLines("PAGE", PageFileLines(page));
  if (!written && !writeFailed_)
    Messages().inform(this, QStringLiteral("Не удалось записать файл настроек «%1»: диск заполнен или "
                                           "папка закрыта для записи. Параметры страницы действуют до "
                                           "закрытия программы.")
                                .arg(QStringLiteral("PAGE")));
  // A successful write clears the flag, so a later failure is told again.
  writeFailed_ = !written;
}

bool PageSetupWindow::confirm() {
  PageFile page = fields();
  std::optional<PageValues> values = ConvertPageFields(page.fields, page.units);
  // The texts go back into the fields as the conversion left them, before the validity test, so
  // the user sees them in both cases.
  for (int i = 0; i < 6; ++i) edits_[i]->setText(ToQString(page.fields[i]));
  if (!values) {
    QApplication::beep();
    return false;
  }
  writePageFile(page);
  inForce_ = *values;
  {
    // The destructor takes the cursor off even if print() throws; each override has to be matched
    // by one restore.
    struct WaitCursor {
      WaitCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
      ~WaitCursor() { QApplication::restoreOverrideCursor(); }
    } wait;
    if (job_) job_->print(inForce_, page.proportion);
  }
  // accept() runs done(), so PAGE is written a second time and the job's closed() follows its
  // print().
  accept();
  return true;
}

void PageSetupWindow::done(int result) {
  if (closing_) return;
  // Writing, hiding or the job's closed() may lead to another close; the flag makes such a nested
  // call return at once.
  closing_ = true;
  // The fields as they stand; a text that is not a number keeps the value PAGE had.
  PageFile page = fields();
  // With "21" loaded and "abc" typed, a cancel writes "21" for that field; valid edits are written
  // even on cancel.
  for (int i = 0; i < 6; ++i)
    if (!PageNumber(page.fields[i])) page.fields[i] = loaded_.fields[i];
  writePageFile(page);
  QDialog::done(result);
  // Told after QDialog::done(), when the window is already hidden.
  if (job_) job_->closed();
  closing_ = false;
}

int PageSetupWindow::execFor(PageSetupJob& job) {
  setJob(job);
  const int result = exec();
  // The job may be a local of the caller, so the pointer must not outlive this call.
  dropJob();
  return result;
}

}  // namespace vm
