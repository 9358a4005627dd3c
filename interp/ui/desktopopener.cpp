#include "interp/ui/desktopopener.h"

#include "core/cp1251.h"
#include "core/rtf.h"
#include "core/textfile.h"
#include "interp/ui/rtffilewindow.h"

#include <QApplication>
#include <QMessageBox>
#include <QProcess>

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

// An RTF text (a document, a table, or a picture set into a document saved as ".doc").
bool holdsRtf(const std::filesystem::path& path) {
  const std::string e = lowerExtension(path);
  if (e != ".rtf" && e != ".doc") return false;
  const std::optional<std::string> bytes = readFileBytes(path);
  return bytes && ReadRtf(*bytes).has_value();
}

QWidget* ownerWindow() { return QApplication::activeWindow(); }

void tell(const QString& text) {
  auto* box = new QMessageBox(QMessageBox::Information, QStringLiteral("Velmora"), text, QMessageBox::Ok,
                              ownerWindow());
  box->setAttribute(Qt::WA_DeleteOnClose);
  box->setWindowModality(Qt::NonModal);
  box->show();
}

}  // namespace

QString NoProgramMessage(const std::filesystem::path& path) {
  const QString shown = QString::fromStdString(path.string());
  std::error_code ec;
  if (std::filesystem::is_directory(path, ec))
    return QStringLiteral(
               "Папка «%1» не открылась: на компьютере нет программы, которая показывает "
               "папки.")
        .arg(shown);
  if (isPage(path))
    return QStringLiteral(
               "Страница сохранена в файле «%1».\nНа компьютере нет программы, которая "
               "открывает такие страницы: откройте файл в веб-обозревателе.")
        .arg(shown);
  return QStringLiteral(
             "Файл сохранен: «%1».\nНа компьютере нет программы, которая открывает файлы "
             "этого типа.")
      .arg(shown);
}

DesktopOpener& desktopOpener() {
  static DesktopOpener opener;
  return opener;
}

void OpenFileOnDesktop(const QString& path) { desktopOpener().open(std::filesystem::path(path.toStdString())); }

void DesktopOpener::open(const std::filesystem::path& path, DesktopFile kind) {
  if (kind == DesktopFile::Notes) {
    const std::optional<std::string> bytes = readFileBytes(path);
    std::error_code ec;
    std::filesystem::create_directories(path.parent_path(), ec);
    // Should the empty document not be made, the editor says so when it saves.
    if (!bytes || bytes->empty()) (void)writeFileAtomic(path, WriteRtf(RtfDocument{}));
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
  if (kind == DesktopFile::Notes || holdsRtf(path)) {
    auto* window = new RtfFileWindow(path, kind == DesktopFile::Notes, ownerWindow());
    if (window->loaded()) {
      window->show();
      window->raise();
      return;
    }
    delete window;
  }
  tell(NoProgramMessage(path));
}

}  // namespace vm
