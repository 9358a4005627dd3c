/*
 * Builds the option dialogs from tables: each subclass hands the common frame a list of option
 * pointers with source paths and a list of captions in the same order. Ticking a box writes
 * straight through its pointer, so the options are already changed before any button is pressed
 * and closing does not undo them. The apply button only closes the dialog and then asks the shell
 * for the document. The return window alone changes after construction, renaming its boxes and
 * redirecting its source texts as the shell's return kind changes.
 */
#include "interp/ui/interpretationoptionwindows.h"

#include "ui/buttonrow.h"
#include "ui/failureguard.h"
#include "ui/mainbutton.h"
#include "core/cp1251.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace vm {

// boxes and captions are matched by index, so captions needs at least as many entries as boxes.
// The options behind the pointers must outlive the window, since every toggle writes to them.
InterpretationOptionWindow::InterpretationOptionWindow(
    const QString& caption, const QString& instruction, std::vector<Box> boxes,
    std::vector<QString> captions, OptionWindowShell& shell, const Utf8Text& helpTopic,
    QWidget* parent)
    : QDialog(parent), shell_(shell), boxesSpec_(std::move(boxes)) {
  setWindowTitle(caption);
  setModal(true);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(new QLabel(instruction, this));
  auto* grid = new QGridLayout;
  for (std::size_t i = 0; i < boxesSpec_.size(); ++i) {
    auto* check = new QCheckBox(captions[i], this);
    bool* option = boxesSpec_[i].option;
    check->setChecked(*option);
    connect(check, &QCheckBox::toggled, this, [option](bool on) { *option = on; });
    grid->addWidget(check, static_cast<int>(i), 0);
    boxes_.push_back(check);
    QPushButton* source = nullptr;
    if (!boxesSpec_[i].sourceText.empty()) {
      source = new QPushButton(QStringLiteral("?"), this);
      source->setFixedWidth(28);
      source->setToolTip(QStringLiteral(" Исходный текст "));
      // Captures the index and not the path, so that a path replaced later by setSourceText() is
      // the one opened.
      connect(source, &QPushButton::clicked, this, GuardedCommand(this, [this, i] {
                shell_.openSourceText(boxesSpec_[i].sourceText);
              }));
      grid->addWidget(source, static_cast<int>(i), 1);
    }
    // Boxes without a source text store a null here, which keeps the index equal to the box's.
    // sourceButton(7) of the radix window, its reading box, is therefore null.
    sourceButtons_.push_back(source);
  }
  layout->addLayout(grid);
  // A window with a help topic has "Справка" at the row's end; Enter is set once it is made.
  const auto buttons = MakeButtonRow(this, {"Применить", "Закрыть"}, kNoStretch, kNoMainButton);
  apply_ = buttons.buttons[0], close_ = buttons.buttons[1];
  if (!helpTopic.empty()) {
    auto* help = new QPushButton(QStringLiteral("Справка"), this);
    connect(help, &QPushButton::clicked, this, GuardedCommand(this, [this, topic = helpTopic] {
              shell_.openHelp(topic);
            }));
    buttons.layout->addWidget(help);
  }
  layout->addLayout(buttons.layout);
  // Enter makes the document; the "?" buttons open the text editor only when pressed.
  SetMainButton(this, apply_);
  connect(close_, &QPushButton::clicked, this, &QDialog::accept);
  // The request is raised once the modal window has closed.
  connect(apply_, &QPushButton::clicked, this, GuardedCommand(this, [this] {
            // The delay lets the modal dialog leave its event loop before the shell starts on the
            // document. The later call reaches shell_ through this window, so the window has to
            // exist until then.
            accept();
            GuardedSingleShot(10, this, [this] {
              shell_.requestDocument();
            });
          }));
}

// The index is not checked and must lie below boxCount().
void InterpretationOptionWindow::setBoxCaption(int i, const QString& caption) {
  boxes_[i]->setText(caption);
}

