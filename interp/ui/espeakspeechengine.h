#pragma once
// The program's speech engine: libespeak-ng synthesises a paragraph into memory, Qt
// Multimedia plays it on the default audio output, and a clock reports each word as its
// moment comes. Without an audio output the paragraph runs silently at its own pace, so
// the caret still follows the text.
#include "interp/speechengine.h"
#include "interp/speechsynthesis.h"

#include <QElapsedTimer>
#include <QObject>

class QAudioSink;
class QBuffer;
class QTimer;

namespace vm {

class EspeakSpeechEngine : public QObject, public SpeechEngine {
 public:
  explicit EspeakSpeechEngine(QObject* parent = nullptr);
  ~EspeakSpeechEngine() override;

  std::vector<std::string> voices() override;
  QString speak(const std::string& voice, const QString& text, const SpeechProsody& prosody,
                SpeechCallbacks callbacks) override;
  void pause() override;
  void resume() override;
  void stop() override;

 private:
  void tick();
  int playedMs() const;
  void release();

  QTimer* clock_ = nullptr;
  QAudioSink* sink_ = nullptr;
  QBuffer* buffer_ = nullptr;
  SynthesizedSpeech speech_;
  SpeechCallbacks callbacks_;
  std::size_t nextWord_ = 0;
  QElapsedTimer elapsed_;  // the silent clock
  qint64 pausedAt_ = -1;   // the silent clock's reading when paused
  qint64 pausedTotal_ = 0;
  bool speaking_ = false;
};

}  // namespace vm
