#pragma once
// One natal chart without houses for the aspect finder and the planet-table rows. Only the
// Sun, Moon, Mercury, Venus and Mars have orbs (conjunction 8 degrees, sextile, trine,
// square and opposition 5, every other slot 1); the other bodies have none, so they show
// up only in mutual receptions.
//
//   Sun      40.0 Taurus     decl +15.0          Mars   280.0 Capricorn  decl -22.4
//   Mercury  46.0 Taurus     decl +15.5 falling  Jupiter 95.0 Cancer
//   Moon    130.5 Leo        decl +22.0 rising   Saturn   5.0 Aries
//   Venus   205.0 Libra      decl  -8.0
//
// Aspects: Mercury-Sun conjunction 6 (separating) and parallel 0.5 (applying),
// Moon-Sun square 0.5, Mars-Sun trine 0, Mars-Moon quincunx 0.5 and contraparallel 0.4
// (applying); receptions: Mars-Saturn by rulership, Mars-Jupiter by fall.
#include "chart/chartstore.h"
#include "tests/chart/chartfixture.h"

namespace vm::fixture {

inline constexpr int kHarmonious = 255, kTense = 16711680, kCreative = 65280,
                     kKarmic = 8421504, kSeptile = 33023, kParallel = 8388736;

class AspectChartFixture : public ChartFixture {
 protected:
  void SetUp() override {
    ChartFixture::SetUp();
    store().mode.kind = ChartKind::Natal;
    store().houseSystemInUse = HouseSystem::NoHouses;
    KindSettings& k = kind();
    k.rulershipSystem = 0;
    k.receptionByRulership = 1;
    k.applyingOrbPercent = k.separatingOrbPercent = 100;
    k.exactOrbPercent = 50;
    for (int cls : {1, 2}) setOrbs(cls, 60, 480, 300);
    store().settings.colours = {kHarmonious, kTense, kCreative, kKarmic, kSeptile, kParallel};

    place(body::Sun, 40.0, 1.0);
    place(body::Mercury, 46.0, 1.5);
    place(body::Moon, 130.5, 13.0);
    place(body::Venus, 205.0, 1.2);
    place(body::Mars, 280.0, 0.5);
    place(body::Jupiter, 95.0, 0.1);
    place(body::Saturn, 5.0, 0.05);
    place(body::Uranus, 300.0, 0.01);
    place(body::Neptune, 320.0, 0.01);
    place(body::Pluto, 250.0, 0.01);
    place(body::NorthNode, 170.0, -0.05);
    place(body::SouthNode, 350.0, -0.05);
    declination(body::Sun, 15.0, 15.0);
    declination(body::Mercury, 15.5, 15.4999);
    declination(body::Moon, 22.0, 22.0001);
    declination(body::Venus, -8.0, -8.0);
    declination(body::Mars, -22.4, -22.4);
  }

  KindSettings& kind() { return store().settings.kind; }
  // Every slot of a point class: minor orbs, then the conjunction and the four majors.
  void setOrbs(int cls, int minor, int conjunction, int major) {
    for (int s = 1; s <= 20; ++s) kind().orbTable.at(cls, s) = minor;
    kind().orbTable.at(cls, 1) = conjunction;
    for (int s : {3, 4, 6, 7}) kind().orbTable.at(cls, s) = major;
  }
  void declination(BodyIndex b, double now, double later) {
    pos().declination[b] = now;
    pos().laterDeclination[b] = later;
  }
};

}  // namespace vm::fixture
