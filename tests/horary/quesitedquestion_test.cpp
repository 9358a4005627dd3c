#include "horary/quesitedquestion.h"

#include "core/cp1251.h"
#include "core/glyphs.h"
#include "core/utf8text.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace vm::horary {
namespace {

std::string utf8(const std::string& s) { return Utf8FromCp1251(s).utf8(); }

TEST(QuesitedHouse, TopicHouseCountedFromTheThirdPerson) {
  struct Case {
    int topic;
    bool third;
    int thirdHouse;
    int expected;
  };
  const Case cases[] = {
      {10, true, 5, 2},    // 10 + 5 - 1 = 14 -> 2
      {10, true, 1, 10},   // the querent's own house changes nothing
      {10, false, 5, 10},  // the box clear: the third person is not counted
      {12, true, 12, 11},  // 23 -> 11
      {7, true, 7, 1},     // 13 -> 1
      {0, false, 1, 1},    // a topic without a house number falls back to the first house
  };
  for (const Case& c : cases)
    EXPECT_EQ(DefaultQuesitedHouse(c.topic, c.third, c.thirdHouse), c.expected)
        << c.topic << " " << c.third << " " << c.thirdHouse;
}

TEST(QuesitedHouse, TopicLinesAndTitles) {
  const Lines file = {Ru("Темы вопросов"), "", Ru("[02] Будут ли у меня деньги?"),
                      Ru(" [03] не тема: пробел впереди"), Ru("[10] Получу ли я повышение, о котором просил"),
                      Ru("[07] Будет ли успешным партнёрство, которое мне предлагают?"), Ru("[05] Любовь  "),
                      Ru("[06] Здоровье матери.")};
  const auto topics = TopicLines(file);
  ASSERT_EQ(topics.size(), 5u);
  EXPECT_EQ(HouseOfEntry(topics[0]), 2);
  EXPECT_EQ(HouseOfEntry(topics[1]), 10);
  EXPECT_EQ(HouseOfEntry("[x] text"), 0);
  // One blank after the colon; a full stop only where the topic has no closing mark of its
  // own (a question keeps its question mark, comma or no comma).
  EXPECT_EQ(utf8(TopicTitle(topics[0])), "Тема вопроса: Будут ли у меня деньги?");
  EXPECT_EQ(utf8(TopicTitle(topics[1])), "Тема вопроса: Получу ли я повышение, о котором просил.");
  EXPECT_EQ(utf8(TopicTitle(topics[2])), "Тема вопроса: Будет ли успешным партнёрство, которое мне предлагают?");
  EXPECT_EQ(utf8(TopicTitle(topics[3])), "Тема вопроса: Любовь.");
  EXPECT_EQ(utf8(TopicTitle(topics[4])), "Тема вопроса: Здоровье матери.");
}

TEST(PersonChain, PersonLinesAndListItems) {
  const Lines file = {Ru("[10] мать$матери"), "", Ru("брат$брата"), Ru("[03]брат$брата")};
  const auto people = PersonLines(file);
  ASSERT_EQ(people.size(), 2u);
  EXPECT_EQ(utf8(PersonListItem(people[0])), "[10] мать");
  // Without the blank after "]" the name is kept whole.
  EXPECT_EQ(utf8(ChainLineOfPerson(people[0])), "10мать$матери");
  EXPECT_EQ(utf8(ChainLineOfPerson(people[1])), "03брат$брата");
}

TEST(PersonChain, ChainsReadNewestFirst) {
  Lines chain = QuerentChain();
  EXPECT_EQ(ReadPersonChain(chain).house, 1);
  EXPECT_EQ(utf8(ReadPersonChain(chain).text), "кверент");

  chain = ChainWithRelation(Ru("[10] мать$матери"), chain);
  EXPECT_EQ(chain.size(), 2u);
  PersonChain read = ReadPersonChain(chain);
  EXPECT_EQ(read.house, 10);
  EXPECT_EQ(utf8(read.text), "мать кверента");

  // The brother of the querent's mother: 3 counted from 10 gives 12.
  chain = ChainWithRelation(Ru("[03] брат$брата"), chain);
  read = ReadPersonChain(chain);
  EXPECT_EQ(read.house, 12);
  EXPECT_EQ(utf8(read.text), "брат матери кверента");

  // A chain file that was lost or emptied is the querent.
  EXPECT_EQ(ReadPersonChain({}).house, 1);
  EXPECT_EQ(utf8(ReadPersonChain({}).text), "кверент");
  EXPECT_EQ(ChainWithRelation(Ru("[05] сын$сына"), {}).back(), QuerentChain().front());
}

TEST(Significators, GlyphsItemsAndRulers) {
  const int bodies[kSignificatorCount] = {1, 2, 5, 6, 7, 8, 9, 10, 11, 12};
  for (int i = 0; i < kSignificatorCount; ++i) {
    EXPECT_EQ(SignificatorItemOfBody(bodies[i]), i);
    EXPECT_EQ(SignificatorGlyph(i), GlyphOfObjectCode(ObjectCode{bodies[i]}));
    EXPECT_EQ(SignificatorItemOfText(std::string(1, static_cast<char>(SignificatorGlyph(i))) + "x"), i);
  }
  for (int node : {3, 4, 0, -10, 13}) EXPECT_EQ(SignificatorItemOfBody(node), -1);
  EXPECT_EQ(SignificatorItemOfText(""), -1);
  EXPECT_EQ(SignificatorItemOfText("A"), -1);

  // Scorpio: Mars by tradition, Pluto otherwise.
  EXPECT_EQ(RulerOfSign(8, 0), 7);
  EXPECT_EQ(SignificatorGlyph(SignificatorItemOfBody(RulerOfSign(8, 0))), 'f');
  EXPECT_EQ(RulerOfSign(8, 1), 12);
  EXPECT_EQ(SignificatorGlyph(SignificatorItemOfBody(RulerOfSign(8, 2))), 'w');
  EXPECT_EQ(RulerOfSign(11, 0), 9);
  EXPECT_EQ(RulerOfSign(0, 0), -10);
  EXPECT_EQ(SignOfCusp(215.0), 8);
  EXPECT_EQ(SignOfCusp(359.99), 12);
  EXPECT_EQ(SignOfCusp(-1.0), 12);
}

// Beyond the polar circles the note names the polar system's first cusp and the Ascendant
// with their places, the querent's significator (the Ascendant's ruler) and the ruler of the
// cusp's sign, or says that one planet rules both.
TEST(Significators, PolarQuerentNoteNamesTheCuspAndTheAscendant) {
  struct Case {
    double cusp, ascendant;
    int rulership;
    const char* expected;
  } const cases[] = {
      {80.9345, 132.3663, 0,
       "Карта за полярным кругом: куспид I дома заполярной системы домов (20°56' Близнецов) не совпадает с "
       "Асцендентом (12°21' Льва). Дома вопроса судим равными, по 30° от Асцендента, кверента — по Асценденту: сигнификатор кверента по "
       "умолчанию — управитель Асцендента, Солнце; знаком на куспиде I дома управляет Меркурий."},
      // Aries and Scorpio: Mars rules both traditionally; in the modern rulership Pluto rules Scorpio.
      {5.5, 215.0, 0,
       "Карта за полярным кругом: куспид I дома заполярной системы домов (5°30' Овна) не совпадает с "
       "Асцендентом (5°00' Скорпиона). Дома вопроса судим равными, по 30° от Асцендента, кверента — по Асценденту: сигнификатор кверента по "
       "умолчанию — управитель Асцендента, Марс, он же управитель знака на куспиде I дома."},
      {5.5, 215.0, 1,
       "Карта за полярным кругом: куспид I дома заполярной системы домов (5°30' Овна) не совпадает с "
       "Асцендентом (5°00' Скорпиона). Дома вопроса судим равными, по 30° от Асцендента, кверента — по Асценденту: сигнификатор кверента по "
       "умолчанию — управитель Асцендента, Плутон; знаком на куспиде I дома управляет Марс."},
  };
  for (const Case& c : cases) EXPECT_EQ(utf8(PolarQuerentNote(c.cusp, c.ascendant, c.rulership)), c.expected);
}

TEST(AnswerHeader, HouseLines) {
  EXPECT_EQ(utf8(QuerentHeader()), "Кверент  –  I дом  – ");
  EXPECT_EQ(utf8(QuesitedHeader(10)), "Квесит  –  X дом  –  ");
  EXPECT_EQ(utf8(ThirdPersonHeader(5)), "Персонаж вопроса  –  V дом  –  ");
  EXPECT_EQ(static_cast<unsigned char>(QuesitedHeader(2)[8]), 0x96);  // the en dash of Windows-1251
}

}  // namespace
}  // namespace vm::horary

