#pragma once
// Fixed stars: which major or minor star a body stands on, the star mark of a planet on a
// star of its own nature, and the major star on the Midheaven or the Ascendant. Labels are
// Windows-1251 texts of fixed layout: name, " (", class, two blanks, nature glyphs, ")".
#include "core/earthplace.h"
#include "core/points.h"

#include <array>
#include <string>
#include <string_view>

namespace vm {

// The two star orbs in arc minutes: the conjunction orbs of the star rows of the chart's
// orb table ("1  V  C  N" major, "2   3   4" minor). An orb of 0 or less finds nothing.
struct StarOrbs {
  int majorMinutes = 0;
  int minorMinutes = 0;
};

// Label of the nearest major star within the major orb of the longitude at T, or "".
std::string FixedStarNear(const StarOrbs& orbs, BodyIndex bodyIndex, double longitude, double T);
// Label of the nearest minor star within the minor orb, of any nature, or "".
std::string MinorFixedStarNear(const StarOrbs& orbs, BodyIndex bodyIndex, double longitude, double T);
// '*' when the body (a body index) stands on a star of its own nature, else ' '.
char PlanetStarMark(BodyIndex bodyIndex, double longitude, double T);
// "Кульминирует: " (mode 0) or "Восходит: " (mode 1) and the label of the nearest major
// star within the major orb on the Midheaven or the Ascendant, or "". Only the place's
// latitude is read (its longitude is already in the ARMC).
std::string RisingCulminatingStars(const StarOrbs& orbs, int mode, const EarthPlace& place,
                                   double T, double armc);
// The longitude of a major star at T by the name its label begins with (UTF-8, "Спика"): the
// library's place where it has the star, else the catalogue's; NaN for a name of no star.
double MajorStarLongitude(std::string_view name, double T);
// The longitude at T of a star given by its ecliptic longitude of the year 2000 (a judgement
// rule's star): the library's place of the catalogue star that stood there then (within two
// arc minutes), else that longitude carried by the library's precession since 2000.
double StarLongitudeOf2000Place(double longitude2000, double T);
// Both texts at once, the culminating star's first: the two searches share the work.
std::array<std::string, 2> StarsOnTheAngles(const StarOrbs& orbs, const EarthPlace& place, double T, double armc);

}  // namespace vm
