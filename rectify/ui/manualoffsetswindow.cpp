/*
 * Lets the user type two offsets and passes the button presses to a commands object, which does
 * the work. The owner fills the edits with setOffsets and reads them back with offsets, normally
 * from inside one of those commands. The window is not modal, so the tables stay usable beside it,
 * and closed tells the owner when it goes away.
 */
#include "rectify/ui/manualoffsetswindow.h"
#include "ui/buttonrow.h"

#include "ui/failureguard.h"
#include "rectify/correctedtime.h"

#include <QApplication>
#include <QCloseEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace vm {

ManualOffsetsWindow::ManualOffsetsWindow(ManualOffsetsCommands& commands, QWidget* parent)
    : QDialog(parent), commands_(commands) {
  setWindowTitle(QStringLiteral("Ректификация"));
  setModal(false);
  auto* layout = new QVBoxLayout(this);
  auto* grid = new QGridLayout;
  natal_ = new QLineEdit(QStringLiteral("+0.0"));
  solar_ = new QLineEdit(QStringLiteral("-0.0"));
  for (QLineEdit* e : {natal_, solar_}) {
    e->setMaxLength(6);
    // textEdited fires for the user's typing only, so the setText below does not call this handler
    // again. The cursor goes to the end because replacing the text loses its position.
    connect(e, &QLineEdit::textEdited, this, [e] {
      std::string text = e->text().toStdString();
      if (FilterOffsetText(text)) {
        e->setText(QString::fromStdString(text));
        e->end(false);
        QApplication::beep();
      }
    });
  }
  grid->addWidget(new QLabel(QStringLiteral("Смещение сетки домов натального гороскопа:")), 0, 0);
  grid->addWidget(natal_, 0, 1);
  grid->addWidget(new QLabel(QStringLiteral("°")), 0, 2);
  grid->addWidget(new QLabel(QStringLiteral(" Смещение сетки домов солярных гороскопов:")), 1, 0);
  grid->addWidget(solar_, 1, 1);
  grid->addWidget(new QLabel(QStringLiteral("°")), 1, 2);
  layout->addLayout(grid);
  // Enter marks the arcs in the tables; the archive changes only by "Применить" pressed.
  const auto row = MakeButtonRow(this, {"Выделить", "Показать", "Применить", "Закрыть"}, kNoStretch, 0);
  // The names bind by position and must match the order of the captions in the row above.
  auto [highlight, show, apply, close] = row.buttons;
  highlight->setToolTip(QStringLiteral(" Выделить в таблицах  дуги, соответствующие данным значениям. "));
  show_ = show;
  show->setToolTip(QStringLiteral(" Показать гороскоп c учетом данного смещения \n (без изменений в архиве). "));
  apply_ = apply;
  apply->setToolTip(QStringLiteral(" Внести изменения в архив. "));
  close_ = close;
  layout->addLayout(row.layout);
  connect(natal_, &QLineEdit::returnPressed, solar_, [this] { solar_->setFocus(); });
  connect(solar_, &QLineEdit::returnPressed, highlight, [highlight] { highlight->setFocus(); });
  connect(highlight, &QPushButton::clicked, this, GuardedCommand(this, [this] { commands_.highlight(); }));
  connect(show, &QPushButton::clicked, this, GuardedCommand(this, [this] { commands_.showCorrected(); }));
  connect(apply, &QPushButton::clicked, this, GuardedCommand(this, [this] { commands_.applyCorrected(); }));
  connect(close, &QPushButton::clicked, this, GuardedCommand(this, [this] {
            // hide sends no close event, so closed is called once here; close would run closeEvent
            // and report it a second time.
            hide();
            commands_.closed();
          }));
}

void ManualOffsetsWindow::closeEvent(QCloseEvent* event) {
  QDialog::closeEvent(event);
  commands_.closed();
}

// Text set this way does not pass through the typing filter, so it should already be in a form
// that offsets can read.
void ManualOffsetsWindow::setOffsets(const QString& natal, const QString& solar) {
  natal_->setText(natal);
  solar_->setText(solar);
}

bool ManualOffsetsWindow::offsets(double& natal, double& solar) {
  const auto n = ParseOffsetText(natal_->text().toStdString());
  const auto s = ParseOffsetText(solar_->text().toStdString());
  // Both edits are parsed before either is judged, so two bad entries give two beeps. The caller's
  // variables are written only when both hold a number.
  if (!n) QApplication::beep();
  if (!s) QApplication::beep();
  if (!n || !s) return false;
  natal = *n;
  solar = *s;
  return true;
}

}  // namespace vm
