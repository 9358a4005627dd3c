/*
 * Shows the findings about a chart in two text panes before the question window takes over. A
 * caller empties the panes with clearPanes and feeds paragraphs through addToPane, which sorts
 * them by pane. The next button hides this window and passes control to the shell; the close
 * button also only hides it, so the panes keep their text for the next showing.
 */
#include "horary/ui/preliminarywindow.h"

#include "ui/buttonrow.h"
#include "ui/failureguard.h"
#include "horary/ui/answerpanewidgets.h"
#include "horary/ui/questionwindowshell.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPushButton>
#include <QTextEdit>
#include <QVBoxLayout>

namespace vm::horary {

PreliminaryWindow::PreliminaryWindow(QuestionWindowShell& shell, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::WindowStaysOnTopHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                          Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint),
      shell_(shell) {
  setWindowTitle(QStringLiteral("Предварительное рассмотрение"));
  auto* layout = new QVBoxLayout(this);
  radicality_ = new AnswerPaneWidget(QStringLiteral("Показатели радикальности гороскопа"), QColor(204, 250, 238), this);
  limitations_ = new AnswerPaneWidget(QStringLiteral("Ограничения интерпретации "), QColor(250, 238, 238), this);
  // Key presses go to the focused text edit first, so Escape has to be caught there and not in the
  // window.
  radicality_->edit()->installEventFilter(this);
  layout->addWidget(radicality_, 1);
  layout->addWidget(limitations_, 1);
  const auto buttons = MakeButtonRow(this, {"Продолжить", "Исходные формулы", "Свернуть", "Закрыть"},
                                     StretchBefore(2), kNoMainButton);
  for (QPushButton* b : buttons.buttons) b->setAutoDefault(false);
  auto [next, sources, minimise, close] = buttons.buttons;
  layout->addLayout(buttons.layout);
  setFixedSize(640, 520);

  connect(next, &QPushButton::clicked, this, GuardedCommand(this, [this] {
            // Hidden first, since this window stays on top and would cover the question window.
            hide();
            shell_.continueToQuestion();
          }));
  connect(sources, &QPushButton::clicked, this, GuardedCommand(this, [this] {
            shell_.openText("TEXTS\\Horary.txt");
          }));
  connect(minimise, &QPushButton::clicked, this, &QWidget::showMinimized);
  connect(close, &QPushButton::clicked, this, &QWidget::hide);
}

void PreliminaryWindow::clearPanes() {
  radicality_->clear();
  limitations_->clear();
}

void PreliminaryWindow::addToPane(AnswerPane pane, const std::string& text) {
  // Text for any other pane is dropped without notice.
  if (pane == AnswerPane::Radicality) radicality_->addParagraph(text);
  else if (pane == AnswerPane::Limitations) limitations_->addParagraph(text);
}

bool PreliminaryWindow::eventFilter(QObject* watched, QEvent* event) {
  if (watched == radicality_->edit() && event->type() == QEvent::KeyPress &&
      static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape) {
    hide();
    // True ends the event here, so the text edit does not see the Escape.
    return true;
  }
  return QWidget::eventFilter(watched, event);
}

}  // namespace vm::horary