// Escape ends with the accepted result, as the close button does, instead of QDialog's usual
// rejection. The result therefore cannot tell "Применить" from closing; only the call to
// requestDocument() does.
void InterpretationOptionWindow::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_Escape) {
    accept();  // closing asks for nothing
    return;
  }
  QDialog::keyPressEvent(event);
}

namespace {
// Turns a UTF-8 literal into the Windows-1251 form in which Box keeps its paths.
std::string tx(const char* utf8) { return Ru(utf8); }
}  // namespace

// The two lists must stay in step: the fourth option, aspects, takes the fourth caption. Cusps and
// house rulers open the same source file, and the reading box has an empty path and so no "?"
// button.
RadixInterpretationWindow::RadixInterpretationWindow(RadixDocumentOptions& o,
                                                     OptionWindowShell& shell, QWidget* parent)
    : InterpretationOptionWindow(
          QStringLiteral("Интерпретация радикса"),
          QStringLiteral("Выберите пункты трактовки, которые будут \n"
                         "использованы в тексте, и нажмите кнопку Применить."),
          {{&o.planetsInSignsAndHouses, tx("TEXTS\\P-Sg-Hs.txt")},
           {&o.cuspsInSigns, tx("TEXTS\\H-Sign.txt")},
           {&o.houseRulers, tx("TEXTS\\H-Sign.txt")},
           {&o.aspects, tx("TEXTS\\Aspects.txt")},
           {&o.fixedStars, tx("TEXTS\\STARS.txt")},
           {&o.lunarDay, tx("TEXTS\\Moondrdx.txt")},
           {&o.generalDisposition, tx("TEXTS\\Radix.txt")},
           {&o.readAloud, ""}},
          {QStringLiteral("планеты в знаках Зодиака и домах гороскопа"),
           QStringLiteral("куспиды домов в знаках Зодиака"),
           QStringLiteral("управители домов в домах гороскопа"), QStringLiteral("аспекты"),
           QStringLiteral("неподвижные звезды"), QStringLiteral("лунный день"),
           QStringLiteral("общая предрасположенность"), QStringLiteral("озвучить текст")},
          shell, "Интерпретация радикса", parent) {}

// The seven captions start empty because the base is built before returnShell_ is set and the
// return kind cannot be asked yet; refreshCaptions() fills them in the body. The "-" paths are
// placeholders too: the base makes a "?" button only for a path that is not empty, and
// refreshCaptions() then puts the real path in. The empty help topic leaves out the help button.
ReturnInterpretationWindow::ReturnInterpretationWindow(ReturnDocumentOptions& o,
                                                       ReturnOptionWindowShell& shell, QWidget* parent)
    : InterpretationOptionWindow(
          QStringLiteral("Интерпретация соляра"),
          QStringLiteral("Выберите пункты трактовки, которые будут \n"
                         "использованы в тексте, и нажмите кнопку Применить."),
          {{&o.planetsInReturnHouses, "-"},
           {&o.planetsInRadixHouses, "-"},
           {&o.cuspsInRadixHouses, "-"},
           {&o.aspects, "-"},
           {&o.aspectsToRadix, "-"},
           {&o.lunarDay, tx("TEXTS\\Moondays.txt")},
           {&o.readAloud, ""}},
          std::vector<QString>(7), shell, {}, parent),
      returnShell_(shell) {
  refreshCaptions();
  timer_ = new QTimer(this);
  // Asks for the return kind once a second, so a window left open follows a change of chart.
  timer_->setInterval(1000);
  ConnectGuardedTimer(timer_, this, [this] { refreshCaptions(); });
  timer_->start();
}

