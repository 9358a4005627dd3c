#pragma once
// The page setup every printout goes through: the settings file PAGE, the paper table,
// the conversion of the typed sizes and margins to inches, and where a picture of a given
// size lands on the printed page.
#include "core/textfile.h"

#include <array>
#include <optional>
#include <string>

namespace vm {

inline constexpr int kPaperOther = 8;  // "другое": the size as typed
inline constexpr int kPaperCount = 9;  // Letter, Legal, A4, A5, B4, B5, Folio, Fanfold, другое

// The page fields in file order.
enum class PageField {
  Width,   // paper width
  Height,  // paper height
  Top,     // "Верхнее:"
  Bottom,  // "Нижнее:"
  Left,    // "Левое:"
  Right,   // "Правое:"
};

// PAGE, line by line.
struct PageFile {
  int paper = 2;                                                        // 0 Letter … 7 Fanfold, 8 "другое", -1 nothing chosen
  std::array<std::string, 6> fields{"21", "29.7", "2", "2", "2", "2"};  // texts as typed
  int units = 0;                                                        // 0 "сантиметры", 1 "дюймы"
  int proportion = 100;                                                 // "Пропорции графики", 30..300 percent
  int tableOption = 0;                                                  // line 10: the printed aspect table (always written as 0)
  int aspectGlyphs = 0;                                                 // line 11: "символы аспектов на карте"
  bool operator==(const PageFile&) const = default;
};

// Reads the lines of PAGE; a missing line, a number line that is not a number or out of its
// range, and a size line that is no number take the default of that line.
PageFile ReadPageLines(const Lines& lines);
// PAGE read without a default: eleven lines, each a number of its range.
bool PageLinesWhole(const Lines& lines);
// The eleven lines, line 10 written as 0.
Lines PageFileLines(const PageFile& page);

// The width and height texts of a paper in the units ("21" × "29.7" for A4 in
// centimetres); nothing for "другое" and for no paper.
std::optional<std::pair<std::string, std::string>> PaperSizeTexts(int paper, int units);

// The page values in force, in inches.
struct PageValues {
  double width = 21 / 2.54, height = 29.7 / 2.54;
  double top = 2 / 2.54, bottom = 2 / 2.54, left = 2 / 2.54, right = 2 / 2.54;
  bool landscape() const { return width > height; }
  double printableWidth() const { return width - left - right; }
  double printableHeight() const { return height - top - bottom; }
};

// A typed number with ',' taken as '.'; nothing when it is not a number.
std::optional<double> PageNumber(const std::string& text);
// Replaces ',' by '.' in the six texts and converts them to inches; nothing when any of
// them is not a number, a size is not positive, a margin negative or the margins leave no
// room on the paper.
std::optional<PageValues> ConvertPageFields(std::array<std::string, 6>& fields, int units);

// Where a picture lands on the printer: a picture point (x, y) goes to
// trunc(x·scale) + offsetX, trunc(y·scale·proportion) + offsetY.
struct PrintPlacement {
  double scale = 1;       // PrintScale
  double proportion = 1;  // PrintProportion: the graphics proportion and the dots' aspect
  int offsetX = 0;        // PrintOffsetX
  int offsetY = 0;        // PrintOffsetY
};

// The picture scaled to fit the printable area in both directions, at the top left margin
// corner (leftAdjust printer dots further left).
PrintPlacement FitPictureOnPage(const PageValues& page, int proportionPercent, int dpiX,
                                int dpiY, int pictureWidth, int pictureHeight, int leftAdjust = 5);

}  // namespace vm
