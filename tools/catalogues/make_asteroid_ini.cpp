// Writes ASTEROID.INI of the point table "Астероиды": the osculating orbital elements of the
// small bodies the ephemeris library's main asteroid files hold, at one epoch.
// Usage: make_asteroid_ini [file]   (default: data/ASTEROID.INI beside tools/)
#include "core/cp1251.h"

#include <swephexp.h>

#include <cstdio>
#include <filesystem>
#include <string>

int main(int argc, char** argv) {
  const std::filesystem::path out = argc > 1 ? std::filesystem::path(argv[1])
                                             : std::filesystem::path(__FILE__).parent_path() / ".." /
                                                   ".." / "data" / "ASTEROID.INI";
  struct Body {
    int number;     // the library's body number
    int catalogue;  // the minor-planet number
    const char* name;
  };
  // Russian names (UTF-8 here, Windows-1251 in the file).
  const Body bodies[] = {{SE_CERES, 1, "Церера"}, {SE_PALLAS, 2, "Паллада"}, {SE_JUNO, 3, "Юнона"}, {SE_VESTA, 4, "Веста"}, {SE_CHIRON, 2060, "Хирон"}, {SE_PHOLUS, 5145, "Фол"}};
  const double epochMjd = 60600;  // 17 October 2024
  const double jd = epochMjd + 2400000.5;
  std::FILE* f = std::fopen(out.string().c_str(), "wb");
  if (!f) return 1;
  std::fprintf(f, "Name Number,H,G,M,Peri,Node,Incl,e,a,Epoch(MJD)\r\n");
  for (const Body& b : bodies) {
    double e[50] = {};
    char error[256] = {};
    if (swe_get_orbital_elements(jd, b.number, SEFLG_SWIEPH, e, error) < 0) {
      std::fprintf(stderr, "%s: %s\n", b.name, error);
      continue;
    }
    // a, e, i, node, argument of perihelion, mean anomaly. The library gives the elements
    // on the ecliptic and equinox of J2000; the table's orbit counts from the equinox of the
    // epoch, so the node moves on by the general precession since 2000.
    const double years = (jd - 2451545.0) / 365.25;
    const double node = e[3] + 50.29 * years / 3600;
    std::fprintf(f, "%s %d,0,0,%.5f,%.5f,%.5f,%.5f,%.7f,%.7f,%.0f\r\n", vm::Utf8ToCp1251(b.name).c_str(),
                 b.catalogue, e[6], e[4],
                 node, e[2], e[1], e[0], epochMjd);
  }
  std::fclose(f);
  swe_close();
  return 0;
}
