/*
 * Edits one Windows-1251 text file in a window and converts its text from and to the bytes on
 * disk. The constructor fills the editor through LoadSourceText; save() takes the text back
 * through SourceTextBytes and replaces the file. The document's modified flag ties the parts
 * together: loading and a successful save clear it, while the caption's star and the question on
 * closing read it. OpenSourceTextEditor hands out the windows, one for each path.
 */
#include "interp/sourcetexteditor.h"

#include "chartdata/ui/failureguard.h"
#include "core/cp1251.h"
#include "core/textfile.h"

#include <QAction>
#include <QCloseEvent>
#include <QFontDatabase>
#include <QMenuBar>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPointer>
#include <QStatusBar>

#include <map>

namespace vm {

std::optional<QString> LoadSourceText(const std::filesystem::path& file) {
  std::error_code ec;
  // A missing file gives an empty text rather than nullopt, so a new file opens without the
  // warning; nullopt is left for a file that exists but cannot be read.
  if (!std::filesystem::exists(file, ec)) return QString();
  auto bytes = readFileBytes(file);
  if (!bytes) return std::nullopt;
  Lines lines = splitLines(*bytes);
  QStringList out;
  for (const std::string& l : lines) out << toQString(l);
  return out.join('\n');
}

std::string SourceTextBytes(const QString& text, QString* unmapped) {
  QStringList lines = text.split('\n');
  Lines out;
  for (const QString& l : lines) {
    QString line = l;
    if (line.endsWith('\r')) line.chop(1);
    if (unmapped) {
      for (QChar ch : line) {
        char32_t cp = ch.unicode();
        // unicodeToCp1251 answers '?' for a character it cannot map, so a genuine '?' must be
        // excluded first or it would be reported as lost. A repeated character is listed once.
        if (ch != '?' && unicodeToCp1251(cp) == '?' && !unmapped->contains(ch)) unmapped->append(ch);
      }
    }
    out.push_back(fromQString(line));
  }
  // A text ending in a line end gives no extra empty line.
  if (!out.empty() && out.back().empty() && text.endsWith('\n')) out.pop_back();
  // With the empty tail dropped, "a\nb\n" is joined from the two lines "a" and "b", not from
  // three.
  return joinLines(out);
}

SourceTextEditorWindow::SourceTextEditorWindow(const std::filesystem::path& file, QWidget* parent)
    : QMainWindow(parent), file_(file) {
  // Closing deletes the window, which is how OpenSourceTextEditor learns that it has to make a new
  // one.
  setAttribute(Qt::WA_DeleteOnClose);
  edit_ = new QPlainTextEdit(this);
  edit_->setLineWrapMode(QPlainTextEdit::WidgetWidth);
  QFont mono = QFontDatabase::systemFont(QFontDatabase::FixedFont);
  mono.setPointSize(11);
  edit_->setFont(mono);
  setCentralWidget(edit_);
  resize(820, 640);

  QMenu* fileMenu = menuBar()->addMenu(QStringLiteral("Файл"));
  QAction* saveAction = fileMenu->addAction(QStringLiteral("Сохранить"));
  saveAction->setShortcut(QKeySequence::Save);
  connect(saveAction, &QAction::triggered, this, guardedCommand(this, [this] { save(); }));
  fileMenu->addSeparator();
  QAction* closeAction = fileMenu->addAction(QStringLiteral("Закрыть"));
  closeAction->setShortcut(QKeySequence(Qt::Key_Escape));
  connect(closeAction, &QAction::triggered, this, &QWidget::close);

  auto text = LoadSourceText(file_);
  if (!text) {
    QMessageBox::warning(this, QStringLiteral("Редактор текста"),
                         QStringLiteral("Файл «%1» не удалось прочитать.")
                             .arg(QString::fromStdString(file_.filename().string())));
  }
  edit_->setPlainText(text.value_or(QString()));
  edit_->document()->setModified(false);
  // Connected after the text is in place, so the first caption needs the direct call that follows.
  connect(edit_->document(), &QTextDocument::modificationChanged, this,
          [this](bool) { updateCaption(); });
  updateCaption();
  statusBar()->showMessage(QStringLiteral("Кодировка Windows-1251, строки CR LF"));
}

bool SourceTextEditorWindow::isModified() const { return edit_->document()->isModified(); }

void SourceTextEditorWindow::updateCaption() {
  setWindowTitle(QStringLiteral("%1%2 — редактор текста")
                     .arg(QString::fromStdString(file_.filename().string()))
                     .arg(isModified() ? QStringLiteral(" *") : QString()));
}

// Also gives false when the user declines the replacement by '?'. On both false paths the modified
// flag stays set, so closing asks again.
bool SourceTextEditorWindow::save() {
  QString unmapped;
  std::string bytes = SourceTextBytes(edit_->toPlainText(), &unmapped);
  if (!unmapped.isEmpty()) {
    auto answer = QMessageBox::question(
        this, QStringLiteral("Редактор текста"),
        QStringLiteral("Символов «%1» нет в кодировке Windows-1251: в файле они будут "
                       "заменены знаком «?».\nСохранить файл?")
            .arg(unmapped));
    if (answer != QMessageBox::Yes) return false;
  }
  if (!writeFileAtomic(file_, bytes)) {
    QMessageBox::warning(this, QStringLiteral("Редактор текста"),
                         QStringLiteral("Файл «%1» не удалось записать: нет доступа к папке "
                                        "или на диске нет места.")
                             .arg(QString::fromStdString(file_.filename().string())));
    return false;
  }
  // Clearing the flag emits modificationChanged, which takes the star out of the caption.
  edit_->document()->setModified(false);
  statusBar()->showMessage(QStringLiteral("Файл сохранён"), 3000);
  return true;
}

void SourceTextEditorWindow::closeEvent(QCloseEvent* event) {
  if (isModified()) {
    auto answer = QMessageBox::question(
        this, QStringLiteral("Редактор текста"),
        QStringLiteral("Сохранить изменения в файле «%1»?")
            .arg(QString::fromStdString(file_.filename().string())),
        QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
    // Yes closes only if the save went through: a failed or declined save keeps the window and its
    // text open, just as Cancel does. No falls through and drops the changes.
    if (answer == QMessageBox::Cancel || (answer == QMessageBox::Yes && !save())) {
      event->ignore();
      return;
    }
  }
  event->accept();
}

SourceTextEditorWindow* OpenSourceTextEditor(const std::filesystem::path& file) {
  // The QPointer turns null when its window is deleted, so a closed file's entry stays in the map
  // and is filled again at the next opening.
  static std::map<std::filesystem::path, QPointer<SourceTextEditorWindow>> open;
  auto& window = open[file];
  if (!window) window = new SourceTextEditorWindow(file);
  window->show();
  window->raise();
  window->activateWindow();
  return window;
}

}  // namespace vm
