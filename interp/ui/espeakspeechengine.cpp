/*
 * Plays one synthesised paragraph at a time and reports its words through the callbacks given to
 * speak(). A 20 ms timer drives tick(), which compares the words' time marks with playedMs(); that
 * position comes from the audio sink or, without one, from an elapsed timer corrected for pauses.
 * Playback ends through release(), and where a callback must follow, it is first moved out of
 * callbacks_.
 */
#include "interp/ui/espeakspeechengine.h"

#include "ui/failureguard.h"
#include <QAudioDevice>
#include <QAudioFormat>
#include <QAudioSink>
#include <QBuffer>
#include <QMediaDevices>
#include <QTimer>

namespace vm {

EspeakSpeechEngine::EspeakSpeechEngine(QObject* parent) : QObject(parent) {
  clock_ = new QTimer(this);
  clock_->setInterval(20);
  ConnectGuardedTimer(clock_, this, [this] { tick(); });
}

// Deletes the sink before the buffer it reads from, rather than leaving that order to QObject's
// deletion of children.
EspeakSpeechEngine::~EspeakSpeechEngine() { release(); }

std::vector<std::string> EspeakSpeechEngine::voices() { return EspeakRussianVoices(); }

QString EspeakSpeechEngine::speak(const std::string& voice, const QString& text,
                                  const SpeechProsody& prosody, SpeechCallbacks callbacks) {
  // The old callbacks leave the member before interrupted runs, so a listener that calls back into
  // the engine finds it idle. A failed synthesis therefore also leaves it idle, with the earlier
  // paragraph already ended.
  SpeechCallbacks previous = std::move(callbacks_);
  release();
  if (previous.interrupted) previous.interrupted();
  QString error;
  auto speech = SynthesizeSpeech(voice, text, prosody, &error);
  if (!speech) return error;
  speech_ = std::move(*speech);
  callbacks_ = std::move(callbacks);
  nextWord_ = 0;
  pausedAt_ = -1;
  pausedTotal_ = 0;

  const QAudioDevice device = QMediaDevices::defaultAudioOutput();
  if (!device.isNull()) {
    QAudioFormat format;
    format.setSampleRate(speech_.sampleRate);
    format.setChannelCount(1);
    format.setSampleFormat(QAudioFormat::Int16);
    if (device.isFormatSupported(format)) {
      buffer_ = new QBuffer(this);
      buffer_->setData(reinterpret_cast<const char*>(speech_.samples.data()),
                       qsizetype(speech_.samples.size() * sizeof(short)));
      buffer_->open(QIODevice::ReadOnly);
      sink_ = new QAudioSink(device, format, this);
      sink_->start(buffer_);
      if (sink_->error() != QAudio::NoError) {
        delete sink_;
        sink_ = nullptr;  // no sound after all: run on the silent clock
      }
    }
  }
  elapsed_.start();
  speaking_ = true;
  clock_->start();
  return {};
}

// On the silent clock, a pause at 500 ms resumed at 1700 ms gives pausedTotal_ 1200, so a reading
// of 2000 ms means 800 ms played.
int EspeakSpeechEngine::playedMs() const {
  if (sink_) return int(sink_->processedUSecs() / 1000);
  const qint64 now = pausedAt_ >= 0 ? pausedAt_ : elapsed_.elapsed();
  return int(now - pausedTotal_);
}

void EspeakSpeechEngine::tick() {
  if (!speaking_) return;
  if (sink_ && sink_->error() != QAudio::NoError && sink_->error() != QAudio::UnderrunError) {
    SpeechCallbacks c = std::move(callbacks_);
    release();
    if (c.failed) c.failed(QStringLiteral("Воспроизведение речи прервано: звуковое устройство недоступно."));
    return;
  }
  const int now = playedMs();
  // Catches up on words passed since the last tick: at 410 ms, unreported words marked 0 and 400
  // are both sent, one marked 900 waits.
  while (nextWord_ < speech_.words.size() && speech_.words[nextWord_].millisecond <= now) {
    const int offset = speech_.words[nextWord_++].offset;
    if (callbacks_.wordStarted) callbacks_.wordStarted(offset);
    if (!speaking_) return;  // the listener stopped the engine
  }
  const bool drained = sink_ ? (now >= speech_.durationMs() || sink_->state() == QAudio::IdleState)
                             : now >= speech_.durationMs();
  if (drained) {
    SpeechCallbacks c = std::move(callbacks_);
    release();
    if (c.finished) c.finished();
  }
}

void EspeakSpeechEngine::pause() {
  if (!speaking_) return;
  if (sink_) sink_->suspend();
  else if (pausedAt_ < 0) pausedAt_ = elapsed_.elapsed();
}

void EspeakSpeechEngine::resume() {
  if (!speaking_) return;
  if (sink_) sink_->resume();
  else if (pausedAt_ >= 0) {
    pausedTotal_ += elapsed_.elapsed() - pausedAt_;
    pausedAt_ = -1;
  }
}

// Clearing the callbacks first makes this a quiet end: neither finished nor interrupted is called.
void EspeakSpeechEngine::stop() {
  callbacks_ = {};
  release();
}

void EspeakSpeechEngine::release() {
  speaking_ = false;
  clock_->stop();
  if (sink_) {
    sink_->stop();
    delete sink_;
    sink_ = nullptr;
  }
  if (buffer_) {
    delete buffer_;
    buffer_ = nullptr;
  }
}

}  // namespace vm
