#include "app/chartviewswitches.h"

#include "core/cp1251.h"

#include <QButtonGroup>
#include <QFrame>
#include <QHBoxLayout>
#include <QRadioButton>
#include <algorithm>

namespace vm {

ChartViewSwitches::ChartViewSwitches(QWidget& strip, ChartViewSwitchesShell& shell)
    : QObject(&strip), shell_(shell) {
  returnFrame_ = makeSwitch(strip, returnGroup_, "радикс", "соляр");
  combinationFrame_ = makeSwitch(strip, combinationGroup_, "гороскоп 1", "гороскоп 2");
  // idClicked comes of the user's click only, never of a selection set here.
  connect(returnGroup_, &QButtonGroup::idClicked, this, [this](int id) {
    if (!returnFrame_->isVisible()) return;
    const auto item = static_cast<ReturnViewItem>(id);
    shell_.runSwitchCommand([item](CommandContext& ctx) { ChooseReturnView(ctx, item); });
  });
  connect(combinationGroup_, &QButtonGroup::idClicked, this, [this](int id) {
    if (!combinationFrame_->isVisible()) return;
    const auto item = static_cast<CombinationViewItem>(id);
    shell_.runSwitchCommand([item](CommandContext& ctx) { ChooseCombinationView(ctx, item); });
  });
  place(614, 615);
}

QFrame* ChartViewSwitches::makeSwitch(QWidget& parent, QButtonGroup*& group, const char* first,
                                      const char* second) {
  auto* frame = new QFrame(&parent);
  frame->setFrameShape(QFrame::Box);
  frame->setAutoFillBackground(true);
  auto* row = new QHBoxLayout(frame);
  row->setContentsMargins(6, 1, 6, 1);
  group = new QButtonGroup(frame);
  const char* captions[] = {first, second, "совмещение"};
  for (int i = 0; i < 3; ++i) {
    auto* item = new QRadioButton(QString::fromUtf8(captions[i]), frame);
    group->addButton(item, i);
    row->addWidget(item);
  }
  frame->adjustSize();
  frame->hide();
  return frame;
}

QRadioButton* ChartViewSwitches::returnItem(ReturnViewItem item) const {
  return static_cast<QRadioButton*>(returnGroup_->button(static_cast<int>(item)));
}

QRadioButton* ChartViewSwitches::combinationItem(CombinationViewItem item) const {
  return static_cast<QRadioButton*>(combinationGroup_->button(static_cast<int>(item)));
}

void ChartViewSwitches::showReturnSwitch(const std::string& returnKindLabel) {
  if (!returnKindLabel.empty()) returnItem(ReturnViewItem::Return)->setText(ToQString(returnKindLabel));
  returnFrame_->adjustSize();
  place(returnLeft_, combinationLeft_);
  returnFrame_->show();
  returnFrame_->raise();
}

void ChartViewSwitches::hideReturnSwitch() { returnFrame_->hide(); }

void ChartViewSwitches::showCombinationSwitch() {
  combinationItem(CombinationViewItem::Together)->setChecked(true);
  place(returnLeft_, combinationLeft_);
  combinationFrame_->show();
  combinationFrame_->raise();
}

void ChartViewSwitches::hideCombinationSwitch() { combinationFrame_->hide(); }

bool ChartViewSwitches::returnSwitchShown() const { return !returnFrame_->isHidden(); }
bool ChartViewSwitches::combinationSwitchShown() const { return !combinationFrame_->isHidden(); }

int ChartViewSwitches::height() const {
  return std::max(returnFrame_->sizeHint().height(), combinationFrame_->sizeHint().height());
}

void ChartViewSwitches::place(int returnSwitchLeft, int combinationSwitchLeft) {
  returnLeft_ = returnSwitchLeft;
  combinationLeft_ = combinationSwitchLeft;
  const int offset = shell_.pictureLeft();
  returnFrame_->move(offset + returnSwitchLeft, 0);
  combinationFrame_->move(offset + combinationSwitchLeft, 0);
}

void ChartViewSwitches::mirror(const ModeState& state, bool mainWindowActive) {
  if (const auto item = ReturnViewItemOf(state)) {
    QRadioButton* button = returnItem(*item);
    if (!button->isChecked()) button->setChecked(true);
  }
  if (returnFrame_->isEnabled() != mainWindowActive) returnFrame_->setEnabled(mainWindowActive);
}

}  // namespace vm
