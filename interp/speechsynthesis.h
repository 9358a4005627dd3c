#pragma once
// Speech synthesis on libespeak-ng into memory: the samples of a text and the moments at
// which its words begin. Plays nothing; the engine and the tests take it from here.
#include <QString>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "interp/speechengine.h"

namespace vm {

struct SynthesizedWord {
  int offset = 0;       // characters from the start of the text
  int millisecond = 0;  // when the word begins in the samples
};

struct SynthesizedSpeech {
  std::vector<short> samples;  // mono, 16 bit
  int sampleRate = 22050;
  std::vector<SynthesizedWord> words;
  int durationMs() const { return sampleRate ? int(samples.size() * 1000 / sampleRate) : 0; }
};

// The voices of the installed engine data whose language is Russian, by name; empty when
// the engine or its data is missing.
std::vector<std::string> EspeakRussianVoices();
// Speaks a text into memory; on failure the message says why (Russian).
std::optional<SynthesizedSpeech> SynthesizeSpeech(const std::string& voice, const QString& text,
                                                  const SpeechProsody& prosody, QString* error);
// A mono 16-bit PCM WAV file of the speech, written whole through a temporary file.
[[nodiscard]] bool WriteWaveFile(const std::filesystem::path& path, const SynthesizedSpeech& speech);

}  // namespace vm
