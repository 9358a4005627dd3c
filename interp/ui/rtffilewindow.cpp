/*
 * Shows an RTF file in a window of its own and, when opened for editing, writes the text back to
 * the same path. reload() parses the bytes into an RtfDocument and fills the editor from it;
 * save() builds a new RtfDocument from the editor. Both clear the text's modified flag on success,
 * and closeEvent() consults that flag before it lets an editable window go. A good reading also
 * sets unkept_, and while that is not empty save() refuses to write.
 */
#include "interp/ui/rtffilewindow.h"

#include "ui/messages.h"
#include "ui/failureguard.h"
#include "ui/readingview.h"
#include "core/textfile.h"
#include "interp/richtextview.h"

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QShortcut>
#include <QTextEdit>
#include <QVBoxLayout>

namespace vm {

namespace {

QString shownName(const std::filesystem::path& file) {
  return QString::fromStdString(file.filename().string());
}

}  // namespace

// The window deletes itself on closing, so it has to be made with new and not be used after
// close().
RtfFileWindow::RtfFileWindow(const std::filesystem::path& file, bool editable, QWidget* parent)
    : QWidget(parent, Qt::Window), file_(file), editable_(editable) {
  setAttribute(Qt::WA_DeleteOnClose);
  setWindowTitle(editable ? QStringLiteral("Заметки - ") + shownName(file) : shownName(file));
  auto* layout = new QVBoxLayout(this);
  notice_ = new QLabel(this);
  notice_->setWordWrap(true);
  notice_->hide();
  layout->addWidget(notice_);
  text_ = new QTextEdit(this);
  if (!editable) MakeReadingView(*text_);
  // Pasted text arrives without its formatting, in the editable window too.
  text_->setAcceptRichText(false);
  layout->addWidget(text_);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  if (editable) {
    auto* save = new QPushButton(QStringLiteral("Сохранить"), this);
    buttons->addWidget(save);
    // The local button named save hides the method here, hence this->save().
    connect(save, &QPushButton::clicked, this, GuardedCommand(this, [this] { (void)this->save(); }));
  }
  auto* close = new QPushButton(QStringLiteral("Закрыть"), this);
  buttons->addWidget(close);
  connect(close, &QPushButton::clicked, this, &QWidget::close);
  // Escape closes the window as «Закрыть» does, asking first about unsaved notes.
  auto* escape = new QShortcut(QKeySequence(Qt::Key_Escape), this);
  connect(escape, &QShortcut::activated, this, &QWidget::close);
  layout->addLayout(buttons);
  resize(760, 640);

  // Reading comes last because reload() writes to both text_ and notice_. A failed reading leaves
  // the window empty but alive; the caller learns of it from loaded().
  loaded_ = reload();
}

// Everything that can fail happens before the editor is touched, so a failed reading changes only
// problem_ and the old text stays.
bool RtfFileWindow::reload() {
  const BytesRead bytes = ReadFileBytesTellingWhy(file_);
  std::optional<RtfDocument> document;
  // An empty or blank file counts as an empty document, so notes with nothing in them yet can be
  // opened: a file holding only "\r\n" passes here, while one holding "abc" goes to ReadRtf.
  if (bytes && bytes.bytes.find_first_not_of(" \t\r\n") == std::string::npos) document = RtfDocument{};
  else if (bytes) document = ReadRtf(bytes.bytes);
  if (!document) {
    const QString reason = !bytes ? QStringLiteral("файл ") + ReadFailureWords(bytes.failure).toQString()
                                  : QStringLiteral("в нём нет текста в формате RTF, или файл поврежден");
    problem_ = QStringLiteral("Документ «%1» не удается показать: %2.")
                   .arg(QString::fromStdString(file_.string()), reason);
    return false;
  }
  FillTextDocument(*document, *text_->document());
  ShowFromStart(*text_);
  // Filling the editor is not the user's change; without this reset closeEvent() would ask about
  // notes nobody has touched.
  text_->document()->setModified(false);
  // Pictures the program cannot show are named, not left as empty lines without a word;
  // so is what the editor cannot keep.
  const int unshown = document->picturesPassedOver;
  unkept_ = document->unkept;
  QStringList notice;
  if (unshown > 0)
    notice << QStringLiteral("Рисунков в документе, которые программа не показывает (их формат ей неизвестен): %1%2.")
                  .arg(unshown)
                  .arg(editable_ ? QStringLiteral("; при сохранении они останутся в файле как были") : QString());
  // A read-only window skips this line, since it has no save to refuse.
  if (editable_ && !unkept_.empty())
    notice << QStringLiteral("В заметках есть то, что редактор программы не показывает и не сохраняет: %1. "
                             "Здесь их можно читать, но не сохранять; изменяйте их в текстовом процессоре.")
                  .arg(RtfUnkeptPartsText(unkept_).toQString());
  notice_->setText(notice.join(QLatin1Char('\n')));
  notice_->setVisible(!notice.isEmpty());
  problem_.clear();
  return true;
}

// The refusal comes before anything is written, so the file keeps the parts listed in unkept_.
bool RtfFileWindow::save() {
  if (!unkept_.empty()) {
    ShowMessageBox(this, QMessageBox::Warning, windowTitle(),
                   QStringLiteral("Заметки не сохранены: в файле «%1» есть то, что редактор программы не "
                                  "сохраняет (%2), и при сохранении это пропало бы. Файл оставлен как был, "
                                  "текст остался в окне; измените заметки в текстовом процессоре.")
                       .arg(QString::fromStdString(file_.string()), RtfUnkeptPartsText(unkept_).toQString()));
    return false;
  }
  RtfDocument document = RtfDocumentOf(*text_->document());
  if (!WriteFileAtomic(file_, WriteRtf(document))) {
    ShowMessageBox(this, QMessageBox::Warning, windowTitle(),
                   QStringLiteral("Не удалось сохранить заметки в файле «%1»: папка закрыта для "
                                  "записи или диск заполнен. Текст остался в окне.")
                       .arg(QString::fromStdString(file_.string())));
    return false;
  }
  // Reached only after a successful write; after a failure the flag stays set and closing asks
  // again.
  text_->document()->setModified(false);
  return true;
}

void RtfFileWindow::closeEvent(QCloseEvent* event) {
  if (editable_ && text_->document()->isModified()) {
    // In front of the notes it is about, whichever window is active: in front of another
    // window it would go unseen behind the notes.
    const auto answer = AskInFrontOf(*this, windowTitle(), QStringLiteral("Сохранить изменения заметок?"),
                                     QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel, QMessageBox::Save);
    // save() runs only when Save was the answer, and a failed or refused save keeps the window
    // open. Changed notes with unkept parts can therefore be closed only through Discard.
    if (answer == QMessageBox::Cancel || (answer == QMessageBox::Save && !save())) {
      event->ignore();
      return;
    }
  }
  QWidget::closeEvent(event);
}

}  // namespace vm
