#pragma once
// The text of a reading window with its tool bar "Озвучить": read (F5), read from the
// caret (F6), pause and resume (F7), stop (F8), speech settings (F9), the voice engine's
// page (F10) and help. The click-to-read window and the help viewer are each built on one.
#include "interp/speechreader.h"

#include <QWidget>

#include <functional>
#include <memory>

class QHBoxLayout;
class QTextEdit;
class QToolButton;

namespace vm {

// What the reading windows reach outside themselves.
struct SpeechWindowLinks {
  std::function<void(const char* utf8Title)> openHelp;
  std::function<void()> showSettings;    // the speech settings window
  std::function<void()> beforeReading;   // keeps the dictionary being edited
  std::function<void()> openEnginePage;  // "TTS Engines.htm" of the program folder
  // The design's help-text colour (red in the low byte), read at each showing and reading;
  // the default colour when unset.
  std::function<int()> readingColour;
};

class ReadingPane : public QWidget {
 public:
  ReadingPane(SpeechEngine& engine, ReadingKind kind, SpeechWindowLinks links,
              const char* helpTopicUtf8, QWidget* parent);
  ~ReadingPane() override;

  QTextEdit& text() { return *text_; }
  QHBoxLayout& toolBar() { return *bar_; }  // windows add their own buttons in front
  SpeechReader& reader() { return *reader_; }
  const SpeechWindowLinks& links() const { return links_; }

  void read();              // the selection, or the whole text
  void readFromCursor();
  void setPaused(bool paused);
  void stop();
  // The text's background: the design's help-text colour, shared by both reading windows.
  void applyReadingColour();

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  QToolButton* button(const QString& text, const QString& hint);
  void moveCaret(int position);
  void failed(const QString& message);

  SpeechWindowLinks links_;
  ReadingKind kind_;
  QTextEdit* text_ = nullptr;
  QHBoxLayout* bar_ = nullptr;
  QToolButton* pause_ = nullptr;
  std::unique_ptr<SpeechReader> reader_;
};

// A warning shown without a nested event loop (it may come from a timer or the engine's
// notification); it deletes itself when closed.
void ShowWarning(QWidget* parent, const QString& caption, const QString& text);

// Opens the page about installing a voice engine, or says where it should be.
void OpenVoiceEnginePage(QWidget* parent);

}  // namespace vm
