#pragma once
// From house-grid offsets to a corrected birth moment: a natal offset N of one degree of
// RAMC is four minutes of birth time, and the solar offset becomes a shift of the Sun.
#include "core/civildatetime.h"
#include <optional>
#include <string>

namespace vm {

using CivilMoment = CivilDateTime;

// Minutes and seconds that a natal offset adds: trunc(4N) minutes and the rest rounded to
// seconds (N = -1.3 gives -5 min -12 s).
struct OffsetTime {
  int minutes = 0, seconds = 0;
};
OffsetTime OffsetTimeOfNatalOffset(double natalOffset);

// The archived moment moved by a natal offset and carried into range; nothing when the year
// leaves 1..3000.
std::optional<CivilMoment> CorrectedBirthMoment(const CivilMoment& archived, double natalOffset);
// The moment of the automatic search: ni tenths of a degree, 24 seconds each.
std::optional<CivilMoment> SearchCorrectedMoment(const CivilMoment& chart, int tenths);

// The Sun shift of the manual path: the Sun's motion from T + N/360 days to T + S/360 days.
double ManualSunShift(double chartT, double natalOffset, double solarOffset);
// The Sun shift of a search variant: the Sun's daily motion times (S - N) / 360, at the
// corrected moment's T.
double SearchSunShift(double correctedT, int natalTenths, int solarHalves);

// An offset as typed: sign, digits, ',' or '.'; nothing when it is no number.
std::optional<double> ParseOffsetText(const std::string& text);
// The typed text without characters an offset cannot hold (true when something was cut).
bool FilterOffsetText(std::string& text);

}  // namespace vm
