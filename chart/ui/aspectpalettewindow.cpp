/*
 * Shows a dialog that gives each aspect family a colour from sixteen swatches and saves the set on
 * request. The colours being edited live in palette_; choosing a family or a swatch changes that
 * object, and refresh then copies its state to the heading, the preview, the labels and the
 * frames. The caller runs start to load the colours and the family. Until apply succeeds, the
 * settings keep their old colours.
 */
#include "chart/ui/aspectpalettewindow.h"
#include "ui/messages.h"
#include "ui/buttonrow.h"

#include "ui/failureguard.h"
#include "chart/settingsvalues.h"

#include <QButtonGroup>
#include <QEvent>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>
#include <functional>

namespace vm {

namespace {

// Red is in the low byte and blue in the high one, the reverse of Qt's own QRgb. The preview's
// background 16772812 is 0xFFEECC, which gives red 204, green 238 and blue 255.
QColor colourOfValue(int v) { return QColor(v & 0xFF, (v >> 8) & 0xFF, (v >> 16) & 0xFF); }

// Calls back on a left press of the widget it watches.
class PressFilter : public QObject {
 public:
  PressFilter(QObject* parent, std::function<void()> pressed) : QObject(parent), pressed_(std::move(pressed)) {}
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::MouseButtonPress) {
      pressed_();
      // The press ends here and the watched widget does not see it. The second press of a double
      // click arrives as another event type and is passed on.
      return true;
    }
    return QObject::eventFilter(watched, event);
  }

 private:
  std::function<void()> pressed_;
};

// The widget is the filter's parent, so both are deleted together. Whatever the callback captures
// must live as long as the widget; here that is the window that owns it.
void onPress(QWidget* widget, std::function<void()> pressed) {
  widget->installEventFilter(new PressFilter(widget, std::move(pressed)));
}

}  // namespace

// A circle with sample aspect lines in the current colour.
class AspectPalettePreview : public QWidget {
 public:
  explicit AspectPalettePreview(QWidget* parent) : QWidget(parent) {
    // The drawing uses fixed coordinates, so the size is fixed too: the circle of radius 60 round
    // (90, 70) covers 30 to 150 across and 10 to 130 down.
    setFixedSize(180, 140);
    setAutoFillBackground(true);
    QPalette p = palette();
    p.setColor(QPalette::Window, colourOfValue(16772812));
    setPalette(p);
  }
  void setColour(int colour) {
    colour_ = colour;
    update();
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(Qt::gray, 1));
    painter.setBrush(Qt::white);
    painter.drawEllipse(QPoint(90, 70), 60, 60);
    const QColor c = colourOfValue(colour_);
    painter.setPen(QPen(c, 2));
    painter.drawLine(40, 70, 140, 70);
    painter.drawLine(90, 20, 90, 120);
    painter.setFont(QFont(QStringLiteral("DejaVu Sans Mono"), 9));
    // The slashes climb in steps of 12 from (52, 112) to (112, 52) and form a broken diagonal
    // line.
    for (int i = 0; i < 6; ++i) painter.drawText(52 + 12 * i, 112 - 12 * i, QStringLiteral("/"));
    painter.drawText(34, 52, QStringLiteral("_ _ _ _ _ _ _ _ _"));
  }

 private:
  int colour_ = 0;
};

