#pragma once
// The built-in editor of the program's own text files (interpretation texts, rules): plain
// Windows-1251 text with CR LF line ends, read and written whole through the text layer,
// so that no outside editor can change the code page or the line ends.
#include <QMainWindow>

#include <filesystem>
#include <optional>
#include <string>

class QPlainTextEdit;

namespace vm {

// The text of a file for editing: Windows-1251 decoded, CR LF and LF both taken as line
// ends; nothing when it cannot be read.
[[nodiscard]] std::optional<QString> LoadSourceText(const std::filesystem::path& file);
// The bytes written back: Windows-1251 with CR LF after every line. `unmapped` receives
// the characters the code page cannot hold (written as '?').
std::string SourceTextBytes(const QString& text, QString* unmapped = nullptr);

class SourceTextEditorWindow : public QMainWindow {
  Q_OBJECT
 public:
  // Opens the file (a missing file starts empty and is created on saving).
  explicit SourceTextEditorWindow(const std::filesystem::path& file, QWidget* parent = nullptr);

  bool save();  // false when the file could not be written (the user was told)
  bool isModified() const;
  QPlainTextEdit* editor() const { return edit_; }
  const std::filesystem::path& file() const { return file_; }

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  void updateCaption();
  std::filesystem::path file_;
  QPlainTextEdit* edit_ = nullptr;
};

// Opens the file in an editor window of its own, or brings its open window to the front.
SourceTextEditorWindow* OpenSourceTextEditor(const std::filesystem::path& file);

}  // namespace vm
