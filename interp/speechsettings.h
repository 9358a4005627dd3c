#pragma once
// The settings of the reading machinery, kept in the file SPEECH of the program folder:
// speed, pitch and volume as track-bar positions, automatic reading, the dictionary
// switch and the voice. The voice is remembered by its name, so a voice installed or
// removed later does not change which one is used.
#include "core/textfile.h"
#include "interp/speechengine.h"

#include <filesystem>
#include <string>

namespace vm {

inline constexpr int kSpeedMin = 14, kSpeedMax = 44, kSpeedDefault = 29;
inline constexpr int kPitchMin = 10, kPitchMax = 40, kPitchDefault = 25;
inline constexpr int kVolumeMin = 0, kVolumeMax = 30, kVolumeDefault = 15;
inline constexpr const char* kPreferredVoice = "Russian";

struct SpeechSettings {
  int speed = kSpeedDefault;      // "Скорость"
  int pitch = kPitchDefault;      // "Тембр"
  int volume = kVolumeDefault;    // "Громкость"
  bool automaticReading = false;  // "Автоматическое включение"
  bool useDictionary = false;     // " Словарь"
  bool followCaret = true;        // "Слежение" (not kept in the file)
  std::string voice;              // the voice's name (UTF-8); empty: the preferred voice
  bool operator==(const SpeechSettings&) const = default;
};

// Reads SPEECH; a missing line keeps its default, a position outside its range is brought
// into it. A sixth line of digits (a voice list index of older files) names no voice.
// When the file gave nothing, why (the settings keep what they held).
[[nodiscard]] ReadFailure ReadSpeechSettings(const std::filesystem::path& file, SpeechSettings& settings);
// SPEECH whole, as WriteSpeechSettings writes it: five whole numbers, the positions within
// their ranges and the two switches 0 or 1, and line 6 the voice (free text, no control
// characters).
bool SpeechLinesWhole(const Lines& lines);
[[nodiscard]] bool WriteSpeechSettings(const std::filesystem::path& file, const SpeechSettings& settings);

// The track-bar positions in the engine's units: the defaults give the engine's normal
// volume, speed and pitch.
SpeechProsody EngineProsody(const SpeechSettings& settings);

// The voice to speak with: the remembered one when it is installed, else the preferred
// voice, else the first; empty when no voice is installed.
std::string ChooseVoice(const std::vector<std::string>& installed, const std::string& remembered);

}  // namespace vm
