/*
 * Builds the menu of life areas and shows the highlighted one through check marks and a caption
 * label. A click only passes the area number to the callback. Qt toggles a checkable item by
 * itself when it is clicked, so mark has to be called with the area in force to bring all the
 * check marks back into line.
 */
#include "forecast/daily/ui/lifeareamenu.h"
#include "ui/failureguard.h"

#include <QAction>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>

namespace vm {

namespace {

// Indexed by area number, so the order is fixed: 0 is the cancelling item, and 10 to 21 must stay
// the areas isCreative accepts.
const char* const kAreaCaptions[kLifeAreaCount + 1] = {
    "Отменить выделение", "любовь", "развлечения", "деньги, имущество", "поездки, путешествия",
    "заключение договора", "учеба", "здоровье", "экстремальные ситуации", "ограничение свободы", "наука",
    "литература, журналистика", "театр, кино", "эстрада", "мода,  дизайн", "высокое искусство", "религия",
    "политика", "административная работа", "спорт", "военная служба", "юриспруденция", "работа"};

// The creative areas, shown in their own sub-menu.
bool isCreative(int area) { return area >= 10 && area <= 21; }

}  // namespace

QString LifeAreaCaption(int area) {
  return area >= 0 && area <= kLifeAreaCount ? QString::fromUtf8(kAreaCaptions[area]) : QString();
}

QLabel* NewLifeAreaLabel(QWidget* parent) {
  auto* label = new QLabel(parent);
  label->setObjectName(QStringLiteral("lifeAreaLabel"));
  label->setStyleSheet(QStringLiteral("QLabel { background: #ffffe0; padding: 2px 8px; }"));
  label->hide();
  return label;
}

// For 0 the label still receives the cancelling caption, but it is hidden.
void ShowLifeArea(QLabel* label, int area) {
  label->setVisible(area != 0);
  label->setText(LifeAreaCaption(area));
}

LifeAreaMenu::LifeAreaMenu(QMenuBar* bar, QObject* context, const std::function<void(int area)>& choose) {
  QMenu* highlight = bar->addMenu(QStringLiteral("Выделить"));
  auto addArea = [this, context, choose](QMenu* menu, int area) {
    QAction* a = menu->addAction(LifeAreaCaption(area), context, GuardedCommand(context, [choose, area] { choose(area); }));
    a->setCheckable(true);
    areas_[area] = a;
  };
  // The lists give the order on screen, not the numeric one: 21 follows 17 in the sub-menu. An
  // area left out of them keeps a null slot in areas_, which mark and checked skip.
  for (int a : {1, 2, 3, 6, 22}) addArea(highlight, a);
  creative_ = highlight->addMenu(QStringLiteral("творчество, карьера"));
  creative_->menuAction()->setCheckable(true);
  for (int a : {10, 11, 12, 13, 14, 15, 16, 17, 21, 18, 19, 20}) addArea(creative_, a);
  for (int a : {5, 4, 7, 8, 9}) addArea(highlight, a);
  highlight->addSeparator();
  cancel_ = highlight->addAction(LifeAreaCaption(0), context, GuardedCommand(context, [choose] { choose(0); }));
  cancel_->setEnabled(false);
}

// For example, mark(12) checks item 12 and the sub-menu, unchecks the other areas and enables the
// cancelling item.
void LifeAreaMenu::mark(int area) {
  for (int a = 1; a <= kLifeAreaCount; ++a)
    if (areas_[a]) areas_[a]->setChecked(a == area);
  creative_->menuAction()->setChecked(isCreative(area));
  cancel_->setEnabled(area != 0);
}

bool LifeAreaMenu::checked(int area) const {
  return area >= 1 && area <= kLifeAreaCount && areas_[area] && areas_[area]->isChecked();
}

bool LifeAreaMenu::creativeChecked() const { return creative_->menuAction()->isChecked(); }

}  // namespace vm
