/*
 * Edits a Windows-1251 text file as plain text and can jump to the paragraph that a reading window
 * shows. LoadSourceText() and SourceTextBytes() convert between the file's bytes and the editor's
 * text, with lines parted by a single '\n' in the editor. The window's caption and its question on
 * closing both follow the document's modified flag, which loading and a successful save() clear.
 * SourceTextEditors holds one window per path and hands the shown lines to goToShownParagraph(),
 * which finds the place through KeyLineOfShownText().
 */
#include "interp/ui/sourcetexteditor.h"

#include "ui/messages.h"
#include "ui/failureguard.h"
#include "core/cp1251.h"
#include "core/textfile.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QFontDatabase>
#include <QLineEdit>
#include <QMenuBar>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QStatusBar>
#include <QTextBlock>
#include <QToolBar>
#include <QWindow>

#include <algorithm>

namespace vm {

// A missing file gives an empty text, not a failure; nullopt is kept for a file that is there but
// cannot be read.
std::optional<QString> LoadSourceText(const std::filesystem::path& file) {
  std::error_code ec;
  if (!std::filesystem::exists(file, ec)) return QString();
  auto bytes = ReadFileBytes(file);
  if (!bytes) return std::nullopt;
  Lines lines = SplitLines(*bytes);
  QStringList out;
  for (const std::string& l : lines) out << ToQString(l);
  return out.join('\n');
}

// Characters are checked while the text is still Unicode, because after conversion a replaced
// character looks the same as a typed '?'. Without `unmapped` the check is skipped and the
// replacement goes unreported.
std::string SourceTextBytes(const QString& text, QString* unmapped) {
  QStringList lines = text.split('\n');
  Lines out;
  for (const QString& l : lines) {
    QString line = l;
    if (line.endsWith('\r')) line.chop(1);
    if (unmapped) {
      for (QChar ch : line) {
        char32_t cp = ch.unicode();
        // UnicodeToCp1251 answers '?' for what it cannot map, so a real '?' has to be let through
        // first. Each missing character is listed once, however often it occurs.
        if (ch != '?' && UnicodeToCp1251(cp) == '?' && !unmapped->contains(ch)) unmapped->append(ch);
      }
    }
    out.push_back(FromQString(line));
  }
  // A text ending in a line end gives no extra empty line.
  if (!out.empty() && out.back().empty() && text.endsWith('\n')) out.pop_back();
  // The split of "a\nb\n" gives "a", "b" and "", and the last is dropped, leaving two lines;
  // "a\n\n" keeps one of its two empty pieces, so a blank line at the end survives.
  return JoinLines(out);
}

std::optional<int> KeyLineOfShownText(const QStringList& fileLines, const QStringList& shownLines) {
  // A file line as a reader shows it: without a sex mark ("Ж ", "М ") or a form's bullet.
  auto shownForm = [](QString line) {
    line = line.trimmed();
    // The mark goes before the bullet, so a line with both, such as "Ж • Любит порядок", loses
    // both.
    if (line.size() > 2 && (line.startsWith(QStringLiteral("Ж ")) || line.startsWith(QStringLiteral("М "))))
      line = line.mid(2).trimmed();
    const int bullet = line.indexOf(QChar(0x2022));
    // Only a bullet among the first 8 characters is taken for a form's mark; one further on
    // belongs to the text and stays.
    if (bullet >= 0 && bullet < 8) line = line.mid(bullet + 1).trimmed();
    return line;
  };
  QStringList shown;
  for (const QString& l : shownLines) {
    const QString t = shownForm(l);
    if (t.size() >= 12) shown << t;  // headings of a word or two say nothing of the place
  }
  // The sort is stable, so among lines of equal length the one shown first is tried first.
  std::stable_sort(shown.begin(), shown.end(), [](const QString& a, const QString& b) { return a.size() > b.size(); });
  auto isKey = [](const QString& l) {
    return l.startsWith('[') || l.startsWith('$') || l.startsWith('#');
  };
  for (const QString& want : shown) {
    for (int i = 0; i < fileLines.size(); ++i) {
      if (!shownForm(fileLines[i]).contains(want)) continue;
      int k = i;
      while (k > 0 && !isKey(fileLines[k]) && !fileLines[k - 1].trimmed().isEmpty()) --k;
      return k;
    }
  }
  return std::nullopt;
}

SourceTextEditorWindow::SourceTextEditorWindow(const std::filesystem::path& file, QWidget* parent)
    : QMainWindow(parent), file_(file) {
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
  connect(saveAction, &QAction::triggered, this, GuardedCommand(this, [this] { save(); }));
  fileMenu->addSeparator();
  QAction* closeAction = fileMenu->addAction(QStringLiteral("Закрыть"));
  // Escape goes through close(), so closeEvent() still asks about unsaved changes.
  closeAction->setShortcut(QKeySequence(Qt::Key_Escape));
  connect(closeAction, &QAction::triggered, this, &QWidget::close);

  QMenu* editMenu = menuBar()->addMenu(QStringLiteral("Правка"));
  QAction* findAction = editMenu->addAction(QStringLiteral("Найти..."));
  findAction->setShortcut(QKeySequence::Find);
  connect(findAction, &QAction::triggered, this, [this] { showFind(); });
  QAction* nextAction = editMenu->addAction(QStringLiteral("Найти далее"));
  nextAction->setShortcut(QKeySequence(Qt::Key_F3));
  connect(nextAction, &QAction::triggered, this, [this] { findNext(false); });
  QAction* previousAction = editMenu->addAction(QStringLiteral("Найти ранее"));
  previousAction->setShortcut(QKeySequence(Qt::SHIFT | Qt::Key_F3));
  connect(previousAction, &QAction::triggered, this, [this] { findNext(true); });

  findBar_ = new QToolBar(QStringLiteral("Поиск"), this);
  findBar_->setMovable(false);
  findField_ = new QLineEdit(findBar_);
  findField_->setPlaceholderText(QStringLiteral("Найти в тексте"));
  findField_->setClearButtonEnabled(true);
  findBar_->addWidget(findField_);
  findBar_->addAction(QStringLiteral("Ранее"), this, [this] { findNext(true); })
      ->setToolTip(QStringLiteral(" Найти ранее  ( Shift+F3 ) "));
  findBar_->addAction(QStringLiteral("Далее"), this, [this] { findNext(false); })
      ->setToolTip(QStringLiteral(" Найти далее  ( F3 ) "));
  addToolBar(Qt::BottomToolBarArea, findBar_);
  findBar_->hide();
  connect(findField_, &QLineEdit::returnPressed, this, [this] {
    // returnPressed does not say which modifiers were held, so the keyboard state is asked for
    // Shift.
    findNext((QApplication::keyboardModifiers() & Qt::ShiftModifier) != 0);
  });

  auto text = LoadSourceText(file_);
  if (!text) {
    ShowMessageBox(this, QMessageBox::Warning, QStringLiteral("Редактор текста"),
                   QStringLiteral("Файл «%1» не удалось прочитать.")
                       .arg(QString::fromStdString(file_.filename().string())));
  }
  edit_->setPlainText(text.value_or(QString()));
  // The flag is cleared and the caption signal connected only after the text is in, so loading
  // shows no asterisk; updateCaption() is then called once by hand for the first caption.
  edit_->document()->setModified(false);
  connect(edit_->document(), &QTextDocument::modificationChanged, this,
          [this](bool) { updateCaption(); });
  updateCaption();
  statusBar()->showMessage(QStringLiteral("Кодировка Windows-1251, строки CR LF"));
}

void SourceTextEditorWindow::showFind() {
  findBar_->show();
  const QString selected = edit_->textCursor().selectedText();
  // A selection over several lines holds paragraph separators, which a one-line field cannot
  // search for; the field then keeps its former text.
  if (!selected.isEmpty() && !selected.contains(QChar::ParagraphSeparator)) findField_->setText(selected);
  findField_->setFocus();
  findField_->selectAll();
}

// The search starts from the current selection, and since a found place becomes the selection,
// repeated calls move on from match to match. With an empty field it opens the find bar and
// returns false. A text that occurs once is found again after going round, which still returns
// true.
bool SourceTextEditorWindow::findNext(bool backward) {
  const QString what = findField_->text();
  if (what.isEmpty()) {
    showFind();
    return false;
  }
  const QTextDocument::FindFlags flags = backward ? QTextDocument::FindBackward : QTextDocument::FindFlags();
  QTextCursor found = edit_->document()->find(what, edit_->textCursor(), flags);
  if (found.isNull()) {
    // Round the end of the text: from the start forwards, from the end backwards.
    QTextCursor from(edit_->document());
    if (backward) from.movePosition(QTextCursor::End);
    found = edit_->document()->find(what, from, flags);
  }
  if (found.isNull()) {
    statusBar()->showMessage(QStringLiteral("«%1» в тексте нет").arg(what), 5000);
    return false;
  }
  edit_->setTextCursor(found);
  edit_->centerCursor();
  statusBar()->clearMessage();
  return true;
}

// Searches the text as it stands in the editor, unsaved changes included, so the line index is
// also the block number. The key line ends up selected; when no line matches, the cursor stays
// where it was.
bool SourceTextEditorWindow::goToShownParagraph(const QStringList& shownLines) {
  QStringList lines;
  for (QTextBlock b = edit_->document()->begin(); b.isValid(); b = b.next()) lines << b.text();
  const std::optional<int> key = KeyLineOfShownText(lines, shownLines);
  if (!key) return false;
  QTextCursor at(edit_->document()->findBlockByNumber(*key));
  at.movePosition(QTextCursor::EndOfBlock, QTextCursor::KeepAnchor);
  edit_->setTextCursor(at);
  edit_->centerCursor();
  return true;
}

bool SourceTextEditorWindow::isModified() const { return edit_->document()->isModified(); }

void SourceTextEditorWindow::updateCaption() {
  setWindowTitle(QStringLiteral("%1%2 — редактор текста")
                     .arg(QString::fromStdString(file_.filename().string()))
                     .arg(isModified() ? QStringLiteral(" *") : QString()));
}

// Also returns false when the user declines to have characters replaced by '?'. In that case, as
// after a failed write, the text stays marked as modified.
bool SourceTextEditorWindow::save() {
  QString unmapped;
  std::string bytes = SourceTextBytes(edit_->toPlainText(), &unmapped);
  if (!unmapped.isEmpty()) {
    auto answer = AskInFrontOf(
        *this, QStringLiteral("Редактор текста"),
        QStringLiteral("Символов «%1» нет в кодировке Windows-1251: в файле они будут "
                       "заменены знаком «?».\nСохранить файл?")
            .arg(unmapped),
        QMessageBox::Yes | QMessageBox::No);
    if (answer != QMessageBox::Yes) return false;
  }
  if (!WriteFileAtomic(file_, bytes)) {
    ShowMessageBox(this, QMessageBox::Warning, QStringLiteral("Редактор текста"),
                   QStringLiteral("Файл «%1» не удалось записать: нет доступа к папке "
                                  "или на диске нет места.")
                       .arg(QString::fromStdString(file_.filename().string())));
    return false;
  }
  // Clearing the flag emits modificationChanged, which takes the asterisk off the caption.
  edit_->document()->setModified(false);
  statusBar()->showMessage(QStringLiteral("Файл сохранён"), 3000);
  return true;
}

void SourceTextEditorWindow::closeEvent(QCloseEvent* event) {
  if (isModified()) {
    // In front of the editor it is about, whichever window is active.
    auto answer = AskInFrontOf(
        *this, QStringLiteral("Редактор текста"),
        QStringLiteral("Сохранить изменения в файле «%1»?")
            .arg(QString::fromStdString(file_.filename().string())),
        QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
    // save() runs only after Yes, and its failure cancels the closing, so the text is not lost
    // with the window.
    if (answer == QMessageBox::Cancel || (answer == QMessageBox::Yes && !save())) {
      event->ignore();
      return;
    }
  }
  event->accept();
}

SourceTextEditorWindow* SourceTextEditors::open(const std::filesystem::path& file, const QStringList& shownLines) {
  // Editor windows delete themselves on closing, which turns the QPointer null; the entry stays in
  // the map and the next open() fills it with a new window.
  auto& window = windows_[file];
  if (!window) window = new SourceTextEditorWindow(file);
  // Opened from a modal window (the "?" of an option window), the editor is modal above it
  // until it closes, so that it takes the clicks and keys and stays in front; otherwise it
  // is a window beside the others. A window takes its modality when it is shown.
  if (QWidget* modal = QApplication::activeModalWidget(); modal != window) {
    // Not reached when this editor is itself the active modal window: it must not become its own
    // transient parent, and its modality stays as it is.
    const Qt::WindowModality wanted = modal ? Qt::ApplicationModal : Qt::NonModal;
    if (window->windowModality() != wanted) {
      // Qt applies a changed modality only at the next showing, so a visible window is hidden
      // first and shown again below.
      window->hide();
      window->setWindowModality(wanted);
    }
    if (modal) {
      // Asking for winId() makes the native window exist; before that windowHandle() may be null
      // and there would be nothing to tie to the modal window.
      window->winId();
      if (QWindow* handle = window->windowHandle()) handle->setTransientParent(modal->window()->windowHandle());
    }
  }
  // An editor that was already open moves its cursor too, to the paragraph now shown.
  if (!shownLines.isEmpty()) window->goToShownParagraph(shownLines);
  window->show();
  window->raise();
  window->activateWindow();
  return window;
}

}  // namespace vm
