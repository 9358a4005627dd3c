#pragma once
// One evaluation of a rule condition: the line, the chart, the one result every form adds
// to, and the readers of columns, numbers, objects and aspect marks that the relation
// forms and the one-object forms share. Private to the rule conditions.
#include "core/cp1251.h"
#include "interp/documentchart.h"
#include "interp/ruleobjects.h"

#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace vm::rules {

// Windows-1251 letters of the rule language.
namespace letter {
inline constexpr char A = '\xC0', V = '\xC2', G = '\xC3', D = '\xC4', E = '\xC5', Zh = '\xC6',
                      Z = '\xC7', I = '\xC8', K = '\xCA', L = '\xCB', M = '\xCC', N = '\xCD',
                      P = '\xCF', R = '\xD0', S = '\xD1', T = '\xD2', U = '\xD3', F = '\xD4',
                      Ee = '\xDD';
}  // namespace letter

// A number field: its value (of the leading digits when the field is not a number) and
// whether the whole field is a number.
struct RuleField {
  int value = 0;
  bool readable = false;
};
RuleField ReadRuleField(std::string_view field);

// What a position of a condition names: up to two candidates, or a list.
struct RulePosition {
  std::array<RuleObjectNumber, 2> candidates{ruleobj::None, ruleobj::None};
  bool isList = false;
  std::vector<RuleObjectNumber> list;
  bool readable = true;  // the letter is one of the table
};

class RuleEvaluation {
 public:
  RuleEvaluation(std::string_view line, const DocumentChart& chart) : line_(line), c_(chart) {}

  bool run();
  // The first reason the condition could not be read, saying what was expected
  // (Windows-1251, for the author of the rules); empty when it could.
  const std::string& fault() const { return fault_; }

  // Shared readers.
  char at(int column) const;
  std::string_view columns(int first, int last) const;
  RuleField field(int first, int last) const { return ReadRuleField(columns(first, last)); }
  // Keeps the first reason (a UTF-8 literal).
  void noteFault(const char* why) const {
    if (fault_.empty()) fault_ = Ru(why);
  }
  // Applies a form's closing '}' in the given column: inverts the result of a readable
  // condition; an unreadable one stays as it is (it never holds).
  void closeForm(int column, bool readable);

  const DocumentChart& chart() const { return c_; }
  bool hasHouses() const { return HasHouses(c_.houseSystemInUse); }
  double longitudeOf(RuleObjectNumber n) const;        // 0: Chiron; 22..33 the cusps
  const std::string& rowOf(RuleObjectNumber n) const;  // the planet-table row text
  int houseOfBody(RuleObjectNumber n) const;           // 0 for cusps and without houses
  bool shown(RuleObjectNumber n) const;                // bodies 1..21
  // A body 0..21 the ephemeris library cannot give: a condition on it is never met.
  bool missing(RuleObjectNumber n) const;
  // Rulers as rule objects; kNone when there is none.
  RuleObjectNumber cuspRuler(int house, bool second) const;
  RuleObjectNumber signRulerOf(RuleObjectNumber n, bool second) const;
  // The position a letter and a two-digit field name ("П05", "С01", "Э10" ...).
  RulePosition position(char positionLetter, int numberFirstColumn) const;

  // Whether the row of x has an entry that begins with the mark followed by the label of
  // y, or with the mark alone when y is 0.
  bool hasAspectMark(std::string_view mark, RuleObjectNumber x, RuleObjectNumber y) const;
  // Whether some entry of the row (not a mutual reception) begins with one of the letters.
  bool rowHasAspectLetter(RuleObjectNumber n, std::string_view letters) const;

  bool result = false;

 private:
  // The forms, each by the column of its closing bracket.
  void midpointForm();
  void relationForm();
  void relationWildcards(bool& handled);
  void degreeVariant();
  void testObjectRelation(RuleObjectNumber x, RuleObjectNumber y);
  void houseDegreeForm();
  void objectForm(bool range);
  void stelliumForm();
  void lunarForm();
  void houseCountForm();

  bool closesAt(int column) const { return firstClose_ == column || firstBrace_ == column; }

  std::string_view line_;
  const DocumentChart& c_;
  int firstClose_ = 0, firstBrace_ = 0;
  mutable std::string fault_;
};

}  // namespace vm::rules
