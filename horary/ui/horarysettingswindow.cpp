/*
 * Shows 35 numbered check boxes and carries them to and from a HoraryOptions value. The
 * constructor creates the boxes, wires the buttons and ends with loadFile, which takes the current
 * reading from value_ and ticks the boxes through setOptions. Saving goes the other way: options
 * collects the ticks and value_.change receives them. Both directions walk the numbers 1 to 35
 * without a null check, so a box must exist under every one of those numbers before either runs.
 */
#include "horary/ui/horarysettingswindow.h"

#include "chart/settingsfiles.h"
#include "ui/failureguard.h"
#include "ui/messages.h"
#include "horary/horarysettingsfiles.h"
#include "horary/ui/settingswindowparts.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace vm::horary {
namespace {

// The planets of the malefic boxes 18..27, as their names.
const char* const kPlanetNames[10] = {"Солнце", "Луна", "Меркурий", "Венера", "Марс",
                                      "Юпитер", "Сатурн", "Уран", "Нептун", "Плутон"};

}  // namespace

HorarySettingsWindow::HorarySettingsWindow(HorarySettingsShell& shell, HorarySettingsValue& value, QWidget* parent)
    : QDialog(parent), shell_(shell), value_(value) {
  setWindowTitle(QStringLiteral("Настройки интерпретации"));
  auto* layout = new QVBoxLayout(this);
  // The number is the option's number in HoraryOptions, not a place on the screen, so a row can
  // move but its number must stay. The group becomes the Qt parent and deletes the box.
  auto addBox = [this](int n, const char* caption, QWidget* group, QBoxLayout* into) {
    boxes_[n] = new QCheckBox(QString::fromUtf8(caption), group);
    into->addWidget(boxes_[n]);
  };

  auto* frustration = new QGroupBox(QStringLiteral(" Фрустрация и Запрет - аспект с третьей планетой "), this);
  auto* fl = new QVBoxLayout(frustration);
  addBox(1, "напряженный аспект с враждебной планетой", frustration, fl);
  addBox(2, "напряженный аспект с благотворной планетой ", frustration, fl);
  addBox(3, "гармоничный аспект с враждебной планетой", frustration, fl);
  addBox(4, "гармоничный аспект с благотворной планетой", frustration, fl);
  addBox(5, "соединение с враждебной планетой", frustration, fl);
  addBox(6, "соединение с благотворной планетой", frustration, fl);
  addBox(28, "параллель с враждебной планетой", frustration, fl);
  addBox(29, "параллель с благотворной планетой", frustration, fl);
  addBox(30, "контрпараллель с враждебной планетой", frustration, fl);
  addBox(31, "контрпараллель с благотворной планетой", frustration, fl);

  auto* light = new QGroupBox(QStringLiteral(" Собирание и Передача света - аспект с третьей планетой "), this);
  auto* ll = new QVBoxLayout(light);
  addBox(8, "напряженный аспект с враждебной планетой", light, ll);
  addBox(9, "напряженный аспект с благотворной планетой ", light, ll);
  addBox(10, "гармоничный аспект с враждебной планетой", light, ll);
  // Numbers here do not follow the rows: the fourth row is 17 and the sixth 16, and the parallels
  // take 33 before 32.
  addBox(17, "гармоничный аспект с благотворной планетой", light, ll);
  addBox(11, "соединение с враждебной планетой", light, ll);
  addBox(16, "соединение с благотворной планетой", light, ll);
  addBox(33, "параллель с враждебной планетой", light, ll);
  addBox(32, "параллель с благотворной планетой", light, ll);
  addBox(35, "контрпараллель с враждебной планетой", light, ll);
  addBox(34, "контрпараллель с благотворной планетой", light, ll);

  auto* groups = new QHBoxLayout;
  groups->addWidget(frustration);
  groups->addWidget(light);
  layout->addLayout(groups);

  auto* refranation = new QGroupBox(QStringLiteral(" Рефранация "), this);
  auto* rl = new QVBoxLayout(refranation);
  addBox(7, "одна из планет покидает знак до завершения аспекта", refranation, rl);
  layout->addWidget(refranation);

  addBox(12, "Сожжение - в одном знаке с Солнцем", this, layout);
  addBox(13, "Под лучами Солнца - в одном знаке с Солнцем", this, layout);
  addBox(14, "рассматривать Собирание и Передачу света только при отсутствии завершения", this, layout);
  addBox(15, "В осаде между Марсом и Сатурном - в одном с ними знаке", this, layout);

  auto* malefics = new QGroupBox(QStringLiteral(" Враждебные планеты "), this);
  auto* ml = new QHBoxLayout(malefics);
  // Box 18 + i belongs to name i: i = 0 gives box 18 for the Sun, i = 9 gives box 27 for Pluto.
  for (int i = 0; i < 10; ++i) addBox(18 + i, kPlanetNames[i], malefics, ml);
  layout->addWidget(malefics);

  const SettingsButtons b = AddSettingsButtons(this, layout);
  connect(b.save, &QPushButton::clicked, this, GuardedCommand(this, [this] { saveFile(); }));
  // Apply closes the window only after a successful save, so a failed one leaves the ticks on
  // screen; the save button does not close it.
  connect(b.apply, &QPushButton::clicked, this, GuardedCommand(this, [this] {
            if (saveFile()) accept();
          }));
  connect(b.close, &QPushButton::clicked, this, &QDialog::reject);
  connect(b.help, &QPushButton::clicked, this, GuardedCommand(this, [this] {
            shell_.openHelp("Настройки интерпретации");
          }));
  loadFile();
}

// A reading with a problem is reported and its options are still put into the boxes. True needs
// both no problem and r.read, so a reading that was not read and names no problem returns false
// without a message.
bool HorarySettingsWindow::loadFile() {
  const HorarySettingsReading r = value_.current();
  if (!r.problem.empty()) Messages().inform(this, r.problem.toQString());
  setOptions(r.options);
  return r.problem.empty() && r.read;
}

bool HorarySettingsWindow::saveFile() {
  if (value_.change(options())) return true;
  ReportNotSaved(this, QStringLiteral("HORSET"));
  return false;
}

HoraryOptions HorarySettingsWindow::options() const {
  HoraryOptions o;
  // Slot 0 of boxes_ is never filled, so the loop has to start at 1.
  for (int n = 1; n <= 35; ++n) o.set(n, boxes_[n]->isChecked());
  return o;
}

void HorarySettingsWindow::setOptions(const HoraryOptions& options) {
  for (int n = 1; n <= 35; ++n) boxes_[n]->setChecked(options.ticked(n));
}

}  // namespace vm::horary
