#pragma once
// Opening a saved document, page, picture or folder with the desktop's program, and what
// the program does itself when no program opens it: an RTF document is shown in the
// program's own viewer, a chart's notes in its own editor (saved back as RTF), and for
// anything else the user is told where the file was saved. Nothing ends silently.
//
// The desktop's opener is the command "xdg-open <path>", run without waiting: it fails when
// it cannot be started or ends with a non-zero status (no program for the file type, or
// the program could not start). The platform's QDesktopServices cannot be used for this:
// it reports success as soon as the opener starts.
#include <QPointer>
#include <QString>

#include <filesystem>
#include <map>
#include <utility>

class QWidget;

namespace vm {

class RtfFileWindow;

// What the opened file is, for the program's own way of showing it.
enum class DesktopFile {
  Document,  // a saved file or folder: an RTF document is shown in the own viewer
  Notes,     // a chart's notes (RTF): the own editor, which saves them back
  Saved,     // a file the program has just written at the user's command: a failed open
             // says first that it was saved, and where
};

class DesktopOpener {
 public:
  // Opens the path with the desktop's program; the program's own way follows when that
  // fails. A chart's notes that do not exist yet (or are empty) are created first as an
  // empty RTF document.
  void open(const std::filesystem::path& path, DesktopFile kind = DesktopFile::Document);
  // The program's own way at once (what follows a failed desktop open). A file the own
  // viewer or editor shows already is not opened twice: its window comes to the front,
  // reading the file again unless it holds the user's unsaved notes.
  void openOwn(const std::filesystem::path& path, DesktopFile kind);

  // The opener command (default "xdg-open"); the path is its one argument.
  void setCommand(const QString& program) { command_ = program; }
  const QString& command() const { return command_; }

 private:
  QString command_ = QStringLiteral("xdg-open");
  // The own windows open now, by file and by whether they edit notes.
  std::map<std::pair<std::filesystem::path, bool>, QPointer<RtfFileWindow>> ownWindows_;
};

// The opener's open for a path given as text (UTF-8), as the windows' links hand it on.
void OpenFileOnDesktop(DesktopOpener& opener, const QString& path);
// The same for a file just written at the user's command (DesktopFile::Saved).
void OpenSavedFileOnDesktop(DesktopOpener& opener, const QString& path);

// The message for a file no program opens: which file (a page: open it in a web browser; a
// folder: no program shows folders). For a file just written, it first says that the file
// was saved and where.
QString NoProgramMessage(const std::filesystem::path& path, DesktopFile kind = DesktopFile::Document);

}  // namespace vm
