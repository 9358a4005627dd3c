#include "chart/movingpoint.h"
#include "chartdata/calendar.h"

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
    RadixChart& r = chartStore().radix;
    r.day = d, r.month = mo, r.year = y, r.hour = h, r.minute = mi, r.second = s;
  }
  double Tm() const {
    const RadixChart& r = chartStore().radix;
    return JulianCenturiesET(r.day, r.month, r.year, r.hour, r.minute, 0);
  }
  void run(char kind, int code) {
    ChartComputeInput in;
    in.mode = {"XR", secondChartKindOfLetter(kind), 1};
    in.movingPointCode = code;
    in.callerMode = CallerMode::OpenChart;
    compute(in);
  }
  double Tn() const { return chartStore().currentChartT; }

  BodyValues<double> natal_;
};

TEST_F(MovingPoint, ConverseProgressedMoonLiesBeforeBirthAndMovesBackwards) {
  moveTo(15, 6, 2020, 9, 30);
  run('P', -2);
  const double Tp = Tn() - (Tm() - Tn()) / 365.25;
  EXPECT_DOUBLE_EQ(pos().movingPointLongitude, EphemerisLongitude(body::Moon, Tp));
  EXPECT_DOUBLE_EQ(pos().movingPointLaterLongitude, EphemerisLongitude(body::Moon, Tp - kLaterT));
  EXPECT_NEAR(pos().movingPointDeclination,
              DeclinationOfPoint(EphemerisLongitude(body::Moon, Tp), EphemerisLatitude(body::Moon, Tp)), 1e-12);
}

TEST_F(MovingPoint, ProgressedMomentCarriesIntoDaysAndMonths) {
  moveTo(15, 6, 2020, 9, 30);
  run('P', 1);
  const DateTime& d = results().progressedDateTime;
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
  EXPECT_NEAR((progressed - Tn()) * 36525, (Tm() - Tn()) * 36525 / 365.25, 1.0 / 86400);
  EXPECT_EQ(results().movingWeekday, WeekdayOfDate(15, 6, 2020));
}

TEST_F(MovingPoint, LifePointMovesThirtyDegreesInSevenYears) {
  struct { int years; double expected; } cases[] = {{7, 30}, {42, 180}};
  for (auto c : cases) {
    moveTo(15, 6, 1990 + c.years, 9, 30);
    run('P', kMovingLifePoint);
    EXPECT_NEAR(pos().movingPointLongitude, c.expected, 0.3) << c.years;
    EXPECT_EQ(pos().movingPointDeclination, DeclinationOfPoint(pos().movingPointLongitude, 0));
  }
}

TEST_F(MovingPoint, ArcsAreAddedToNatalPointsAndCusps) {
  moveTo(15, 6, 2010, 9, 30);
  run('S', 71);
  const double arc = Norm180(EphemerisLongitude(body::Sun, Tn() + (Tm() - Tn()) / 365.25) - natal_[body::Sun]);
  const ChartData& c = currentChart();
  const double asc = HouseCusp(ChartObliquity(Tn()), c.latDeg, c.latMin, 1, chartStore().chartArmc, kPlacidus);
  EXPECT_NEAR(arc, 19.5, 1.0);
  EXPECT_DOUBLE_EQ(pos().movingPointLongitude, Norm360(asc + arc));
  EXPECT_DOUBLE_EQ(pos().movingPointLaterLongitude, Norm360(pos().movingPointLongitude + 4e-7));

  moveTo(15, 6, 1980, 9, 30);  // before birth: a negative arc
  run('G', body::Mars);
  EXPECT_NEAR(Norm180(pos().movingPointLongitude - natal_[body::Mars]), -10.0, 0.01);
  run('F', body::Mars);
  EXPECT_NEAR(Norm180(pos().movingPointLongitude - natal_[body::Mars]), Norm180(-300.0), 0.1);
}

TEST_F(MovingPoint, SecondsOfTheMovingMomentAreIgnored) {
  moveTo(1, 3, 2021, 12, 0, 5);
  run('T', body::Moon);
  const double first = pos().movingPointLongitude;
  moveTo(1, 3, 2021, 12, 0, 55);
  run('T', body::Moon);
  EXPECT_EQ(pos().movingPointLongitude, first);
  EXPECT_EQ(first, EphemerisLongitude(body::Moon, Tm()));
}

TEST_F(MovingPoint, CodeOutsideTheTableKeepsThePoint) {
  moveTo(1, 3, 2021, 12, 0);
  run('T', body::Venus);
  const double venus = pos().movingPointLongitude;
  run('T', 50);
  EXPECT_EQ(pos().movingPointLongitude, venus);
  EXPECT_EQ(pos().movingPointDeclination, DeclinationOfPoint(venus, 0));
}

}  // namespace
}  // namespace vm
