#pragma once
// Rich text of the documents the program writes (interpretations, notes, tables): a small
// model of paragraphs made of runs, the RTF writer (Windows-1251, \ansicpg1251, one
// paragraph per line) and a reader of the subset the writer produces, its pictures
// included. The reader also takes RTF saved by word processors: their PNG and JPEG pictures,
// alignment, tables, tabs, line and page breaks, text in code pages 1251 and 1252 and
// characters Windows-1251 lacks (\uN) are read into the model. What the model does not
// show but can carry is kept as it was written and written back as it stood: a picture of
// another kind as its group, fields (hyperlinks among them) as their instruction, and the
// control words of paragraphs, characters, table rows and cells that refer to no table of
// the file (spacing, indents, tab stops, strike-through, cell borders, merged cells …).
// What the model can neither hold nor carry (headers, footnotes, hidden text, lists …) is
// named in the document, so that a window never writes it back silently without it.
#include "core/rtfunkept.h"
#include "core/utf8text.h"

#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace vm {

inline constexpr int kRtfBlack = 0x000000;
inline constexpr int kRtfTeal = 0x008080;  // red 0, green 128, blue 128
inline constexpr int kRtfBlue = 0x0000FF;
inline constexpr int kRtfPurple = 0x800080;

// How a picture's bytes are stored.
enum class RtfPictureFormat {
  Png,   // a PNG image (\pngblip): the pictures the program writes
  Jpeg,  // a JPEG image (\jpegblip): how word processors keep photographs
  Kept,  // a picture of a kind the program does not show (a metafile, a bitmap): the bytes
         // are its whole {\pict …} group as read, written back as they stand
};

// A picture set into the text: the bytes of a PNG or JPEG image, its size in pixels and the
// size it is shown at in twips (1/1440 inch; 0: the pixel size at 96 pixels an inch).
struct RtfPicture {
  std::string bytes;  // empty: no picture
  RtfPictureFormat format = RtfPictureFormat::Png;
  int widthPixels = 0;
  int heightPixels = 0;
  int widthTwips = 0;
  int heightTwips = 0;
  bool operator==(const RtfPicture&) const = default;
};

// The characters of a run's text that stand for RTF's special characters.
inline constexpr char kRtfTab = '\t';        // \tab
inline constexpr char kRtfLineBreak = '\v';  // \line: a new line within the paragraph

// One stretch of text with one look. Text is Windows-1251 and holds no line ends (a line
// break within the paragraph is kRtfLineBreak, a tab kRtfTab). A run with a picture shows
// the picture after its text. A run of characters that Windows-1251 lacks (☉ ♂ α β) holds
// them in `wide`, and its text is a '?' for each, what a reader without Unicode shows.
struct RtfRun {
  std::string text;
  bool bold = false;
  bool italic = false;
  bool underline = false;
  int colour = kRtfBlack;  // 0xRRGGBB
  std::string font{};      // face name; empty: the document's default face
  int halfPoints = 0;      // size in half points; 0: the document's default size
  RtfPicture picture{};    // empty bytes: no picture
  std::u16string wide{};   // non-empty: the run's characters as UTF-16 code units
  // Character control words the model does not show, as written (\strike\super).
  std::string kept{};
  // Non-empty: the run is (part of) the result of a field, and this is the field's opening
  // as written, its instruction included ({\field{\*\fldinst HYPERLINK "…"}); runs
  // in a row with the same opening make one field.
  std::string field{};
  bool operator==(const RtfRun&) const = default;
};

enum class RtfAlignment {
  Left,       // ragged right
  Centre,     // centred
  Right,      // ragged left
  Justified,  // both edges straight
};

// Where a paragraph stands in a table.
struct RtfCell {
  int table = 0;       // 1, 2 …: the document's tables in order; 0: the paragraph is in none
  int row = 0;         // from 0
  int column = 0;      // from 0
  int rightTwips = 0;  // the cell's right edge from the text's left edge; 0: not given
  int shading = -1;    // the cell's background colour 0xRRGGBB (\clcbpat); -1: none
  // The control words of the cell's definition (borders, merging, vertical alignment …)
  // and of its row (\trgaph, \trleft, row borders …) as written; nothing: the program's
  // own (borders on all four sides, the usual gap between cells).
  std::optional<std::string> definition{};
  std::optional<std::string> rowDefinition{};
  bool operator==(const RtfCell&) const = default;
};

struct RtfParagraph {
  std::vector<RtfRun> runs;
  RtfAlignment alignment = RtfAlignment::Left;
  RtfCell cell{};  // consecutive paragraphs of one cell make its text
  bool pageBreakBefore = false;  // a page break (\page) stands before the paragraph
  // Paragraph control words the model does not show, as written (spacing, indents, tab
  // stops: \sb240\sa120\li720).
  std::string kept{};
  bool operator==(const RtfParagraph&) const = default;

  std::string text() const;  // the runs' text joined
};

// The Russian words of the parts, joined by commas: «колонтитулы, сноски».
Utf8Text RtfUnkeptPartsText(const std::set<RtfUnkeptPart>& parts);

struct RtfDocument {
  std::vector<RtfParagraph> paragraphs;
  std::string defaultFont = "Times New Roman";
  int defaultHalfPoints = 22;  // 11 points
  // Pictures of the text in a kind the program does not show (metafiles, bitmaps), which
  // the viewer names; they are kept as RtfPictureFormat::Kept runs.
  int picturesPassedOver = 0;
  // What the file held that the model does not (the reader passed over it).
  std::set<RtfUnkeptPart> unkept{};
  bool operator==(const RtfDocument&) const = default;

  // Characters of the plain text, each paragraph end counted as the two characters of CR LF.
  std::size_t characterCount() const;
};

// The page every document is set on: A4 (21 x 29.7 cm) with margins of 2 cm, in twips
// (1/1440 inch), and the text area within them.
inline constexpr int kRtfPaperWidthTwips = 11906;
inline constexpr int kRtfPaperHeightTwips = 16838;
inline constexpr int kRtfMarginTwips = 1134;
inline constexpr int kRtfTextWidthTwips = kRtfPaperWidthTwips - 2 * kRtfMarginTwips;
inline constexpr int kRtfTextHeightTwips = kRtfPaperHeightTwips - 2 * kRtfMarginTwips;

// The RTF text of a document: a header of font and colour tables and the page (A4 and its
// margins), then one line per paragraph, then the closing brace; CR LF line ends.
std::string WriteRtf(const RtfDocument& document);

// The model of an RTF text, or nothing when the text is not RTF at all (no "{\rtf"
// at the start, or braces that never close).
std::optional<RtfDocument> ReadRtf(std::string_view rtf);

// Splits a document at the paragraph boundary where the first half reaches half of the
// characters; both halves keep the default face and size. A document of one paragraph
// gives an empty second half.
std::pair<RtfDocument, RtfDocument> SplitRtfDocument(const RtfDocument& document);

}  // namespace vm
