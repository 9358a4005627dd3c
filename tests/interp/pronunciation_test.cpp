#include "core/cp1251.h"
#include "core/programfolder.h"
#include "core/utf8text.h"
#include "interp/pronunciationdictionary.h"
#include "interp/speechreader.h"
#include "interp/speechsettings.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace vm {
namespace {

std::string u(std::string_view cp1251) { return Utf8FromCp1251(cp1251).utf8(); }

// One dictionary line applied to one text (both UTF-8 here, Windows-1251 inside).
struct PronunciationCase {
  const char* entry;
  const char* text;
  const char* spoken;  // '|' stands for the character 27 of a replacement's blank
};

TEST(PronunciationDictionary, EntriesAppliedToText) {
  const PronunciationCase cases[] = {
      {"кот=кошка", "кот", "кошка"},
      {"кот=кошка", "Кот, кот.", "кошка, кошка."},
      {"кот=кошка", "котёл", "котёл"},
      {"кот=кошка", "скот", "скот"},
      {"*кот=кошка", "скот", "скошка"},
      {"кот*=кошка", "котёл", "кошкаёл"},
      {"$Кот=кошка", "Кот и кот", "кошка и кот"},
      {"кот=кошка", "кот 12", "кошка 12"},
      {"кот=кошка", "кот12", "кот12"},
      {"ул=улица дом", "ул", "улица|дом"},
      {"т.$е.=то есть", "т. е. так", "то|есть так"},
      // A replacement that holds its own word is never searched again.
      {"спор=споры", "спор и спор", "споры и споры"},
      {"да=да да", "да, да", "да|да, да|да"},
      // A one-character word is replaced everywhere, not only at its first place.
      {"*°*=градусов", "15°30' и 20°", "15градусов30' и 20градусов"},
      {"MC=эм це", "MC в Овне", "эм|це в Овне"},
      {"a==b", "a= a", "b a"},
      {"ул=ул.$", "ул", "ул.|"},  // a '$' at the end is a trailing blank
      {"кот", "кот", "кот"},      // no separator: nothing
      {"кот=", "кот", "кот"},     // '=' at the end is text: no separator
      {"КОТ=кот", "Кот", "Кот"},  // the same word in another case: left alone
  };
  for (const auto& c : cases) {
    std::string text = ApplyPronunciationDictionary(Ru(c.text), {Ru(c.entry)});
    std::replace(text.begin(), text.end(), char(27), '|');
    EXPECT_EQ(u(text), c.spoken) << c.entry << " / " << c.text;
  }
}

TEST(PronunciationDictionary, LineSyntax) {
  auto e = ParseDictionaryLine(Ru("$*Кот*=кош$ка"));
  ASSERT_TRUE(e);
  EXPECT_TRUE(e->caseSensitive);
  EXPECT_TRUE(e->matchAfterLetters);
  EXPECT_TRUE(e->matchBeforeLetters);
  EXPECT_EQ(u(e->word), "Кот");
  EXPECT_EQ(u(e->replacement), "кош ка");
  EXPECT_FALSE(ParseDictionaryLine("   "));
  EXPECT_FALSE(ParseDictionaryLine("=x"));
}

TEST(PronunciationDictionary, MergeAddSortAndSave) {
  const Lines current = {Ru("кот=кошка"), Ru("пёс=собака"), "", Ru("без разделителя")};
  const Lines imported = {Ru("кот=котик"), Ru("ёж=ёжик"), Ru("просто строка")};
  EXPECT_EQ(MergeDictionaries(current, imported, true),
            (Lines{Ru("пёс=собака"), Ru("кот=котик"), Ru("ёж=ёжик")}));
  EXPECT_EQ(MergeDictionaries(current, imported, false),
            (Lines{Ru("кот=кошка"), Ru("пёс=собака"), Ru("ёж=ёжик")}));
  // An empty current dictionary (no lines at all) merges without trouble.
  EXPECT_EQ(MergeDictionaries({}, imported, true), (Lines{Ru("кот=котик"), Ru("ёж=ёжик")}));
  EXPECT_EQ(DictionaryLineKey("a==b"), "a=");
  EXPECT_EQ(AddDictionaryEntry({"b=c"}, "a", "d"), (Lines{"a=d", "b=c"}));
  EXPECT_EQ(LinesBeforeEndMarker({"a=b", "$$$", "c=d"}), (Lines{"a=b"}));
  EXPECT_EQ(SortDictionaryLines({Ru("Ёж=1"), Ru("кот=2"), Ru("Ель=3"), Ru("арка=4")}),
            (Lines{Ru("арка=4"), Ru("Ель=3"), Ru("Ёж=1"), Ru("кот=2")}));
  EXPECT_EQ(DictionaryEntryCount(current), 2);
}

TEST(PronunciationDictionary, VoiceNameStaysInsideTheDictionaryFolder) {
  const auto folder = ProgramFolder::path("DICTIONARY");
  for (const char* voice : {"Russian", "../../etc/passwd", "..", "a/b\\c"}) {
    const auto p = DictionaryPath(voice);
    EXPECT_EQ(p.parent_path(), folder) << voice;
    EXPECT_EQ(p.extension(), ".dic") << voice;
  }
}

// The shipped dictionary of the Russian voice reads the chart's abbreviations as words.
TEST(PronunciationDictionary, ShippedRussianDictionary) {
  const auto dictionary =
      ReadLines(std::filesystem::path(VELMORA_SOURCE_DIR) / "data" / "DICTIONARY" / "Russian.dic");
  ASSERT_TRUE(dictionary);
  const std::pair<const char*, const char*> cases[] = {
      {"Марс в XII доме", "Марс в двенадцатом доме"},
      {"управитель IV дома", "управитель четвёртого дома"},
      {"Солнце в 15°30' Овна", "Солнце в 15 градусов 30 минут Овна"},
      {"соединение с MC и IC", "соединение с эм-си и ай-си"},
      {"СТЭ-соединение", "эс-тэ-э-соединение"},
      {"Луна 12 Овн", "Луна 12 Овен"},
      {"т. е. Aе", "то есть Асцендент"},
      {"Тельце, Весы", "Тельце, Весы"},  // whole words only
  };
  for (const auto& [text, spoken] : cases) {
    std::string out = ApplyPronunciationDictionary(Ru(text), *dictionary);
    std::replace(out.begin(), out.end(), char(27), ' ');
    EXPECT_EQ(u(out), spoken) << text;
  }
}

TEST(SpokenParagraph, ClosedAndCorrected) {
  const Lines dictionary = {Ru("MC=эм це")};
  struct Case {
    const char* line;
    const char* spoken;
    bool withDictionary;
  } cases[] = {
      {"Текст", "Текст.", false},
      {"  Текст.  ", "Текст.", false},
      {"   ", "", false},
      {"Много и споров", "Много и спороф.", false},
      {"МНОГО И СПОРОВ", "МНОГО И СПОРОФ.", false},
      {"И споров", "И споров.", false},
      {"MC в Раке",
       "эм\x1b"
       "це в Раке.",
       true},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(u(SpokenParagraph(Ru(c.line), c.withDictionary ? &dictionary : nullptr)), c.spoken)
        << c.line;
  }
}

TEST(SpeechSettingsFile, ReadWriteAndEngineUnits) {
  const auto file = std::filesystem::temp_directory_path() / "velmora_speech_settings_test";
  SpeechSettings s;
  s.speed = 40;
  s.pitch = 11;
  s.volume = 30;
  s.automaticReading = true;
  s.useDictionary = true;
  s.voice = "Russian";
  ASSERT_TRUE(WriteSpeechSettings(file, s));
  EXPECT_EQ(*ReadFileBytes(file), "40\r\n11\r\n30\r\n1\r\n1\r\nRussian\r\n");
  SpeechSettings back;
  ASSERT_EQ(ReadSpeechSettings(file, back), ReadFailure::None);
  EXPECT_EQ(back, s);
  // An older file keeps a voice index, positions out of range and a "2" for a check box.
  ASSERT_TRUE(WriteLines(file, {"99", "1", "15", "2", "0", "999"}));
  ASSERT_EQ(ReadSpeechSettings(file, back), ReadFailure::None);
  EXPECT_EQ(back.speed, kSpeedMax);
  EXPECT_EQ(back.pitch, kPitchMin);
  EXPECT_FALSE(back.automaticReading);
  EXPECT_EQ(back.voice, "");
  std::filesystem::remove(file);
  // A missing file and one that cannot be read (a folder in its place) are told apart and
  // leave the settings as they were.
  EXPECT_EQ(ReadSpeechSettings(file, back), ReadFailure::Missing);
  ASSERT_TRUE(std::filesystem::create_directory(file));
  EXPECT_EQ(ReadSpeechSettings(file, back), ReadFailure::Unreadable);
  EXPECT_EQ(back.speed, kSpeedMax);
  std::filesystem::remove(file);

  EXPECT_EQ(EngineProsody(SpeechSettings{}), (SpeechProsody{100, 175, 50}));
  EXPECT_EQ(ChooseVoice({"Russian (Latvia)", "Russian"}, "Russian (Latvia)"), "Russian (Latvia)");
  EXPECT_EQ(ChooseVoice({"Russian (Latvia)", "Russian"}, "Gone"), "Russian");
  EXPECT_EQ(ChooseVoice({}, "Russian"), "");
}

}  // namespace
}  // namespace vm
