/*
 * Builds the design dialog and keeps its controls and the working copy of the design in step.
 * Choosing an item goes through select, which loads the item's stored colour into the three bars.
 * A user's change of a bar or channel edit runs a handler that ends in refresh, which writes the
 * bars back into the working copy and repaints the swatches. The flag updating_ marks slider
 * changes made by code, so that their signals do not run this path halfway. Nothing reaches the
 * settings before apply hands the working copy over.
 */
#include "wheel/ui/designwindow.h"
#include "ui/buttonrow.h"

#include "chart/settingsfiles.h"
#include "chart/settingsvalues.h"
#include "ui/failureguard.h"
#include "core/readordefaults.h"
#include "core/textfile.h"
#include "drawing/drawingprimitives.h"
#include "wheel/wheelhelpers.h"

#include <QButtonGroup>
#include <functional>
#include <QEvent>
#include <QCheckBox>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QVBoxLayout>

namespace vm {

namespace {

// The order must follow DesignItem, because the constructor uses one index for the caption, the
// radio button, the swatch and the enum value. Entries 0..5 are backgrounds, 6..9 the four sign
// elements.
const char* const kItemCaptions[kDesignItemCount] = {
    "фон страницы", "фон круга аспектов", "фон круга планет", "фон таблиц гороскопа",
    "фон заголовков таблиц", "фон текста Справки", "цвет знаков Огня", "цвет знаков Земли",
    "цвет знаков Воздуха", "цвет знаков Воды"};

// A colour is packed with red in the low byte, then green, then blue. For 33023 (0x0080FF) n = 0
// gives 255, n = 1 gives 128 and n = 2 gives 0.
int channel(int colour, int n) { return (colour >> (8 * n)) & 0xFF; }

// A whole number 0..max typed into an edit, or 0.
int typedValue(const QString& text, int max) {
  // A number out of range is not clamped: with max 255 the text "300" gives 0, not 255. An empty
  // text or letters leave ok false and give 0 too.
  bool ok = false;
  const int v = text.trimmed().toInt(&ok);
  return ok && v >= 0 && v <= max ? v : 0;
}

// The frame belongs to its parent. Filling the background is what makes the palette colour set by
// paintSwatch visible.
QFrame* makeSwatch(QWidget* parent) {
  auto* f = new QFrame(parent);
  f->setFrameShape(QFrame::Box);
  f->setFixedSize(36, 18);
  f->setAutoFillBackground(true);
  return f;
}

// Works on a copy of the palette and changes its Window role alone, so the frame line keeps its
// colour.
void paintSwatch(QFrame* swatch, long colour) {
  QPalette p = swatch->palette();
  p.setColor(QPalette::Window, ColourOfValue(colour));
  swatch->setPalette(p);
}

// A swatch that selects its item when clicked.
class ClickFilter : public QObject {
 public:
  // The parent owns the filter. The constructor passes the watched swatch itself, so the filter
  // lives as long as the swatch does.
  ClickFilter(QObject* parent, std::function<void()> click) : QObject(parent), click_(std::move(click)) {}
  bool eventFilter(QObject*, QEvent* event) override {
    // Returning false lets the event go on to the swatch; the filter just listens.
    if (event->type() == QEvent::MouseButtonPress) click_();
    return false;
  }

