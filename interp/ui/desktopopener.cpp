#include "interp/ui/desktopopener.h"

#include "core/cp1251.h"
#include "core/rtf.h"
#include "core/textfile.h"
#include "interp/ui/rtffilewindow.h"
#include "ui/infront.h"
#include "ui/messages.h"

#include <QApplication>
#include <QDialog>
#include <QMessageBox>
#include <QProcess>
#include <QTextDocument>
#include <QTextEdit>

namespace vm {

namespace {

std::string lowerExtension(const std::filesystem::path& path) {
  std::string e = path.extension().string();
  for (char& c : e) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return e;
}

bool isPage(const std::filesystem::path& path) {
  const std::string e = lowerExtension(path);
  return e == ".htm" || e == ".html";
}

// A file for the own viewer: an RTF document, table or picture document (".doc"), or one
// of them that cannot be read, which the viewer names. A ".doc" of another format is not.
bool forViewer(const std::filesystem::path& path) {
  const std::string e = lowerExtension(path);
  if (e == ".rtf") return true;
  if (e != ".doc") return false;
  const std::optional<std::string> bytes = ReadFileBytes(path);
  if (!bytes) return true;
  const std::size_t start = bytes->find_first_not_of(" \t\r\n");
  return start == std::string::npos || bytes->compare(start, 5, "{\\rtf") == 0;
}

void bringToFront(QWidget& window) {
  window.show();
  if (window.isMinimized()) window.showNormal();
  window.raise();
  window.activateWindow();
}

// The window the program's own windows belong to: the active one, or the window under a
// dialog or message box that is active, which may be gone before the window it would own.
QWidget* ownerWindow() {
  QWidget* owner = QApplication::activeWindow();
  while (owner && qobject_cast<QDialog*>(owner) && owner->parentWidget()) owner = owner->parentWidget()->window();
  return owner;
}

// In front of the window that asked for the file (a dialog included), not behind it.
void tell(const QString& text) {
  ShowLeftOpenMessageBox(nullptr, QMessageBox::Information, QStringLiteral("Velmora"), text);
}

// A ".doc" that is no RTF: a word processor's own binary format (Word 97-2003 and the like).
bool isBinaryDocument(const std::filesystem::path& path) {
  return lowerExtension(path) == ".doc" && !forViewer(path);
}

}  // namespace

QString NoProgramMessage(const std::filesystem::path& path, DesktopFile kind) {
  const QString shown = QString::fromStdString(path.string());
  std::error_code ec;
  if (kind == DesktopFile::Saved) {
    // What the user asked for is done: that comes first, then why nothing opened.
    if (isPage(path))
      return QStringLiteral(
                 "Страница сохранена в файл «%1».\nОткрыть её не удалось: на компьютере нет "
                 "программы, которая открывает такие страницы. Откройте файл в веб-обозревателе.")
          .arg(shown);
    return QStringLiteral(
               "Файл сохранён: «%1».\nОткрыть его не удалось: на компьютере нет программы, "
               "которая открывает файлы этого типа.")
        .arg(shown);
  }
  if (std::filesystem::is_directory(path, ec))
    return QStringLiteral(
               "Папка «%1» не открылась: на компьютере нет программы, которая показывает "
               "папки.")
        .arg(shown);
  // The file may be one the program has just written or one the user keeps: the message
  // names it and says what happened, and claims no saving.
  if (isPage(path))
    return QStringLiteral(
               "Страница «%1» не открылась: на компьютере нет программы, которая открывает "
               "такие страницы.\nОткройте файл в веб-обозревателе.")
        .arg(shown);
  if (isBinaryDocument(path))
    return QStringLiteral(
               "Документ «%1» не открылся: он в двоичном формате Word (97–2003), а на компьютере "
               "нет программы, которая открывает такие файлы.\nПрограмма сама показывает только "
               "документы в формате RTF.")
        .arg(shown);
  return QStringLiteral(
             "Файл «%1» не открылся: на компьютере нет программы, которая открывает файлы "
             "этого типа.")
      .arg(shown);
}

void OpenFileOnDesktop(DesktopOpener& opener, const QString& path) {
  opener.open(std::filesystem::path(path.toStdString()));
}

void OpenSavedFileOnDesktop(DesktopOpener& opener, const QString& path) {
  opener.open(std::filesystem::path(path.toStdString()), DesktopFile::Saved);
}

void DesktopOpener::open(const std::filesystem::path& path, DesktopFile kind) {
  if (kind == DesktopFile::Notes) {
    // Notes that are not there yet (or an empty file) start as an empty document; notes that
    // stand there but cannot be read are left as they are, and the editor says why it
    // cannot show them. Should the empty document not be made, the editor says so when it
    // saves.
    const std::optional<Lines> read = ReadLinesForRewrite(path);
    if (read && read->empty()) {
      std::error_code ec;
      std::filesystem::create_directories(path.parent_path(), ec);
      (void)WriteFileAtomic(path, WriteRtf(RtfDocument{}));
    }
  }
  auto* process = new QProcess(qApp);
  // Either the opener could not be started or it ended without opening the file.
  auto failed = [this, process, path, kind] {
    if (process->property("handled").toBool()) return;
    process->setProperty("handled", true);
    process->deleteLater();
    openOwn(path, kind);
  };
  QObject::connect(process, &QProcess::errorOccurred, process, [process, failed](QProcess::ProcessError error) {
    if (error == QProcess::FailedToStart) failed();
    else if (error == QProcess::Crashed) failed();
  });
  QObject::connect(process, &QProcess::finished, process, [process, failed](int code, QProcess::ExitStatus status) {
    if (code != 0 || status != QProcess::NormalExit) failed();
    else process->deleteLater();
  });
  process->setProcessChannelMode(QProcess::ForwardedErrorChannel);
  process->start(command_, {QString::fromStdString(path.string())});
}

void DesktopOpener::openOwn(const std::filesystem::path& path, DesktopFile kind) {
  const bool notes = kind == DesktopFile::Notes;
  if (!notes && !forViewer(path)) {
    tell(NoProgramMessage(path, kind));
    return;
  }
  std::erase_if(ownWindows_, [](const auto& entry) { return entry.second.isNull(); });
  std::error_code ec;
  std::filesystem::path key = std::filesystem::weakly_canonical(path, ec);
  if (ec) key = path.lexically_normal();
  QPointer<RtfFileWindow>& open = ownWindows_[{key, notes}];
  if (open) {
    // The notes the user is typing stay; a document written anew is shown as it is now.
    if ((!notes || !open->text()->document()->isModified()) && !open->reload()) tell(open->problem());
    bringToFront(*open);
    return;
  }
  auto* window = new RtfFileWindow(path, notes, ownerWindow());
  if (!window->loaded()) {
    const QString problem = window->problem();
    delete window;
    tell(problem);
    return;
  }
  open = window;
  KeepInFrontOf(*window, CausingWindow(nullptr));
  bringToFront(*window);
}

}  // namespace vm
