#include "core/utf8text.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

#include "core/cp1251.h"
#include "core/programfolder.h"

namespace vm {
namespace {

// The two encodings do not mix without a call that converts: a file's text (std::string,
// Windows-1251) is no message, and a message is no file text.
static_assert(!std::is_convertible_v<std::string, Utf8Text>);
static_assert(!std::is_convertible_v<const std::string&, Utf8Text>);
static_assert(!std::is_convertible_v<std::string_view, Utf8Text>);
static_assert(!std::is_convertible_v<const char*, Utf8Text>);
static_assert(!std::is_convertible_v<Utf8Text, std::string>);
static_assert(!std::is_convertible_v<Utf8Text, std::string_view>);
static_assert(!std::is_convertible_v<Utf8Text, const char*>);
static_assert(!std::is_convertible_v<Utf8Text, QString>);
// A literal of the source is UTF-8, so it is a message as it stands.
static_assert(std::is_convertible_v<const char (&)[10], Utf8Text>);
// A literal kept in a constexpr table is the same words: it becomes a Utf8Text as it stands,
// and no pointer or string of unknown encoding becomes one.
static_assert(std::is_convertible_v<const char (&)[10], Utf8Literal>);
static_assert(std::is_convertible_v<Utf8Literal, Utf8Text>);
static_assert(!std::is_convertible_v<const char*, Utf8Literal>);
static_assert(!std::is_convertible_v<std::string, Utf8Literal>);
static_assert(!std::is_convertible_v<Utf8Literal, std::string_view>);
static_assert(!std::is_convertible_v<Utf8Literal, const char*>);
static_assert(Utf8Literal("Дом").view().size() == 6);
// The bytes are lent by a kept text and handed on by a passing one.
static_assert(std::is_same_v<decltype(std::declval<const Utf8Text&>().utf8()), const std::string&>);
static_assert(std::is_same_v<decltype(std::declval<Utf8Text>().utf8()), std::string>);
// Joining a file's text to a message takes the conversion.
template <typename A, typename B>
concept Joinable = requires(A a, B b) { a + b; };
static_assert(Joinable<Utf8Text, Utf8Text>);
static_assert(Joinable<Utf8Text, const char (&)[4]>);
static_assert(!Joinable<Utf8Text, std::string>);
static_assert(!Joinable<std::string, Utf8Text>);

TEST(Utf8Text, ConvertsAtTheEdgesOnly) {
  const std::string fileText = Ru("Москва");  // as the atlas holds it
  ASSERT_EQ(fileText.size(), 6u);
  const Utf8Text message = "Город «" + Utf8FromCp1251(fileText) + "» не найден";
  EXPECT_EQ(message.utf8(), "Город «Москва» не найден");
  EXPECT_EQ(message.toQString(), QStringLiteral("Город «Москва» не найден"));
  EXPECT_EQ(ToCp1251(message), Ru("Город «Москва» не найден"));
  EXPECT_EQ(Utf8FromQString(QStringLiteral("Тверь")), Utf8Text("Тверь"));
  EXPECT_EQ(ToCp1251("°"), "\xB0");
  EXPECT_TRUE(Utf8Text().empty());
  constexpr Utf8Literal kKept = "Дома";
  EXPECT_EQ(Utf8Text(kKept), Utf8Text("Дома"));
  EXPECT_EQ(kKept.toQString(), QStringLiteral("Дома"));
  EXPECT_EQ(Utf8FromCp1251(fileText).utf8(), "Москва");
}

TEST(Utf8Text, AFileNameOfTheSystemsTextIsSpelledInUtf8OnDisk) {
  EXPECT_EQ(PathFromCp1251(Ru("Радикс")).string(), "Радикс");
  EXPECT_EQ(PathFromCp1251("Reserve").string(), "Reserve");
}

}  // namespace
}  // namespace vm
