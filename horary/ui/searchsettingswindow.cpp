/*
 * Builds the settings dialog for lost-object charts and moves its values between the controls and
 * two settings files. The constructor creates the controls, setValues fills them, and values with
 * nodeIndex read them back. Saving goes through saveFiles, which takes the check boxes, planet
 * choice and points to FINDSET and the node choice to a line of the search chart's own file. Both
 * writes go through the shared settings_ object, and the buttons' handlers reach the chart and the
 * help through shell_.
 */
#include "horary/ui/searchsettingswindow.h"

#include "chart/settingsfiles.h"
#include "chart/settingsvalues.h"

#include "ui/failureguard.h"
#include "chart/kindfiles.h"
#include "core/programfolder.h"
#include "horary/ui/settingswindowparts.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QVBoxLayout>

namespace vm::horary {

SearchSettingsWindow::SearchSettingsWindow(HorarySettingsShell& shell, ChartSettingsValues& settings, QWidget* parent)
    : QDialog(parent), shell_(shell), settings_(settings) {
  setWindowTitle(QStringLiteral("Установки хорарного гороскопа"));
  auto* layout = new QVBoxLayout(this);
  auto* columns = new QHBoxLayout;
  layout->addLayout(columns);
  auto* left = new QVBoxLayout;
  auto* right = new QVBoxLayout;
  columns->addLayout(left);
  columns->addLayout(right);

  // Numbers run on across the three calls: 1 to 7, 8 to 9, 10 to 16. Number n lands in checks_[n -
  // 1], so the calls must cover all 16 slots without overlap, because setValues and values go
  // through every pointer. Adding a caption shifts the later numbers and the meaning of the saved
  // flags.
  auto group = [this](const QString& title, int first, std::initializer_list<const char*> captions,
                      QBoxLayout* into) {
    auto* box = new QGroupBox(title, this);
    auto* l = new QVBoxLayout(box);
    int n = first;
    for (const char* c : captions) {
      checks_[n - 1] = new QCheckBox(QString::fromUtf8(c), box);
      l->addWidget(checks_[n - 1]);
      ++n;
    }
    into->addWidget(box);
  };
  group(QStringLiteral("Рассматривать объекты для последнего соединения Луны"), 1,
        {"Северный Лунный Узел", "Южный Лунный Узел", "Асцендент", "Десцендент", "MC", "IC", "Парс Фортуны"},
        left);
  group(QStringLiteral("Рассматривать объекты для аспектов Луны в текущем знаке"), 8,
        {"Лунные Узлы", "Парс Фортуны"}, left);
  group(QStringLiteral(" Отображать на карте "), 10,
        {"аспекты к Асценденту", "аспекты к Десценденту", "аспекты к MC", "аспекты к IC",
         "аспекты к Лунным Узлам", "аспекты к Парсу Фортуны", "аспекты к неугловым куспидам"},
        right);
  planets_ = AddRadioGroup(QStringLiteral(" Планеты "), {"в движении", "неподвижные"}, this, right);
  nodes_ = AddRadioGroup(QStringLiteral(" Лунные Узлы "), {"средние", "истинные"}, this, right);

  auto* points = new QGroupBox(QStringLiteral("Баллы сигнификаторов"), this);
  auto* form = new QFormLayout(points);
  const char* const names[5] = {"управитель II дома", "Луна", "Парс Фортуны", "Диспозитор ПФ", "Венера"};
  for (int i = 0; i < 5; ++i) {
    spins_[i] = new QSpinBox(points);
    // setValue clamps to this range, so a stored 12 would be shown, and saved again, as 9.
    spins_[i]->setRange(0, 9);
    form->addRow(QString::fromUtf8(names[i]), spins_[i]);
  }
  left->addWidget(points);

  const SettingsButtons b = AddSettingsButtons(this, layout);
  connect(b.save, &QPushButton::clicked, this, GuardedCommand(this, [this] { saveFiles(); }));
  // A failed save leaves the dialog open with its values; the chart is redrawn only after both
  // files are written.
  connect(b.apply, &QPushButton::clicked, this, GuardedCommand(this, [this] {
            if (!saveFiles()) return;
            accept();
            shell_.redrawChart();
          }));
  connect(b.close, &QPushButton::clicked, this, &QDialog::reject);
  connect(b.help, &QPushButton::clicked, this, GuardedCommand(this, [this] {
            shell_.openHelp("Установки хорарного гороскопа");
          }));
}

// The node index comes separately because it isn't part of SearchSettings. An index without a
// button leaves that radio group with nothing chosen.
void SearchSettingsWindow::setValues(const SearchSettings& s, int nodeIndex) {
  for (int i = 0; i < 16; ++i) checks_[i]->setChecked(s.checks[i]);
  ChooseRadio(planets_, s.planetsIndex);
  for (int i = 0; i < 5; ++i) spins_[i]->setValue(s.spins[i]);
  ChooseRadio(nodes_, nodeIndex);
}

// planetsIndex is -1 when no planet button is chosen.
SearchSettings SearchSettingsWindow::values() const {
  SearchSettings s;
  for (int i = 0; i < 16; ++i) s.checks[i] = checks_[i]->isChecked();
  s.planetsIndex = planets_->checkedId();
  for (int i = 0; i < 5; ++i) s.spins[i] = spins_[i]->value();
  return s;
}

int SearchSettingsWindow::nodeIndex() const { return nodes_->checkedId(); }

bool SearchSettingsWindow::withNodeLineSaved(const std::string& searchFile) {
  Lines xd;
  try {
    xd = settings_.settingsLines(searchFile);
  } catch (const SettingsFileError&) {
    return false;  // neither the file nor its reserve copy can be read
  }
  // The && keeps the file untouched when WithNodeLine refuses the lines: only a changed copy
  // reaches changeSettingsLines.
  return WithNodeLine(xd, nodeIndex()) && settings_.changeSettingsLines(searchFile, xd);
}

// FINDSET goes first, and a failure there stops before the second file is touched. When the second
// step fails, FINDSET has already been written. Each failure is reported here, so callers need
// only the result.
bool SearchSettingsWindow::saveFiles() {
  if (!settings_.changeSettingsLines("FINDSET", SearchSettingsLines(values()))) {
    ReportNotSaved(this, QStringLiteral("FINDSET"));
    return false;
  }
  const std::string searchFile = KindFileName(ChartKind::SearchHorary);
  if (!withNodeLineSaved(searchFile)) {
    ReportNotSaved(this, QString::fromStdString(searchFile));
    return false;
  }
  return true;
}

}  // namespace vm::horary
