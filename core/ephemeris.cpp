#include "core/ephemeris.h"

#include <swephexp.h>

#include <filesystem>
#include <sstream>

namespace vm::eph {

Position calc(double julianDayEt, int body) {
  double xx[6] = {0, 0, 0, 0, 0, 0};
  char err[AS_MAXCH];
  if (swe_calc(julianDayEt, body, 0, xx, err) < 0) return {};
  return {xx[0], xx[1], xx[2]};
}

double deltaT(double julianDayUt) { return swe_deltat(julianDayUt); }

double siderealTime(double julianDayUt) { return swe_sidtime(julianDayUt); }

void housesArmc(double armc, double latitude, double obliquity, char system,
                double cusps[13], double angles[10]) {
  swe_houses_armc(armc, latitude, obliquity, system, cusps, angles);
}

void close() { swe_close(); }

std::vector<std::string> dataFolders() {
  std::vector<std::string> out;
  std::stringstream path(SE_EPHE_PATH);
  std::string item;
  while (std::getline(path, item, ':'))
    if (!item.empty()) out.push_back(item);
  return out;
}

std::vector<std::string> missingAsteroidFiles() {
  // Each asteroid file spans six centuries; years 1 to 3000 need these.
  static const char* kFiles[] = {"seas_00.se1", "seas_06.se1", "seas_12.se1",
                                 "seas_18.se1", "seas_24.se1", "seas_30.se1"};
  std::vector<std::string> missing;
  for (const char* name : kFiles) {
    bool found = false;
    for (const auto& folder : dataFolders()) {
      std::error_code ec;
      if (std::filesystem::exists(std::filesystem::path(folder) / name, ec)) {
        found = true;
        break;
      }
    }
    if (!found) missing.emplace_back(name);
  }
  return missing;
}

}  // namespace vm::eph
