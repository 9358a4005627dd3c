#pragma once
// The click texts of the forecast lines: a line of glyphs and markers from the month page,
// the daily page, the long-term table or the synastry sheet turned into a Russian
// explanation (the influence named in full, verdicts on its strength and period, and the
// forms of realisation from the editable files of the folder TEXTS).
#include "core/civildatetime.h"
#include "core/earthplace.h"
#include "core/housesystems.h"
#include "core/points.h"
#include "core/utf8text.h"
#include "interp/interpretationtexts.h"
#include "core/bodyvalues.h"

#include <array>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

namespace vm {

// What the page clicked knows of its chart; every caller fills it with its own chart.
struct ForecastChart {
  ChartSex sex = ChartSex::None;  // the client's
  std::string name;      // at most 24 characters
  CivilDateTime moment;  // universal time
  std::string place;     // at most 24 characters
  EarthPlace coordinates;
  BodyValues<double> natal;         // the Sun .. Pluto
  std::array<double, 13> cuspsA{};  // houses as elements, 1..12
  std::array<double, 13> cuspsC{};  // transits through cusps, 1..12
  HouseSystem elementsHouseSystem = HouseSystem::NoHouses, transitHouseSystem = HouseSystem::NoHouses, natalArcHouseSystem = HouseSystem::NoHouses, solarArcHouseSystem = HouseSystem::NoHouses;
  // The month forecast's judgements of the natal chart.
  std::function<bool(int house, ObjectCode point)> signifiesHouse;
  std::function<double(ObjectCode point)> planetScore;
  std::function<std::string(ObjectCode point)> housesRuledText;     // "Управляет I, V домами."
  std::function<std::string(ObjectCode point)> housesRuledTextAlt;  // the same for the cusp transits
  bool marsAfflicted = false, neptuneAfflicted = false;
};

// What the click wrote; `kind` letters of the callers: 'D' placement, 'E' equatorial arcs,
// 'P' progressions, directions, prefections, 'N' natal and 'S' solar house arcs, 'T'
// transits of one day, 'R' long transits, 'Y' the long-term table.
class ForecastTextWriter {
 public:
  ForecastTextWriter(const ForecastChart& chart, const InterpretationTexts& texts, char mode)
      : chart_(chart), texts_(texts), mode_(mode) {}
  // The writer keeps references: a temporary chart or text set would not outlive it.
  ForecastTextWriter(ForecastChart&&, const InterpretationTexts&, char) = delete;
  ForecastTextWriter(const ForecastChart&, InterpretationTexts&&, char) = delete;

  void pointPlacement(const std::string& line, bool withStrength);
  void equatorialArc(const std::string& line, bool showPeriod);
  void progression(const std::string& line);
  void degreeDirection(const std::string& line);
  void solarArcDirection(const std::string& line);
  void prefection(const std::string& line);
  void chartArc(const std::string& line, bool withPeriods);
  void birthDataHeader();
  void transit(const std::string& line, bool withPeriods);
  void retrogradeTransit(const std::string& line);

  const std::vector<std::string>& lines() const { return lines_; }  // Windows-1251
  const std::string& readerTextFile() const { return readerTextFile_; }

 private:
  enum class Direction { Progression,
                         DegreeDirection,
                         SolarArc,
                         Prefection };
  void movingPoint(const std::string& line, Direction kind, const char* file);
  void append(const std::string& text);  // CR LF inside a text starts a new line
  void empty() { lines_.emplace_back(); }
  Lines open(const char* name);
  void formList(const Lines& lines, unsigned char moving, unsigned char aspect, unsigned char natal,
                std::size_t maxLength, bool alwaysHeading);
  void lunarDay(const std::string& line);
  void cuspTransit(ObjectCode transiting, int natal);
  // The steps of transit(), by the kind of line.
  struct TransitLine;
  void phasesParagraph(const std::string& key);
  void moonPhaseOrEclipse(unsigned char glyph);
  void rulerOrVoidMoon(unsigned char mark);
  bool moonInSigns(const std::string& line, unsigned char mark);  // false: no sign glyph
  void moonInSign(int sign);
  void bodyTransit(const std::string& line, bool withPeriods, ObjectCode transiting);
  std::string transitHeadline(const TransitLine& t) const;
  void moonTransitDuration(const TransitLine& t);
  void transitCategory(const TransitLine& t);
  void transitParagraphs(const TransitLine& t);
  void houseElementParagraphs(const Lines& lines, const TransitLine& t, char harmony);

  const ForecastChart& chart_;
  const InterpretationTexts& texts_;
  char mode_;
  std::vector<std::string> lines_;
  std::string readerTextFile_;
  bool footnote_ = false;
};

// A text file of the forecast texts that cannot be read, with the Russian message.
class ForecastTextFileError : public std::runtime_error {
 public:
  explicit ForecastTextFileError(const Utf8Text& message) : std::runtime_error(message.utf8()) {}
};

// What the writer gives for one clicked line of a forecast.
struct ForecastReading {
  std::vector<std::string> lines;  // Windows-1251, for the click-to-read window
  std::string readerTextFile;      // the source text behind it ("" none)
};
// Runs `write` with a writer of the chart in the mode; a text file that is missing leaves
// the headings written so far.
ForecastReading WriteForecastReading(const ForecastChart& chart, const InterpretationTexts& texts, char mode,
                                     const std::function<void(ForecastTextWriter& writer)>& write);

// House 1..12 of a longitude among twelve cusps (1..12); a longitude on a cusp belongs to
// the house the cusp opens. 0 when no house holds it (a house of 180° or wider).
int HouseOfLongitude(const std::array<double, 13>& cusps, double longitude);

// The line lists, framed in blanks, a house the point signifies.
bool HouseListedAndSignified(const ForecastChart& chart, const std::string& line, ObjectCode point);

// Puts house systems back when it leaves its scope, whatever happened meanwhile:
// the daily page replaces the systems of the arcs and transits for one click.
class HouseSystemsRestored {
 public:
  explicit HouseSystemsRestored(std::vector<HouseSystem*> systems);
  ~HouseSystemsRestored();
  HouseSystemsRestored(const HouseSystemsRestored&) = delete;
  HouseSystemsRestored& operator=(const HouseSystemsRestored&) = delete;

 private:
  std::vector<std::pair<HouseSystem*, HouseSystem>> saved_;
};

}  // namespace vm
