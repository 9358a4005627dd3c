#pragma once
// The program's own window for an RTF file that no desktop program opens: read only for a
// document, editable for a chart's notes, which "Сохранить" (and closing, when asked)
// writes back as RTF. What the notes hold that the editor does not show is kept (pictures it
// cannot draw) or, when the editor cannot keep it (headers, footnotes …), named when the
// notes open and the save refused, so that nothing of the notes is lost in silence.
#include "core/rtf.h"

#include <QWidget>

#include <filesystem>
#include <set>

class QLabel;
class QTextEdit;

namespace vm {

class RtfFileWindow : public QWidget {
  Q_OBJECT
 public:
  // Shows the file; loaded() is false (and problem() says why) when it cannot be read as RTF.
  RtfFileWindow(const std::filesystem::path& file, bool editable, QWidget* parent = nullptr);
  // Reads the file again into the window (the document was written anew); false when it
  // cannot be read, the text shown before staying.
  bool reload();
  bool loaded() const { return loaded_; }
  // Why the file could not be shown, naming it (Russian); empty after a good reading.
  const QString& problem() const { return problem_; }
  bool editable() const { return editable_; }
  const std::filesystem::path& file() const { return file_; }
  QTextEdit* text() const { return text_; }
  // The line above the text that names the pictures the window cannot show and what of the
  // notes it cannot keep; hidden when all shows.
  QLabel* notice() const { return notice_; }
  // Writes the text back as RTF; false after telling the user why it failed or why it was
  // refused (the file holds what the editor would lose).
  bool save();

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  std::filesystem::path file_;
  bool editable_ = false;
  bool loaded_ = false;
  QString problem_;
  std::set<RtfUnkeptPart> unkept_;  // what the file holds that a save would lose
  QLabel* notice_ = nullptr;
  QTextEdit* text_ = nullptr;
};

}  // namespace vm
