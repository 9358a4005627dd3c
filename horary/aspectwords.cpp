/*
 * Turns rows, angles, glyphs and time spans into the Russian words that the judgement sentences
 * are put together from. Row numbers become ObjectCodes in ObjectCodeOfRow, and glyphs and case
 * forms are derived from those, so a change to that mapping reaches nearly all the name builders.
 * The literals are UTF-8 and pass through Ru before they are returned or joined to names. The
 * parallel phrases also depend on the chart, since they compare declinations at a given time.
 */
#include "horary/aspectwords.h"

#include "horary/rowpositions.h"
#include "core/aspectgroups.h"
#include "core/aspects.h"
#include "core/bodyrows.h"
#include "core/cp1251.h"
#include "core/points.h"
#include "core/glyphs.h"
#include "core/words.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <optional>

namespace vm::horary {
namespace {

std::string minutesPart(int m) { return CountedNoun(m, "минуту", "минуты", "минут"); }

std::string hoursPart(int h) { return CountedNoun(h, "час", "часа", "часов") + " "; }

unsigned char rowGlyph(int body) { return GlyphOfObjectCode(ObjectCodeOfRow(body)); }

// ObjectCodes of the cusps I..XII.
constexpr ObjectCode kCuspObjectCode[13] = {ObjectCode{}, object::Ascendant, object::CuspII, object::CuspIII,
                                            object::ImumCoeli, object::CuspV, object::CuspVI,
                                            object::Descendant, object::CuspVIII, object::CuspIX,
                                            object::Midheaven, object::CuspXI, object::CuspXII};

}  // namespace

void AspectNameByAngle(int angle, std::string& text) {
  // An angle without a named aspect leaves the caller's text alone, so the caller must set it
  // beforehand if a leftover would matter.
  if (const std::optional<Aspect> a = AspectOfDegrees(angle)) text = AspectNominative(*a);
}

void AspectNamePrepositionalByAngle(int angle, std::string& text) {
  if (const std::optional<Aspect> a = AspectOfDegrees(angle)) text = AspectPrepositional(*a);
}

// Both -10 exits keep unknown glyphs and aspects outside the two groups apart from the classes 0,
// 1 and 2.
int AspectClassOfGlyph(unsigned char glyph) {
  const std::optional<Aspect> a = AspectOfGlyph(glyph);
  if (!a) return -10;
  if (*a == Aspect::Conjunction) return 0;
  if (AspectInGroup(AspectGroup::Harmonious, *a)) return 1;
  if (AspectInGroup(AspectGroup::Tense, *a)) return 2;
  return -10;
}

std::string TimeSpanText(double x) {
  std::string utf8;
  if (x < 1) {
    // Under an hour the minutes are rounded up by one, so the text never says 0 minutes: 0.5 gives
    // 31 and 0.99 gives 60.
    utf8 = minutesPart(static_cast<int>(std::trunc(60 * x)) + 1);
  } else if (x < 24) {
    int h = static_cast<int>(std::trunc(x));
    // From one hour on the minutes are cut, not raised: 3.25 gives 3 hours and 60 * 3.25 - 180 =
    // 15 minutes.
    utf8 = hoursPart(h) + minutesPart(static_cast<int>(std::trunc(60 * x - 60 * h)));
  } else {
    int d = static_cast<int>(std::trunc(x / 24));
    int h = static_cast<int>(std::trunc(x - 24.0 * d));
    // The minutes come from the fraction of the whole span, not from the hours left over: 54.5
    // gives 2 days, 6 hours and 30 minutes.
    int m = static_cast<int>(std::trunc(60 * x - 60 * std::trunc(x)));
    utf8 = CountedNoun(d, "день", "дня", "дней") + " " + hoursPart(h) +
           minutesPart(m);
  }
  return Ru(utf8);
}

std::string RowNameInstrumental(int body) {
  std::string s;
  CuspPointNameInstrumental(rowGlyph(body), s);
  return s;
}

std::string RowNameDative(int body) {
  std::string s;
  CuspPointNameDative(rowGlyph(body), s);
  return s;
}

std::string RowNameGenitive(int body) {
  std::string s;
  CuspPointNameGenitive(rowGlyph(body), s);
  return s;
}

void PartnerNameText(int body, int angle, int mode, std::string& text) {
  if (IsLongitudeMode(mode))
    text = angle == 0 ? RowNameInstrumental(body) : RowNameDative(body);
  else
    text = Ru(angle == 0 ? "антисом " : "антису ") + RowNameGenitive(body);
}

void ParallelPartnerText(const ChartContext& chart, int p, int q, double T, std::string& text) {
  // Declinations of the same sign give a product above 0; a body exactly on the equator gives 0
  // and counts as parallel.
  if (RowDeclinationAt(chart, p, T) * RowDeclinationAt(chart, q, T) >= 0)
    text = Ru("в параллели с ") + RowNameInstrumental(q);
  else
    text = Ru("в контрпараллели к ") + RowNameDative(q);
}

void ParallelKindText(const ChartContext& chart, int p, int q, double T, std::string& text) {
  const bool parallel = RowDeclinationAt(chart, p, T) * RowDeclinationAt(chart, q, T) >= 0;
  text = Ru(parallel ? "параллель" : "контрпараллель");
}

int AspectGlyphAngle(unsigned char glyph) {
  // The aspects a horary judgement reads.
  static constexpr Aspect kHoraryAspects[] = {Aspect::Conjunction, Aspect::Sextile, Aspect::Square,
                                              Aspect::Trine,       Aspect::Opposition, Aspect::Parallel,
                                              Aspect::Contraparallel};
  const std::optional<Aspect> a = AspectOfGlyph(glyph);
  // Aspects that have a key angle but are not in the list, such as the semisextile, also give -1.
  if (!a || std::find(std::begin(kHoraryAspects), std::end(kHoraryAspects), *a) == std::end(kHoraryAspects))
    return -1;
  return KeyOf(*a);
}

ObjectCode ObjectCodeOfRow(int row) {
  if (row >= 1 && row <= 12) return ObjectCode{row};
  if (row >= 13 && row <= 21) return ObjectCodeOfBody(BodyOfTableRow(TableRow(row)));
  // Row 22 takes index 1, the Ascendant, and row 33 index 12; index 0 is only a filler.
  if (row >= 22 && row <= 33) return kCuspObjectCode[row - 21];
  return ObjectCode{};
}

unsigned char RowListGlyph(int row) { return GlyphOfObjectCodeAltSaturn(ObjectCodeOfRow(row)); }

std::string RowPastTense(int row, const char* masculine, const char* feminine, const char* neuter) {
  // Cusps and rows out of range leave here, before a body is looked up for them.
  if (row < 1 || row > 21) return Ru(masculine);
  const BodyIndex body = row <= 12 ? BodyIndex(row) : BodyOfTableRow(TableRow(row));
  switch (BodyRowOf(body).gender) {
    case NameGender::Feminine: return Ru(feminine);
    case NameGender::Neuter: return Ru(neuter);
    case NameGender::Masculine: break;
  }
  return Ru(masculine);
}

std::string RowName(int row) {
  std::string s;
  // Rows 1..12 already are body numbers; rows 13..21 must first be mapped to their body.
  if (row >= 1 && row <= 21) BodyName(row <= 12 ? row : BodyOfTableRow(TableRow(row)).value, s);
  else CuspPointNameNominative(rowGlyph(row), s);
  return s;
}

std::string RowNameShort(int row) {
  std::string s;
  if (row >= 1 && row <= 21) BodyNameShort(row <= 12 ? row : BodyOfTableRow(TableRow(row)).value, s);
  else CuspPointNameNominative(rowGlyph(row), s);
  return s;
}

int ObjectCodeOfGlyph(unsigned char glyph) {
  return ObjectCodeOfText(std::string(1, static_cast<char>(glyph)), 'A').value;
}

}  // namespace vm::horary