namespace vm::horary {
namespace {

// The shipped topic and person lists: every entry has a house 1..12, every person a
// genitive after "$", and every chain line they make reads back to its own house.
TEST(ShippedLists, TopicsAndPersonsParse) {
  const std::filesystem::path texts = std::filesystem::path(VELMORA_SOURCE_DIR) / "data" / "TEXTS";
  for (const char* name : {"Quesited.txt", "Loss.txt"}) {
    const auto file = ReadLines(texts / name);
    ASSERT_TRUE(file) << name;
    const auto topics = TopicLines(*file);
    EXPECT_GE(topics.size(), 10u) << name;
    for (const std::string& t : topics) {
      const int h = HouseOfEntry(t);
      EXPECT_TRUE(h >= 1 && h <= 12) << name << ": " << utf8(t);
      EXPECT_EQ(t.substr(4, 1), " ") << name << ": " << utf8(t);
    }
  }
  for (const char* name : {"3-Person.txt", "Owner.txt"}) {
    const auto file = ReadLines(texts / name);
    ASSERT_TRUE(file) << name;
    const auto people = PersonLines(*file);
    EXPECT_GE(people.size(), 10u) << name;
    for (const std::string& p : people) {
      const int h = HouseOfEntry(p);
      EXPECT_TRUE(h >= 1 && h <= 12) << name << ": " << utf8(p);
      const size_t dollar = p.find('$');
      ASSERT_NE(dollar, std::string::npos) << name << ": " << utf8(p);
      EXPECT_GT(p.size(), dollar + 1) << name << ": " << utf8(p);
      EXPECT_EQ(ReadPersonChain(ChainWithRelation(p, QuerentChain())).house, h) << utf8(p);
    }
  }
}

}  // namespace
}  // namespace vm::horary
