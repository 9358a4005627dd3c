/*
 * Synthesizes a Russian sentence with the real engine and checks the word timings, the WAV file
 * written from the samples and the refusal of an unknown voice.
 */
#include "core/textfile.h"
#include "interp/speechsynthesis.h"

#include <gtest/gtest.h>

namespace vm {
namespace {

// One real synthesis of a short Russian sentence into a WAV file.
TEST(SpeechSynthesis, RussianSentenceIntoWaveFile) {
  const auto voices = EspeakRussianVoices();
  if (voices.empty()) GTEST_SKIP() << "the Russian voice of espeak-ng is not installed";
  QString error;
  auto speech = SynthesizeSpeech("Russian", QStringLiteral("Солнце стоит в Овне."), SpeechProsody{}, &error);
  ASSERT_TRUE(speech) << error.toStdString();
  EXPECT_GT(speech->durationMs(), 500);
  ASSERT_GE(speech->words.size(), 4u);
  EXPECT_EQ(speech->words[0].offset, 0);
  // Offsets count characters, not UTF-8 bytes: six letters and a space put the second word at 7.
  EXPECT_EQ(speech->words[1].offset, 7);   // "стоит"
  EXPECT_EQ(speech->words[3].offset, 15);  // "Овне"
  // Times may repeat but must not go back.
  for (std::size_t i = 1; i < speech->words.size(); ++i)
    EXPECT_GE(speech->words[i].millisecond, speech->words[i - 1].millisecond);

  const auto file = std::filesystem::temp_directory_path() / "velmora_speech_test.wav";
  ASSERT_TRUE(WriteWaveFile(file, *speech));
  const auto bytes = ReadFileBytes(file);
  ASSERT_TRUE(bytes);
  EXPECT_EQ(bytes->substr(0, 4), "RIFF");
  EXPECT_EQ(bytes->substr(8, 8), "WAVEfmt ");
  // A 44-byte header comes before the samples, which take two bytes each.
  EXPECT_EQ(bytes->size(), 44 + speech->samples.size() * 2);
  std::filesystem::remove(file);

  EXPECT_FALSE(SynthesizeSpeech("Нет такого голоса", QStringLiteral("Текст"), SpeechProsody{}, &error));
  EXPECT_TRUE(error.contains(QStringLiteral("не установлен")));
}

}  // namespace
}  // namespace vm
