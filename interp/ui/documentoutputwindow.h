#pragma once
// The document output window: shows the document being composed with its "wait" panel,
// and carries out the opener: a source text goes to the built-in editor, a document to
// the desktop's program or, when reading aloud was asked for, to the reader (a long radix
// document split in two first, with a small prompt to read the second half afterwards).
#include "core/rtf.h"
#include "interp/documentopener.h"
#include "interp/documentstate.h"
#include "interp/ui/sourcetexteditor.h"

#include <QWidget>

#include <filesystem>

class QLabel;
class QTextEdit;

namespace vm {

// What the output window asks of the shell.
class DocumentOutputShell {
 public:
  virtual ~DocumentOutputShell() = default;
  // Reads a document aloud in the program's reader (the help viewer).
  virtual void readAloud(const std::filesystem::path& file, const QString& caption) = 0;
  // Shows a document in the program's own viewer (the help viewer) without reading it.
  virtual void showDocument(const std::filesystem::path& file, const QString& caption) = 0;
  // The chart mode and the reading boxes that decide whether a composed document is read.
  virtual ReadingSwitches readingSwitches() const = 0;
  // Ticks the radix archive's "Озвучивать тексты" and runs "Интерпретация радикса...",
  // whose dialog lets the user pick the first half of a split document.
  virtual void chooseFirstHalf() = 0;
  // Opens a file with the desktop's program.
  virtual void openOnDesktop(const std::filesystem::path& file) = 0;
};

class DocumentOutputWindow : public QWidget {
  Q_OBJECT
 public:
  // state: the documents' state, whose opener request and flags the window carries out;
  // programFolder: where relative document paths lead; legacyWindows: the platform probe's
  // flag, under which a long radix document is read whole instead of offered split.
  DocumentOutputWindow(DocumentOutputShell& shell, DocumentState& state, std::filesystem::path programFolder,
                       bool legacyWindows, QWidget* parent = nullptr);

  // Clears the view and shows the "wait" panel (before a composition).
  void showWaiting();
  // Shows a document (the one just composed).
  void showDocument(const RtfDocument& document);
  // Enables the one-shot opener: the state's pendingDocumentPath is opened 10 ms later.
  void requestOpen();
  // A text file of the program folder for the built-in editor, opened at the key of the
  // paragraph of the lines shown (none: at the start).
  void openSourceText(const std::string& relativePath, const QStringList& shownLines);
  // The opener itself (what the timer runs).
  void openPending();
  QTextEdit* view() const { return view_; }

  QLabel* waitPanel() const { return wait_; }

 private:
  void readAloud(const std::filesystem::path& file, const std::string& openedName);
  void offerSplit(const std::filesystem::path& file, const std::string& openedName);
  void showContinuationPrompt();

  DocumentOutputShell& shell_;
  DocumentState& state_;
  std::filesystem::path programFolder_;
  bool legacyWindows_ = false;
  QTextEdit* view_ = nullptr;
  QLabel* wait_ = nullptr;
  QWidget* prompt_ = nullptr;
  SourceTextEditors editors_;  // the source texts open for editing
};

// "?" of the option windows and the source-text buttons: the file goes to the opener.
// With the lines a reader shows, the editor opens at the key of their paragraph.
void OpenSourceText(DocumentOutputWindow& window, const std::string& relativePath,
                    const QStringList& shownLines = {});

}  // namespace vm
