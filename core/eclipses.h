#pragma once
// The eclipse of a lunation, from the ephemeris library's eclipse search, in every year the
// library covers: a new or full moon is marked by the eclipse whose greatest phase lies
// next to its moment, whatever the clock date shown.
namespace vm {

enum EclipseKind : int {
  SolarEclipse = 0,  // a solar eclipse anywhere on the Earth
  LunarEclipse = 1,  // a lunar eclipse, penumbral ones included
  NoEclipse = 9,     // neither
};

// The kind of the eclipse whose greatest phase lies less than a day from T (Julian centuries
// of ephemeris time). Eclipses happen at new and full moons, a fortnight apart, so this is
// the eclipse of the lunation nearest T when T lies within half a day or so of it.
EclipseKind EclipseNear(double T);

}  // namespace vm
