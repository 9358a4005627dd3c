#pragma once
// The document output window: shows the document being composed with its "wait" panel,
// and carries out the opener: a source text goes to the built-in editor, a document to
// the desktop's program or, when reading aloud was asked for, to the reader (a long radix
// document split in two first, with a small prompt to read the second half afterwards).
#include "core/rtf.h"
#include "interp/documentopener.h"

#include <QWidget>

#include <filesystem>
#include <functional>

class QLabel;
class QTextEdit;

namespace vm {

struct DocumentOpenerServices {
  std::filesystem::path programFolder;
  // Reads a document aloud in the help viewer; empty while there is no reader: the
  // document is then opened with the desktop's program.
  std::function<void(const std::filesystem::path& file, const QString& caption)> readAloud;
  // Shows a document in the program's own viewer (the help viewer) without reading it;
  // empty while there is none: the document is then opened with the desktop's program.
  std::function<void(const std::filesystem::path& file, const QString& caption)> showDocument;
  std::function<ReadingSwitches()> readingSwitches;
  bool legacyWindows = false;
  // Ticks the radix archive's "Озвучивать тексты" and runs "Интерпретация радикса...",
  // whose dialog lets the user pick the first half of a split document.
  std::function<void()> chooseFirstHalf;
  // Opens a file with the desktop's program; empty: QDesktopServices.
  std::function<void(const std::filesystem::path& file)> openWithDesktop;
  // Stops the month-options calendar computation (a click on the wait panel, Esc or "О"
  // in the document); empty while there is none.
  std::function<void()> stopCalendarRun;
  // Opens a source text in the editor; empty: the built-in editor window.
  std::function<void(const std::filesystem::path& file)> editSourceText;
};

class DocumentOutputWindow : public QWidget {
  Q_OBJECT
 public:
  explicit DocumentOutputWindow(DocumentOpenerServices services, QWidget* parent = nullptr);

  // Clears the view and shows the "wait" panel (before a composition).
  void showWaiting();
  // Shows a document (the one just composed).
  void showDocument(const RtfDocument& document);
  // Enables the one-shot opener: documentState().pendingDocumentPath is opened 10 ms later.
  void requestOpen();
  // The opener itself (what the timer runs).
  void openPending();
  DocumentOpenerServices& services() { return services_; }
  QTextEdit* view() const { return view_; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 public:
  QLabel* waitPanel() const { return wait_; }

 private:
  void readAloud(const std::filesystem::path& file, const std::string& openedName);
  void offerSplit(const std::filesystem::path& file, const std::string& openedName);
  void showContinuationPrompt();
  void openWithDesktop(const std::filesystem::path& file);

  DocumentOpenerServices services_;
  QTextEdit* view_ = nullptr;
  QLabel* wait_ = nullptr;
  QWidget* prompt_ = nullptr;
};

// "?" of the option windows and the source-text buttons: the file goes to the opener.
// With the lines a reader shows, the editor opens at the key of their paragraph.
void OpenSourceText(DocumentOutputWindow& window, const std::string& relativePath,
                    const QStringList& shownLines = {});

}  // namespace vm
