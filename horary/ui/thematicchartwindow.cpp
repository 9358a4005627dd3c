/*
 * Shows a small fixed-size dialog whose editable box holds an object's name or a typed degree, and
 * tells the shell when that choice changes. The shell gets a number back through retakeLongitude,
 * which keeps the last longitude as the fallback for an unusable text. Edits made by the code
 * itself run under a signal blocker, so the shell is not called again for them.
 */
#include "horary/ui/thematicchartwindow.h"
#include "ui/buttonrow.h"
#include "ui/mainbutton.h"

#include "ui/failureguard.h"
#include "core/cp1251.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace vm::horary {

ThematicChartWindow::ThematicChartWindow(ThematicChartShell& shell, QWidget* parent)
    : QDialog(parent), shell_(shell) {
  setWindowTitle(QStringLiteral("Тематическая карта"));
  setWindowFlags(Qt::Dialog | Qt::WindowStaysOnTopHint | Qt::WindowTitleHint |
                 Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
  auto* layout = new QVBoxLayout(this);
  auto* row = new QHBoxLayout;
  row->addWidget(new QLabel(QStringLiteral("Объект на Asc "), this));
  choice_ = new QComboBox(this);
  choice_->setEditable(true);
  choice_->setInsertPolicy(QComboBox::NoInsert);
  choice_->lineEdit()->setMaxLength(12);
  for (const std::string& name : ThematicObjectNames()) choice_->addItem(QString::fromStdString(name));
  choice_->setToolTip(QStringLiteral(" Выберите планету из списка или введите \n  интересующий Вас градус эклиптики. "));
  // A key press may go to the box or to its inner line edit, so both are watched for Esc.
  choice_->installEventFilter(this);
  choice_->lineEdit()->installEventFilter(this);
  row->addWidget(choice_, 1);
  layout->addLayout(row);
  const auto buttons = MakeButtonRow(this, {"Справка", "Закрыть"}, kLeadingStretch, kNoMainButton);
  auto [help, close] = buttons.buttons;
  SetMainButton(this, nullptr);  // nothing to apply: Enter presses neither
  layout->addLayout(buttons.layout);
  setFixedSize(sizeHint());

  // Text changes while the window is hidden do not reach the shell.
  auto changed = [this] {
    if (isVisible()) shell_.choiceChanged();
  };
  connect(choice_, &QComboBox::currentTextChanged, this, changed);
  connect(help, &QPushButton::clicked, this, GuardedCommand(this, [this] {
            shell_.openHelp("Тематическая карта");
          }));
  connect(close, &QPushButton::clicked, this, &QDialog::close);
}

void ThematicChartWindow::openOnTheSun() {
  show();
  raise();
  // Index and text may both signal a change; blocking them leaves the one explicit call below,
  // which also comes when the text was already the same.
  const QSignalBlocker quiet(choice_);
  choice_->setCurrentIndex(0);
  // Index 0 may still be current under a typed text, so the text is put back separately.
  choice_->setEditText(choice_->itemText(0));
  shell_.choiceChanged();
}

double ThematicChartWindow::retakeLongitude(const std::function<double(int item)>& objectLongitude) {
  const ThematicChoice c = ChooseThematicLongitude(choice_->currentText().toStdString(), longitude_, objectLongitude);
  longitude_ = c.longitude;
  if (c.textBecomesZero) {
    // Unblocked, writing "0" would call choiceChanged from inside this calculation.
    const QSignalBlocker quiet(choice_);
    choice_->setEditText(QStringLiteral("0"));
  }
  return longitude_;
}

std::string ThematicChartWindow::choiceText() const { return FromQString(choice_->currentText()); }

void ThematicChartWindow::done(int result) {
  // "Закрыть", the title bar and Esc all end here.
  const bool wasVisible = isVisible();
  // QDialog::done hides the window, so visibility has to be read before it.
  QDialog::done(result);
  if (wasVisible) shell_.closed();
}

bool ThematicChartWindow::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape) {
    close();
    return true;
  }
  return QDialog::eventFilter(watched, event);
}

}  // namespace vm::horary
