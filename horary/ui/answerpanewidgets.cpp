/*
 * Builds a bold grey title over a text field that has its own background and takes the remaining
 * height, and appends texts to that field once their line breaks are tidied.
 */
#include "horary/ui/answerpanewidgets.h"

#include "ui/readingview.h"
#include "core/cp1251.h"

#include <QLabel>
#include <QTextEdit>
#include <QVBoxLayout>

namespace vm::horary {

AnswerPaneWidget::AnswerPaneWidget(const QString& title, const QColor& background, QWidget* parent)
    : QWidget(parent) {
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  title_ = new QLabel(title, this);
  QFont bold = title_->font();
  bold.setBold(true);
  title_->setFont(bold);
  QPalette titlePalette = title_->palette();
  titlePalette.setColor(QPalette::WindowText, QColor(85, 85, 85));
  title_->setPalette(titlePalette);
  layout->addWidget(title_);
  edit_ = new QTextEdit(this);
  MakeReadingView(*edit_);
  edit_->setFont(QFont(QStringLiteral("Arial"), 10));
  QPalette p = edit_->palette();
  p.setColor(QPalette::Base, background);
  p.setColor(QPalette::Text, Qt::black);
  edit_->setPalette(p);
  layout->addWidget(edit_, 1);
}

void AnswerPaneWidget::clear() { edit_->clear(); }

void AnswerPaneWidget::addParagraph(const std::string& text) {
  QString t = ToQString(text);
  // Line ends are unified first so that the loop below also strips a leading CR LF:
  // "\r\n\r\nA\r\nB" becomes "A\nB". A text of line breaks alone ends up empty and is still
  // appended.
  t.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  while (t.startsWith('\n')) t.remove(0, 1);
  edit_->append(t);
}

QString AnswerPaneWidget::plainText() const { return edit_->toPlainText(); }

}  // namespace vm::horary
