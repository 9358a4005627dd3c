#include "chart/movingpoint.h"
#include "core/calendar.h"

#include "computefixture.h"
#include "core/bodies.h"
#include "core/houses.h"

namespace vm {
namespace {

class MovingPoint : public fixture::ComputeFixture {
 protected:
  void SetUp() override {
    ComputeFixture::SetUp();
    compute("XR");  // a moving chart is switched on for a chart already shown
    natal_ = pos().longitude;
  }
  // The moving moment, universal time.
  void moveTo(int d, int mo, int y, int h, int mi, int s = 0) {
    RadixChart& r = store().radix;
    r.moment.day = d, r.moment.month = mo, r.moment.year = y, r.moment.hour = h, r.moment.minute = mi, r.moment.second = s;
  }
  double movingT() const {
    const RadixChart& r = store().radix;
    return JulianCenturiesET(r.moment.day, r.moment.month, r.moment.year, r.moment.hour, r.moment.minute, 0);
  }
  void run(char kind, int code) {
    ChartComputeInput in;
    in.mode = ModeOfKind(ChartKind::Natal, SecondChartKindOfLetter(kind), 1);
    in.mode.movingPointCode = code;
    in.callerMode = CallerMode::OpenChart;
    compute(in);
  }
  double natalT() const { return store().currentChartT; }

  BodyValues<double> natal_;
};

// Thirty years after a birth of 15 June 1990 09:30 are 10958 days; a day for a year puts
// the converse progressed Moon 30 days and 2 minutes before birth, at 16 May 1990 09:28 UT
// (the Moon moves about 0.01 degree in two minutes).
TEST_F(MovingPoint, ConverseProgressedMoonLiesBeforeBirthAndMovesBackwards) {
  moveTo(15, 6, 2020, 9, 30);
  run('P', -2);
  const double may16 = JulianCenturiesET(16, 5, 1990, 9, 28, 0);
  EXPECT_NEAR(Norm180(pos().movingPointLongitude - EphemerisLongitude(body::Moon, may16)), 0, 0.002);
  // A month before birth the Moon stood more than a whole circle plus some signs back.
  EXPECT_GT(AngularDistance(pos().movingPointLongitude - natal_[body::Moon]), 10);
  // Converse: its later position lies behind it.
  EXPECT_LT(Norm180(pos().movingPointLaterLongitude - pos().movingPointLongitude), 0);
  EXPECT_NEAR(pos().movingPointDeclination,
              DeclinationOfPoint(EphemerisLongitude(body::Moon, may16),
                                 EphemerisLatitude(body::Moon, may16), TrueObliquityOfDate(may16)),
              0.01);
}

TEST_F(MovingPoint, ProgressedMomentCarriesIntoDaysAndMonths) {
  moveTo(15, 6, 2020, 9, 30);
  run('P', 1);
  const CivilDateTime& d = results().progressedDateTime;
  // Thirty years are thirty days and some hours after birth: mid-July 1990.
  EXPECT_EQ(d.year, 1990);
  EXPECT_EQ(d.month, 7);
  EXPECT_GE(d.day, 14);
  EXPECT_LE(d.day, 16);
  EXPECT_GE(d.minute, 0);
  EXPECT_LT(d.minute, 60);
  EXPECT_GE(d.second, 0);
  EXPECT_LT(d.second, 60);
  double progressed = JulianCenturiesET(d.day, d.month, d.year, d.hour, d.minute, d.second);
  EXPECT_NEAR((progressed - natalT()) * 36525, (movingT() - natalT()) * 36525 / 365.25, 1.0 / 86400);
  EXPECT_EQ(results().movingWeekday, WeekdayOfDate(15, 6, 2020));
}

TEST_F(MovingPoint, LifePointMovesThirtyDegreesInSevenYears) {
  struct {
    int years;
    double expected;
  } cases[] = {{7, 30}, {42, 180}};
  for (auto c : cases) {
    moveTo(15, 6, 1990 + c.years, 9, 30);
    run('P', kMovingLifePoint);
    EXPECT_NEAR(pos().movingPointLongitude, c.expected, 0.3) << c.years;
    EXPECT_NEAR(pos().movingPointDeclination,
                DeclinationOfPoint(pos().movingPointLongitude, 0, TrueObliquityOfDate(store().currentChartT)), 0.01);
  }
}

// Twenty years after birth are 7305 days, twenty days of progression: the solar arc is the
// Sun's way from 15 June to 5 July 1990, added to the natal Ascendant.
TEST_F(MovingPoint, ArcsAreAddedToNatalPointsAndCusps) {
  moveTo(15, 6, 2010, 9, 30);
  run('S', 71);
  const double arc = Norm180(EphemerisLongitude(body::Sun, JulianCenturiesET(5, 7, 1990, 9, 30, 0)) -
                             EphemerisLongitude(body::Sun, JulianCenturiesET(15, 6, 1990, 9, 30, 0)));
  EXPECT_NEAR(arc, 19.1, 0.1);
  // (Delta T of the two moments differs by seconds: a few millionths of a degree.)
  EXPECT_NEAR(Norm180(pos().movingPointLongitude - Norm360(pos().cusp[1] + arc)), 0, 1e-4);
  EXPECT_DOUBLE_EQ(pos().movingPointLaterLongitude, Norm360(pos().movingPointLongitude + 4e-7));

  moveTo(15, 6, 1980, 9, 30);  // before birth: a negative arc
  run('G', body::Mars.value);
  EXPECT_NEAR(Norm180(pos().movingPointLongitude - natal_[body::Mars]), -10.0, 0.01);
  run('F', body::Mars.value);
  EXPECT_NEAR(Norm180(pos().movingPointLongitude - natal_[body::Mars]), Norm180(-300.0), 0.1);
}

TEST_F(MovingPoint, SecondsOfTheMovingMomentAreIgnored) {
  moveTo(1, 3, 2021, 12, 0, 5);
  run('T', body::Moon.value);
  const double first = pos().movingPointLongitude;
  moveTo(1, 3, 2021, 12, 0, 55);
  run('T', body::Moon.value);
  EXPECT_EQ(pos().movingPointLongitude, first);
  EXPECT_EQ(first, EphemerisLongitude(body::Moon, movingT()));
}

TEST_F(MovingPoint, CodeOutsideTheTableKeepsThePoint) {
  moveTo(1, 3, 2021, 12, 0);
  run('T', body::Venus.value);
  const double venus = pos().movingPointLongitude;
  run('T', 50);
  EXPECT_EQ(pos().movingPointLongitude, venus);
  EXPECT_EQ(pos().movingPointDeclination, DeclinationOfPoint(venus, 0, TrueObliquityOfDate(movingT())));
}

}  // namespace
}  // namespace vm
