#pragma once
// The program's own window for an RTF file that no desktop program opens: read only for a
// document, editable for a chart's notes, which "Сохранить" (and closing, when asked)
// writes back as RTF.
#include <QWidget>

#include <filesystem>

class QTextEdit;

namespace vm {

class RtfFileWindow : public QWidget {
  Q_OBJECT
 public:
  // Shows the file; false (and nothing shown) when it cannot be read as RTF.
  RtfFileWindow(const std::filesystem::path& file, bool editable, QWidget* parent = nullptr);
  bool loaded() const { return loaded_; }
  bool editable() const { return editable_; }
  const std::filesystem::path& file() const { return file_; }
  QTextEdit* text() const { return text_; }
  // Writes the text back as RTF; false after telling the user why it failed.
  bool save();

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  std::filesystem::path file_;
  bool editable_ = false;
  bool loaded_ = false;
  QTextEdit* text_ = nullptr;
};

}  // namespace vm
