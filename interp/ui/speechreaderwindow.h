#pragma once
// The click-to-read window "Интерпретация": the short text a click on the chart, the
// aspect table or a forecast line writes, read aloud on request or at once when automatic
// reading is on; "?" and F1 open the help on editing the source texts, F4 the source text.
#include "interp/ui/readingpane.h"

#include <QStringList>
#include <QWidget>

#include <string>

class QTimer;
class QToolButton;

namespace vm {

// What the click-to-read window asks of the shell besides what its reading pane asks.
class SpeechReaderShell : public ReadingShell {
 public:
  // The source text of the shown text (Windows-1251 path) with the lines shown, so that
  // the editor opens at the shown paragraph's key.
  virtual void openSourceText(const std::string& readerTextFile, const QStringList& shownLines) = 0;
};

class SpeechReaderWindow : public QWidget {
 public:
  // settings: the program's live speech settings (whether a shown text is read at once).
  SpeechReaderWindow(SpeechEngine& engine, const SpeechSettings& settings, SpeechReaderShell& shell,
                     QWidget* parent = nullptr);

  // The writers' protocol: stops reading, shows the text (lines joined by line ends) with
  // the path of the text file it came from (Windows-1251, may be empty), and reads it
  // aloud shortly after when automatic reading is on.
  void showText(const QString& text, const std::string& readerTextFile);
  ReadingPane& pane() { return *pane_; }
  const std::string& readerTextFile() const { return readerTextFile_; }

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  ReadingPane* pane_ = nullptr;
  QToolButton* source_ = nullptr;
  QTimer* speechTimer_ = nullptr;
  std::string readerTextFile_;
  SpeechReaderShell& shell_;
};

}  // namespace vm
