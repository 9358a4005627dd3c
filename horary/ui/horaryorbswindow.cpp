/*
 * Lets the user edit the horary orbs, options and house systems and writes them to two settings
 * files. The constructor builds the controls, setValues loads a HoraryOrbSettings into them and
 * values reads one back, so the two must treat the same fields in the same way. Saving passes the
 * values read to the ChartSettingsValues object, and the shell is told just when both files were
 * accepted. Until setValues is called the controls show their construction state and not the
 * stored settings.
 */
#include "horary/ui/horaryorbswindow.h"

#include "chart/settingsvalues.h"
#include "ui/buttonrow.h"

#include "ui/failureguard.h"
#include "chart/kindfiles.h"
#include "core/programfolder.h"
#include "horary/ui/settingswindowparts.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QVBoxLayout>

namespace vm::horary {
namespace {

// The captions of the fifteen orb lines in file order.
const char* const kOrbCaptions[15] = {"Солнце", "Луна", "Меркурий", "Венера", "Марс",
                                      "Юпитер", "Сатурн", "Уран", "Нептун", "Плутон",
                                      "Сев.Узел", "Асцендент", "MC", "Начало дома перед куспидом",
                                      "Звёзды"};

// The systems of a box by their catalogue names, each item holding its code.
void fill(QComboBox* box, const std::vector<HouseSystem>& systems) {
  for (HouseSystem system : systems)
    {
    // The name is a string_view, which need not end in a zero byte, so its length is passed along.
    // The code stored as item data is what choose and chosen work with, which leaves the captions
    // free to change.
    const std::string_view name = HouseSystemRowOf(system).name;
    box->addItem(QString::fromUtf8(name.data(), static_cast<qsizetype>(name.size())), HouseSystemCode(system));
  }
}

// The item of a system; the given one when the box has none of it.
void choose(QComboBox* box, HouseSystem system, int otherwise) {
  // findData gives -1 when no item holds the code, and setting that index would leave the box with
  // nothing selected.
  const int at = box->findData(HouseSystemCode(system));
  box->setCurrentIndex(at < 0 ? otherwise : at);
}

// A code that HouseSystemOfCode does not know is read as NoHouses.
HouseSystem chosen(const QComboBox* box) {
  return HouseSystemOfCode(box->currentData().toInt()).value_or(HouseSystem::NoHouses);
}

}  // namespace

HoraryOrbsWindow::HoraryOrbsWindow(HorarySettingsShell& shell, ChartSettingsValues& settings, QWidget* parent)
    : QDialog(parent), shell_(shell), settings_(settings) {
  setWindowTitle(QStringLiteral("Орбисы и настройки хорарного гороскопа"));
  auto* layout = new QVBoxLayout(this);
  auto* columns = new QHBoxLayout;
  layout->addLayout(columns);

  auto* orbs = new QGroupBox(QStringLiteral(" Орбисы "), this);
  auto* grid = new QGridLayout(orbs);
  grid->addWidget(new QLabel(QStringLiteral("град."), orbs), 0, 1);
  grid->addWidget(new QLabel(QStringLiteral("мин."), orbs), 0, 2);
  // Row 0 holds the two column headings, so orb line i stands in row i + 1: the Sun, i = 0, is in
  // row 1.
  for (int i = 0; i < 15; ++i) {
    degrees_[i] = new QSpinBox(orbs);
    // A spin box clamps what setValue gives it, so a degrees part above 30 is shown as 30 and
    // values() then returns 30 as well.
    degrees_[i]->setRange(0, 30);
    minutes_[i] = new QSpinBox(orbs);
    minutes_[i]->setRange(0, 59);
    grid->addWidget(new QLabel(QString::fromUtf8(kOrbCaptions[i]), orbs), i + 1, 0);
    grid->addWidget(degrees_[i], i + 1, 1);
    grid->addWidget(minutes_[i], i + 1, 2);
  }
  columns->addWidget(orbs);

  auto* right = new QVBoxLayout;
  columns->addLayout(right);
  fortune_ = AddRadioGroup(QStringLiteral(" Ночной Парс Фортуны "), {"Asc + Луна - Солнце", "Asc + Солнце - Луна"},
                           this, right);
  node_ = AddRadioGroup(QStringLiteral(" Северный Лунный Узел "), {"средний", "истинный"}, this, right);
  auto* use = new QGroupBox(QStringLiteral(" Использовать в гороскопе "), this);
  auto* ul = new QVBoxLayout(use);
  // The position of a caption is the index into HoraryOrbSettings::options in setValues and
  // values. Reordering the captions alone would tie the stored flags to the wrong boxes.
  const char* const optionCaptions[8] = {"аспекты к Асценденту", "аспекты к MC", "аспекты к Северному Узлу",
                                         "полусекстили и квинконсы", "взаимная рецепция по управлению",
                                         "Вертекс - Антивертекс", "аспекты к антисам", "параллели, контрпараллели"};
  for (int i = 0; i < 8; ++i) {
    options_[i] = new QCheckBox(QString::fromUtf8(optionCaptions[i]), use);
    ul->addWidget(options_[i]);
  }
  right->addWidget(use);
  rulers_ = AddRadioGroup(QStringLiteral(" Система управителей "),
                          {"традиционная", "современная", "включая соуправителей"}, this, right);
  signs_ = new QCheckBox(QStringLiteral("учитывать знаки Зодиака для мажорных аспектов"), this);
  right->addWidget(signs_);

  auto* houses = new QGridLayout;
  system_ = new QComboBox(this);
  fill(system_, HorarySystems());
  polar_ = new QComboBox(this);
  fill(polar_, HoraryPolarSystems());
  houses->addWidget(new QLabel(QStringLiteral("Система домов"), this), 0, 0);
  houses->addWidget(system_, 0, 1);
  houses->addWidget(new QLabel(QStringLiteral("для Заполярья"), this), 1, 0);
  houses->addWidget(polar_, 1, 1);
  right->addLayout(houses);
  right->addStretch();

  const auto buttons = MakeButtonRow(this, {"Сохранить", "Закрыть", "Справка"}, kNoStretch, 0);
  // The names are bound by position and must follow the order of the captions.
  auto [save, close, help] = buttons.buttons;
  layout->addLayout(buttons.layout);
  connect(save, &QPushButton::clicked, this, GuardedCommand(this, [this] {
            // The shell redraws with the saved settings, so it is called just after a complete
            // save. The dialog stays open either way.
            if (saveFiles()) shell_.horaryOrbsSaved();
          }));
  // Closing writes nothing; edits that were not saved remain in the controls until setValues
  // replaces them.
  connect(close, &QPushButton::clicked, this, &QDialog::reject);
  connect(help, &QPushButton::clicked, this, GuardedCommand(this, [this] {
            shell_.openHelp("Орбисы аспектов - H");
          }));
}

void HoraryOrbsWindow::setValues(const HoraryOrbSettings& s) {
  for (int i = 0; i < 15; ++i) {
    const DegreesMinutes dm = SplitOrb(s.orbMinutes[i]);
    degrees_[i]->setValue(dm.degrees);
    minutes_[i]->setValue(dm.minutes);
  }
  ChooseRadio(fortune_, s.nightPartOfFortune);
  ChooseRadio(node_, s.northNode);
  for (int i = 0; i < 8; ++i) options_[i]->setChecked(s.options[i]);
  ChooseRadio(rulers_, s.rulershipSystem);
  signs_->setChecked(s.signsForMajorAspects);
  choose(system_, s.houseSystem, 0);
  // A polar system the box does not offer falls back to the last item, unlike the main system
  // above, which falls back to the first.
  choose(polar_, s.polarHouseSystem, polar_->count() - 1);
}

HoraryOrbSettings HoraryOrbsWindow::values() const {
  HoraryOrbSettings s;
  for (int i = 0; i < 15; ++i) s.orbMinutes[i] = JoinOrb({degrees_[i]->value(), minutes_[i]->value()});
  // The id of the checked button is itself the stored setting, the same number that setValues
  // hands to ChooseRadio. Qt gives -1 for a group with nothing checked.
  s.nightPartOfFortune = fortune_->checkedId();
  s.northNode = node_->checkedId();
  for (int i = 0; i < 8; ++i) s.options[i] = options_[i]->isChecked();
  s.rulershipSystem = rulers_->checkedId();
  s.signsForMajorAspects = signs_->isChecked();
  s.houseSystem = chosen(system_);
  s.polarHouseSystem = chosen(polar_);
  return s;
}

bool HoraryOrbsWindow::saveFiles() {
  // The controls are read once, so both files are written from the same set of values.
  const HoraryOrbSettings s = values();
  const std::string name = KindFileName(ChartKind::Horary);
  // The orb lines go first, and a refusal here returns before ZH is touched.
  if (!settings_.changeSettingsLines(name, HoraryOrbLines(s))) {
    ReportNotSaved(this, QString::fromStdString(name));
    return false;
  }
  // By this point the orb lines have already been accepted; a refusal of ZH does not take them
  // back, but the false result still keeps the shell from being told of a save.
  if (!settings_.changeHouseSystems("ZH", HoraryHouseSystems(s))) {
    ReportNotSaved(this, QStringLiteral("ZH"));
    return false;
  }
  return true;
}

}  // namespace vm::horary
