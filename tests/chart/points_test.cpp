#include "chart/aspectslots.h"
#include "core/points.h"

#include <gtest/gtest.h>
#include <type_traits>
#include <vector>

namespace vm {
namespace {

// The object codes of the bodies above the twelve planets, as the texts and the moving
// point number them, against the chart store's bodies.
struct CodedBody {
  ObjectCode code;
  BodyIndex body;
};
constexpr CodedBody kCodedBodies[] = {
    {object::PartOfFortune, body::PartOfFortune}, {object::Selena, body::Selena}, {object::BlackMoon, body::BlackMoon}, {object::Chiron, body::Chiron}, {object::Proserpina, body::Proserpina}, {object::Ceres, body::Ceres}, {object::Pallas, body::Pallas}, {object::Juno, body::Juno}, {object::Vesta, body::Vesta}};

// The numberings never pass for one another: no conversion, no comparison between them;
// an int becomes one only when said so.
template <typename A, typename B>
constexpr bool comparable = requires(A a, B b) { a == b; };
static_assert(!std::is_convertible_v<BodyIndex, ObjectCode>);
static_assert(!std::is_convertible_v<ObjectCode, BodyIndex>);
static_assert(!std::is_convertible_v<TableRow, BodyIndex>);
static_assert(!std::is_convertible_v<BodyIndex, TableRow>);
static_assert(!std::is_convertible_v<int, BodyIndex>);
static_assert(!comparable<BodyIndex, ObjectCode>);
static_assert(!comparable<TableRow, BodyIndex>);
static_assert(comparable<BodyIndex, BodyIndex> && !comparable<BodyIndex, int>);
// The numberings of the rule language and of the text files are their own types too.
static_assert(!std::is_convertible_v<int, RuleObjectNumber>);
static_assert(!std::is_convertible_v<BodyIndex, RuleObjectNumber>);
static_assert(!std::is_convertible_v<RuleObjectNumber, BodyIndex>);
static_assert(!std::is_convertible_v<TextPointNumber, AspectPointNumber>);
static_assert(!std::is_convertible_v<ObjectCode, AspectPointNumber>);
static_assert(!comparable<RuleObjectNumber, BodyIndex>);
static_assert(!comparable<AspectPointNumber, ObjectCode>);
static_assert(!comparable<TextPointNumber, TableRow>);
static_assert(object::Proserpina.value == 94 && body::Proserpina.value == -7);

// A plain int is not a body for the body tests either.
static_assert(!std::is_invocable_v<decltype(&body::IsBody), int>);
static_assert(!std::is_invocable_v<decltype(&body::IsPlanet), int>);

// The typed loops visit every body -7..13 once, in order, and the planets 1..12.
TEST(BodyRanges, WalkTheirBodiesInOrderWithBothEnds) {
  std::vector<int> all, planets;
  for (BodyIndex b : body::All()) all.push_back(b.value);
  for (BodyIndex b : body::Planets()) planets.push_back(b.value);
  std::vector<int> expectedAll, expectedPlanets;
  for (int n = -7; n <= 13; ++n) expectedAll.push_back(n);
  for (int n = 1; n <= 12; ++n) expectedPlanets.push_back(n);
  EXPECT_EQ(all, expectedAll);
  EXPECT_EQ(planets, expectedPlanets);
  EXPECT_EQ(body::Pluto - body::Sun, 11);
}

TEST(ObjectCodes, BodiesAboveThePlanetsMapBothWays) {
  for (const CodedBody& c : kCodedBodies) {
    SCOPED_TRACE(c.code.value);
    EXPECT_EQ(BodyOfObjectCode(c.code), c.body);
    EXPECT_EQ(ObjectCodeOfBody(c.body), c.code);
  }
  for (int planet = body::Sun.value; planet <= body::Pluto.value; ++planet) {
    EXPECT_EQ(BodyOfObjectCode(ObjectCode(planet)), BodyIndex(planet));
    EXPECT_EQ(ObjectCodeOfBody(BodyIndex(planet)), ObjectCode(planet));
    EXPECT_EQ(BodyOfTableRow(TableRow(planet)), BodyIndex(planet));
    EXPECT_EQ(TableRowOfBody(BodyIndex(planet)), TableRow(planet));
  }
  for (int notABody : {0, 13, 24, 26, 89, 99, 100})
    EXPECT_EQ(BodyOfObjectCode(ObjectCode(notABody)), NoBody) << notABody;
  for (int notABody : {-8, 14, 90})
    EXPECT_EQ(ObjectCodeOfBody(BodyIndex(notABody)), ObjectCode(0)) << notABody;
}

TEST(ObjectCodes, MovingPointNumberTakesTheAsteroidsFromTheSameTable) {
  struct Case {
    int code, number;
  } const cases[] = {{1, 1}, {-5, 5}, {12, 12}, {71, 71}, {82, 82}, {99, 99}, {-99, 99}, {91, body::Selena.value}, {-92, body::BlackMoon.value}, {93, body::Chiron.value}, {98, body::Vesta.value}, {90, 90}};
  for (const Case& c : cases) EXPECT_EQ(MovingPointNumber(c.code), c.number) << c.code;
}

}  // namespace
}  // namespace vm
