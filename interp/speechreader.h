#pragma once
// Reading a text aloud one paragraph at a time: the queue of paragraphs (the selection or
// the whole text), the spoken form of each paragraph, the caret that follows the spoken
// word, pause, resume and stop. The reader window and the help viewer each have one; the
// engine they speak through is shared.
#include "core/textfile.h"
#include "interp/speechengine.h"
#include "interp/speechsettings.h"

#include <QString>

#include <memory>
#include <string>
#include <vector>

namespace vm {

enum class ReadingKind {
  Reader,             // the click-to-read window: '_' is read as '-'
  HelpViewer,         // the help viewer: the text is read as it stands
  PronunciationTest,  // the settings window's test: no dictionary, the caret stays
};

// What the reader asks of the window it reads for.
class ReadingHost {
 public:
  virtual ~ReadingHost() = default;
  virtual SpeechSettings readingSettings() const = 0;  // the live settings
  // The voice's pronunciation dictionary, reread before each paragraph.
  virtual Lines readingDictionary(const std::string& voice) const = 0;
  virtual void moveCaret(int position) = 0;                // position in the whole text
  virtual void readingFinished() = 0;                      // the last paragraph was spoken
  virtual void readingFailed(const QString& message) = 0;  // reading stopped (Russian reason)
};

// The spoken form of one paragraph (Windows-1251): trimmed, closed with a full stop, the
// dictionary applied when one is given, "и споров" read as "и спороф". Empty for a blank
// paragraph.
std::string SpokenParagraph(std::string_view line, const Lines* dictionary);

class SpeechReader {
 public:
  SpeechReader(SpeechEngine& engine, ReadingHost& host);
  ~SpeechReader();

  // Reads the selected part of the text (the whole text when the length is 0).
  void read(const QString& text, int selectionStart, int selectionLength, ReadingKind kind);
  void pause();
  void resume();
  void stop();
  bool reading() const { return reading_; }
  bool paused() const { return paused_; }

 private:
  struct Paragraph {
    QString text;  // as shown
    int start;     // position in the whole text
  };
  void speakNext();
  void wordStarted(int offset);
  void fail(const QString& message);

  SpeechEngine& engine_;
  ReadingHost& host_;
  std::vector<Paragraph> queue_;
  std::size_t index_ = 0;
  QString spoken_;
  std::vector<int> spokenWords_;
  std::string voice_;
  ReadingKind kind_ = ReadingKind::Reader;
  bool reading_ = false;
  bool paused_ = false;
  std::shared_ptr<bool> alive_;
};

}  // namespace vm
