/*
 * Builds a scrolling page of spin boxes for the points of planetary strength and converts it to
 * and from StrengthSettings. Tables give most rows; each box is tied to a file line from 1 to 63
 * and kept in spins_ at that line minus one, so screen order and file order are independent.
 * setValues and values walk all 63 slots, so the tables and the numbered loops together must
 * supply every line. saveFile turns the values into lines and hands them to the shared settings
 * under the name STRENGTH.
 */
#include "horary/ui/planetstrengthwindow.h"

#include "chart/settingsvalues.h"

#include "ui/failureguard.h"
#include "core/programfolder.h"
#include "horary/ui/settingswindowparts.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSpinBox>
#include <QVBoxLayout>
#include <QWheelEvent>

#include <climits>

namespace vm::horary {
namespace {

// One row of the window: the file line, its caption and its range.
struct StrengthRow {
  int line;
  const char* caption;
  int min, max;
};
// Used with both signs: -INT_MAX still fits an int, whose lowest value is one less.
constexpr int kAny = INT_MAX;  // a spin edit without limits

constexpr StrengthRow kEssential[] = {
    {1, "Планета в знаке управления", 0, 9},
    {2, "Взаимная рецепция по управлению с другой планетой", 0, 9},
    {3, "Планета в экзальтации", 0, 9},
    {4, "Взаимная рецепция по экзальтации с другой планетой", 0, 9},
    {5, "Планета в своём триплицитете", 0, 9},
    {6, "Планета в своей терме", 0, 9},
    {7, "Планета в своём фейсе", 0, 9},
};
// The upper limit is 0, so a debility is entered with its minus sign and cannot become positive.
constexpr StrengthRow kDebilities[] = {
    {38, "Планета в изгнании", -9, 0},
    {39, "Планета в падении", -9, 0},
    {40, "Перегрин (планета не имеет эссенциальных достоинств)", -9, 0},
};
constexpr StrengthRow kAccidental[] = {
    {20, "Ретроградное движение", -kAny, kAny},
    {34, "Директное движение (к Солнцу и Луне не относится)", -kAny, kAny},
    {21, "Быстрое движение (выше среднего)", -kAny, kAny},
    {35, "Медленное движение  ", -kAny, kAny},
    {36, "Сожжение (17' - 8.5°) в одном знаке с Солнцем", -9, 9},
    {59, "Сожжение (17' - 8.5°) в разных знаках с Солнцем", -9, 9},
    {37, "Под лучами Солнца (8.5° - 17°) - в одном знаке", -9, 9},
    {63, "Под лучами Солнца (8.5° - 17°) - в разных знаках", -9, 9},
    {41, "Планета не сожжена и не под лучами Солнца", -9, 9},
    {42, "Казими - в сердце Солнца - в пределах 17' от Солнца", -9, 9},
    {43, "Партильное соединение с Юпитером или Венерой", -9, 9},
    {44, "Партильный трин с Юпитером или Венерой", -9, 9},
    {45, "Партильный секстиль с Юпитером или Венерой", -9, 9},
    {46, "Партильное соединение с Марсом или Сатурном", -9, 9},
    {47, "Партильная оппозиция с Марсом или Сатурном", -9, 9},
    {48, "Партильная квадратура с Марсом или Сатурном", -9, 9},
    {49, "Партильное соединение с Северным Лунным Узлом", -9, 9},
    {50, "Партильное соединение с Южным Лунным Узлом", -9, 9},
    {51, "В осаде между Марсом и Сатурном - в одном с знаке", -9, 9},
    {52, "В осаде между Марсом и Сатурном - в разных знаках", -9, 9},
    {53, "Партильное соединение со Спикой (23 Вес 50'  в 2000 г.)", -9, 9},
    {54, "Партильное соединение с Алголь (26 Тел 10'  в 2000 г.)", -9, 9},
    {60, "Партильное соединение с Регулом (29 Льв 50'  в 2000 г.)", -9, 9},
};
// "В пределах" N "угловых минут от ...": the points line, the N line and the star.
struct WithinRow {
  int pointsLine, minutesLine;
  const char* star;
};
constexpr WithinRow kWithin[] = {{55, 57, "Спики"}, {56, 58, "Алголь"}, {61, 62, "Регула"}};
const char* const kSunPlanets[6] = {"Луна", "Меркурий", "Венера", "Марс", "Юпитер", "Сатурн"};
const char* const kHouses[12] = {"I", "II", "III", "IV", "V", "VI", "VII", "VIII", "IX", "X", "XI", "XII"};

}  // namespace

PlanetStrengthWindow::PlanetStrengthWindow(HorarySettingsShell& shell, ChartSettingsValues& settings, QWidget* parent)
    : QDialog(parent), shell_(shell), settings_(settings) {
  setWindowTitle(QStringLiteral("Сила планет"));
  auto* outer = new QVBoxLayout(this);
  scroll_ = new QScrollArea(this);
  scroll_->setWidgetResizable(true);
  outer->addWidget(scroll_);
  auto* page = new QWidget(scroll_);
  auto* layout = new QVBoxLayout(page);
  scroll_->setWidget(page);

  // Creating a box also registers it in spins_; a line that no call covers would leave a null
  // pointer for setValues to dereference.
  auto makeSpin = [this, page](int line, int min, int max) {
    auto* s = new QSpinBox(page);
    s->setRange(min, max);
    spins_[line - 1] = s;
    return s;
  };
  auto section = [&](const char* title, const StrengthRow* rows, size_t count) {
    auto* box = new QGroupBox(QString::fromUtf8(title), page);
    auto* grid = new QGridLayout(box);
    for (size_t i = 0; i < count; ++i) {
      grid->addWidget(new QLabel(QString::fromUtf8(rows[i].caption), box), static_cast<int>(i), 0);
      grid->addWidget(makeSpin(rows[i].line, rows[i].min, rows[i].max), static_cast<int>(i), 1);
    }
    layout->addWidget(box);
    return grid;
  };

  std::vector<SettingsButtons> buttonRows;
  buttonRows.push_back(AddSettingsButtons(this, layout));
  section("ЭССЕНЦИАЛЬНЫЕ  ДОСТОИНСТВА", kEssential, std::size(kEssential));
  section("ЭССЕНЦИАЛЬНЫЕ  СЛАБОСТИ", kDebilities, std::size(kDebilities));
  QGridLayout* accidental = section("АКЦИДЕНТАЛЬНЫЕ  ДОСТОИНСТВА  И  СЛАБОСТИ", kAccidental, std::size(kAccidental));
  // The star rows continue the accidental grid below its 23 table rows, taking rows 23 to 25.
  int row = static_cast<int>(std::size(kAccidental));
  for (const WithinRow& w : kWithin) {
    auto* line = new QHBoxLayout;
    line->addWidget(new QLabel(QStringLiteral("В пределах"), page));
    line->addWidget(makeSpin(w.minutesLine, 0, 999));
    line->addWidget(new QLabel(QStringLiteral("угловых минут от %1").arg(QString::fromUtf8(w.star)), page));
    line->addStretch();
    accidental->addLayout(line, row, 0);
    accidental->addWidget(makeSpin(w.pointsLine, -9, 9), row, 1);
    ++row;
  }

  auto* houses = new QGroupBox(QStringLiteral(" Положение в доме "), page);
  auto* hg = new QGridLayout(houses);
  for (int h = 0; h < 12; ++h) {
    hg->addWidget(new QLabel(QString::fromUtf8(kHouses[h]), houses), 0, h);
    hg->addWidget(makeSpin(8 + h, -9, 9), 1, h);
  }
  layout->addWidget(houses);

  auto* sun = new QGroupBox(QStringLiteral(" Положение относительно Солнца "), page);
  auto* sg = new QGridLayout(sun);
  sg->addWidget(new QLabel(QStringLiteral("восточнее"), sun), 1, 0);
  sg->addWidget(new QLabel(QStringLiteral("западнее"), sun), 2, 0);
  for (int p = 0; p < 6; ++p) {
    sg->addWidget(new QLabel(QString::fromUtf8(kSunPlanets[p]), sun), 0, p + 1);
    sg->addWidget(makeSpin(22 + p, -kAny, kAny), 1, p + 1);
    sg->addWidget(makeSpin(28 + p, -kAny, kAny), 2, p + 1);
  }
  layout->addWidget(sun);

  auto* ruleBox = new QGroupBox(QStringLiteral(" Учитывать при расчете эссенциального статуса планет "), page);
  auto* rl = new QVBoxLayout(ruleBox);
  rule_ = new QButtonGroup(ruleBox);
  const char* const rules[2] = {"только баллы эссенциальных достоинств",
                                "баллы эссенциальных достоинств и слабостей"};
  for (int i = 0; i < 2; ++i) {
    auto* r = new QRadioButton(QString::fromUtf8(rules[i]), ruleBox);
    // The button's id is the value stored as essentialRule, 0 or 1.
    rule_->addButton(r, i);
    rl->addWidget(r);
  }
  layout->addWidget(ruleBox);
  buttonRows.push_back(AddSettingsButtons(this, layout));

  for (const SettingsButtons& b : buttonRows) {
    connect(b.save, &QPushButton::clicked, this, GuardedCommand(this, [this] { saveFile(); }));
    connect(b.apply, &QPushButton::clicked, this, GuardedCommand(this, [this] {
              // A failed save leaves the window open and the chart untouched; the chart is redrawn
              // only after the new values are handed over.
              if (!saveFile()) return;
              accept();
              shell_.redrawChart();
            }));
    connect(b.close, &QPushButton::clicked, this, &QDialog::reject);
    connect(b.help, &QPushButton::clicked, this, GuardedCommand(this, [this] {
              shell_.openHelp("Сила планет");
            }));
  }
  // Stored settings are not read here: all points start at 0 with rule 1, and a caller must use
  // setValues before a save, or these starting values are what gets written.
  setValues(StrengthSettings{.points = {}, .essentialRule = 1});
  spins_[56]->setValue(999);
  resize(760, 700);
}

void PlanetStrengthWindow::setValues(const StrengthSettings& s) {
  for (int i = 0; i < 63; ++i) spins_[i]->setValue(s.points[i]);
  if (QAbstractButton* b = rule_->button(s.essentialRule)) b->setChecked(true);
}

StrengthSettings PlanetStrengthWindow::values() const {
  StrengthSettings s;
  for (int i = 0; i < 63; ++i) s.points[i] = spins_[i]->value();
  s.essentialRule = rule_->checkedId();
  return s;
}

bool PlanetStrengthWindow::saveFile() {
  if (settings_.changeSettingsLines("STRENGTH", StrengthLines(values()))) return true;
  ReportNotSaved(this, QStringLiteral("STRENGTH"));
  return false;
}

void PlanetStrengthWindow::wheelEvent(QWheelEvent* event) {
  // A notch of 120 moves the page by 12 pixels.
  QScrollBar* bar = scroll_->verticalScrollBar();
  // A positive delta, the wheel turned away from the user, moves the page up. The product is cut
  // toward zero, so a delta of 15 gives 1 pixel and one below 10 gives none; the scroll bar itself
  // stops at its ends.
  bar->setValue(bar->value() - static_cast<int>(event->angleDelta().y() * 0.1));
  event->accept();
}

}  // namespace vm::horary
