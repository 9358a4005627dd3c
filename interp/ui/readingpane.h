#pragma once
// The text of a reading window with its tool bar "Озвучить": read (F5), read from the
// caret (F6), pause and resume (F7), stop (F8), speech settings (F9), the voice engine's
// page (F10) and help. The click-to-read window and the help viewer are each built on one.
#include "interp/speechreader.h"
#include "core/utf8text.h"

#include <QWidget>

#include <filesystem>
#include <memory>

class QHBoxLayout;
class QTextEdit;
class QToolButton;

namespace vm {

// What the reading windows (the help viewer, and the click-to-read window through
// SpeechReaderShell) ask of the shell.
class ReadingShell {
 public:
  virtual ~ReadingShell() = default;
  virtual void openHelp(const Utf8Text& title) = 0;
  virtual void showSpeechSettings() = 0;    // the speech settings window
  virtual void keepEditedDictionary() = 0;  // before reading: the dictionary being edited is saved
  // The design's help-text colour (red in the low byte), read at each showing and reading.
  virtual int readingColour() const = 0;
  // Opens a file with the desktop's program (the voice engine's page, a help topic in the
  // word processor).
  virtual void openOnDesktop(const std::filesystem::path& file) = 0;
};

class ReadingPane : public QWidget, private ReadingHost {
 public:
  // settings: the program's live speech settings, read at each reading.
  ReadingPane(SpeechEngine& engine, const SpeechSettings& settings, ReadingKind kind, ReadingShell& shell,
              const Utf8Text& helpTopic, QWidget* parent);
  ~ReadingPane() override;

  QTextEdit& text() { return *text_; }
  QHBoxLayout& toolBar() { return *bar_; }  // windows add their own buttons in front
  SpeechReader& reader() { return *reader_; }
  ReadingShell& shell() const { return shell_; }
  const SpeechSettings& settings() const { return settings_; }

  void read();  // the selection, or the whole text
  void readFromCursor();
  void setPaused(bool paused);
  void stop();
  // The text's background: the design's help-text colour, shared by both reading windows.
  void applyReadingColour();

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  QToolButton* button(const QString& text, const QString& hint);
  SpeechSettings readingSettings() const override;
  Lines readingDictionary(const std::string& voice) const override;
  void moveCaret(int position) override;
  void readingFinished() override;
  void readingFailed(const QString& message) override;

  const SpeechSettings& settings_;
  ReadingShell& shell_;
  ReadingKind kind_;
  QTextEdit* text_ = nullptr;
  QHBoxLayout* bar_ = nullptr;
  QToolButton* pause_ = nullptr;
  std::unique_ptr<SpeechReader> reader_;
};

// A warning shown without a nested event loop (it may come from a timer or the engine's
// notification); it deletes itself when closed.
void ShowWarning(QWidget* parent, const QString& caption, const QString& text);

// Has the shell open the page about installing a voice engine, or says what to install
// when the program folder has no such page.
void OpenVoiceEnginePage(QWidget* parent, ReadingShell& shell);

}  // namespace vm
