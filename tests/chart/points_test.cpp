#include "chart/aspectslots.h"
#include "chart/points.h"

#include <gtest/gtest.h>

namespace vm {
namespace {

// The object codes of the bodies above the twelve planets, as the texts and the moving
// point number them, against the chart store's bodies.
struct CodedBody {
  ObjectCode code;
  BodyIndex body;
};
constexpr CodedBody kCodedBodies[] = {
    {90, body::PartOfFortune}, {91, body::Selena}, {92, body::BlackMoon},
    {93, body::Chiron},        {94, body::Proserpina}, {95, body::Ceres},
    {96, body::Pallas},        {97, body::Juno},   {98, body::Vesta}};

TEST(ObjectCodes, BodiesAboveThePlanetsMapBothWays) {
  for (const CodedBody& c : kCodedBodies) {
    SCOPED_TRACE(c.code);
    EXPECT_EQ(BodyOfObjectCode(c.code), c.body);
    EXPECT_EQ(ObjectCodeOfBody(c.body), c.code);
  }
  for (int planet = body::Sun; planet <= body::Pluto; ++planet) {
    EXPECT_EQ(BodyOfObjectCode(planet), planet);
    EXPECT_EQ(ObjectCodeOfBody(planet), planet);
  }
  for (ObjectCode notABody : {0, 13, 24, 26, 89, 99, 100})
    EXPECT_EQ(BodyOfObjectCode(notABody), NoBody) << notABody;
}

TEST(ObjectCodes, MovingPointNumberTakesTheAsteroidsFromTheSameTable) {
  struct Case {
    int code, number;
  } const cases[] = {{1, 1},     {-5, 5},     {12, 12}, {71, 71},  {82, 82},
                     {99, 99},   {-99, 99},   {91, body::Selena},  {-92, body::BlackMoon},
                     {93, body::Chiron},      {98, body::Vesta},   {90, 90}};
  for (const Case& c : cases) EXPECT_EQ(MovingPointNumber(c.code), c.number) << c.code;
}

}  // namespace
}  // namespace vm
