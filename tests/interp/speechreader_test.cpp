/*
 * Checks how a reader cuts a text into paragraphs for a speech engine, maps spoken words back to
 * caret positions, and ends, halts or fails. The fixture is the reader's host and records what it
 * reports. The fake engine keeps the latest paragraph's callbacks and calls them directly when a
 * test says word, finish or breakDown, so each step is complete by the next line.
 */
#include "core/cp1251.h"
#include "interp/speechreader.h"
#include "tests/interp/speechfakes.h"

#include <gtest/gtest.h>

namespace vm {
namespace {

// The fixture is the window the reader reads for: it records the caret, the end and the
// failures, and answers with its settings and dictionary.
struct ReaderFixture : ::testing::Test, ReadingHost {
  FakeSpeechEngine engine;
  SpeechSettings settings;
  std::vector<int> carets;
  int finished = 0;
  QStringList failures;
  Lines dictionary = {Ru("MC=эм це")};

  SpeechSettings readingSettings() const override { return settings; }
  Lines readingDictionary(const std::string&) const override { return dictionary; }
  void moveCaret(int p) override { carets.push_back(p); }
  void readingFinished() override { ++finished; }
  void readingFailed(const QString& m) override { failures << m; }
};

TEST_F(ReaderFixture, ParagraphsInOrderWithBlankOnesPassedOver) {
  SpeechReader reader(engine, *this);
  reader.read(QStringLiteral("Солнце в Овне\n\nЛуна в Раке."), 0, 0, ReadingKind::Reader);
  // A paragraph without a closing full stop is given one; the second, which has its own, gets no
  // other.
  ASSERT_EQ(engine.spoken, QStringList{QStringLiteral("Солнце в Овне.")});
  EXPECT_EQ(engine.lastVoice, "Russian");
  engine.finish();
  ASSERT_EQ(engine.spoken.size(), 2);
  EXPECT_EQ(engine.spoken[1], QStringLiteral("Луна в Раке."));
  EXPECT_EQ(finished, 0);
  engine.finish();
  EXPECT_EQ(finished, 1);
  EXPECT_FALSE(reader.reading());
}

TEST_F(ReaderFixture, CaretFollowsTheSpokenWords) {
  // Word offsets count within the spoken paragraph, carets within the whole text. The first
  // paragraph has 13 characters and a line break, so the second starts at 14; its offsets 8 and
  // 10, double space included, become 22 and 24.
  SpeechReader reader(engine, *this);
  const QString text = QStringLiteral("Первая строка\nСолнце  в Овне");
  reader.read(text, 0, 0, ReadingKind::Reader);
  engine.word(0);
  engine.word(7);
  engine.finish();
  engine.word(0);   // "Солнце"
  engine.word(8);   // "в"
  engine.word(10);  // "Овне"
  EXPECT_EQ(carets, (std::vector<int>{0, 7, 14, 22, 24}));
  // Without "Слежение" the caret stays.
  settings.followCaret = false;
  // The setting changed in mid-paragraph, so the reader must ask its host again and not rely on
  // what held when reading began.
  engine.word(10);
  EXPECT_EQ(carets.size(), 5u);
}

TEST_F(ReaderFixture, DictionaryReplacementKeepsTheWordCount) {
  settings.useDictionary = true;
  SpeechReader reader(engine, *this);
  reader.read(QStringLiteral("MC в Раке"), 0, 0, ReadingKind::Reader);
  ASSERT_EQ(engine.spoken, QStringList{QStringLiteral("эм це в Раке.")});
  engine.word(6);  // "в" of the spoken text is the second word shown
  EXPECT_EQ(carets, (std::vector<int>{3}));
}

TEST_F(ReaderFixture, SelectionUnderscoresAndTheTest) {
  SpeechReader reader(engine, *this);
  const QString text = QStringLiteral("Раз\nдва_три\nчетыре");
  // The third argument is a length, 7 characters from position 4; the other tests pass 0, 0 for
  // the whole text.
  reader.read(text, 4, 7, ReadingKind::Reader);  // "два_три"
  EXPECT_EQ(engine.spoken, QStringList{QStringLiteral("два-три.")});
  engine.word(4);
  EXPECT_EQ(carets, (std::vector<int>{4}));  // a single word: its start in the whole text
  engine.finish();
  EXPECT_EQ(finished, 1);

  reader.read(text, 4, 7, ReadingKind::HelpViewer);
  EXPECT_EQ(engine.spoken.last(), QStringLiteral("два_три."));

  settings.useDictionary = true;
  reader.read(QStringLiteral("MC"), 0, 0, ReadingKind::PronunciationTest);
  // The dictionary is on and has an entry for MC, yet the pronunciation test speaks the word as
  // given.
  EXPECT_EQ(engine.spoken.last(), QStringLiteral("MC."));
  engine.word(0);
  EXPECT_EQ(carets.size(), 1u);  // the test moves no caret
}

TEST_F(ReaderFixture, PauseResumeAndStop) {
  SpeechReader reader(engine, *this);
  reader.read(QStringLiteral("Один\nДва\nТри"), 0, 0, ReadingKind::Reader);
  reader.pause();
  EXPECT_TRUE(engine.paused);
  EXPECT_TRUE(reader.paused());
  reader.resume();
  EXPECT_FALSE(engine.paused);
  reader.stop();
  EXPECT_FALSE(reader.reading());
  EXPECT_GE(engine.stops, 1);
  engine.finish();  // nothing is waiting for the engine any more
  EXPECT_EQ(engine.spoken.size(), 1);
  EXPECT_EQ(finished, 0);
}

TEST_F(ReaderFixture, FailuresStopReadingAndSaySo) {
  SpeechReader reader(engine, *this);
  reader.read(QStringLiteral("Один\nДва"), 0, 0, ReadingKind::Reader);
  engine.breakDown();
  EXPECT_FALSE(reader.reading());
  ASSERT_EQ(failures.size(), 1);
  EXPECT_EQ(engine.spoken.size(), 1);

  engine.speakError = QStringLiteral("Голос «Russian» не установлен.");
  reader.read(QStringLiteral("Один"), 0, 0, ReadingKind::Reader);
  ASSERT_EQ(failures.size(), 2);
  EXPECT_EQ(failures[1], engine.speakError);

  // speakError is still set, but it begins with a capital «Голос»; the case-sensitive search for
  // «голос» below can match only a different message.
  engine.installed.clear();
  reader.read(QStringLiteral("Один"), 0, 0, ReadingKind::Reader);
  ASSERT_EQ(failures.size(), 3);
  EXPECT_TRUE(failures[2].contains(QStringLiteral("голос")));
}

TEST_F(ReaderFixture, TheSharedEngineServesOneReaderAtATime) {
  SpeechReader first(engine, *this);
  SpeechReader second(engine, *this);
  first.read(QStringLiteral("Один\nДва"), 0, 0, ReadingKind::Reader);
  // The fake's speak() calls the interrupted callback of the paragraph it displaces; the first
  // reader then stops, and its second paragraph is never spoken.
  second.read(QStringLiteral("Три"), 0, 0, ReadingKind::HelpViewer);
  EXPECT_FALSE(first.reading());
  EXPECT_TRUE(second.reading());
  engine.finish();
  EXPECT_EQ(engine.spoken, (QStringList{QStringLiteral("Один."), QStringLiteral("Три.")}));
}

}  // namespace
}  // namespace vm