void ReturnInterpretationWindow::refreshCaptions() {
  std::string kind = returnShell_.returnKind();
  // Any kind other than "соляр" gets the lunar files, while the captions use the word just as the
  // shell gives it.
  bool solar = kind == Ru("соляр");
  QString w = ToQString(kind);
  setWindowTitle(QStringLiteral("Интерпретация ") + w + QStringLiteral("а"));
  // Both places take the same word, and the "а" after the marker forms the genitive: "соляр" gives
  // "планеты соляра в домах соляра".
  setBoxCaption(0, QStringLiteral("планеты %1а в домах %1а").arg(w));
  setBoxCaption(1, QStringLiteral("планеты %1а в домах радикса").arg(w));
  setBoxCaption(2, QStringLiteral("куспиды %1а в домах радикса").arg(w));
  setBoxCaption(3, QStringLiteral("аспекты %1а").arg(w));
  // The word stands here without an ending. simplified() closes the double space that an empty
  // kind would leave.
  setBoxCaption(4, QStringLiteral("аспекты %1 - радикс").arg(w).simplified());
  setBoxCaption(5, QStringLiteral("лунный день %1а").arg(w));
  setBoxCaption(6, QStringLiteral("озвучить текст"));
  // Only boxes 0 to 4 change their source with the kind. The lunar day keeps the path given in the
  // constructor, and the reading box has none.
  setSourceText(0, tx(solar ? "TEXTS\\Sol-P-Hs.txt" : "TEXTS\\Lun-P-Hs.txt"));
  setSourceText(1, tx(solar ? "TEXTS\\Sol-P-Hr.txt" : "TEXTS\\Lun-P-Hr.txt"));
  setSourceText(2, tx(solar ? "TEXTS\\hs-Sol-r.txt" : "TEXTS\\hs-Lun-r.txt"));
  setSourceText(3, tx(solar ? "TEXTS\\Sol-asp.txt" : "TEXTS\\Lun-asp.txt"));
  setSourceText(4, tx(solar ? "TEXTS\\S-asp-r.txt" : "TEXTS\\L-asp-r.txt"));
}

// Refreshes before the window appears, so that it does not show the captions of an earlier kind
// until the next tick of the timer.
void ReturnInterpretationWindow::showEvent(QShowEvent* event) {
  refreshCaptions();
  InterpretationOptionWindow::showEvent(event);
}

// Follows the same pattern with three texts and a reading box. Its captions are fixed, so nothing
// is refreshed after construction.
RelocationInterpretationWindow::RelocationInterpretationWindow(RelocationDocumentOptions& o,
                                                               OptionWindowShell& shell,
                                                               QWidget* parent)
    : InterpretationOptionWindow(
          QStringLiteral("Интерпретация"),
          QStringLiteral("Выберите пункты трактовки, которые будут использованы\n"
                         "в тексте, а затем нажмите кнопку Применить."),
          {{&o.planetsInHouses, tx("TEXTS\\P-Rel-Hs.txt")},
           {&o.aspectsToAngles, tx("TEXTS\\Rel-asp.txt")},
           {&o.midpointsOnAngles, tx("TEXTS\\Rel-midp.txt")},
           {&o.readAloud, ""}},
          {QStringLiteral("планеты в домах релокации"),
           QStringLiteral("аспекты планет к Асценденту и MC"),
           QStringLiteral("аспекты мидпойнтов к Асценденту и MC"), QStringLiteral("озвучить текст")},
          shell, "Интерпретация - Р", parent) {}

// Each theme has its own source file. The help topic is empty, so the button row has no "Справка".
ElectionThemesWindow::ElectionThemesWindow(ElectionThemeOptions& o, OptionWindowShell& shell,
                                           QWidget* parent)
    : InterpretationOptionWindow(
          QStringLiteral("Интерпретация аспектов"),
          QStringLiteral("Выберите темы, которые будут описаны в\n"
                         "итоговом тексте, и нажмите кнопку Применить."),
          {{&o.marriage, tx("TEXTS\\Asp-El-M.txt")},
           {&o.business, tx("TEXTS\\Asp-El-B.txt")},
           {&o.realEstate, tx("TEXTS\\Asp-El-R.txt")},
           {&o.readAloud, ""}},
          {QStringLiteral("Брак"), QStringLiteral("Бизнес"), QStringLiteral("Недвижимость"),
           QStringLiteral("Озвучить текст")},
          shell, {}, parent) {}

}  // namespace vm