AspectPaletteWindow::AspectPaletteWindow(AspectPaletteShell& shell, ChartSettingsValues& settings, QWidget* parent)
    : QDialog(parent), shell_(shell), settings_(settings) {
  setWindowTitle(QString::fromUtf8("Палитра аспектов"));
  setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowCloseButtonHint);
  auto* layout = new QVBoxLayout(this);

  // The six items beside their labels on a white panel.
  items_ = new QButtonGroup(this);
  auto* labelPanel = new QFrame(this);
  labelPanel->setAutoFillBackground(true);
  QPalette white = labelPanel->palette();
  white.setColor(QPalette::Window, Qt::white);
  labelPanel->setPalette(white);
  auto* familyGrid = new QGridLayout(labelPanel);
  for (int i = 0; i < kAspectPaletteFamilies; ++i) {
    const auto family = static_cast<AspectPaletteFamily>(i);
    auto* item = new QRadioButton(labelPanel);
    // The button's id is the family's number, which lets idClicked and start convert between the
    // two by a cast.
    items_->addButton(item, i);
    familyGrid->addWidget(item, i, 0);
    labels_[i] = new QLabel(PaletteFamilyLabel(family).toQString(), labelPanel);
    familyGrid->addWidget(labels_[i], i, 1);
    onPress(labels_[i], [this, family] { selectFamily(family); });
  }
  familyGrid->setColumnStretch(1, 1);
  // idClicked comes from the user's clicks only, so the setChecked in selectFamily does not lead
  // back here.
  connect(items_, &QButtonGroup::idClicked, this,
          [this](int id) { selectFamily(static_cast<AspectPaletteFamily>(id)); });
  layout->addWidget(labelPanel);

  heading_ = new QLabel(this);
  QFont bold = heading_->font();
  bold.setBold(true);
  heading_->setFont(bold);
  layout->addWidget(heading_);

  auto* middle = new QHBoxLayout;
  preview_ = new AspectPalettePreview(this);
  middle->addWidget(preview_);
  auto* grid = new QGridLayout;
  const auto& swatches = PaletteSwatches();
  for (int i = 0; i < 16; ++i) {
    auto* s = new QFrame(this);
    s->setFixedSize(34, 26);
    s->setAutoFillBackground(true);
    QPalette p = s->palette();
    p.setColor(QPalette::Window, colourOfValue(swatches[i].colour));
    s->setPalette(p);
    // The width shows only while refresh gives the swatch a Box frame.
    s->setLineWidth(2);
    if (swatches[i].caption) {
      auto* caption = new QLabel(QString::fromUtf8(swatches[i].caption), s);
      caption->setAlignment(Qt::AlignCenter);
      auto* inner = new QHBoxLayout(s);
      inner->setContentsMargins(0, 0, 0, 0);
      inner->addWidget(caption);
      // Presses on the caption go to the swatch under it, whose filter makes the choice.
      caption->setAttribute(Qt::WA_TransparentForMouseEvents);
    }
    onPress(s, [this, i] { chooseSwatch(i); });
    swatches_[i] = s;
    // Rows of four: swatch 6 stands in row 1, column 2.
    grid->addWidget(s, i / 4, i % 4);
  }
  middle->addLayout(grid);
  layout->addLayout(middle);

  const auto buttons = MakeButtonRow(this, {"Применить", "Закрыть"}, kLeadingStretch, 0);
  layout->addLayout(buttons.layout);
  ConnectApplyThenAccept(this, buttons.buttons[0], buttons.buttons[1], [this] { return apply(); });

  // The other methods use palette_ without a null test, so one has to exist even before start is
  // called.
  palette_ = std::make_unique<AspectPalette>(AspectColours{}, 'L');
  layout->setSizeConstraint(QLayout::SetFixedSize);
}

// A new palette replaces the old one, so choices left unapplied from an earlier showing are
// dropped. The checked item follows the family the palette reports.
void AspectPaletteWindow::start(const AspectColours& colours, char aspectFamily) {
  palette_ = std::make_unique<AspectPalette>(colours, aspectFamily);
  items_->button(static_cast<int>(palette_->family()))->setChecked(true);
  refresh();
}

void AspectPaletteWindow::selectFamily(AspectPaletteFamily family) {
  palette_->selectFamily(family);
  // A press on a label does not touch its radio button, so the button is checked here for both
  // ways of choosing.
  items_->button(static_cast<int>(family))->setChecked(true);
  refresh();
}

void AspectPaletteWindow::chooseSwatch(int index) {
  palette_->chooseSwatch(PaletteSwatches()[index].colour);
  refresh();
}

// Must follow each change of palette_, as nothing else brings the controls up to date. All labels
// are recoloured, not just the current family's.
void AspectPaletteWindow::refresh() {
  heading_->setText(palette_->heading().toQString());
  preview_->setColour(palette_->currentColour());
  for (int i = 0; i < kAspectPaletteFamilies; ++i) {
    const QColor c = colourOfValue(palette_->labelColour(static_cast<AspectPaletteFamily>(i)));
    labels_[i]->setStyleSheet(QStringLiteral("color: %1").arg(c.name()));
  }
  const auto framed = palette_->framedSwatch();
  // At most one swatch is framed, and none when the palette reports no framed swatch.
  for (int i = 0; i < 16; ++i)
    swatches_[i]->setFrameShape(framed && *framed == i ? QFrame::Box : QFrame::NoFrame);
}

// The shell is told only after the settings have taken the colours. On failure the user gets a
// message, the result is false, and palette_ still holds the choices for another try.
bool AspectPaletteWindow::apply() {
  if (!settings_.changeAspectColours(palette_->colours())) {
    ShowMessageBox(this, QMessageBox::Warning, windowTitle().trimmed(),
                   QString::fromUtf8("Не удалось записать файл цветов аспектов ZR.\n"
                                     "Цвета не изменены."));
    return false;
  }
  shell_.paletteApplied();
  return true;
}

}  // namespace vm
