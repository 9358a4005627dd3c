/*
 * Drives espeak-ng without sound output: it lists the Russian voices, renders a text into samples
 * with word times, and stores them as a WAV file. Both functions that touch the library first take
 * the engine lock and then ask for the sample rate, which starts the library on first use. During
 * a synthesis the library calls collect(), which fills the result passed along as user data.
 */
#include "interp/speechsynthesis.h"

#include "core/textfile.h"

#include <espeak-ng/speak_lib.h>

#include <algorithm>
#include <cstring>
#include <mutex>

namespace vm {
namespace {

// The library keeps one global state: it is set up once and used under one lock.
std::mutex& engineLock() {
  static std::mutex m;
  return m;
}

// Call with the engine lock held. The result of the first start is kept for the life of the
// program, a failure included, so engine data installed later is not noticed until a restart.
int sampleRate() {
  static const int rate = espeak_Initialize(AUDIO_OUTPUT_SYNCHRONOUS, 0, nullptr, 0);
  return rate;
}

// The library delivers the sound in pieces, so samples are appended. Returning 0 tells it to go
// on.
int collect(short* wav, int count, espeak_EVENT* events) {
  if (!events) return 0;
  auto* out = static_cast<SynthesizedSpeech*>(events->user_data);
  if (!out) return 0;
  if (wav && count > 0) out->samples.insert(out->samples.end(), wav, wav + count);
  for (espeak_EVENT* e = events; e->type != espeakEVENT_LIST_TERMINATED; ++e)
    if (e->type == espeakEVENT_WORD)
      out->words.push_back({std::max(0, e->text_position - 1), e->audio_position});
  return 0;
}

// Low byte first, as WAV requires: 22050 (0x5622) is written as 22 56.
void put16(std::string& s, unsigned v) {
  s += char(v & 0xFF);
  s += char((v >> 8) & 0xFF);
}
void put32(std::string& s, unsigned v) {
  put16(s, v & 0xFFFF);
  put16(s, v >> 16);
}

}  // namespace

std::vector<std::string> EspeakRussianVoices() {
  std::lock_guard lock(engineLock());
  if (sampleRate() <= 0) return {};
  espeak_VOICE wanted{};
  wanted.languages = "ru";
  std::vector<std::string> names;
  const espeak_VOICE** list = espeak_ListVoices(&wanted);
  for (; list && *list; ++list) {
    // The language list is pairs of a priority byte and a name; the voice is Russian when
    // one of the names is "ru" or begins with "ru-".
    bool russian = false;
    // The step passes the priority byte, the name and its closing zero: for "ru" that is 2 + 2 = 4
    // bytes. A zero in place of a priority ends the list.
    for (const char* l = (*list)->languages; l && *l; l += std::strlen(l + 1) + 2) {
      std::string_view name(l + 1);
      if (name == "ru" || name.starts_with("ru-")) russian = true;
    }
    if (russian && (*list)->name) names.emplace_back((*list)->name);
  }
  return names;
}

std::optional<SynthesizedSpeech> SynthesizeSpeech(const std::string& voice, const QString& text,
                                                  const SpeechProsody& p, QString* error) {
  auto fail = [&](const QString& message) -> std::optional<SynthesizedSpeech> {
    if (error) *error = message;
    return std::nullopt;
  };
  // Held until the samples are complete, because voice, parameters and callback are global to the
  // library. The lock is not recursive, so EspeakRussianVoices must not be called from here.
  std::lock_guard lock(engineLock());
  const int rate = sampleRate();
  if (rate <= 0)
    return fail(QStringLiteral("Речевой синтезатор не запускается: не найдены его данные (espeak-ng-data)."));
  if (espeak_SetVoiceByName(voice.c_str()) != EE_OK)
    return fail(QStringLiteral("Голос «%1» не установлен.").arg(QString::fromStdString(voice)));
  espeak_SetSynthCallback(collect);
  espeak_SetParameter(espeakVOLUME, std::clamp(p.volume, 0, 200), 0);
  espeak_SetParameter(espeakRATE, std::clamp(p.rate, 80, 450), 0);
  espeak_SetParameter(espeakPITCH, std::clamp(p.pitch, 0, 100), 0);
  SynthesizedSpeech out;
  out.sampleRate = rate;
  const QByteArray utf8 = text.toUtf8();
  // The size includes the closing zero. The address of out goes to collect(), so out must stay in
  // place until the synthesis is done.
  const espeak_ERROR r = espeak_Synth(utf8.constData(), size_t(utf8.size()) + 1, 0, POS_CHARACTER, 0,
                                      espeakCHARS_UTF8, nullptr, &out);
  if (r != EE_OK) return fail(QStringLiteral("Речевой синтезатор не смог прочитать текст."));
  espeak_Synchronize();
  return out;
}

bool WriteWaveFile(const std::filesystem::path& path, const SynthesizedSpeech& speech) {
  const unsigned dataBytes = unsigned(speech.samples.size() * 2);
  std::string s = "RIFF";
  // The RIFF size leaves out its own 8 bytes: 4 for "WAVE", 24 for the format chunk and 8 for the
  // data header make 36. One second at 22050 Hz has 44100 data bytes, so 44136 is written here.
  put32(s, 36 + dataBytes);
  s += "WAVEfmt ";
  put32(s, 16);
  put16(s, 1);  // PCM
  put16(s, 1);  // mono
  put32(s, unsigned(speech.sampleRate));
  // Bytes per second, then bytes per sample frame and bits per sample; all three follow from mono
  // 16-bit sound and must change together.
  put32(s, unsigned(speech.sampleRate) * 2);
  put16(s, 2);
  put16(s, 16);
  s += "data";
  put32(s, dataBytes);
  for (short v : speech.samples) put16(s, unsigned(static_cast<unsigned short>(v)));
  return WriteFileAtomic(path, s);
}

}  // namespace vm
