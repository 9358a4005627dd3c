#include "core/cp1251.h"
#include "core/fixedstars.h"
#include "core/fixedstars_catalogue.h"
#include "core/glyphs.h"
#include "core/houses.h"
#include "core/timebase.h"

#include <cmath>
#include <array>
#include <cstdio>
#include <random>
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include <swephexp.h>

namespace vm {
namespace {

// A catalogue star's place at T straight from the library, by the library name the catalogue
// gives the star of that catalogue longitude; the catalogue's own line where the library has
// no such star.
struct LibraryStarPlace {
  double longitude, latitude;
};
LibraryStarPlace libraryStar(double l0, double T, int flags = 0) {
  const char* name = nullptr;
  double latitude = 0;
  bool found = false;
  for (const auto& star : stars::kMajorStars)
    if (star.l0 == l0) name = star.libraryName, latitude = star.latitude, found = true;
  for (const auto& star : stars::kMinorStars)
    if (star.l0 == l0) name = star.libraryName, found = true;
  EXPECT_TRUE(found) << l0;
  if (!name) return {l0 - 0.3 + 1.3956 * T, latitude};
  char star[SE_MAX_STNAME * 2 + 1] = {};
  std::snprintf(star, sizeof star, "%s", name);
  double x[6] = {};
  char err[256] = {};
  EXPECT_GE(swe_fixstar2(star, JulianDayET(T), flags, x, err), 0) << err;
  return {x[0], x[1]};
}
double eclipticLongitudeAt(double l0, double T) { return libraryStar(l0, T).longitude; }

class FixedStars : public ::testing::Test {
 protected:
  void setOrbs(int major, int minor) { orbs = {major, minor}; }
  StarOrbs orbs{60, 30};
};

TEST_F(FixedStars, CataloguesAsTabled) {
  using namespace stars;
  // The nature characters are the planets' glyphs; a nature bit sits at the body index.
  auto naturesOfLabel = [&](const std::string& label) {
    std::string inside = label.substr(label.find('(') + 4);
    inside = inside.substr(0, inside.find(')'));
    unsigned bits = 0;
    for (char c : inside) {
      if (c == ' ') continue;
      unsigned before = bits;
      for (int body : {1, 2, 5, 6, 7, 8, 9})
        if (static_cast<unsigned char>(c) == GlyphOfObjectCode(ObjectCode{body})) bits |= 1u << body;
      EXPECT_NE(bits, before) << "not a planet glyph in " << label;
    }
    return bits;
  };
  for (const auto& s : kMajorStars) EXPECT_EQ(naturesOfLabel(s.label), s.natures) << s.label;
  int groups[10] = {};
  for (int i = 0; i < kMinorCount; ++i) {
    EXPECT_EQ(naturesOfLabel(kMinorStars[i].label), kMinorStars[i].natures) << kMinorStars[i].label;
    if (i > 0) { EXPECT_LT(kMinorStars[i - 1].l0, kMinorStars[i].l0); }
    for (int b = 0; b < 10; ++b) groups[b] += (kMinorStars[i].natures >> b) & 1;
  }
  EXPECT_EQ(groups[2], 1);   // Moon
  EXPECT_EQ(groups[5], 31);  // Mercury
  EXPECT_EQ(groups[6], 25);  // Venus
  EXPECT_EQ(groups[7], 22);  // Mars
  EXPECT_EQ(groups[8], 12);  // Jupiter
  EXPECT_EQ(groups[9], 36);  // Saturn
  EXPECT_STREQ(kMajorStars[3].label, "Альдебаран (1  f)   ");
  EXPECT_STREQ(kMinorStars[14].label, "Минтака (2  m `) ");
}

TEST_F(FixedStars, NearestStarSearches) {
  struct Case {
    bool major;
    int body;
    double lon;
    double T;
    const char* label;
  };
  const double regulus = eclipticLongitudeAt(148.70, 1.0);
  const Case cases[] = {
      {true, 1, regulus + 0.2, 1.0, "Регул (1  f j)"},
      {true, 1, regulus - 0.99, 1.0, "Регул (1  f j)"},
      {true, 1, regulus + 1.5, 1.0, ""},
      {true, 7, eclipticLongitudeAt(202.71, 0) + 0.15, 0, "Спика (1  b f)"},   // Arcturus 0.25 away
      {true, 7, eclipticLongitudeAt(203.11, 0) - 0.15, 0, "Арктур (1  f j)"},  // Spica 0.25 away
      {true, 3, eclipticLongitudeAt(103.90, 0) + 0.1, 0, "Канопус (1  j m)"},
      // Minor stars: any nature for any body outside the star mark.
      {false, 1, eclipticLongitudeAt(36.55, 1.0) + 0.2, 1.0, "Хамаль (2  f m)"},
      {false, 3, eclipticLongitudeAt(81.45, 1.0), 1.0, "Эль Нат (2  f)    "},  // Mintaka 0.18 away
      {false, 12, eclipticLongitudeAt(29.29, 1.0) + 0.6, 1.0, ""},
      // Across 0 Aries: a window past 360 or below 0 is found on the other side.
      {false, 5, 0.1, 1.5, "Шеат (2  f `)"},  // lambda 360.04 in 2050
      {false, 5, 359.95, 1.5, "Шеат (2  f `)"},
      {false, 9, 359.9, -1.0, "Дифда (2  m)   "},   // lambda -0.23 in 1800
      {true, 2, 359.7, -19.0, "Вертекс (N  f _)"},  // the library's lambda 0.22 in the year 0
      {true, 2, 1.0, -19.0, "Вертекс (N  f _)"},
  };
  for (const Case& c : cases) {
    std::string got = c.major ? FixedStarNear(orbs, BodyIndex(c.body), c.lon, c.T) : MinorFixedStarNear(orbs, BodyIndex(c.body), c.lon, c.T);
    EXPECT_EQ(got, Ru(c.label)) << c.lon << " at T " << c.T;
  }
}

TEST_F(FixedStars, WindowEndsAreOutside) {
  const double lambda = eclipticLongitudeAt(148.70, 0.0);
  EXPECT_EQ(FixedStarNear(orbs, body::Sun, lambda + 60 / 60.0, 0.0), "");
  EXPECT_EQ(FixedStarNear(orbs, body::Sun, lambda - 60 / 60.0, 0.0), "");
  setOrbs(0, 0);
  EXPECT_EQ(FixedStarNear(orbs, body::Sun, lambda, 0.0), "");
  EXPECT_EQ(MinorFixedStarNear(orbs, body::Sun, eclipticLongitudeAt(36.55, 0.0), 0.0), "");
}

TEST_F(FixedStars, StarMark) {
  struct Case {
    int body;
    double lon;
    char mark;
  };
  const double T = 1.0;
  // The major window is half a degree either side of the star: (facies - 0.8, facies + 0.2).
  const double facies = eclipticLongitudeAt(277.20, T) + 0.3;
  const double algol = eclipticLongitudeAt(55.10, T) + 0.3;
  const double menkar = eclipticLongitudeAt(43.20, T);  // minor, Saturn only
  const Case cases[] = {
      {1, facies - 0.5, '*'}, {1, facies + 0.3, ' '}, {1, facies - 0.85, ' '}, {1, eclipticLongitudeAt(36.55, T), ' '},  // the Sun has no minor group
      {3, facies - 0.5, ' '},
      {4, facies - 0.5, ' '},  // nodes
      {10, facies - 0.5, ' '},
      {12, algol - 0.5, ' '},
      {9, algol - 0.5, '*'},  // Saturn on Algol
      {9, menkar + 0.2, '*'},
      {9, menkar + 0.3, ' '},                         // a quarter degree for minor stars
      {7, menkar + 0.1, ' '},                         // Menkar is not of Mars
      {2, eclipticLongitudeAt(58.86, T) - 0.1, '*'},  // Moon on Alcyone
      {-3, menkar + 0.1, '*'},                        // other points test every group
  };
  for (const Case& c : cases) EXPECT_EQ(PlanetStarMark(BodyIndex(c.body), c.lon, T), c.mark) << c.body << " " << c.lon;
  // The user's minor orb holds again after the mark.
  EXPECT_EQ(MinorFixedStarNear(orbs, body::Mars, menkar + 0.4, T), Ru("Менкар (3  m)   "));
}

TEST_F(FixedStars, MarkRowsByBody) {
  const std::vector<int> rows[10] = {
      {}, {22}, {1, 7, 11, 13, 19, 20, 21}, {}, {}, {2, 6, 8, 10, 23, 25, 26}, {13, 16, 17, 23, 25, 26, 28}, {1, 2, 4, 5, 6, 7, 8, 9, 10, 11, 12, 18, 19, 20, 21, 22, 24, 28, 29, 30}, {3, 5, 12, 14, 15, 16, 17, 18, 24, 27, 29, 30, 31}, {3, 14, 31}};
  for (int body : {1, 2, 5, 6, 7, 8, 9}) {
    std::vector<int> got;
    for (int r = 0; r < stars::kMajorCount; ++r)
      if (stars::kMajorStars[r].natures & (1u << body)) got.push_back(r + 1);
    EXPECT_EQ(got, rows[body]) << body;
  }
}

TEST_F(FixedStars, RisingAndCulminating) {
  const double T = 1.0;
  const ChartObliquity ob(T);
  const EarthPlace north55{55, 0}, equator{0, 0}, north60{60, 0};
  auto ra = [&](double l0, double /*catalogueLatitude*/, int n, const EarthPlace& place) {
    const LibraryStarPlace star = libraryStar(l0, T);
    return PlacidusCuspAscension(ob, n, place, star.longitude, star.latitude);
  };
  EXPECT_EQ(RisingCulminatingStars(orbs, 0, north55, T, ra(148.70, 0.47, 10, north55)),
            Ru("Кульминирует: Регул (1  f j)"));
  EXPECT_EQ(RisingCulminatingStars(orbs, 1, north55, T, ra(148.70, 0.47, 1, north55) - 90),
            Ru("Восходит: Регул (1  f j)"));
  EXPECT_EQ(RisingCulminatingStars(orbs, 0, north55, T, ra(68.66, -5.47, 10, north55)),
            Ru("Кульминирует: Альдебаран (1  f)"));
  // Deneb Adige culminates at the equator but never sets at 60 degrees north.
  double deneb = ra(334.21, 59.91, 10, equator);
  EXPECT_EQ(RisingCulminatingStars(orbs, 0, equator, T, deneb), Ru("Кульминирует: Денеб Адиге (1  b `)"));
  EXPECT_EQ(RisingCulminatingStars(orbs, 0, north60, T, deneb), "");
  // Praesepe has no latitude and is never reported; nothing else is near it.
  EXPECT_EQ(RisingCulminatingStars(orbs, 0, north55, T, ra(126.10, 0, 10, north55)), "");
  setOrbs(0, 30);
  EXPECT_EQ(RisingCulminatingStars(orbs, 0, north55, T, ra(148.70, 0.47, 10, north55)), "");
}

// A star reported on an angle stands within its small window: its own ascension is a few
// degrees from the angle at most. A window whose ascension decreases across it must not be
// read as the rest of the circle.
TEST_F(FixedStars, ReportedStarStandsNearTheAngle) {
  const double T = JulianCenturiesET(1, 1, 2000, 0, 0, 0);
  const ChartObliquity ob(T);
  const std::string rising = Ru("Восходит: ");
  for (int latDeg : {-40, -20, 0, 30, 55}) {
    const EarthPlace place{latDeg, 45};
    for (int armc = 0; armc < 360; armc += 5) {
      const std::string text = RisingCulminatingStars(orbs, 1, place, T, armc);
      if (text.empty()) continue;
      ASSERT_EQ(text.rfind(rising, 0), 0u) << text;
      const std::string label = text.substr(rising.size());
      bool checked = false;
      for (const stars::MajorStar& star : stars::kMajorStars) {
        std::string own = Ru(star.label);
        own.erase(own.find_last_not_of(' ') + 1);
        if (own != label) continue;
        const LibraryStarPlace at = libraryStar(star.l0, T);
        const double oblique = PlacidusCuspAscension(ob, 1, place, at.longitude, at.latitude);
        EXPECT_LT(std::fabs(Norm180(armc + 90 - oblique)), 5.0)
            << label << " at latitude " << latDeg << ", ARMC " << armc;
        checked = true;
      }
      EXPECT_TRUE(checked) << text;
    }
  }
}

// The stars on the angles are the ones that asking the library for every star finds: the
// search passes over stars far from the meridian and the horizon without losing one. The
// reference asks the library for each star and takes the nearest whose window of ascension,
// the short way round between the ascensions of the window's ends, holds the angle.
TEST_F(FixedStars, AnglesFindWhatAskingEveryStarFinds) {
  std::mt19937 random(11);
  std::uniform_real_distribution<double> unit(0, 1);
  int found = 0, charts = 0;
  for (int orbMinutes : {60, 150}) {
    setOrbs(orbMinutes, 30);
    const double orb = orbMinutes / 60.0;
    for (int i = 0; i < 1500; ++i, ++charts) {
      // Most charts in 1900..2100, the rest over the years 1..3000; latitudes to 70 degrees,
      // some on the circle where the bright stars stop setting.
      const double T = i % 4 == 0 ? -18.9 + 29.8 * unit(random) : 2 * unit(random);
      const double latitude = i % 5 == 0 ? 90 - 23 - 40 * unit(random) : -60 + 130 * unit(random);
      const int latDeg = static_cast<int>(latitude);
      const EarthPlace place{latDeg, static_cast<int>((latitude - latDeg) * 60), 0, 0};
      const ChartObliquity ob(T);
      double armc = 360 * unit(random);
      // Every third chart puts the Midheaven or the Ascendant within four thousandths of a
      // degree of an end of a star's window, where a star's guessed place cannot decide.
      if (i % 3 == 1) {
        const stars::MajorStar& star = stars::kMajorStars[static_cast<int>(unit(random) * stars::kMajorCount) % stars::kMajorCount];
        const int mode = i % 2;
        const LibraryStarPlace at = libraryStar(star.l0, T);
        const double end = PlacidusCuspAscension(ob, mode == 0 ? 10 : 1, place,
                                                 at.longitude + (unit(random) < 0.5 ? -orb : orb), at.latitude);
        if (star.latitude != stars::kNoLatitude && end >= 0) armc = Norm360(end - 90.0 * mode + 0.008 * (unit(random) - 0.5));
      }
      std::array<std::string, 2> expected;
      for (int mode = 0; mode < 2; ++mode) {
        const int cusp = mode == 0 ? 10 : 1;
        const double angle = Norm360(armc + 90.0 * mode);
        double best = 179.0;
        for (const stars::MajorStar& star : stars::kMajorStars) {
          if (star.latitude == stars::kNoLatitude) continue;
          const LibraryStarPlace at = libraryStar(star.l0, T);
          const double low = PlacidusCuspAscension(ob, cusp, place, at.longitude - orb, at.latitude);
          const double high = PlacidusCuspAscension(ob, cusp, place, at.longitude + orb, at.latitude);
          if (low < 0 || high < 0) continue;
          const double span = Norm180(high - low);
          const double into = Norm360(angle - (span >= 0 ? low : high));
          if (!(0 < into && into < std::fabs(span))) continue;
          const double centre = PlacidusCuspAscension(ob, cusp, place, at.longitude, at.latitude);
          if (centre < 0) continue;
          const double d = std::fabs(Norm180(angle - centre));
          if (d >= best) continue;
          best = d;
          std::string label = Ru(star.label);
          label.erase(label.find_last_not_of(' ') + 1);
          expected[mode] = Ru(mode == 0 ? "Кульминирует: " : "Восходит: ") + label;
        }
        const std::string got = RisingCulminatingStars(orbs, mode, place, T, armc);
        EXPECT_EQ(got, expected[mode].substr(0, 70))
            << "T " << T << ", latitude " << latitude << ", ARMC " << armc << ", orb " << orb;
        found += !got.empty();
      }
    }
  }
  // The charts put stars on the angles often enough for the comparison to mean something.
  EXPECT_GT(found, charts / 10);
}

TEST_F(FixedStars, FomalhautRisesOnlyInItsWindowAtMoscow) {
  const double T = JulianCenturiesET(1, 1, 2000, 0, 0, 0);
  const EarthPlace moscow{55, 45, 37, 37};
  for (double armc : {0.0, 100.0, 200.0, 300.0})
    EXPECT_EQ(RisingCulminatingStars(orbs, 1, moscow, T, armc).find(Ru("Фомальгаут")), std::string::npos)
        << armc;
  // Where Fomalhaut's own oblique ascension stands on the Ascendant it is named.
  const ChartObliquity ob(T);
  const LibraryStarPlace fomalhaut = libraryStar(332.72, T);
  const double oblique = PlacidusCuspAscension(ob, 1, moscow, fomalhaut.longitude, fomalhaut.latitude);
  EXPECT_EQ(RisingCulminatingStars(orbs, 1, moscow, T, oblique - 90), Ru("Восходит: Фомальгаут (1  b `)"));
}

TEST_F(FixedStars, NoStarRisesAtTheseArmcs) {
  const double T = JulianCenturiesET(1, 1, 2000, 0, 0, 0);
  struct Case {
    EarthPlace place;
    double armc;
  };
  const Case cases[] = {{{55, 45}, 0}, {{55, 45}, 100}, {{55, 45}, 200}, {{55, 45}, 300}, {{0, 0}, 90}, {{0, 0}, 300}, {{-33, 0}, 100}, {{-33, 0}, 200}};
  for (const Case& c : cases)
    EXPECT_EQ(RisingCulminatingStars(orbs, 1, c.place, T, c.armc), "")
        << c.place.latDeg << " " << c.armc;
}

TEST_F(FixedStars, BungulaStandsSouthOfTheEcliptic) {
  // Alpha Centauri: ecliptic latitude about -42 degrees 35 minutes.
  for (const stars::MajorStar& star : stars::kMajorStars)
    if (std::string(star.label).rfind("Бунгула", 0) == 0) { EXPECT_NEAR(star.latitude, -42.59, 0.01); }
}

// Each catalogue star is the library's star of the name the catalogue gives it, wherever the
// library has it: the places the program finds stars at are the library's, in the years 1 to
// 3000, proper motion included (the line of mean precession was 164' off in the year 1 and
// Bungula 11.9' in 2100). The name is the object the texts mean: the library's star lies where
// the catalogue puts it (its latitude, for the major stars, within a degree), so "Энсис", the
// sword of Orion, is the nebula M42 and not the library's Ensis (eta Orionis, 2 degrees away).
// Copula (M51), which the library lacks, keeps the catalogue's line: within 10' of M51's place
// of 2000 (13h 29m 52.7s, +47 11' 43") turned to the ecliptic.
// In 1800..2200 the searches guess a star's place from the line through the library's own
// places of 1900 and 2100: the library's place keeps within 0.1 degrees of it in longitude and
// 0.05 in latitude, every tenth of a year.
// The stars near a point are the ones that asking the library for every star finds: the
// nearest whose place lies strictly within the orb, the searches passing over far stars and
// naming a lone star whose guessed place is well inside the orb without asking for it. Half
// the points are taken near a star, so that windows holding several stars, or a star near the
// edge of the orb, come often. The star mark likewise: a minor star of the body's own nature
// within a quarter degree (every nature for the points below the Sun, none for the Sun and the
// nodes), or a major star of the planet's nature within half a degree.
TEST_F(FixedStars, NearStarsAreWhatAskingEveryStarFinds) {
  std::mt19937 random(5);
  std::uniform_real_distribution<double> unit(0, 1);
  int found = 0, marked = 0;
  for (int i = 0; i < 6000; ++i) {
    const double T = i % 3 == 0 ? -18.9 + 29.8 * unit(random) : -1 + 4 * unit(random);
    std::vector<LibraryStarPlace> majors, minors;
    for (const auto& star : stars::kMajorStars) majors.push_back(libraryStar(star.l0, T));
    for (const auto& star : stars::kMinorStars) minors.push_back(libraryStar(star.l0, T));
    double longitude = 360 * unit(random);
    if (i % 2 == 1) {
      const auto k = static_cast<std::size_t>(unit(random) * (majors.size() + minors.size()));
      const double lambda = k < majors.size() ? majors[k].longitude : minors[k - majors.size()].longitude;
      longitude = Norm360(lambda + 1.2 * (2 * unit(random) - 1));
    }
    auto within = [&](const LibraryStarPlace& at, double orb) {
      return std::fabs(Norm180(at.longitude - longitude)) < orb;
    };
    auto nearest = [&](auto& catalogue, const std::vector<LibraryStarPlace>& places, double orb) {
      double best = 179;
      std::string label;
      for (std::size_t s = 0; s < places.size(); ++s) {
        const double d = std::fabs(Norm180(places[s].longitude - longitude));
        if (d < orb && d < best) best = d, label = Ru(catalogue[s].label);
      }
      return label;
    };
    const std::string major = nearest(stars::kMajorStars, majors, orbs.majorMinutes / 60.0);
    const std::string minor = nearest(stars::kMinorStars, minors, orbs.minorMinutes / 60.0);
    EXPECT_EQ(FixedStarNear(orbs, body::Sun, longitude, T), major) << "T " << T << ", longitude " << longitude;
    EXPECT_EQ(MinorFixedStarNear(orbs, body::Sun, longitude, T), minor) << "T " << T << ", longitude " << longitude;
    found += !major.empty() + !minor.empty();
    for (int b = -3; b <= 12; ++b) {
      const bool planet = b == 1 || b == 2 || (b >= 5 && b <= 9);
      const unsigned minorNatures = b < 1 ? ~0u : b == 1 || b == 3 || b == 4 || b >= 10 ? 0u : 1u << b;
      bool expected = false;
      for (std::size_t s = 0; s < minors.size(); ++s)
        expected |= (stars::kMinorStars[s].natures & minorNatures) && within(minors[s], 0.25);
      for (std::size_t s = 0; s < majors.size(); ++s)
        expected |= planet && (stars::kMajorStars[s].natures & (1u << b)) && within(majors[s], 0.5);
      EXPECT_EQ(PlanetStarMark(BodyIndex(b), longitude, T), expected ? '*' : ' ')
          << "body " << b << ", T " << T << ", longitude " << longitude;
      marked += expected;
    }
  }
  EXPECT_GT(found, 2500);
  EXPECT_GT(marked, 3000);
}

TEST_F(FixedStars, TheLibrarysPlacesKeepToTheirLineOf1900And2100) {
  // The line through the library's mean places of 1900 and 2100, moved by the library's nutation
  // in longitude and by the annual aberration towards the library's geometric Sun (with the
  // orbit's eccentricity terms), stays within 0.003 degrees of the library's apparent place in
  // longitude and 0.001 in latitude over 1800..2200; the Sun's bending of the light near it is
  // left in the margin.
  constexpr int kMean = SEFLG_NONUT | SEFLG_NOABERR | SEFLG_NOGDEFL;
  constexpr double kappa = 20.49552 / 3600, rad = M_PI / 180;
  std::vector<double> stars;
  for (const auto& star : stars::kMajorStars)
    if (star.libraryName) stars.push_back(star.l0);
  for (const auto& star : stars::kMinorStars) stars.push_back(star.l0);
  struct Line {
    LibraryStarPlace from, to;
  };
  std::vector<Line> lines;
  for (double l0 : stars) lines.push_back({libraryStar(l0, 0.0, kMean), libraryStar(l0, 2.0, kMean)});
  double worstLongitude = 0, worstLatitude = 0, widestShift = 0;
  for (double T = -1; T <= 3; T += 0.002) {
    double nut[6] = {}, sun[6] = {};
    char err[256] = {};
    ASSERT_GE(swe_calc(JulianDayET(T), SE_ECL_NUT, 0, nut, err), 0) << err;
    ASSERT_GE(swe_calc(JulianDayET(T), SE_SUN, SEFLG_TRUEPOS | SEFLG_NOABERR | SEFLG_NONUT, sun, err), 0) << err;
    const double t = T - 1, e = 0.016708634 - 0.000042037 * t, perihelion = 102.93735 + 1.71946 * t;
    for (std::size_t k = 0; k < stars.size(); ++k) {
      const Line& line = lines[k];
      const double lambda = line.from.longitude + Norm180(line.to.longitude - line.from.longitude) / 2 * T;
      const double beta = line.from.latitude + (line.to.latitude - line.from.latitude) / 2 * T;
      const double toSun = (sun[0] - lambda) * rad, toPerihelion = (perihelion - lambda) * rad;
      const double dLambda = kappa * (-std::cos(toSun) + e * std::cos(toPerihelion)) / std::cos(beta * rad);
      const double dBeta = -kappa * std::sin(beta * rad) * (std::sin(toSun) - e * std::sin(toPerihelion));
      const LibraryStarPlace at = libraryStar(stars[k], T);
      widestShift = std::max(widestShift, std::fabs(nut[2] + dLambda));
      worstLongitude = std::max(worstLongitude, std::fabs(Norm180(at.longitude - (lambda + nut[2] + dLambda))));
      worstLatitude = std::max(worstLatitude, std::fabs(at.latitude - (beta + dBeta)));
    }
  }
  EXPECT_LT(worstLongitude, 0.003);
  EXPECT_LT(worstLatitude, 0.001);
  EXPECT_GT(widestShift, 0.01);  // the nutation and the aberration are there: the shift is no identity
}

TEST_F(FixedStars, PlacesAreTheLibrarysStars) {
  int fromLibrary = 0;
  for (const double T : {-18.99, -5.0, 0.0, 1.0, 1.26, 2.0, 10.99}) {
    for (const auto& star : stars::kMajorStars) {
      std::string name = star.label;
      name = name.substr(0, name.find(" ("));
      if (!star.libraryName) continue;
      const LibraryStarPlace at = libraryStar(star.l0, T);
      EXPECT_NEAR(Norm180(MajorStarLongitude(name, T) - at.longitude), 0, 1e-9) << name << " at T " << T;
      if (star.latitude != stars::kNoLatitude && T == 1.0) {
        EXPECT_LT(std::fabs(at.latitude - star.latitude), 1.0) << name;
      }
      ++fromLibrary;
    }
    // The catalogue line, by which the searches pass over far stars without asking the
    // library, stays within its margin of the library's place: half a degree in 1900..2100,
    // five degrees in the years 1..3000.
    const double margin = std::fabs(T - 1) <= 2 ? 0.5 : 5.0;
    for (const auto& star : stars::kMajorStars)
      EXPECT_LT(std::fabs(Norm180(libraryStar(star.l0, T).longitude - (star.l0 - 0.3 + 1.3956 * T))), margin)
          << star.label << " at T " << T;
    for (const auto& star : stars::kMinorStars)
      EXPECT_LT(std::fabs(Norm180(libraryStar(star.l0, T).longitude - (star.l0 - 0.3 + 1.3956 * T))), margin)
          << star.label << " at T " << T;
    // The catalogue latitude likewise, by which the angles pass over stars far from the meridian
    // and the horizon: half a degree in 1900..2100, two degrees in the years 1..3000.
    const double latitudeMargin = std::fabs(T - 1) <= 2 ? 0.5 : 2.0;
    for (const auto& star : stars::kMajorStars)
      if (star.latitude != stars::kNoLatitude) {
        EXPECT_LT(std::fabs(libraryStar(star.l0, T).latitude - star.latitude), latitudeMargin)
            << star.label << " at T " << T;
      }
    for (const auto& star : stars::kMinorStars) {
      ASSERT_NE(star.libraryName, nullptr) << star.label;
      if (T == 1.0) {
        // The catalogue's line keeps each minor star within a tenth of a degree of the library's in 2000.
        EXPECT_LT(std::fabs(Norm180(libraryStar(star.l0, T).longitude - (star.l0 - 0.3 + 1.3956 * T))), 0.1)
            << star.label;
      }
    }
  }
  EXPECT_EQ(fromLibrary, 7 * 30);
  // A body on the library's minor star is found on it, at the library's place.
  const double hamal2100 = libraryStar(36.55, 2.0).longitude;
  EXPECT_EQ(MinorFixedStarNear(orbs, body::Sun, hamal2100 + 0.49, 2.0), Ru("Хамаль (2  f m)"));
  EXPECT_EQ(MinorFixedStarNear(orbs, body::Sun, hamal2100 + 0.51, 2.0), "");
  // Bungula in 2100, where the line of mean precession was 11.9' off.
  const double bungula = libraryStar(238.45, 2.0).longitude;
  EXPECT_EQ(FixedStarNear(orbs, body::Sun, bungula - 0.99, 2.0), Ru("Бунгула (1  b j)"));
  // Ensis is M42.
  EXPECT_NEAR(libraryStar(81.93, 1.0).latitude, -28.68, 0.02);

  // Copula from its catalogue line, against M51's place of J2000.
  const double eps2000 = 23.4392911;
  double equatorial[3] = {(13 + 29 / 60.0 + 52.7 / 3600) * 15, 47 + 11 / 60.0 + 43 / 3600.0, 1};
  double ecliptic[3];
  swe_cotrans(equatorial, ecliptic, eps2000);
  const double T2000 = (2451545.0 - kJdEpoch) / 36525;
  EXPECT_LT(std::fabs(Norm180(MajorStarLongitude("Копула", T2000) - ecliptic[0])), 10 / 60.0) << ecliptic[0];
  EXPECT_LT(std::fabs(ecliptic[1] - 50.91), 0.2);
}

}  // namespace
}  // namespace vm
