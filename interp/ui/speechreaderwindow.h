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

class SpeechReaderWindow : public QWidget {
 public:
  // openSourceText receives the text file and the lines shown, so that the editor opens
  // at the shown paragraph's key.
  SpeechReaderWindow(SpeechEngine& engine, SpeechWindowLinks links,
                     std::function<void(const std::string& readerTextFile, const QStringList& shownLines)> openSourceText,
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
  std::function<void(const std::string&, const QStringList&)> openSourceText_;
};

}  // namespace vm
