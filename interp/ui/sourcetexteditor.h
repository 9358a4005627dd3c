#pragma once
// The built-in editor of the program's own text files (interpretation texts, rules): plain
// Windows-1251 text with CR LF line ends, read and written whole through the text layer,
// so that no outside editor can change the code page or the line ends.
#include <QMainWindow>
#include <QPointer>
#include <QStringList>

#include <filesystem>
#include <map>
#include <optional>
#include <string>

class QLineEdit;
class QPlainTextEdit;
class QToolBar;

namespace vm {

// The text of a file for editing: Windows-1251 decoded, CR LF and LF both taken as line
// ends; nothing when it cannot be read.
[[nodiscard]] std::optional<QString> LoadSourceText(const std::filesystem::path& file);
// The bytes written back: Windows-1251 with CR LF after every line. `unmapped` receives
// the characters the code page cannot hold (written as '?').
std::string SourceTextBytes(const QString& text, QString* unmapped = nullptr);

// The line (from 0) of the key of the paragraph a reader shows: the longest shown line that
// the file holds (a sex mark or bullet of the file line aside) marks the paragraph, and its
// key is the nearest line above within the paragraph that begins with '[', '$' or '#', or
// else the paragraph's first line. Nothing when no shown line is in the file.
std::optional<int> KeyLineOfShownText(const QStringList& fileLines, const QStringList& shownLines);

class SourceTextEditorWindow : public QMainWindow {
  Q_OBJECT
 public:
  // Opens the file (a missing file starts empty and is created on saving).
  explicit SourceTextEditorWindow(const std::filesystem::path& file, QWidget* parent = nullptr);

  bool save();  // false when the file could not be written (the user was told)
  bool isModified() const;
  QPlainTextEdit* editor() const { return edit_; }
  const std::filesystem::path& file() const { return file_; }

  // Find: Ctrl+F shows the field; Enter or F3 finds the next place, Shift+Enter or
  // Shift+F3 the previous one, going round the end of the text; case is not told apart.
  void showFind();
  bool findNext(bool backward = false);
  QLineEdit* findField() const { return findField_; }
  // Puts the cursor on the key line of the paragraph a reader shows and scrolls to it.
  bool goToShownParagraph(const QStringList& shownLines);

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  void updateCaption();
  std::filesystem::path file_;
  QPlainTextEdit* edit_ = nullptr;
  QToolBar* findBar_ = nullptr;
  QLineEdit* findField_ = nullptr;
};

// The editor windows open now, one per file, kept by their owner for the whole run.
class SourceTextEditors {
 public:
  // Opens the file in an editor window of its own, or brings its open window to the front;
  // with the lines a reader shows, at the key of their paragraph.
  SourceTextEditorWindow* open(const std::filesystem::path& file, const QStringList& shownLines = {});

 private:
  std::map<std::filesystem::path, QPointer<SourceTextEditorWindow>> windows_;  // null once its window closed
};

}  // namespace vm
