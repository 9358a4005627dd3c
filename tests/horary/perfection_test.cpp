// Perfection, refranation, frustration and prohibition searched day by day from the
// fixture's horary chart (Moscow, 15 June 1990, 09:30 universal time).
#include "horary/aspectwords.h"
#include "horary/frustration.h"
#include "horary/perfection.h"
#include "horary/rowpositions.h"
#include "tests/horary/horaryfixture.h"

#include <cmath>

namespace vm::horary {
namespace {

using fixture::Utf8;

constexpr int Sun = 1, Moon = 2, Mercury = 5, Venus = 6, Mars = 7, Jupiter = 8, Saturn = 9,
              Uranus = 10, Neptune = 11, Pluto = 12;

TEST(AspectDeviation, LongitudeAntisciaAndTheWindow) {
  // The antiscion of 10 degrees is 170.
  EXPECT_DOUBLE_EQ(AspectDeviation(10, 170, 0, -1), 0);
  EXPECT_DOUBLE_EQ(AspectDeviation(9, 170, 0, -1), -1);
  EXPECT_DOUBLE_EQ(AspectDeviation(11, 170, 0, -1), 1);
  EXPECT_DOUBLE_EQ(AspectDeviation(62, 0, 60, 1), 2);
  EXPECT_DOUBLE_EQ(AspectDeviation(298, 0, 60, 1), -2);  // the other side of the aspect
  EXPECT_DOUBLE_EQ(AspectDeviation(0, 89.5, 60, 1), 0);  // 29.5 from exact on both sides
}

class PerfectionSearch : public fixture::HoraryChartFixture {
 protected:
  HoraryOptions options_;
  PerfectionOutcomes outcomes_;  // what the searches of a test found
  double chartT() { return store().currentChartT; }
};

TEST_F(PerfectionSearch, ApplyingAspectPerfectsAtTheMomentOfThePositions) {
  EXPECT_EQ(Utf8(PerfectionText(context(), Moon, Jupiter, 120, 1, 1, options_, outcomes_)),
            "\r\nАспект станет точным через 3 часа 28 минут.");
  EXPECT_FALSE(outcomes_.longitude);
  const StepEvent c = PairStepEvent(context(), Moon, Jupiter, 120, Approach::Longitude, chartT(), 1, true);
  ASSERT_EQ(c.kind, StepEvent::Kind::Exact);
  double d =
      AspectDeviation(RowLongitudeAt(context(), Moon, c.time), RowLongitudeAt(context(), Jupiter, c.time), 120, 1);
  EXPECT_LT(std::fabs(d), 1e-3);  // the moment from the positions, not a day's straight line
  EXPECT_NEAR(HoursFromChart(context(), c.time, 1), 3 + 28 / 60.0, 1 / 60.0);
  EXPECT_EQ(Utf8(PerfectionText(context(), Moon, Jupiter, 120, -1, 1, options_, outcomes_)),
            "\r\nАспект был точным 9 дней 18 часов 17 минут назад.");
}

// Each verdict here is the library's (perfection_library_test walks the library's positions
// for the same pairs): Uranus's station 91 days ahead and Saturn's 41 days back leave the
// pairs closing in, and the search goes on to the day they separate.
TEST_F(PerfectionSearch, RefranationBySeparationAndSignChange) {
  EXPECT_EQ(Utf8(PerfectionText(context(), Mars, Uranus, 90, 1, 1, options_, outcomes_)),
            "\r\nРефранация: \r\nАспект станет расходящимся через 125 дней 11 часов 11 минут, не "
            "успев стать точным.");
  EXPECT_TRUE(outcomes_.longitude);
  EXPECT_EQ(Utf8(PerfectionText(context(), Venus, Saturn, 120, -1, 1, options_, outcomes_)),
            "\r\nРефранация: \r\nАспект стал расходящимся 124 дня 7 часов 38 минут назад, не "
            "успев стать точным.");
  EXPECT_EQ(Utf8(PerfectionText(context(), Uranus, Neptune, 0, 1, 1, options_, outcomes_)),
            "\r\nРефранация: \r\nАспект станет расходящимся через 76 дней 0 часов 29 минут, не "
            "успев стать точным.");

  EXPECT_EQ(Utf8(PerfectionText(context(), Moon, Uranus, 60, 1, 1, options_, outcomes_)),
            "\r\nАспект станет точным через 16 дней 23 часа 35 минут.");
  options_.set(7, true);  // one of the planets leaves its sign first
  EXPECT_EQ(Utf8(PerfectionText(context(), Moon, Uranus, 60, 1, 1, options_, outcomes_)),
            "\r\nРефранация: \r\nАспект станет точным через 16 дней 23 часа 35 минут, однако Луна "
            "к этому времени покинет знак.");
  EXPECT_FALSE(outcomes_.longitude);
}

TEST_F(PerfectionSearch, PairsThatNeverMoveEndAtOnce) {
  outcomes_.longitude = true;
  EXPECT_EQ(PerfectionText(context(), 22, 25, 90, 1, 1, options_, outcomes_), "");  // two cusps
  EXPECT_FALSE(outcomes_.longitude);
  EXPECT_EQ(PerfectionText(context(), Mars, Mars, 0, 1, 1, options_, outcomes_), "");
  EXPECT_EQ(ParallelPerfectionText(context(), 22, 31, 1, outcomes_), "");
  EXPECT_EQ(FrustrationText(context(), 22, 25, 90, 1, options_, outcomes_.longitude), "");
  EXPECT_EQ(ProhibitionText(context(), Venus, Venus, 0, 1, options_, outcomes_.longitude), "");
  EXPECT_EQ(ParallelFrustrationText(context(), 22, 25, options_, outcomes_.parallel), "");
}

TEST_F(PerfectionSearch, ParallelSearchesEndAndWordTheirTexts) {
  for (int a : {Sun, Moon, Mercury, Venus, Mars})
    for (int b : {Jupiter, Saturn, Neptune}) {
      std::string t = Utf8(ParallelPerfectionText(context(), a, b, 1, outcomes_));
      if (t.empty()) continue;
      EXPECT_TRUE(t.starts_with("\r\nАспект станет точным через ") ||
                  t.starts_with("\r\nРефранация: \r\nАспект станет расходящимся через "))
          << a << "-" << b << ": " << t;
    }
}

class FrustrationSearch : public PerfectionSearch {
 protected:
  void SetUp() override {
    PerfectionSearch::SetUp();
    for (int box = 1; box <= 6; ++box) options_.set(box, true);
    options_.set(22, true);  // Mars malefic
    options_.set(24, true);  // Saturn malefic
  }
};

TEST_F(FrustrationSearch, SlowSignificatorMeetsAThirdPlanetFirst) {
  ASSERT_EQ(Utf8(PerfectionText(context(), Mercury, Mars, 60, 1, 1, options_, outcomes_)),
            "\r\nАспект станет точным через 4 дня 22 часа 25 минут.");
  EXPECT_EQ(Utf8(FrustrationText(context(), Mercury, Mars, 60, 1, options_, outcomes_.longitude)),
            "\r\nФрустрация:\r\nМарс будет в квадрате к Нептуну через 3 дня 17 часов 1 минуту, т.е. "
            "раньше чем секстиль Меркурия к Марсу станет точным.\r\n");
  // After a refranation the paragraph ends with the span.
  outcomes_.longitude = true;
  EXPECT_EQ(Utf8(FrustrationText(context(), Mercury, Mars, 60, 1, options_, outcomes_.longitude)),
            "\r\nФрустрация:\r\nМарс будет в квадрате к Нептуну через 3 дня 17 часов 1 минуту.\r\n");
}

TEST_F(FrustrationSearch, KindsOfThirdPlanetAspectsDecide) {
  for (int box = 1; box <= 6; ++box) options_.set(box, false);
  PerfectionText(context(), Mercury, Mars, 60, 1, 1, options_, outcomes_);
  EXPECT_EQ(FrustrationText(context(), Mercury, Mars, 60, 1, options_, outcomes_.longitude), "");
  EXPECT_EQ(ProhibitionText(context(), Mercury, Mars, 60, 1, options_, outcomes_.longitude), "");
  options_.set(1, true);  // tense aspects with malefics only: Neptune is benefic
  EXPECT_EQ(FrustrationText(context(), Mercury, Mars, 60, 1, options_, outcomes_.longitude), "");
  options_.set(2, true);
  EXPECT_NE(FrustrationText(context(), Mercury, Mars, 60, 1, options_, outcomes_.longitude), "");
}

// Within the traditional orbs Mars (squaring Jupiter 4°54' wide) and the Sun (a semisextile
// 8°10' wide) are in aspect with Jupiter in the chart, and so prohibit beside Venus. The
// ephemeris library's moments: Mars square Jupiter after 9 d 22 h 12.6 min, the Sun's
// conjunction 29 d 20 h 1.6 min, Venus's 58 d 14 h 6.5 min, Mars's sextile 87 d 3 h 9.5 min,
// the Sun's sextile 108 d 12 h 2.3 min,
// Venus's sextile 115 d 18 h 14.8 min and square 142 d 2 h 38.0 min, Mars's second sextile
// 143 d 13 h 21.7 min; Neptune's station three months on leaves the pair
// closing in, and they stop closing in after 158 days with the opposition still unmade.
TEST_F(FrustrationSearch, TheMoonNeverProhibits) {
  options_.set(19, true);  // the Moon malefic too
  PerfectionText(context(), Jupiter, Neptune, 180, 1, 1, options_, outcomes_);
  std::string t = Utf8(ProhibitionText(context(), Jupiter, Neptune, 180, 1, options_, outcomes_.longitude));
  EXPECT_EQ(t,
            "\r\nЗапрет:\r\nМарс будет в квадрате к Юпитеру через 9 дней 22 часа 12 минут.\r\n"
            "\r\nЗапрет:\r\nСолнце будет в соединении с Юпитером через 29 дней 20 часов 1 минуту.\r\n"
            "\r\nЗапрет:\r\nВенера будет в соединении с Юпитером через 58 дней 14 часов 6 минут.\r\n"
            "\r\nЗапрет:\r\nМарс будет в секстиле к Юпитеру через 87 дней 3 часа 9 минут.\r\n"
            "\r\nЗапрет:\r\nСолнце будет в секстиле к Юпитеру через 108 дней 12 часов 2 минуты.\r\n"
            "\r\nЗапрет:\r\nВенера будет в секстиле к Юпитеру через 115 дней 18 часов 14 минут.\r\n"
            "\r\nЗапрет:\r\nВенера будет в квадрате к Юпитеру через 142 дня 2 часа 38 минут.\r\n"
            "\r\nЗапрет:\r\nМарс будет в секстиле к Юпитеру через 143 дня 13 часов 21 минуту.\r\n");
  EXPECT_EQ(t.find("Луна"), std::string::npos);
}

}  // namespace
}  // namespace vm::horary
