// The Alt+letter keys of menus: every entry gets a Russian letter of its own caption that no
// other entry of its menu has, a word's first letter before a letter inside a word.
#include "ui/menukeys.h"

#include <QSet>
#include <gtest/gtest.h>

namespace vm {
namespace {

QString keyOf(const QString& caption, int position) { return position < 0 ? QString() : caption.mid(position, 1).toLower(); }

// Each caption has a letter, and no two captions of the list share one.
void expectOwnLetters(const QStringList& captions) {
  const std::vector<int> keys = MenuKeyPositions(captions);
  ASSERT_EQ(keys.size(), static_cast<size_t>(captions.size()));
  QSet<QString> seen;
  for (int i = 0; i < captions.size(); ++i) {
    const QString key = keyOf(captions[i], keys[static_cast<size_t>(i)]);
    EXPECT_FALSE(key.isEmpty()) << captions[i].toStdString();
    EXPECT_FALSE(seen.contains(key)) << captions[i].toStdString() << " " << key.toStdString();
    seen.insert(key);
  }
}

// Few letters for many entries: the three "Все" of the aspect menu have three letters
// between them, and the other entries keep out of their way.
TEST(MenuKeys, ScarceLettersAreSharedSoThatEveryEntryHasOne) {
  expectOwnLetters({"Таблица аспектов", "Гармоничные", "Напряженные", "Творческие", "Кармические",
                    "Септили", "Параллели", "Взаимная рецепция", "Все", "Точные", "Партильные", "Все",
                    "Сходящиеся", "Расходящиеся", "Все", "Орбисы...", "Палитра..."});
  // An earlier entry gives its letter up to a later one that has no other.
  const QStringList captions = {"Вход", "В"};
  const std::vector<int> keys = MenuKeyPositions(captions);
  EXPECT_EQ(keys[1], 0);
  EXPECT_EQ(keyOf(captions[0], keys[0]), QStringLiteral("х"));
}

TEST(MenuKeys, AWordsFirstLetterIsTakenWhereItIsFree) {
  const QStringList captions = {"Радикс", "Поиск", "Прогноз", "Справка", "Аспекты", "Новое окно", "Окно"};
  const std::vector<int> keys = MenuKeyPositions(captions);
  EXPECT_EQ(keys[0], 0);
  EXPECT_EQ(keys[1], 0);
  EXPECT_NE(keyOf(captions[2], keys[2]), QStringLiteral("п"));  // Поиск came first
  EXPECT_EQ(keys[3], 0);                                        // "Справка" keeps its "С" though "Аспекты" has one inside
  EXPECT_EQ(keys[4], 0);
  EXPECT_EQ(keys[5], 0);
  EXPECT_EQ(keys[6], 0);  // the second word's "о" of "Новое окно" is not taken from "Окно"
  expectOwnLetters(captions);
  // Latin letters and signs are no keys: the Russian letter is found after them.
  const std::vector<int> latin = MenuKeyPositions({"MS Word: формат"});
  EXPECT_EQ(latin[0], 9);
  EXPECT_EQ(MenuKeyPositions({"JPEG"})[0], -1);
}

TEST(MenuKeys, MarkingAndReadingTheKey) {
  EXPECT_EQ(WithMenuKey(QStringLiteral("Черно-белое"), 0), QStringLiteral("&Черно-белое"));
  EXPECT_EQ(WithMenuKey(QStringLiteral("Дизайн гороскопа"), 7), QStringLiteral("Дизайн &гороскопа"));
  EXPECT_EQ(WithMenuKey(QStringLiteral("A & B"), -1), QStringLiteral("A && B"));
  EXPECT_EQ(WithoutMenuKey(QStringLiteral("Дизайн &гороскопа")), QStringLiteral("Дизайн гороскопа"));
  EXPECT_EQ(WithoutMenuKey(QStringLiteral("A && &Б")), QStringLiteral("A & Б"));
  EXPECT_EQ(MenuKeyLetter(QStringLiteral("A && &Б")), QChar(0x0431));  // "б"
  EXPECT_TRUE(MenuKeyLetter(QStringLiteral("A && B")).isNull());
  // A caption that changes takes the first letter no other entry holds.
  EXPECT_EQ(MenuKeyPositionAmong(QStringLiteral("Таймер"), {QChar(0x0442)}), 1);  // "т" taken: "а"
}

}  // namespace
}  // namespace vm
