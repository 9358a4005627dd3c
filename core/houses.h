#pragma once
// House cusps of the ten house systems, the angles, the Vertex and the Placidus semi-arc
// positions. The place enters as an EarthPlace of which only the latitude is read (its
// longitude is already in the ARMC, so it is ignored here); sidereal time enters as ARMC in
// degrees.
//
// Every system, the angles and the Placidus helpers work with the true obliquity of the date
// of the chart whose cusps are asked, as the library's own house routine does. That chart's T
// is passed in as a ChartObliquity, so a return, a moving chart or a search names the moment
// it computes for.

#include "core/earthplace.h"
#include "core/housesystems.h"

namespace vm {

// The value every cusp takes without houses.
inline constexpr double kNoCusp = 0.0001;

// The true obliquity of the date at the T of the chart whose cusps are computed.
class ChartObliquity {
 public:
  explicit ChartObliquity(double chartT);
  double chartT() const { return t_; }
  double degrees() const { return eps_; }

 private:
  double t_;
  double eps_;
};

// Whether a latitude lies within the polar circle of the chart's date as the ephemeris library
// draws it: the library's own answer, which refuses the Placidus and Koch houses there (at
// |latitude| of 90 degrees less the true obliquity and beyond) and gives Porphyry's cusps in
// their place. Beyond it the program's polar rule applies.
bool WithinPolarCircle(const ChartObliquity& ob, double latitude);
// The system a chart of the moment T (Julian centuries of ephemeris time) computes with at a
// latitude: the polar system in place of one that needs a stand-in where the place lies within
// the polar circle of that date as the ephemeris library draws it (WithinPolarCircle).
HouseSystem CuspSystemAtLatitude(HouseSystem system, double latitude, double chartT, HouseSystem polar);
// The latitude of that circle, 90 degrees less the true obliquity, for the texts that name it.
double PolarCircleLatitude(const ChartObliquity& ob);

// Cusp n (1..12) of a house system; kNoCusp without houses (and for cusps out of range).
double HouseCusp(const ChartObliquity& ob, const EarthPlace& place, int n, double armc,
                 HouseSystem system);

// Cusp `index` (1..12) of the library's system 'P', 'K', 'R' or 'C'.
double SweHouseCuspPlacidus(const ChartObliquity& ob, const EarthPlace& place, int index, double armc);
double SweHouseCuspKoch(const ChartObliquity& ob, const EarthPlace& place, int index, double armc);
double SweHouseCuspRegiomontanus(const ChartObliquity& ob, const EarthPlace& place, int index,
                                 double armc);
double SweHouseCuspCampanus(const ChartObliquity& ob, const EarthPlace& place, int index, double armc);

// Angles.
double MidheavenOfArmc(const ChartObliquity& ob, double armc);
double ImumCoeliOfArmc(const ChartObliquity& ob, double armc);
double AscendantOfArmc(const ChartObliquity& ob, const EarthPlace& place, double armc);
double DescendantOfArmc(const ChartObliquity& ob, const EarthPlace& place, double armc);
// The Ascendant of the co-latitude at ARMC - 180, and its opposite point.
double VertexOfArmc(const ChartObliquity& ob, const EarthPlace& place, double armc);
double AntivertexOfArmc(const ChartObliquity& ob, const EarthPlace& place, double armc);

// Placidus intermediate cusps; 8, 9, 11, 12 are the points opposite 2, 3, 5, 6.
double PlacidusCusp2(const ChartObliquity& ob, const EarthPlace& place, double armc);
double PlacidusCusp3(const ChartObliquity& ob, const EarthPlace& place, double armc);
double PlacidusCusp5(const ChartObliquity& ob, const EarthPlace& place, double armc);
double PlacidusCusp6(const ChartObliquity& ob, const EarthPlace& place, double armc);
double PlacidusCusp8(const ChartObliquity& ob, const EarthPlace& place, double armc);
double PlacidusCusp9(const ChartObliquity& ob, const EarthPlace& place, double armc);
double PlacidusCusp11(const ChartObliquity& ob, const EarthPlace& place, double armc);
double PlacidusCusp12(const ChartObliquity& ob, const EarthPlace& place, double armc);

// Cusps 1..6 of the systems computed here.
double PorphyryCusp(const ChartObliquity& ob, const EarthPlace& place, int n, double armc);
double EqualAscCusp(const ChartObliquity& ob, const EarthPlace& place, int n, double armc);
double EqualMcCusp(const ChartObliquity& ob, int n, double armc);
double MorinusCusp(const ChartObliquity& ob, int n, double armc);
double ZarielCusp(const ChartObliquity& ob, int n, double armc);

// Right ascension of a point shifted by thirds of its ascensional difference: n = 1 the
// oblique ascension, 7 the oblique descension, 4 and 10 the right ascension, the others the
// Placidus thirds. -1 when the point does not rise or set at that latitude.
double PlacidusCuspAscension(const ChartObliquity& ob, int n, const EarthPlace& place,
                             double longitude, double latitude);
// The sines and cosines of the obliquity and of the place's latitude that the ascension
// takes, worked out once for the many points of one chart.
struct AscensionFrame {
  AscensionFrame(const ChartObliquity& ob, const EarthPlace& place);
  double sinEps, cosEps, sinPhi, cosPhi;
};
// The same ascension of a point whose latitude is given by its sine and cosine.
double PlacidusCuspAscension(const AscensionFrame& frame, int n, double longitude, double sinLatitude,
                             double cosLatitude);
// A point's right ascension and ascensional difference, from which its ascension on every
// cusp follows; `rises` false when it does not rise or set at that latitude.
struct AscensionParts {
  double ra = 0, ad = 0;
  bool rises = false;
};
AscensionParts PlacidusAscensionParts(const AscensionFrame& frame, double longitude, double sinLatitude,
                                      double cosLatitude);
// The ascension on cusp n of a point of these parts; -1 when it does not rise or set.
double PlacidusCuspAscension(const AscensionParts& parts, int n);
// A point's right ascension (its ascension on cusp 10 in the frame of latitude 0) and its
// declination (DeclinationOfPoint's at the frame's obliquity), from one working of the sine
// of its declination; its latitude given by its sine and cosine.
struct EquatorialPlace {
  double rightAscension = 0, declination = 0;
};
EquatorialPlace EquatorialPlaceOf(const AscensionFrame& equator, double longitude, double sinLatitude,
                                  double cosLatitude);
// The ARMC at which an ecliptic point (latitude 0) stands on Placidus cusp n.
double ArmcForCuspPoint(const ChartObliquity& ob, int n, const EarthPlace& place, double longitude);

}  // namespace vm
