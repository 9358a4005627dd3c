/*
 * Keeps the reading settings as six text lines and turns them into what the engine needs. Reading
 * is lenient and repairs or skips bad lines, while SpeechLinesWhole accepts only lines that need
 * no repair. EngineProsody and ChooseVoice then map the stored positions and voice name to engine
 * units and an installed voice.
 */
#include "interp/speechsettings.h"

#include "core/cp1251.h"
#include "core/fields.h"
#include "core/textfile.h"
#include "core/utf8text.h"

#include <algorithm>
#include <cctype>

namespace vm {
namespace {

// The whole line, less outer spaces, must be one number: "29a" is refused because stoi uses only
// two of its three characters. On failure value is left alone, which is how a bad line keeps its
// default.
bool readInt(const Lines& lines, std::size_t index, int& value) {
  if (index >= lines.size()) return false;
  std::string s = lines[index];
  s.erase(0, s.find_first_not_of(' '));
  s.erase(s.find_last_not_of(' ') + 1);
  if (s.empty()) return false;
  try {
    std::size_t used = 0;
    const int v = std::stoi(s, &used);
    if (used != s.size()) return false;
    value = v;
    return true;
  } catch (...) {
    return false;
  }
}

}  // namespace

ReadFailure ReadSpeechSettings(const std::filesystem::path& file, SpeechSettings& s) {
  const LinesRead read = ReadLinesTellingWhy(file);
  if (!read) return read.failure;
  const Lines& lines = read.lines;
  int v = 0;
  if (readInt(lines, 0, v)) s.speed = std::clamp(v, kSpeedMin, kSpeedMax);
  if (readInt(lines, 1, v)) s.pitch = std::clamp(v, kPitchMin, kPitchMax);
  if (readInt(lines, 2, v)) s.volume = std::clamp(v, kVolumeMin, kVolumeMax);
  // Any number other than 1 switches off; a line that is no number changes nothing.
  if (readInt(lines, 3, v)) s.automaticReading = v == 1;
  if (readInt(lines, 4, v)) s.useDictionary = v == 1;
  if (lines.size() > 5) {
    const std::string& name = lines[5];
    const bool index = !name.empty() && std::all_of(name.begin(), name.end(), [](unsigned char c) {
      return std::isdigit(c) || c == ' ';
    });
    s.voice = index ? std::string() : Utf8FromCp1251(name).utf8();
  }
  return ReadFailure::None;
}

bool SpeechLinesWhole(const Lines& lines) {
  if (lines.size() < 6 || HoldsControlCharacter(lines[5])) return false;  // line 6 the voice
  const int low[5] = {kSpeedMin, kPitchMin, kVolumeMin, 0, 0};
  const int high[5] = {kSpeedMax, kPitchMax, kVolumeMax, 1, 1};
  for (std::size_t i = 0; i < 5; ++i) {
    int v = 0;
    // Stricter than reading: a speed of 50 is read as 44 but fails here.
    if (!readInt(lines, i, v) || v < low[i] || v > high[i]) return false;
  }
  return true;
}

bool WriteSpeechSettings(const std::filesystem::path& file, const SpeechSettings& s) {
  return WriteLines(file, {std::to_string(s.speed), std::to_string(s.pitch), std::to_string(s.volume),
                           s.automaticReading ? "1" : "0", s.useDictionary ? "1" : "0",
                           Utf8ToCp1251(s.voice)});
}

SpeechProsody EngineProsody(const SpeechSettings& s) {
  SpeechProsody p;
  p.volume = s.volume * 100 / kVolumeDefault;                       // 0 .. 200
  // Multiplying before dividing keeps the integer result: 14 * 175 / 29 gives 84, whereas 14 / 29
  // first would give 0. Position 29 gives exactly 175.
  p.rate = s.speed * 175 / kSpeedDefault;                           // 84 .. 265 words a minute
  p.pitch = (s.pitch - kPitchMin) * 100 / (kPitchMax - kPitchMin);  // 0 .. 100
  return p;
}

std::string ChooseVoice(const std::vector<std::string>& installed, const std::string& remembered) {
  if (installed.empty()) return {};
  // Names must match exactly; the order of the list is the order of preference.
  for (const std::string& v : {remembered, std::string(kPreferredVoice)})
    if (!v.empty() && std::find(installed.begin(), installed.end(), v) != installed.end()) return v;
  return installed.front();
}

}  // namespace vm
