/*
 * Shows the result of a horary judgement: a header naming the persons and the topic, above three
 * coloured text panes. The caller fills the header with setHeader and the panes with clearPanes
 * and addToPane. The window's own buttons hide or minimise it and do not destroy it, so its texts
 * stay until they are replaced. Going back to the question and opening the source text are passed
 * to the shell, which must outlive the window because just a reference to it is kept.
 */
#include "horary/ui/horaryanswerwindow.h"

#include "ui/buttonrow.h"
#include "ui/failureguard.h"
#include "horary/ui/answerpanewidgets.h"
#include "horary/ui/questionwindowshell.h"
#include "horary/quesitedquestion.h"
#include "core/cp1251.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QTextEdit>
#include <QVBoxLayout>

namespace vm::horary {
namespace {

// The glyph is an ordinary character drawn by this font, so the font belongs to the meaning of the
// label; in a text font the same character would show as something else.
QLabel* glyphLabel(QWidget* parent) {
  auto* label = new QLabel(parent);
  label->setFont(QFont(QStringLiteral("ZIDEREVA"), 16));
  QPalette p = label->palette();
  p.setColor(QPalette::WindowText, QColor(110, 110, 110));
  label->setPalette(p);
  return label;
}

}  // namespace

HoraryAnswerWindow::HoraryAnswerWindow(QuestionWindowShell& shell, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::WindowStaysOnTopHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                          Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint),
      shell_(shell) {
  setWindowTitle(QStringLiteral("Интерпретация"));
  auto* layout = new QVBoxLayout(this);
  auto* header = new QFrame(this);
  header->setFrameShape(QFrame::StyledPanel);
  auto* headerLayout = new QVBoxLayout(header);
  auto* persons = new QHBoxLayout;
  querent_ = new QLabel(ToQString(QuerentHeader()), header);
  querentGlyph_ = glyphLabel(header);
  quesited_ = new QLabel(header);
  quesitedGlyph_ = glyphLabel(header);
  thirdPerson_ = new QLabel(header);
  thirdPersonGlyph_ = glyphLabel(header);
  persons->addStretch(1);
  for (QLabel* l : {querent_, querentGlyph_, quesited_, quesitedGlyph_, thirdPerson_, thirdPersonGlyph_}) {
    persons->addWidget(l);
    // The gap follows the first two glyphs, which keeps each caption beside its own glyph and sets
    // the persons apart.
    if (l == querentGlyph_ || l == quesitedGlyph_) persons->addSpacing(30);
  }
  persons->addStretch(1);
  headerLayout->addLayout(persons);
  topic_ = new QLabel(header);
  topic_->setAlignment(Qt::AlignHCenter);
  topic_->setWordWrap(true);
  headerLayout->addWidget(topic_);
  layout->addWidget(header);

  auto* panes = new QHBoxLayout;
  yes_ = new AnswerPaneWidget(QStringLiteral("ДА"), QColor(204, 250, 238), this);
  no_ = new AnswerPaneWidget(QStringLiteral("НЕТ"), QColor(250, 238, 238), this);
  comments_ = new AnswerPaneWidget(QStringLiteral("КОММЕНТАРИИ"), QColor(204, 238, 255), this);
  for (AnswerPaneWidget* p : {yes_, no_, comments_}) {
    p->title()->setAlignment(Qt::AlignHCenter);
    panes->addWidget(p, 1);
  }
  // Lets eventFilter see the key presses before the text field handles them.
  yes_->edit()->installEventFilter(this);
  layout->addLayout(panes, 1);

  const auto buttons =
      MakeButtonRow(this, {"Вопрос", "Исходные формулы", "Свернуть", "Закрыть"}, StretchBefore(2), kNoMainButton);
  for (QPushButton* b : buttons.buttons) b->setAutoDefault(false);
  // The names are bound by position, so they must match the captions above in number and order.
  auto [question, sources, minimise, close] = buttons.buttons;
  layout->addLayout(buttons.layout);
  setFixedSize(800, 600);

  connect(question, &QPushButton::clicked, this, GuardedCommand(this, [this] {
            hide();
            shell_.backToQuestion();
          }));
  connect(sources, &QPushButton::clicked, this, GuardedCommand(this, [this] {
            shell_.openText("TEXTS\\Horary.txt");
          }));
  connect(minimise, &QPushButton::clicked, this, &QWidget::showMinimized);
  connect(close, &QPushButton::clicked, this, &QWidget::hide);
}

void HoraryAnswerWindow::setHeader(const AnswerHeader& h) {
  querentGlyph_->setText(ToQString(h.querentGlyph));
  quesited_->setText(ToQString(QuesitedHeader(h.quesitedHouse)));
  quesitedGlyph_->setText(ToQString(h.quesitedGlyph));
  thirdPerson_->setText(ToQString(ThirdPersonHeader(h.thirdPersonHouse)));
  thirdPersonGlyph_->setText(ToQString(h.thirdPersonGlyph));
  // The third person's labels are filled in either case and their visibility alone follows the
  // flag, so a header for two persons also takes away what an earlier one for three left on show.
  thirdPerson_->setVisible(h.thirdPerson);
  thirdPersonGlyph_->setVisible(h.thirdPerson);
  topic_->setText(ToQString(h.topicTitle));
}

void HoraryAnswerWindow::clearPanes() {
  for (AnswerPaneWidget* p : {yes_, no_, comments_}) p->clear();
}

AnswerPaneWidget* HoraryAnswerWindow::pane(AnswerPane pane) const {
  switch (pane) {
    case AnswerPane::Yes: return yes_;
    case AnswerPane::No: return no_;
    case AnswerPane::Comments: return comments_;
    // Radicality and Limitations have no pane here; the null makes addToPane drop their text.
    default: return nullptr;
  }
}

void HoraryAnswerWindow::addToPane(AnswerPane which, const std::string& text) {
  if (AnswerPaneWidget* p = pane(which)) p->addParagraph(text);
}

QString HoraryAnswerWindow::headerText() const {
  QString text = querent_->text() + querentGlyph_->text() + QStringLiteral("   ") + quesited_->text() +
                 quesitedGlyph_->text();
  // isHidden reads the label's own flag as setHeader left it, whereas isVisible would also be
  // false while the whole window is off screen and the third person would be lost from the text.
  if (!thirdPerson_->isHidden()) text += QStringLiteral("   ") + thirdPerson_->text() + thirdPersonGlyph_->text();
  return text + '\n' + topic_->text();
}

bool HoraryAnswerWindow::eventFilter(QObject* watched, QEvent* event) {
  // The event type is tested before the cast, since other kinds of event are not QKeyEvent
  // objects. Returning true keeps Escape from reaching the text field.
  if (watched == yes_->edit() && event->type() == QEvent::KeyPress &&
      static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape) {
    hide();
    return true;
  }
  return QWidget::eventFilter(watched, event);
}

}  // namespace vm::horary
