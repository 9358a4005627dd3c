#pragma once
// The election calendars (marriage, business, real estate): for every day of a month or a
// year the Moon's sign and ingress, the void-of-course Moon, the lunar day, the aspects in
// orb among the Sun, the planets and Chiron in longitude and declination, and the
// retrograde planets, each line coloured and commented by the user's rule text `Elect.txt`
// and the theme's aspect text; written as a rich-text document one day per step.
#include <string>
#include <vector>

#include "core/points.h"
#include "core/rtf.h"
#include "forecast/month/aspectcalendar.h"
#include "forecast/month/calendarfiles.h"
#include "forecast/month/monthoptions.h"

namespace vm {

// One rule line of `Elect.txt`.
struct ElectRule {
  enum class Form {
    Factor,      // "[Б+ З04]": the Moon in a sign ("З") or a lunar day ("Д")
    VoidMoon,    // "[В- ЛУНАБКС]"
    Aspect,      // "[Б+ 04 ГС 06]": two planets, a class and a state
    Retrograde,  // "[З- 03.РЕТ]"
  };
  Form form = Form::Factor;
  char theme = 0;                // 'Б', 'З', 'Н' or 'В' (Windows-1251)
  char mark = 0;                 // '+', '-' or '0'
  char factor = 0;               // factor rules: 'З' or 'Д'
  int number = 0;                // factor rules: the sign or the lunar day; retrograde: the planet
  int planet1 = 0, planet2 = 0;  // aspect rules: 1 Sun .. 11 Chiron, 0 any
  char aspectClass = 0;          // 'Г', 'Н', '0', 'П', 'К'
  char state = 0;                // 'С', 'Т', 'Р', 'В'
  bool fromAspectText = false;   // "$": the comment comes from the theme's aspect text
  std::string comment;           // Windows-1251
};

// The rule lines of a rule text up to its end or a line beginning with "^"; lines that
// fit no form are skipped.
std::vector<ElectRule> ParseElectRules(const Lines& lines);

// The theme letter of a calendar kind ('Б', 'З', 'Н').
char ElectThemeLetter(CalendarKind kind);

// The colours of the rule marks: the harmonious and tense family colours of `ZR`
// (0xRRGGBB).
struct ElectColours {
  int favourable = 0x0000FF;
  int negative = 0xFF0000;
};

// What an election calendar run needs.
struct ElectionCalendarSetup {
  CalendarKind kind = CalendarKind::Marriage;
  int month = 1;  // 0: the whole year
  int year = 2000;
  ElectionOptions options{};
  CalendarPlace place;
  RegionCorrection region;
  std::string regionName;  // empty: universal time
  ElectionOrbTable orbs;
  Lines rules;        // Elect.txt
  Lines aspectTexts;  // the theme's Asp-El file
  ElectColours colours;
};

// The lines of one day before comments and colours; every line starts with its
// four-digit key.
struct ElectionCalendarDay {
  std::string moonIngress;           // the Moon's ingress line, empty when none
  std::vector<std::string> aspects;  // aspect lines in the order they were found
  std::string voidText;              // segments joined by CR LF
  std::string lunarDay;              // "0000" and the lunar-day text
  std::vector<BodyIndex> retrograde;  // Mercury .. Pluto and Chiron in the printed order
  int moonSign = 1;                  // sign at the start of the local day, 1..12
};

ElectionCalendarDay ComputeElectionCalendarDay(int day, int month, int year, const ElectionCalendarSetup& setup);

// A printed line with its comment and colour, as the document shows it.
struct ElectPrintedLine {
  std::string text;  // without the key; Windows-1251
  int colour = 0xB4B4B4;
};
// The comment and colour of one printed aspect, factor or void line by the rules.
ElectPrintedLine DecorateElectLine(const std::string& lineWithoutKey, const ElectionCalendarSetup& setup,
                                   const std::vector<ElectRule>& rules);

// The whole document, one day per step.
class ElectionCalendarRun {
 public:
  explicit ElectionCalendarRun(ElectionCalendarSetup setup);

  bool step();  // the next day; false when nothing is left
  bool finished() const { return finished_; }
  int daysDone() const { return daysDone_; }
  int dayTotal() const { return dayTotal_; }
  const RtfDocument& document() const { return document_; }

 private:
  void writeDay(const ElectionCalendarDay& day, int d);
  void writeClosing();
  void addPrinted(const ElectPrintedLine& line, bool secondGlyph);

  ElectionCalendarSetup setup_;
  std::vector<ElectRule> rules_;
  RtfDocument document_;
  int scanMonth_ = 1, day_ = 0;
  int daysDone_ = 0, dayTotal_ = 0;
  bool finished_ = false;
};

}  // namespace vm
