/*
 * Turns a pair of offsets from the search into display strings and into warnings about where the
 * pair lies. Offsets are first rounded to whole grid steps, tenths of a degree for the natal one
 * and halves for the solar one, and the texts, the corrected birth time and the edge tests work
 * from these integers. The corrected moment may not exist, and both users of it then leave out
 * what depends on it.
 */
#include "rectify/searchvariant.h"

#include "chart/longitudetext.h"
#include "core/bodies.h"
#include "core/cp1251.h"
#include "core/glyphs.h"
#include "core/placetext.h"
#include "core/timebase.h"
#include "core/words.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace vm {

namespace {

}  // namespace

SearchVariantTexts DescribeSearchVariant(const CivilMoment& chart, const SearchPlace& p,
                                         const RatedOffsets& v) {
  SearchVariantTexts t;
  // Rounding, not truncation: a 1.2 stored slightly low would otherwise become 11 tenths instead
  // of 12.
  const int ni = static_cast<int>(std::nearbyint(v.natal * 10));
  const int si = static_cast<int>(std::nearbyint(v.solar * 2));
  t.natalOffset = OffsetTenthsText(ni);
  // The text function takes tenths, and a half degree is five of them: 2.5 gives si = 5 and then
  // 25.
  t.solarOffset = OffsetTenthsText(si * 5);
  t.place = PlaceText(p.coordinates, " ") + "  " + p.name.substr(0, 20);
  t.corrected = SearchCorrectedMoment(chart, ni);
  // Without a corrected moment the offsets and the place are already filled in; the time and Sun
  // fields keep their defaults.
  if (!t.corrected) return t;
  const CivilMoment& m = *t.corrected;
  t.moment = TwoDigitText(std::abs(m.day)) + "." + TwoDigitText(std::abs(m.month)) + "." + std::to_string(m.year) + "  " +
             std::to_string(m.hour) + ":" + TwoDigitText(std::abs(m.minute)) + ":" + TwoDigitText(std::abs(m.second)) + " GMT";
  const double T = JulianCenturiesET(m.day, m.month, m.year, m.hour, m.minute, m.second);
  t.sunShift = SearchSunShift(T, ni, si);
  // The shift can carry the Sun past 360, and the sign is chosen from the result: 359.8 + 0.5
  // becomes 0.3, in the first sign.
  const double sun = Norm360(EphemerisLongitude(body::Sun, T) + t.sunShift);
  LongitudeDmsText(t.sunCoordinate, sun);
  t.sunSignGlyph = static_cast<char>(SignGlyph(sun));
  return t;
}

Utf8Text SearchOutsideWarning(const RatedOffsets& v, int uncertainty, const CivilMoment& chart) {
  uncertainty = std::clamp(uncertainty, 0, 30);
  const int n = static_cast<int>(std::nearbyint(v.natal * 10));
  Utf8Text where = "смещение " + Utf8FromCp1251(OffsetTenthsText(n));
  if (const auto m = SearchCorrectedMoment(chart, n))
    where += ", время рождения " +
             Utf8Text(TwoDigitText(m->hour) + ":" + TwoDigitText(m->minute) + ":" + TwoDigitText(m->second) + " GMT " +
                      TwoDigitText(m->day) + "." + TwoDigitText(m->month) + "." + std::to_string(m->year));
  // The score is shown as a whole number of ten-thousandths, cut and not rounded: 0.73459 reads
  // 7345.
  Utf8Text text = "За пределами интервала поиска (± " + Utf8Digits(uncertainty + 20) +
                  " мин.) оценка выше, чем внутри него: " + where + " (рейтинг " +
                  Utf8Digits(static_cast<long long>(std::trunc(v.score * 10000))) +
                  "). Истинное время рождения, вероятно, лежит там. ";
  // At 30 minutes the uncertainty cannot be raised further, so the advice changes to a check by
  // hand.
  text += uncertainty < 30 ? Utf8Text("Увеличьте неточность времени рождения и повторите ректификацию.")
                           : "Проверьте это смещение ректификацией вручную.";
  return text;
}

Utf8Text SearchEdgeWarning(const RatedOffsets& v, int uncertainty) {
  if (v.score == 0) return {};
  uncertainty = std::clamp(uncertainty, 0, 30);
  const int limit = OffsetSearchLimit(uncertainty);
  const int n = static_cast<int>(std::nearbyint(v.natal * 10));
  // Five tenths make a half degree, so n / 5 below brings the natal offset to the unit of k, cut
  // toward zero. For n = 12 and k = 51 the distance is 51 - 2 = 49 halves, or 24.5 degrees. The
  // natal edge is tested first, so a pair on both edges gets only the natal message.
  const int k = static_cast<int>(std::nearbyint(v.solar * 2));
  Utf8Text text;
  if (std::abs(n) >= limit) {
    // The natal range of ±L/10 degrees is ±(U + 20) minutes of birth time.
    text = "Лучшее значение лежит на границе интервала поиска (± " + Utf8Digits(uncertainty + 20) +
           " мин.): истинное время рождения может лежать за его пределами. ";
    text += uncertainty < 30 ? Utf8Text("Увеличьте неточность времени рождения и повторите ректификацию.")
                             : "Проверьте события или выполните ректификацию вручную.";
  } else if (std::abs(k - n / 5) >= kSolarOffsetHalfWindow) {
    text =
        "Смещение сетки домов солярных гороскопов лежит на границе просмотренного интервала "
        "(± 24,5° от натального): оценка этого варианта ненадёжна.";
  }
  return text;
}

}  // namespace vm
