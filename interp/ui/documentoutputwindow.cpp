/*
 * Shows a document in a plain text view and sends the pending document held in the shared
 * DocumentState to an editor, the reader, a viewer or the desktop. A request fills that state
 * first and then calls requestOpen; after a short delay openPending reads the path and flags and
 * picks the way. A document too big to read aloud makes a round trip: it is split in two, the
 * shell has the first half chosen, and a prompt then requests the second half through the same
 * path.
 */
#include "interp/ui/documentoutputwindow.h"

#include "ui/messages.h"
#include "ui/readingview.h"
#include "ui/failureguard.h"
#include "core/cp1251.h"
#include "core/programfolder.h"
#include "interp/documentstate.h"
#include "interp/richtextview.h"
#include "interp/ui/sourcetexteditor.h"

#include <QApplication>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QTextEdit>
#include <QTimer>
#include <QVBoxLayout>

namespace vm {

DocumentOutputWindow::DocumentOutputWindow(DocumentOutputShell& shell, DocumentState& state,
                                           std::filesystem::path programFolder, bool legacyWindows, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::WindowStaysOnTopHint | Qt::CustomizeWindowHint |
                          Qt::WindowTitleHint),
      shell_(shell),
      state_(state),
      programFolder_(std::move(programFolder)),
      legacyWindows_(legacyWindows) {
  setWindowTitle(QString());
  setGeometry(1, 40, 514, 526);
  view_ = new QTextEdit(this);
  MakeReadingView(*view_);
  view_->setGeometry(0, 0, 514, 505);
  QFont times(QStringLiteral("Times New Roman"));
  // Pixels rather than points, so the text keeps its proportion to the fixed pixel geometry
  // whatever the screen's resolution.
  times.setPixelSize(15);
  view_->setFont(times);
  wait_ = new QLabel(QStringLiteral("  Ж Д И Т Е ..."), this);
  QFont bold = times;
  bold.setBold(true);
  wait_->setFont(bold);
  wait_->setFrameStyle(QFrame::Panel | QFrame::Raised);
  wait_->setAlignment(Qt::AlignCenter);
  // A child label paints no background of its own by default, and the document view would show
  // through it.
  wait_->setAutoFillBackground(true);
  wait_->setGeometry(168, 200, 161, 41);
  wait_->hide();
}

void DocumentOutputWindow::showWaiting() {
  view_->clear();
  wait_->show();
  wait_->raise();
  showNormal();
}

// Does not show the window itself: showWaiting does that beforehand, and its label goes once the
// text is in place.
void DocumentOutputWindow::showDocument(const RtfDocument& document) {
  FillTextDocument(document, *view_->document());
  ShowFromStart(*view_);
  wait_->hide();
}

// The delay lets the calling handler return first. Path and flags are read when the timer fires,
// not when the request is made.
void DocumentOutputWindow::requestOpen() {
  GuardedSingleShot(10, this, [this] { openPending(); });
}

void DocumentOutputWindow::openPending() {
  DocumentState& st = state_;
  std::string pending = st.pendingDocumentPath;
  st.openedFileName = OpenedFileNameOf(pending);
  std::filesystem::path file = PendingDocumentFile(pending, programFolder_);
  // Ends the wait cursor set by openSourceText. Requests that set none, such as the continuation
  // prompt's, are unaffected, since Qt ignores a restore without an override.
  QApplication::restoreOverrideCursor();

  if (IsSourceTextPath(pending)) {
    QStringList anchor;
    for (const std::string& l : st.pendingSourceAnchor) anchor << ToQString(l);
    // Used up by this open; otherwise the next source text would be given the lines of this one.
    st.pendingSourceAnchor.clear();
    auto edit = [this, &anchor](const std::filesystem::path& f) { editors_.open(f, anchor); };
    // An election aspect explained from the aspect table leaves the file it read last; its
    // source text is the three election files together.
    const ChartKind mode = shell_.readingSwitches().displayedKind;
    std::string upper = Cp1251Upper(st.openedFileName);
    bool electionFile = upper == "ASP-EL-M.TXT" || upper == "ASP-EL-R.TXT" || upper == "ASP-EL-B.TXT";
    // Only a path starting with "/" brings up all three files; in the same mode
    // "TEXTS\Asp-El-M.txt" opens that one file alone.
    if (mode == ChartKind::Election && electionFile && !pending.empty() && pending[0] == '/') {
      for (const char* name : {"Asp-El-R.txt", "Asp-El-B.txt", "Asp-El-M.txt"})
        edit(ProgramFolder::resolveUnder(programFolder_, std::string("TEXTS\\") + name));
    } else {
      edit(file);
    }
  } else {
    // The second half of a split document is read without consulting the options; they decide only
    // for a composed document. Anything else is not read aloud.
    bool read = st.continuation;
    if (!read && st.composedDocument) {
      read = ComposedDocumentReadAloud(st.options, shell_.readingSwitches());
    }
    // Stays empty when nothing is to be read or the size cannot be found.
    std::optional<std::size_t> size;
    std::error_code ec;
    if (read) {
      auto n = std::filesystem::file_size(file, ec);
      if (!ec) size = static_cast<std::size_t>(n);
    }
    if (st.showInViewer) {
      // A document the program shows itself, so that it appears whatever the desktop has
      // for rich text; the caption names the file it was saved to.
      st.showInViewer = false;
      const QString caption = QStringLiteral("Сохранено в файле «%1»").arg(ToQString(ShownPath(pending)));
      if (read) shell_.readAloud(file, caption);
      else shell_.showDocument(file, caption);
      st.composedDocument = false;
      st.continuation = false;
      return;
    }
    switch (DocumentAction(pending, read, legacyWindows_, size)) {
      case OpenAction::EditSourceText: break;
      case OpenAction::OpenWithDesktop: shell_.openOnDesktop(file); break;
      case OpenAction::ReadAloud: readAloud(file, st.openedFileName); break;
      // Returns at once because offerSplit resets the flags itself, before it hands over to the
      // shell.
      case OpenAction::OfferSplit: offerSplit(file, st.openedFileName); return;
      case OpenAction::Unreadable:
        ShowMessageBox(
            this, QMessageBox::Information, QStringLiteral("Velmora"),
            QStringLiteral("Документ «%1» не удалось прочитать: %2.")
                .arg(ToQString(st.openedFileName),
                     std::filesystem::exists(file, ec) ? QStringLiteral("нет доступа к файлу")
                                                       : QStringLiteral("такого файла нет")));
        return;
    }
  }
  st.composedDocument = false;
  st.continuation = false;
}

void DocumentOutputWindow::readAloud(const std::filesystem::path& file, const std::string& name) {
  // Drops the five characters of " .rtf", space included, as offerSplit names its halves: "Chart -
  // 1 .rtf" is captioned "Chart - 1".
  std::string caption = name.size() >= 5 ? name.substr(0, name.size() - 5) : name;
  shell_.readAloud(file, ToQString(caption));
  DocumentState& st = state_;
  // Set by offerSplit: the first half has just been handed to the reader, so the second is offered
  // now. Clearing it keeps the prompt from returning after the second half.
  if (st.continuationPromptPending) {
    st.continuationPromptPending = false;
    showContinuationPrompt();
  }
}

void DocumentOutputWindow::offerSplit(const std::filesystem::path& file, const std::string& name) {
  std::string stem = name.size() >= 5 ? name.substr(0, name.size() - 5) : name;
  auto answer = ShowMessageBox(
      this, QMessageBox::Information, QStringLiteral("Velmora"),
      QStringLiteral(" Файл слишком большой для озвучивания,    \n он будет разделен на две части.    "
                     "\n\n Нажмите кнопку OK и в диалоговом окне    \n выберите файл  %1 - 1.    ")
          .arg(ToQString(stem)),
      QMessageBox::Ok | QMessageBox::Cancel);
  DocumentState& st = state_;
  if (answer != QMessageBox::Ok) {
    st.composedDocument = false;
    st.continuation = false;
    return;
  }
  std::filesystem::path folder = file.parent_path();
  // Taken from the path again, since the name passed in is Windows-1251. "Chart .rtf" gives "Chart
  // - 1 .rtf" and "Chart - 2 .rtf" in the same folder.
  std::string stemUtf8 = file.filename().string();
  if (stemUtf8.size() >= 5) stemUtf8.resize(stemUtf8.size() - 5);
  bool ok = SplitDocumentFile(file, folder / (stemUtf8 + " - 1 .rtf"), folder / (stemUtf8 + " - 2 .rtf"));
  st.composedDocument = false;
  st.continuation = false;
  if (!ok) {
    ShowMessageBox(this, QMessageBox::Warning, QStringLiteral("Velmora"),
                   QStringLiteral("Документ «%1» не удалось разделить на две части: файл "
                                  "не читается как RTF или папка закрыта для записи.")
                       .arg(ToQString(name)));
    return;
  }
  // Set before the shell is called, so that it already holds if the chosen half is opened during
  // that call.
  st.continuationPromptPending = true;
  shell_.chooseFirstHalf();
}

void DocumentOutputWindow::showContinuationPrompt() {
  // Built once and reused: closing only hides it, as delete-on-close is off.
  if (!prompt_) {
    prompt_ = new QWidget(nullptr, Qt::Window | Qt::WindowStaysOnTopHint);
    prompt_->setAttribute(Qt::WA_DeleteOnClose, false);
    prompt_->setWindowTitle(QStringLiteral("Velmora"));
    prompt_->move(4, 78);
    prompt_->resize(178, 81);
    auto* layout = new QVBoxLayout(prompt_);
    layout->addWidget(new QLabel(QStringLiteral("Озвучить продолжение"), prompt_));
    auto* ok = new QPushButton(QStringLiteral("OK"), prompt_);
    layout->addWidget(ok);
    connect(ok, &QPushButton::clicked, this, GuardedCommand(this, [this] {
              prompt_->close();
              DocumentState& st = state_;
              st.continuation = true;
              // Derived from the path pending at the click, which must still be the first half's.
              st.pendingDocumentPath = SecondHalfPath(st.pendingDocumentPath);
              requestOpen();
            }));
  }
  prompt_->show();
  prompt_->raise();
}

void DocumentOutputWindow::openSourceText(const std::string& relativePath, const QStringList& shownLines) {
  QApplication::setOverrideCursor(Qt::WaitCursor);
  state_.pendingDocumentPath = relativePath;
  // Lines left by an earlier request must not mix with the new ones, which are stored in the
  // state's encoding and converted back in openPending.
  state_.pendingSourceAnchor.clear();
  for (const QString& l : shownLines) state_.pendingSourceAnchor.push_back(FromQString(l));
  requestOpen();
}

void OpenSourceText(DocumentOutputWindow& window, const std::string& relativePath, const QStringList& shownLines) {
  window.openSourceText(relativePath, shownLines);
}

}  // namespace vm
