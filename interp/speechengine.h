#pragma once
// The text-to-speech engine as the reading windows see it: a list of voices, one paragraph
// spoken at a time with word notifications, pause, resume and stop. The program has one
// engine, shared by the reader and the help viewer: speaking for one of them interrupts the
// other. Tests use a double that records what it was asked to say.
#include <QString>

#include <functional>
#include <string>
#include <vector>

namespace vm {

// Volume, speed and pitch in the engine's own units.
struct SpeechProsody {
  int volume = 100;  // 0 .. 200, 100 normal
  int rate = 175;    // words per minute
  int pitch = 50;    // 0 .. 100, 50 normal
  bool operator==(const SpeechProsody&) const = default;
};

// What the engine reports while it speaks one paragraph. Every call arrives on the
// user-interface thread.
struct SpeechCallbacks {
  std::function<void(int offset)> wordStarted;         // offset of the word in the spoken text
  std::function<void()> finished;                      // the paragraph was spoken to its end
  std::function<void()> interrupted;                   // another caller took the engine over
  std::function<void(const QString& message)> failed;  // playback broke off (Russian text)
};

class SpeechEngine {
 public:
  virtual ~SpeechEngine() = default;
  // Names of the installed voices, in the engine's order.
  virtual std::vector<std::string> voices() = 0;
  // Starts speaking one paragraph with the named voice. An empty text means nothing is
  // returned; a failure gives its reason in Russian and nothing is spoken.
  virtual QString speak(const std::string& voice, const QString& text, const SpeechProsody& prosody,
                        SpeechCallbacks callbacks) = 0;
  virtual void pause() = 0;
  virtual void resume() = 0;
  virtual void stop() = 0;  // ends the paragraph without reporting it finished
};

}  // namespace vm