 private:
  std::function<void()> click_;
};

}  // namespace

// Takes a copy and replaces its six backgrounds, so sign colours, lightening, glyph rows and wheel
// size come back as they were passed in.
DesignSettings StandardBackgrounds(DesignSettings d) {
  constexpr DesignSettings s = StandardDesign();
  d.pageBackground = s.pageBackground, d.aspectCircleBackground = s.aspectCircleBackground;
  d.planetCircleBackground = s.planetCircleBackground, d.tableBackground = s.tableBackground;
  d.tableHeaderBackground = s.tableHeaderBackground;
  d.helpBackground = s.helpBackground;
  return d;
}

// The counterpart for the signs: four colours and their four lightening percents change, the
// backgrounds and the rest stay.
DesignSettings StandardSigns(DesignSettings d) {
  constexpr DesignSettings s = StandardDesign();
  d.fireColour = s.fireColour, d.earthColour = s.earthColour, d.airColour = s.airColour, d.waterColour = s.waterColour;
  d.fireLightening = s.fireLightening, d.earthLightening = s.earthLightening;
  d.airLightening = s.airLightening, d.waterLightening = s.waterLightening;
  return d;
}

ChartDesignWindow::ChartDesignWindow(ChartDesignShell& shell, ChartSettingsValues& settings, QWidget* parent)
    : QDialog(parent), settings_(settings), shell_(shell) {
  setWindowTitle(QStringLiteral("Дизайн гороскопа"));
  setWindowFlag(Qt::WindowStaysOnTopHint);
  auto* layout = new QHBoxLayout(this);
  auto* items = new QVBoxLayout;
  layout->addLayout(items);

  // One group spans both boxes. Radio buttons are exclusive per parent by default, so without it a
  // background and a sign could be chosen together.
  auto* itemGroup = new QButtonGroup(this);
  auto* backgrounds = new QGroupBox(this);
  auto* bgLayout = new QGridLayout(backgrounds);
  auto* signs = new QGroupBox(this);
  auto* signLayout = new QGridLayout(signs);
  // The first six items go to the backgrounds box and the last four to the signs box, where rows
  // start again from 0. Item 7, Earth, lands in row 1 there and gets lightened_[1] as its second
  // swatch.
  for (int i = 0; i < kDesignItemCount; ++i) {
    const bool sign = i >= 6;
    QWidget* box = sign ? signs : backgrounds;
    radios_[i] = new QRadioButton(QString::fromUtf8(kItemCaptions[i]), box);
    // The id equals the DesignItem value, which lets the idClicked handler below cast it straight
    // back.
    itemGroup->addButton(radios_[i], i);
    swatches_[i] = makeSwatch(box);
    const DesignItem item = static_cast<DesignItem>(i);
    swatches_[i]->installEventFilter(new ClickFilter(swatches_[i], [this, item] { select(item); }));
    QGridLayout* grid = sign ? signLayout : bgLayout;
    const int row = sign ? i - 6 : i;
    grid->addWidget(radios_[i], row, 0);
    grid->addWidget(swatches_[i], row, 1);
    if (sign) {
      lightened_[i - 6] = makeSwatch(box);
      lightened_[i - 6]->installEventFilter(
          new ClickFilter(lightened_[i - 6], [this, item] { select(item); }));
      grid->addWidget(lightened_[i - 6], row, 2);
    }
  }
  auto* standardBg = new QPushButton(QStringLiteral("Стандартные"), backgrounds);
  standardBackgrounds_ = standardBg;
  bgLayout->addWidget(standardBg, 6, 0);
  bgLayout->addWidget(new QLabel(QStringLiteral("Для печати - везде белый фон"), backgrounds), 7, 0, 1, 2);
  allSame_ = new QCheckBox(QStringLiteral("все знаки одним цветом"), signs);
  solid_ = new QCheckBox(QStringLiteral("однотонная заливка"), signs);
  auto* standardSg = new QPushButton(QStringLiteral("Стандартные"), signs);
  standardSigns_ = standardSg;
  signLayout->addWidget(allSame_, 4, 0, 1, 3);
  signLayout->addWidget(solid_, 5, 0, 1, 3);
  signLayout->addWidget(standardSg, 6, 0);
  items->addWidget(backgrounds);
  items->addWidget(signs);

  // The colour editor: red, green and blue bars with their edits, and the percent bar.
  auto* editor = new QGroupBox(this);
  auto* editorLayout = new QGridLayout(editor);
  const QColor markers[3] = {Qt::red, Qt::green, Qt::blue};
  for (int c = 0; c < 3; ++c) {
    bars_[c] = new QSlider(Qt::Vertical, editor);
    bars_[c]->setRange(0, 255);
    edits_[c] = new QLineEdit(editor);
    edits_[c]->setMaxLength(3);
    edits_[c]->setFixedWidth(40);
    auto* marker = makeSwatch(editor);
    marker->setFixedSize(40, 6);
    // The marker colour is packed the same way as the design's colours: pure green becomes 256 *
    // 255 = 65280.
    paintSwatch(marker, markers[c].red() + 256 * markers[c].green() + 65536 * markers[c].blue());
    editorLayout->addWidget(marker, 0, c);
    editorLayout->addWidget(bars_[c], 1, c, Qt::AlignHCenter);
    editorLayout->addWidget(edits_[c], 2, c);
    // A slider emits valueChanged for changes made by code as well, hence the updating_ checks in
    // its handlers. The edits use textEdited, which typing alone emits, so the setText calls in
    // refresh do not come back here.
    connect(bars_[c], &QSlider::valueChanged, this, [this, c] { onBar(c); });
    connect(edits_[c], &QLineEdit::textEdited, this, [this, c] { onChannelEdit(c); });
  }
  percentBar_ = new QSlider(Qt::Vertical, editor);
  percentBar_->setRange(0, 100);
  percentEdit_ = new QLineEdit(editor);
  percentEdit_->setMaxLength(3);
  percentEdit_->setFixedWidth(40);
  editorLayout->addWidget(percentBar_, 1, 3, Qt::AlignHCenter);
  editorLayout->addWidget(percentEdit_, 2, 3);
  grey_ = new QCheckBox(QStringLiteral("оттенки серого"), editor);
  editorLayout->addWidget(grey_, 3, 0, 1, 4);
  auto* right = new QVBoxLayout;
  right->addWidget(editor);
  auto* rowsBox = new QGroupBox(QStringLiteral(" Планеты на карте "), this);
  auto* rowsLayout = new QVBoxLayout(rowsBox);
  rows_ = new QButtonGroup(this);
  const char* const kRows[3] = {"в один ряд", "в два ряда", "в три ряда"};
  for (int i = 0; i < 3; ++i) {
    auto* b = new QRadioButton(QString::fromUtf8(kRows[i]), rowsBox);
    rows_->addButton(b, i);
    rowsLayout->addWidget(b);
  }
  right->addWidget(rowsBox);
  smaller_ = new QCheckBox(QStringLiteral("уменьшить карту"), this);
  right->addWidget(smaller_);
  const auto buttons = MakeButtonRow(this, {"Применить", "Справка", "Закрыть"}, kNoStretch, 0);
  auto [apply, help, close] = buttons.buttons;
  apply_ = apply;
  close_ = close;
  right->addLayout(buttons.layout);
  layout->addLayout(right);

  connect(itemGroup, &QButtonGroup::idClicked, this,
          [this](int id) { select(static_cast<DesignItem>(id)); });
  connect(percentBar_, &QSlider::valueChanged, this, [this] { onPercentBar(); });
  connect(percentEdit_, &QLineEdit::textEdited, this, [this] { onPercentEdit(); });
  // The check boxes are connected through clicked, which setChecked does not emit. load, select
  // and refresh can therefore reset them without running these handlers.
  connect(grey_, &QCheckBox::clicked, this, [this] { onGrey(); });
  connect(allSame_, &QCheckBox::clicked, this, [this] { onAllSame(); });
  connect(solid_, &QCheckBox::clicked, this, [this] { onSolid(); });
  connect(rows_, &QButtonGroup::idClicked, this, [this] { refresh(); });
  connect(smaller_, &QCheckBox::clicked, this, [this] { refresh(); });
  // The working copy must change before select runs, because select loads the bars from it. A
  // plain refresh would write the old bar colour over the new standard colour of the selected
  // background.
  connect(standardBg, &QPushButton::clicked, this, GuardedCommand(this, [this] {
            working_ = StandardBackgrounds(working_);
            select(selected_);
          }));
  connect(standardSg, &QPushButton::clicked, this, GuardedCommand(this, [this] {
            // The ticks are cleared first. With one shared colour still on and a sign selected,
            // the refresh inside select would spread that sign's colour over the other three.
            allSame_->setChecked(false);
            solid_->setChecked(false);
            working_ = StandardSigns(working_);
            select(selected_);
          }));
  connect(apply, &QPushButton::clicked, this, GuardedCommand(this, [this] { this->apply(); }));
  connect(help, &QPushButton::clicked, this, GuardedCommand(this, [this] { shell_.openHelp("Дизайн гороскопа"); }));
  connect(close, &QPushButton::clicked, this, &QDialog::accept);
  // Comes last because load ends in refresh, which touches nearly every control built above. The
  // user's own design arrives later, through loadDesign.
  load(StandardDesign());
  setFixedSize(sizeHint());
}

void ChartDesignWindow::loadDesign() {
  // Stays in force when design() throws. Other exceptions than SettingsFileError pass through to
  // the caller.
  DesignSettings design = StandardDesign();
  try {
    design = settings_.design();
  } catch (const SettingsFileError& e) {
    // Neither the file nor its reserve copy can be read: the standard design stands in
    // for the whole file, and the user is told why.
    shell_.reportDesignFailure(QString::fromUtf8(e.what()) + QStringLiteral("\nОкно показывает стандартный дизайн."));
  }
  load(design);
}

void ChartDesignWindow::load(const DesignSettings& design) {
  // The order matters: select ends in refresh, which copies the row buttons and the smaller-wheel
  // box into working_, so both must already show the new design. A planetRows outside 0..2 is
  // clamped, so 5 shows as three rows and is then kept as 2.
  working_ = design;
  allSame_->setChecked(false);
  solid_->setChecked(false);
  if (QAbstractButton* b = rows_->button(std::clamp(design.planetRows, 0, 2))) b->setChecked(true);
  smaller_->setChecked(design.smallerChart == 1);
  select(DesignItem::PageBackground);
}

// Returns a reference into working_, so the same lookup serves for reading a colour and for
// storing one.
int& ChartDesignWindow::value(DesignItem item) {
  switch (item) {
    case DesignItem::PageBackground: return working_.pageBackground;
    case DesignItem::AspectCircleBackground: return working_.aspectCircleBackground;
    case DesignItem::PlanetCircleBackground: return working_.planetCircleBackground;
    case DesignItem::TableBackground: return working_.tableBackground;
    case DesignItem::HeaderBackground: return working_.tableHeaderBackground;
    case DesignItem::HelpBackground: return working_.helpBackground;
    case DesignItem::Fire: return working_.fireColour;
    case DesignItem::Earth: return working_.earthColour;
    case DesignItem::Air: return working_.airColour;
    case DesignItem::Water: return working_.waterColour;
  }
  return working_.pageBackground;
}

// Backgrounds have no lightening and give null; callers that may hold a background must test the
// result.
int* ChartDesignWindow::percentOf(DesignItem item) {
  switch (item) {
    case DesignItem::Fire: return &working_.fireLightening;
    case DesignItem::Earth: return &working_.earthLightening;
    case DesignItem::Air: return &working_.airLightening;
    case DesignItem::Water: return &working_.waterLightening;
    default: return nullptr;
  }
}

// The inverse of channel: bars at 255, 128 and 0 give 255 + 32768 + 0 = 33023.
int ChartDesignWindow::editorColour() const {
  return bars_[0]->value() + 256 * bars_[1]->value() + 65536 * bars_[2]->value();
}

// Without the flag the first setValue would run onBar and refresh, which would store a mix of new
// red and old green and blue in the selected item.
void ChartDesignWindow::setBars(int colour) {
  updating_ = true;
  for (int c = 0; c < 3; ++c) bars_[c]->setValue(channel(colour, c));
  updating_ = false;
}

void ChartDesignWindow::select(DesignItem item) {
  // While all signs share one colour, the Fire item stands for all four.
  if (allSame_->isChecked() && static_cast<int>(item) > static_cast<int>(DesignItem::Fire))
    item = DesignItem::Fire;
  // Must be set before refresh, which writes the bars into the item named here. As the bars have
  // just been loaded from that item, this write changes nothing.
  selected_ = item;
  radios_[static_cast<int>(item)]->setChecked(true);
  // Grey mode ends with each selection; otherwise the first move of a bar would turn the newly
  // chosen colour grey.
  grey_->setChecked(false);
  setBars(value(item));
  // A background leaves the percent bar at its last value; refresh hides the bar then.
  if (int* percent = percentOf(item)) {
    updating_ = true;
    percentBar_->setValue(*percent);
    updating_ = false;
  }
  refresh();
}

void ChartDesignWindow::onBar(int c) {
  if (updating_) return;
  if (grey_->isChecked()) {
    // In grey mode the other two bars follow the moved one. The flag keeps their signals from
    // starting the same copying again.
    updating_ = true;
    for (int o = 0; o < 3; ++o)
      if (o != c) bars_[o]->setValue(bars_[c]->value());
    updating_ = false;
  }
  refresh();
}

void ChartDesignWindow::onChannelEdit(int c) {
  const int v = typedValue(edits_[c]->text(), 255);
  // Rejected text such as "300" or an empty edit becomes "0" at once. refresh would not correct
  // it, since it leaves the edit with the focus alone.
  if (QString::number(v) != edits_[c]->text()) edits_[c]->setText(QStringLiteral("0"));
  updating_ = true;
  bars_[c]->setValue(v);
  if (grey_->isChecked())
    for (int o = 0; o < 3; ++o) bars_[o]->setValue(v);
  updating_ = false;
  refresh();
}

void ChartDesignWindow::onPercentBar() {
  // The percent counts for signs alone, and for all four together while they share one colour.
  if (updating_ || !signSelected()) return;
  const int percent = percentBar_->value();
  if (allSame_->isChecked()) {
    working_.fireLightening = working_.earthLightening = working_.airLightening =
        working_.waterLightening = percent;
  } else if (int* p = percentOf(selected_)) {
    *p = percent;
  }
  refresh();
}

void ChartDesignWindow::onPercentEdit() {
  const int v = typedValue(percentEdit_->text(), 100);
  if (QString::number(v) != percentEdit_->text()) percentEdit_->setText(QStringLiteral("0"));
  // The flag is left unset here on purpose of the flow: the slider's signal runs onPercentBar,
  // which stores the percent. An unchanged value emits no signal and needs no storing.
  percentBar_->setValue(v);
}

void ChartDesignWindow::onGrey() {
  if (!grey_->isChecked()) return;
  // The bars meet at the average of their positions (a position counts down from 255).
  int positions = 0;
  for (QSlider* b : bars_) positions += 255 - b->value();
  // Bars at 200, 100 and 0 have positions 55 + 155 + 255 = 465, a third is 155, and they meet at
  // 100. Counting down makes fractions round up: bars at 0, 0 and 1 meet at 1.
  const int average = 255 - positions / 3;
  updating_ = true;
  for (QSlider* b : bars_) b->setValue(average);
  updating_ = false;
  refresh();
}

void ChartDesignWindow::onAllSame() {
  // Unticking leaves the four signs with the shared colour; they can differ again from the next
  // edit on.
  if (!allSame_->isChecked()) {
    refresh();
    return;
  }
  // The bars hold the selected sign's colour, so that sign is the pattern for the others. The box
  // is enabled only while a sign is selected.
  const int colour = editorColour();
  const int percent = percentBar_->value();
  working_.fireColour = working_.earthColour = working_.airColour = working_.waterColour = colour;
  working_.fireLightening = working_.earthLightening = working_.airLightening =
      working_.waterLightening = percent;
  refresh();
}

void ChartDesignWindow::onSolid() {
  // Solid means no lightening, so the four percents drop to 0. They are not remembered: unticking
  // leaves them at 0.
  if (solid_->isChecked()) {
    working_.fireLightening = working_.earthLightening = working_.airLightening =
        working_.waterLightening = 0;
    updating_ = true;
    percentBar_->setValue(0);
    updating_ = false;
  }
  refresh();
}

void ChartDesignWindow::refresh() {
  const int colour = editorColour();
  const bool sign = signSelected();
  // A background is stored at once; a sign waits until the branch below has decided whether one or
  // four colours change.
  if (!sign) value(selected_) = colour;
  percentEdit_->setEnabled(sign);
  percentBar_->setVisible(sign);
  const QString percentText = sign ? QString::number(percentBar_->value()) : QString();
  // An edit with the focus is skipped, so that the text is not replaced under the user's cursor.
  if (!percentEdit_->hasFocus() && percentEdit_->text() != percentText) percentEdit_->setText(percentText);
  for (int c = 0; c < 3; ++c) {
    const QString text = QString::number(bars_[c]->value());
    if (!edits_[c]->hasFocus() && edits_[c]->text() != text) edits_[c]->setText(text);
  }
  if (sign && allSame_->isChecked()) {
    working_.fireColour = working_.earthColour = working_.airColour = working_.waterColour = colour;
  } else if (sign) {
    value(selected_) = colour;
  }
  allSame_->setEnabled(sign);
  // Solid filling depends on the shared colour, and the shared colour on a selected sign. The tick
  // is dropped before the percent bar is handled below, which would otherwise stay locked at 0.
  solid_->setEnabled(allSame_->isEnabled() && allSame_->isChecked());
  if (!solid_->isEnabled() && solid_->isChecked()) solid_->setChecked(false);
  // checkedId is -1 when no row button is checked; that counts as one row.
  working_.planetRows = std::max(rows_->checkedId(), 0);
  working_.smallerChart = smaller_->isChecked() ? 1 : 0;
  if (solid_->isChecked()) {
    updating_ = true;
    percentBar_->setValue(0);
    updating_ = false;
  }
  percentBar_->setEnabled(!solid_->isChecked());
  // Painted last, since the swatches read working_ and not the controls.
  showSwatches();
}

void ChartDesignWindow::showSwatches() {
  for (int i = 0; i < kDesignItemCount; ++i) paintSwatch(swatches_[i], value(static_cast<DesignItem>(i)));
  for (int s = 0; s < 4; ++s) {
    const DesignItem item = static_cast<DesignItem>(6 + s);
    // Items 6..9 are the four for which percentOf gives an address, so the dereference holds.
    paintSwatch(lightened_[s], LightenColour(value(item), *percentOf(item)));
  }
}

bool ChartDesignWindow::apply() {
  // A failed write is reported and no redraw is asked for; the working copy stays in the window,
  // so the user can try again.
  if (!settings_.changeDesign(working_)) {
    shell_.reportDesignFailure(QStringLiteral("Не удалось записать дизайн гороскопа в файл «Design»: папка "
                                              "программы недоступна для записи."));
    return false;
  }
  shell_.designApplied();
  return true;
}

}  // namespace vm
