#pragma once
// A speech engine that speaks nothing: it records each paragraph it is given and lets the
// test play the engine's part (word notifications, the end of a paragraph, a failure).
#include "interp/speechengine.h"

#include <QStringList>

namespace vm {

struct FakeSpeechEngine : SpeechEngine {
  std::vector<std::string> installed = {"Russian"};
  QStringList spoken;  // every paragraph handed over, in order
  std::string lastVoice;
  SpeechProsody lastProsody;
  SpeechCallbacks current;
  QString speakError;  // non-empty: speak() refuses with this
  bool paused = false;
  int stops = 0;

  std::vector<std::string> voices() override { return installed; }
  QString speak(const std::string& voice, const QString& text, const SpeechProsody& prosody,
                SpeechCallbacks callbacks) override {
    SpeechCallbacks previous = std::move(current);
    current = {};
    if (previous.interrupted) previous.interrupted();
    if (!speakError.isEmpty()) return speakError;
    spoken << text;
    lastVoice = voice;
    lastProsody = prosody;
    current = std::move(callbacks);
    return {};
  }
  void pause() override { paused = true; }
  void resume() override { paused = false; }
  void stop() override {
    ++stops;
    current = {};
  }

  void word(int offset) {
    if (current.wordStarted) current.wordStarted(offset);
  }
  void finish() {
    SpeechCallbacks c = std::move(current);
    current = {};
    if (c.finished) c.finished();
  }
  void breakDown() {
    SpeechCallbacks c = std::move(current);
    current = {};
    if (c.failed) c.failed(QStringLiteral("Звуковое устройство недоступно."));
  }
};

}  // namespace vm
