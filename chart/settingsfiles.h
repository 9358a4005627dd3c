#pragma once
// The line layouts of the chart settings files, apart from where the files live: one
// decimal integer a line; a required line missing at the end of a file reads as 0, a few
// trailing lines have fixed defaults. A line that is not an integer is an error.
#include "chart/chartsettings.h"
#include "core/housesystems.h"
#include "core/textfile.h"
#include "core/utf8text.h"

#include <climits>
#include <stdexcept>
#include <string>

namespace vm {

// A settings file that is missing or holds a line that is not a decimal integer. The text
// is the message for the user naming the file and the line.
class SettingsFileError : public std::runtime_error {
 public:
  explicit SettingsFileError(const Utf8Text& message, ReadFailure failure = ReadFailure::None)
      : std::runtime_error(message.utf8()), failure_(failure) {}
  Utf8Text message() const { return Utf8Text(std::string(what())); }
  // Why the file could not be read (without a usable reserve copy); None for a file that was
  // read but holds a line it must not.
  ReadFailure failure() const { return failure_; }

 private:
  ReadFailure failure_;
};

// "В файле настроек «XA» строка 1 («600x») не читается как целое число." (the file name
// and the line's text Windows-1251).
Utf8Text BadSettingsLineMessage(const std::string& fileName, int line, const std::string& text);

// The values a settings line may hold. A number outside them is no value the program's
// windows write, and arithmetic on it could overflow: it is refused like a line that is not
// a number.
struct SettingsRange {
  int low = 0, high = 0;
  bool holds(long long v) const { return v >= low && v <= high; }
};
// Any settings number: five digits at most, so that two of them (an orb and its percentage)
// multiply within int.
inline constexpr SettingsRange kSettingsNumberRange{-99999, 99999};
inline constexpr SettingsRange kOrbPercentRange{0, 9999};
inline constexpr SettingsRange kColourRange{0, 0xFFFFFF};      // red in the low byte
// Z: every system of the catalogue; ZH: line 1 a system with houses, line 2 a polar one.
inline constexpr SettingsRange kHouseSystemRange{0, kLastHouseSystem};
inline constexpr SettingsRange kHorarySystemRange{1, kLastHouseSystem};
inline constexpr SettingsRange kHoraryPolarSystemRange{kFirstPolarSystemCode, kLastPolarSystemCode};
inline constexpr SettingsRange kAnyInteger{INT_MIN, INT_MAX};  // a line only checked, never used

// The range of line n (from 1) of a settings file of whole numbers, by the file's name: the
// colours of ZR and Design, the orb percentages of the orb sets (lines 394..396), the
// positions of ZH, the house systems of Z; five digits for any other line. The readers and
// the mending from the reserve copy hold the lines to it alike.
SettingsRange SettingsLineRange(const std::string& fileName, int n);

// "В файле настроек «ZH» строка 1 («-2147483648») выходит за допустимые пределы (1…9)."
Utf8Text OutOfRangeSettingsLineMessage(const std::string& fileName, int line, const std::string& text,
                                       SettingsRange range);

// The integer of line n (1-based, read by ParseSettingsInteger: blanks around it are
// allowed) within its range; 0 when the file has ended. Throws SettingsFileError naming the
// file and the line when the line is not a whole number or lies outside the range.
int SettingsLine(const Lines& lines, int n, SettingsRange range, const std::string& fileName);
int SettingsLine(const Lines& lines, int n, const std::string& fileName);  // kSettingsNumberRange
// The same with a default for a line the file does not have.
int SettingsLineOr(const Lines& lines, int n, int fallback, SettingsRange range, const std::string& fileName);
int SettingsLineOr(const Lines& lines, int n, int fallback, const std::string& fileName);

inline constexpr int kKindSettingsLines = 397;  // ordinary layout, written whole
inline constexpr int kHorarySettingsLines = 27;

// The lines a settings file must hold before its optional last lines (394 for the orb
// sets, 26 for XH, 64 for STRENGTH, 23 for FINDSET, 6 for ZR, 15 for Design, 35 for HORSET, 2 for Z and ZH);
// 0 for a file whose length is free.
int RequiredSettingsLines(const std::string& fileName);

// True when the lines are what the file's reader takes as they stand: at least the lines the
// file must hold, each a whole number within its range (nothing to mend).
bool SettingsLinesWhole(const std::string& fileName, const Lines& lines);

// The ordinary layout: 380 orbs (20 slots of 19 point classes), the thirteen display and
// calculation switches, the exact percentage, then the optional applying and separating
// percentages (100) and the signs switch (0). Sets houseRuleMinutes to 0; the horary
// switches keep their values.
void ReadKindSettingsLines(const Lines& lines, KindSettings& into, const std::string& fileName);
Lines KindSettingsLines(const KindSettings& s);

// The horary layout "XH": the whole orbs of thirteen points (arc minutes) into slot 1, the
// house rule, the star orb, the horary switches and the optional signs switch; the other
// slots keep their values and the switches the layout does not hold take fixed values.
// A pair of points takes the mean of their two orbs, that is the sum of their moieties
// (half-orbs), as the traditional rule has it. The shipped file holds the traditional orbs
// of the planets as W. Lilly gives them "before and after" each planet in "Christian
// Astrology" (1647, book I): Sun 15°, Moon 12°, Mercury, Venus and Mars 7°, Jupiter and
// Saturn 9°; so Mercury and Jupiter, 3°30' and 4°30' of moiety, are in aspect within 8°.
// The modern planets, the node and the angles, which that table does not know, keep 5°,
// 5°, 5°, 4° and 6°.
void ReadHorarySettingsLines(const Lines& lines, KindSettings& into, const std::string& fileName);
Lines HorarySettingsLines(const KindSettings& s);

// The star orbs of the chart kind's own file while a moving chart supplies the other orbs:
// its lines 18 and 19 (classes 18 and 19 of the first slot).
void ReadStarOrbLines(const Lines& lines, KindSettings& into, const std::string& fileName);

void ReadAspectColourLines(const Lines& lines, AspectColours& into, const std::string& fileName);
Lines AspectColourLines(const AspectColours& c);

// Fifteen lines and the optional help-text background (16449535).
void ReadDesignLines(const Lines& lines, DesignSettings& into, const std::string& fileName);
Lines DesignLines(const DesignSettings& d);

void ReadStrengthLines(const Lines& lines, StrengthPoints& into, const std::string& fileName);
void ReadFindLines(const Lines& lines, FindSettings& into, const std::string& fileName);
// FINDSET read without a default: its 23 lines, each a whole number of five digits at most.
bool FindLinesWhole(const Lines& lines);

}  // namespace vm
