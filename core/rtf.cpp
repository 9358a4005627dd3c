#include "core/rtf.h"

#include "core/cp1251.h"
#include "core/rtfcodepages.h"
#include "core/rtfwords.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <map>

namespace vm {

std::string RtfParagraph::text() const {
  std::string t;
  for (const RtfRun& r : runs) t += r.text;
  return t;
}

std::size_t RtfDocument::characterCount() const {
  std::size_t n = 0;
  for (const RtfParagraph& p : paragraphs) n += p.text().size() + 2;
  return n;
}

// ---------------------------------------------------------------------------------------
// Writer

namespace {

void appendEscaped(std::string& out, std::string_view text) {
  for (unsigned char c : text) {
    if (c == '\\' || c == '{' || c == '}') {
      out += '\\';
      out += static_cast<char>(c);
    } else if (c == kRtfTab) {
      out += "\\tab ";
    } else if (c == kRtfLineBreak) {
      out += "\\line ";
    } else if (c < 0x20) {
      // line ends and other control characters have no place inside a paragraph
    } else if (c >= 0x80) {
      char hex[8];
      std::snprintf(hex, sizeof hex, "\\'%02x", c);
      out += hex;
    } else {
      out += static_cast<char>(c);
    }
  }
}

// The picture group: the image's bytes as hexadecimal digits, 128 to a line; a picture
// kept as read, its group as it stood.
void appendPicture(std::string& out, const RtfPicture& picture) {
  if (picture.format == RtfPictureFormat::Kept) {
    out += picture.bytes;
    return;
  }
  const int widthTwips = picture.widthTwips > 0 ? picture.widthTwips : picture.widthPixels * 15;
  const int heightTwips = picture.heightTwips > 0 ? picture.heightTwips : picture.heightPixels * 15;
  out += std::string("{\\pict") + (picture.format == RtfPictureFormat::Jpeg ? "\\jpegblip" : "\\pngblip") +
         "\\picw" + std::to_string(picture.widthPixels) + "\\pich" +
         std::to_string(picture.heightPixels) + "\\picwgoal" + std::to_string(widthTwips) +
         "\\pichgoal" + std::to_string(heightTwips) + "\r\n";
  static const char kDigits[] = "0123456789abcdef";
  std::size_t column = 0;
  for (unsigned char c : picture.bytes) {
    out += kDigits[c >> 4];
    out += kDigits[c & 0x0F];
    if (++column == 64) {
      out += "\r\n";
      column = 0;
    }
  }
  out += '}';
}

// Characters Windows-1251 lacks, as \uN with '?' for readers without Unicode (\uc1).
void appendWide(std::string& out, std::u16string_view wide) {
  for (char16_t unit : wide) out += "\\u" + std::to_string(static_cast<int16_t>(unit)) + '?';
}

// The words of the program's own table rows and cells.
constexpr std::string_view kOwnRowWords = "\\trgaph108";
constexpr std::string_view kOwnCellWords = "\\clbrdrt\\brdrs\\clbrdrl\\brdrs\\clbrdrb\\brdrs\\clbrdrr\\brdrs";

bool sameCell(const RtfCell& a, const RtfCell& b) {
  return a.table == b.table && a.row == b.row && a.column == b.column;
}

bool sameRow(const RtfCell& a, const RtfCell& b) { return a.table == b.table && a.row == b.row; }

// The row definition of the table row that starts at paragraph `first`: the row's words
// as read, or the program's own; each cell's words as read, or borders on all sides; its
// shading; its right edge, as given or the text width shared evenly.
template <typename ColourIndex>
std::string rowDefinition(const std::vector<RtfParagraph>& paragraphs, std::size_t first, ColourIndex colourIndex) {
  std::vector<const RtfCell*> cells;
  for (std::size_t i = first; i < paragraphs.size() && sameRow(paragraphs[i].cell, paragraphs[first].cell); ++i) {
    const RtfCell& c = paragraphs[i].cell;
    if (c.column < 0 || c.column > 63) continue;
    if (static_cast<int>(cells.size()) <= c.column) cells.resize(c.column + 1, nullptr);
    if (!cells[c.column]) cells[c.column] = &c;
  }
  const std::optional<std::string>& rowWords = paragraphs[first].cell.rowDefinition;
  std::string out = "\\trowd" + (rowWords ? *rowWords : std::string(kOwnRowWords));
  const int columns = static_cast<int>(cells.size());
  int last = 0;
  for (int k = 0; k < columns; ++k) {
    const RtfCell* cell = cells[k];
    const int given = cell ? cell->rightTwips : 0;
    int edge = given > last ? given : kRtfTextWidthTwips * (k + 1) / columns;
    if (edge <= last) edge = last + 1;
    out += cell && cell->definition ? *cell->definition : std::string(kOwnCellWords);
    if (cell && cell->shading >= 0) out += "\\clcbpat" + std::to_string(colourIndex(cell->shading));
    out += "\\cellx" + std::to_string(edge);
    last = edge;
  }
  return out + "\r\n";
}

std::string colourEntry(int rgb) {
  char buf[48];
  std::snprintf(buf, sizeof buf, "\\red%d\\green%d\\blue%d;", (rgb >> 16) & 0xFF, (rgb >> 8) & 0xFF,
                rgb & 0xFF);
  return buf;
}

}  // namespace

std::string WriteRtf(const RtfDocument& document) {
  // Faces and colours in order of first use; face 0 is the default face, colour 1 black.
  std::vector<std::string> faces{document.defaultFont};
  std::vector<int> colours{kRtfBlack};
  auto faceIndex = [&](const std::string& face) {
    if (face.empty()) return 0;
    auto it = std::find(faces.begin(), faces.end(), face);
    if (it != faces.end()) return static_cast<int>(it - faces.begin());
    faces.push_back(face);
    return static_cast<int>(faces.size() - 1);
  };
  auto colourIndex = [&](int rgb) {
    auto it = std::find(colours.begin(), colours.end(), rgb);
    if (it != colours.end()) return static_cast<int>(it - colours.begin()) + 1;
    colours.push_back(rgb);
    return static_cast<int>(colours.size());
  };

  std::string body;
  const std::vector<RtfParagraph>& paragraphs = document.paragraphs;
  for (std::size_t i = 0; i < paragraphs.size(); ++i) {
    const RtfParagraph& p = paragraphs[i];
    const bool inTable = p.cell.table != 0;
    if (inTable && (i == 0 || !sameRow(paragraphs[i - 1].cell, p.cell)))
      body += rowDefinition(paragraphs, i, colourIndex);
    if (p.pageBreakBefore) body += "\\page\r\n";
    body += "\\pard\\plain";
    if (inTable) body += "\\intbl";
    switch (p.alignment) {
      case RtfAlignment::Left: break;
      case RtfAlignment::Centre: body += "\\qc"; break;
      case RtfAlignment::Right: body += "\\qr"; break;
      case RtfAlignment::Justified: body += "\\qj"; break;
    }
    body += p.kept;
    body += "\\f0\\fs" + std::to_string(document.defaultHalfPoints) + "\\cf1 ";
    const std::string* openField = nullptr;  // the field whose result the runs are in
    for (const RtfRun& r : p.runs) {
      if (r.text.empty() && r.wide.empty() && r.picture.bytes.empty()) continue;
      if (!openField || *openField != r.field) {
        if (openField && !openField->empty()) body += "}}";
        if (!r.field.empty()) body += r.field + "{\\fldrslt ";
        openField = &r.field;
      }
      body += '{';
      std::size_t groupStart = body.size();
      if (r.bold) body += "\\b";
      if (r.italic) body += "\\i";
      if (r.underline) body += "\\ul";
      if (r.colour != kRtfBlack) body += "\\cf" + std::to_string(colourIndex(r.colour));
      if (!r.font.empty() && r.font != document.defaultFont)
        body += "\\f" + std::to_string(faceIndex(r.font));
      if (r.halfPoints > 0 && r.halfPoints != document.defaultHalfPoints)
        body += "\\fs" + std::to_string(r.halfPoints);
      body += r.kept;
      if (body.size() > groupStart) body += ' ';  // ends the last control word
      if (!r.wide.empty()) appendWide(body, r.wide);
      else appendEscaped(body, r.text);
      if (!r.picture.bytes.empty()) appendPicture(body, r.picture);
      body += '}';
    }
    if (openField && !openField->empty()) body += "}}";
    const bool cellGoesOn = inTable && i + 1 < paragraphs.size() && sameCell(paragraphs[i + 1].cell, p.cell);
    if (!inTable || cellGoesOn) body += "\\par\r\n";
    else if (i + 1 < paragraphs.size() && sameRow(paragraphs[i + 1].cell, p.cell)) body += "\\cell\r\n";
    else body += "\\cell\\row\r\n";
  }

  std::string out = "{\\rtf1\\ansi\\ansicpg1251\\deff0\\deflang1049{\\fonttbl";
  for (std::size_t i = 0; i < faces.size(); ++i) {
    out += "{\\f" + std::to_string(i) + "\\fnil\\fcharset204 ";
    appendEscaped(out, faces[i]);
    out += ";}";
  }
  out += "}\r\n{\\colortbl ;";
  for (int c : colours) out += colourEntry(c);
  out += "}\r\n\\paperw" + std::to_string(kRtfPaperWidthTwips) + "\\paperh" +
         std::to_string(kRtfPaperHeightTwips);
  for (const char* side : {"l", "r", "t", "b"})
    out += std::string("\\marg") + side + std::to_string(kRtfMarginTwips);
  out += "\\viewkind4\\uc1\\pard\\f0\\fs" + std::to_string(document.defaultHalfPoints) + "\r\n";
  out += body;
  out += "}\r\n";
  return out;
}

// ---------------------------------------------------------------------------------------
// Reader

namespace {

struct CharState {
  bool bold = false, italic = false, underline = false;
  int colourIndex = 0;
  int fontIndex = -1;  // -1: the default face
  int halfPoints = 24;
  int unicodeSkip = 1;
  bool skipping = false;  // inside a destination whose text is not document text
  bool starred = false;   // inside a "\\*" destination the reader may ignore
  bool picture = false;   // inside a picture group: its text is the picture's hexadecimal data
  int field = -1;         // inside the result of a field: its number among the fields read
  // The character words carried as written, by word ("strike" → "\\strike").
  std::map<std::string, std::string> kept{};
  enum class Table { None,
                     Fonts,
                     Colours } table = Table::None;
};

class RtfReader {
 public:
  explicit RtfReader(std::string_view rtf) : s_(rtf) {}

  std::optional<RtfDocument> read() {
    std::size_t start = s_.find_first_not_of(" \t\r\n");
    if (start == std::string_view::npos || s_.substr(start, 5) != "{\\rtf") return std::nullopt;
    pos_ = start;
    std::vector<CharState> stack;
    CharState st;
    while (pos_ < s_.size()) {
      char c = s_[pos_];
      if (c == '{') {
        groupStarts_.push_back(pos_);
        ++pos_;
        stack.push_back(st);
        ++depth_;
        if (pos_ + 1 < s_.size() && s_[pos_] == '\\' && s_[pos_ + 1] == '*') {
          st.starred = true;
          pos_ += 2;
        }
      } else if (c == '}') {
        ++pos_;
        if (stack.empty()) return std::nullopt;
        const bool endsPicture = st.picture && !stack.back().picture;
        st = stack.back();
        stack.pop_back();
        if (!groupStarts_.empty()) groupStarts_.pop_back();
        if (endsPicture) finishPicture(st);
        --depth_;
        closeFields();
        if (depth_ == 0) {
          finish();
          return doc_;
        }
      } else if (c == '\\') {
        controlWord(st);
      } else if (c == '\r' || c == '\n') {
        ++pos_;
      } else {
        ++pos_;
        byteText(st, static_cast<unsigned char>(c));
      }
    }
    return std::nullopt;  // the outer group never closed
  }

 private:
  void controlWord(CharState& st) {
    ++pos_;
    if (pos_ >= s_.size()) return;
    char c = s_[pos_];
    if (!std::isalpha(static_cast<unsigned char>(c))) {
      ++pos_;
      switch (c) {
        case '\\':
        case '{':
        case '}': text(st, c); break;
        case '\'': {
          if (pos_ + 2 <= s_.size()) {
            int v = std::strtol(std::string(s_.substr(pos_, 2)).c_str(), nullptr, 16);
            pos_ += 2;
            byteText(st, static_cast<unsigned char>(v));
          }
          break;
        }
        case '~': text(st, '\xA0'); break;   // a non-breaking space
        case '-': text(st, '\xAD'); break;   // an optional hyphen
        case '_': wideText(st, u'\u2011'); break;  // a non-breaking hyphen
        case '\r':
        case '\n': paragraphEnd(st); break;  // "\" + line end is a \par
        default: break;                      // \* \: and the like
      }
      return;
    }
    std::size_t b = pos_;
    while (pos_ < s_.size() && std::isalpha(static_cast<unsigned char>(s_[pos_]))) ++pos_;
    std::string word(s_.substr(b, pos_ - b));
    bool hasNumber = false;
    long number = 0;
    std::size_t n = pos_;
    if (n < s_.size() && (s_[n] == '-' || std::isdigit(static_cast<unsigned char>(s_[n])))) {
      ++n;
      while (n < s_.size() && std::isdigit(static_cast<unsigned char>(s_[n]))) ++n;
      number = std::strtol(std::string(s_.substr(pos_, n - pos_)).c_str(), nullptr, 10);
      hasNumber = true;
      pos_ = n;
    }
    if (pos_ < s_.size() && s_[pos_] == ' ') ++pos_;  // the delimiter belongs to the word
    apply(st, word, hasNumber, number);
  }

  // What the catalogue says of a word the model does not show: it is carried as written in
  // the paragraph, the run, the table row or cell it belongs to, or it names what the model
  // can neither hold nor carry.
  void noteWord(CharState& st, const std::string& w, bool hasNumber, long n) {
    if (st.skipping || st.table != CharState::Table::None) return;
    const RtfWordRule rule = RtfWordRuleOf(w);
    if (rule.place == RtfWordPlace::Unkept) {
      const bool counts = rule.when == RtfWordWhen::Always ? true
                          : rule.when == RtfWordWhen::On   ? !hasNumber || n != 0
                                                           : n > 1;
      if (counts && (rule.destination || !(st.starred || st.picture))) doc_.unkept.insert(rule.part);
      return;
    }
    if (st.starred || st.picture) return;
    const std::string written = "\\" + w + (hasNumber ? std::to_string(n) : std::string());
    switch (rule.place) {
      case RtfWordPlace::Paragraph: paragraphKept_ += written; break;
      case RtfWordPlace::Character: st.kept[w] = written; break;
      case RtfWordPlace::Row: rowKept_ += written; break;
      case RtfWordPlace::Cell: cellKept_ += written; break;
      case RtfWordPlace::ParagraphBorder:
      case RtfWordPlace::RowBorder:
      case RtfWordPlace::CellBorder:
        borderOwner_ = rule.place;
        (rule.place == RtfWordPlace::ParagraphBorder ? paragraphKept_
         : rule.place == RtfWordPlace::RowBorder     ? rowKept_
                                                     : cellKept_) += written;
        break;
      case RtfWordPlace::BorderStyle:
        (borderOwner_ == RtfWordPlace::ParagraphBorder ? paragraphKept_
         : borderOwner_ == RtfWordPlace::RowBorder     ? rowKept_
                                                       : cellKept_) += written;
        break;
      case RtfWordPlace::Ignored:
      case RtfWordPlace::Unkept: break;
    }
  }

  void apply(CharState& st, const std::string& w, bool hasNumber, long n) {
    bool on = !hasNumber || n != 0;
    noteWord(st, w, hasNumber, n);
    if (w == "bin") {
      // Raw bytes follow, whatever group they stand in.
      const std::size_t length = std::min<std::size_t>(n > 0 ? static_cast<std::size_t>(n) : 0, s_.size() - pos_);
      if (st.picture) picture_.bytes.append(s_.substr(pos_, length));
      pos_ += length;
    } else if (w == "fonttbl") {
      st.table = CharState::Table::Fonts;
      st.skipping = true;
    } else if (w == "colortbl") {
      st.table = CharState::Table::Colours;
      st.skipping = true;
      colours_.clear();
    } else if (w == "stylesheet" || w == "info" || w == "header" || w == "footer" ||
               w == "headerl" || w == "headerr" || w == "footerl" || w == "footerr" ||
               w == "object" || w == "listtable" || w == "listoverridetable" || w == "rsidtbl" ||
               w == "generator" || w == "xmlnstbl" || w == "themedata" || w == "colorschememapping" ||
               w == "latentstyles" || w == "datastore" || w == "fldinst" || w == "nonshppict" ||
               w == "footnote" || w == "headerf" || w == "footerf" || w == "shpinst")
      st.skipping = true;
    else if (w == "shppict") st.starred = false;  // the picture inside is the document's own
    else if (w == "pict") startPicture(st);
    else if (st.picture) pictureWord(w, n);
    else if (st.table == CharState::Table::Colours) colourWord(w, n);
    else if (st.table == CharState::Table::Fonts) {
      if (w == "f") fontNumber_ = static_cast<int>(n);
      else if (w == "fcharset" && fontNumber_ >= 0) fontCodePages_[fontNumber_] = RtfCodePageOfCharset(static_cast<int>(n));
      else if (w == "cpg" && fontNumber_ >= 0) fontCodePages_[fontNumber_] = static_cast<int>(n);
    } else if (w == "deff") defaultFont_ = static_cast<int>(n);
    else if (w == "ansicpg") codePage_ = static_cast<int>(n);
    else if (w == "mac") codePage_ = 10000;
    else if (w == "pc") codePage_ = 437;
    else if (w == "pca") codePage_ = 850;
    else if (w == "par" || w == "nestcell") paragraphEnd(st);
    else if (w == "line") text(st, kRtfLineBreak);
    else if (w == "page" || w == "sect") pageBreak(st);
    else if (w == "field") {
      if (!st.skipping && !st.starred) openFields_.push_back({depth_, false});
    } else if (w == "fldrslt") fieldResult(st);
    else if (w == "pard") {
      alignment_ = RtfAlignment::Left;
      inTable_ = false;
      paragraphKept_.clear();
    } else if (w == "qc") alignment_ = RtfAlignment::Centre;
    else if (w == "qr") alignment_ = RtfAlignment::Right;
    else if (w == "qj") alignment_ = RtfAlignment::Justified;
    else if (w == "ql") alignment_ = RtfAlignment::Left;
    else if (w == "intbl") inTable_ = true;
    else if (w == "trowd") {
      cells_.clear();
      rowKept_.clear();
      cellKept_.clear();
      cellShading_ = -1;
    } else if (w == "clcbpat") cellShading_ = static_cast<int>(n);
    else if (w == "cellx") {
      cells_.push_back({static_cast<int>(std::clamp(n, 0L, 1000000L)), cellKept_, cellShading_});
      cellKept_.clear();
      cellShading_ = -1;
    }
    else if (w == "cell") {
      inTable_ = true;
      paragraphEnd(st);
      ++column_;
    } else if (w == "row") {
      if (tableOpen_) ++row_;
      column_ = 0;
    }
    else if (w == "plain") {
      st.kept.clear();
      st.bold = st.italic = st.underline = false;
      st.colourIndex = 0;
      st.fontIndex = -1;
      st.halfPoints = 24;
    } else if (w == "b") st.bold = on;
    else if (w == "i") st.italic = on;
    else if (w == "ul") st.underline = on;
    else if (w == "ulnone") {
      st.underline = false;
      std::erase_if(st.kept, [](const auto& entry) { return entry.first.compare(0, 2, "ul") == 0; });
    } else if (w == "nosupersub") {
      st.kept.erase("super");
      st.kept.erase("sub");
    }
    else if (w == "cf") st.colourIndex = static_cast<int>(n);
    else if (w == "f") st.fontIndex = static_cast<int>(n);
    else if (w == "fs") {
      st.halfPoints = static_cast<int>(n);
      if (!sawText_) headerHalfPoints_ = st.halfPoints;
    } else if (w == "uc") st.unicodeSkip = static_cast<int>(n);
    else if (w == "u") {
      const char16_t unit = static_cast<char16_t>(n < 0 ? n + 65536 : n);
      const bool surrogate = unit >= 0xD800 && unit <= 0xDFFF;
      if (!surrogate && InCp1251(unit)) text(st, static_cast<char>(UnicodeToCp1251(unit)));
      else wideText(st, unit);
      skipFallback(st.unicodeSkip);
    } else if (w == "tab") text(st, kRtfTab);
    else if (w == "emdash") text(st, '\x97');
    else if (w == "endash") text(st, '\x96');
    else if (w == "lquote") text(st, '\x91');
    else if (w == "rquote") text(st, '\x92');
    else if (w == "ldblquote") text(st, '\x93');
    else if (w == "rdblquote") text(st, '\x94');
    else if (w == "bullet") text(st, '\x95');
  }

  // A picture group: PNG and JPEG data are kept (the pictures the program writes, the PNG
  // form word processors store beside their own, and their photographs); other kinds are
  // passed over and counted.
  struct PictureRead {
    std::optional<RtfPictureFormat> format;
    long widthPixels = 0, heightPixels = 0, goalWidth = 0, goalHeight = 0;
    long scaleX = 100, scaleY = 100;
    std::string bytes;
    int highNibble = -1;      // the first digit of a byte whose second has not come yet
    std::size_t groupStart = 0;  // where its "{" stands in the text
  };

  void startPicture(CharState& st) {
    if (st.skipping) return;
    st.picture = true;
    picture_ = PictureRead{};
    if (!groupStarts_.empty()) picture_.groupStart = groupStarts_.back();
  }

  void pictureWord(const std::string& w, long n) {
    if (w == "pngblip") picture_.format = RtfPictureFormat::Png;
    else if (w == "jpegblip") picture_.format = RtfPictureFormat::Jpeg;
    else if (w == "picw") picture_.widthPixels = n;
    else if (w == "pich") picture_.heightPixels = n;
    else if (w == "picwgoal") picture_.goalWidth = n;
    else if (w == "pichgoal") picture_.goalHeight = n;
    else if (w == "picscalex") picture_.scaleX = n;
    else if (w == "picscaley") picture_.scaleY = n;
  }

  void pictureDigit(char c) {
    int v = -1;
    if (c >= '0' && c <= '9') v = c - '0';
    else if (c >= 'a' && c <= 'f') v = c - 'a' + 10;
    else if (c >= 'A' && c <= 'F') v = c - 'A' + 10;
    if (v < 0) return;  // blanks and line ends between the digits
    if (picture_.highNibble < 0) {
      picture_.highNibble = v;
      return;
    }
    picture_.bytes += static_cast<char>((picture_.highNibble << 4) | v);
    picture_.highNibble = -1;
  }

  // The picture joins the paragraph after the text before it, in the look of its group.
  void finishPicture(const CharState& st) {
    static constexpr std::string_view kPngSignature("\x89PNG\r\n\x1a\n", 8);
    static constexpr std::string_view kJpegSignature("\xFF\xD8\xFF", 3);
    const PictureRead& p = picture_;
    if (st.skipping || st.starred || st.table != CharState::Table::None) return;
    const std::string_view signature = p.format == RtfPictureFormat::Jpeg ? kJpegSignature : kPngSignature;
    RtfPicture picture;
    if (!p.format || p.bytes.compare(0, signature.size(), signature) != 0) {
      // Not shown, but kept: its group goes back into the file as it stood. A \pict that
      // opens no group of its own cannot be cut out whole, and is named instead.
      ++doc_.picturesPassedOver;
      if (s_.compare(p.groupStart, 5, "{\\pic") != 0) {
        doc_.unkept.insert(RtfUnkeptPart::Objects);
        return;
      }
      picture.bytes = std::string(s_.substr(p.groupStart, pos_ - p.groupStart));
      picture.format = RtfPictureFormat::Kept;
    } else {
      picture.bytes = p.bytes;
      picture.format = *p.format;
    }
    const bool shownKind = picture.format != RtfPictureFormat::Kept;  // a metafile's sizes are not pixels
    picture.widthPixels = shownKind ? static_cast<int>(std::clamp(p.widthPixels, 0L, 100000L)) : 0;
    picture.heightPixels = shownKind ? static_cast<int>(std::clamp(p.heightPixels, 0L, 100000L)) : 0;
    // The shown size in twips; the pixel size at 96 pixels an inch reads as "not given".
    auto shown = [](long goal, long scale, int pixels) {
      const long twips = std::clamp(goal, 0L, 1000000L) * std::clamp(scale, 1L, 1000L) / 100;
      return twips == pixels * 15L ? 0 : static_cast<int>(twips);
    };
    picture.widthTwips = shown(p.goalWidth, p.scaleX, picture.widthPixels);
    picture.heightTwips = shown(p.goalHeight, p.scaleY, picture.heightPixels);
    sawText_ = true;
    fieldShown(st);
    RtfRun look = lookOf(st);
    if (!current_.runs.empty() && sameLook(current_.runs.back(), look) && current_.runs.back().picture.bytes.empty()) {
      current_.runs.back().picture = std::move(picture);
    } else {
      look.picture = std::move(picture);
      current_.runs.push_back(std::move(look));
    }
    current_.alignment = alignment_;
    open_ = true;
  }

  // A byte of the text: a character of the code page of the face it is in (its \fcharset or
  // \cpg), else of the document's (\ansicpg; Windows-1251 when none is named). A symbol
  // face's bytes are glyph numbers and stay as they are; a code page the program does not
  // read is named.
  void byteText(CharState& st, unsigned char byte) {
    if (byte < 0x80 || st.table != CharState::Table::None || st.picture || st.skipping || st.starred) {
      text(st, static_cast<char>(byte));
      return;
    }
    const auto face = fontCodePages_.find(st.fontIndex < 0 ? defaultFont_ : st.fontIndex);
    const int codePage = face != fontCodePages_.end() && face->second != 0 ? face->second
                         : codePage_ != 0                                  ? codePage_
                                                                           : 1251;
    if (codePage == kRtfSymbolCodePage) {
      text(st, static_cast<char>(byte));
      return;
    }
    const std::optional<char32_t> character = RtfCodePageCharacter(codePage, byte);
    if (!character) {
      doc_.unkept.insert(RtfUnkeptPart::CodePage);
      text(st, static_cast<char>(byte));
    } else if (InCp1251(*character)) {
      text(st, static_cast<char>(UnicodeToCp1251(*character)));
    } else {
      wideText(st, static_cast<char16_t>(*character));
    }
  }

  // \page (and a section's end): the paragraph it stands in ends, and the next one starts a
  // page.
  void pageBreak(CharState& st) {
    if (st.skipping || st.starred || st.table != CharState::Table::None || st.picture) return;
    if (open_ && !current_.runs.empty()) paragraphEnd(st);
    pageBreakPending_ = true;
  }

  // The result of the field being read: its text is shown, and the field's opening (its
  // instruction included) is kept as written for the runs of the result.
  void fieldResult(CharState& st) {
    if (st.skipping || st.starred || openFields_.empty() || groupStarts_.size() < 2) return;
    const std::size_t fieldStart = groupStarts_[groupStarts_.size() - 2];
    const std::size_t resultStart = groupStarts_.back();
    if (s_.compare(fieldStart, 7, "{\\field") != 0) return;
    fieldOpenings_.emplace_back(s_.substr(fieldStart, resultStart - fieldStart));
    st.field = static_cast<int>(fieldOpenings_.size()) - 1;
  }

  // Fields whose group has closed: one that showed no text cannot be written back.
  void closeFields() {
    while (!openFields_.empty() && openFields_.back().depth > depth_) {
      if (!openFields_.back().shown) doc_.unkept.insert(RtfUnkeptPart::Fields);
      openFields_.pop_back();
    }
  }

  void fieldShown(const CharState& st) {
    if (st.field >= 0 && !openFields_.empty()) openFields_.back().shown = true;
  }

  // The characters that stand in for a \u character in readers without Unicode.
  void skipFallback(int count) {
    for (int i = 0; i < count && pos_ < s_.size(); ++i) {
      if (s_[pos_] == '\\' && pos_ + 1 < s_.size() && s_[pos_ + 1] == '\'') pos_ += 4;
      else if (s_[pos_] == '{' || s_[pos_] == '}') return;
      else ++pos_;
    }
  }

  void colourWord(const std::string& w, long n) {
    if (w == "red") red_ = static_cast<int>(n);
    else if (w == "green") green_ = static_cast<int>(n);
    else if (w == "blue") blue_ = static_cast<int>(n);
  }

  void finishFontEntry() {
    std::string name = fontEntry_;
    while (!name.empty() && name.back() == ' ') name.pop_back();
    std::size_t b = name.find_first_not_of(' ');
    fonts_[fontNumber_] = b == std::string::npos ? "" : name.substr(b);
    fontNumber_ = -1;
    fontEntry_.clear();
  }

  void text(CharState& st, char c) {
    if (st.table == CharState::Table::Colours) {
      if (c == ';') {
        colours_.push_back((red_ << 16) | (green_ << 8) | blue_);
        red_ = green_ = blue_ = 0;
      }
      return;
    }
    if (st.table == CharState::Table::Fonts) {
      if (st.starred || fontNumber_ < 0) return;
      if (c == ';') finishFontEntry();
      else fontEntry_ += c;
      return;
    }
    if (st.picture) {
      if (!st.starred) pictureDigit(c);  // a starred group inside holds properties, no data
      return;
    }
    if (st.skipping || st.starred) return;
    sawText_ = true;
    fieldShown(st);
    RtfRun look = lookOf(st);
    // Text after a picture is a run of its own, so that it is shown after the picture.
    if (current_.runs.empty() || !sameLook(current_.runs.back(), look) || !current_.runs.back().picture.bytes.empty() ||
        !current_.runs.back().wide.empty()) {
      current_.runs.push_back(look);
    }
    current_.runs.back().text += c;
    current_.alignment = alignment_;
    open_ = true;
  }

  // A character Windows-1251 lacks: it joins a run of such characters in the same look.
  void wideText(CharState& st, char16_t unit) {
    if (st.table != CharState::Table::None || st.picture || st.skipping || st.starred) {
      text(st, '?');
      return;
    }
    sawText_ = true;
    fieldShown(st);
    RtfRun look = lookOf(st);
    if (current_.runs.empty() || !sameLook(current_.runs.back(), look) || !current_.runs.back().picture.bytes.empty() ||
        current_.runs.back().wide.empty() != current_.runs.back().text.empty()) {
      current_.runs.push_back(look);
    }
    current_.runs.back().text += '?';
    current_.runs.back().wide += unit;
    current_.alignment = alignment_;
    open_ = true;
  }

  RtfRun lookOf(const CharState& st) const {
    RtfRun look;
    look.bold = st.bold;
    look.italic = st.italic;
    look.underline = st.underline;
    // Entry 0 of the table (before its first ';') is the automatic colour.
    look.colour = st.colourIndex >= 1 && st.colourIndex < static_cast<int>(colours_.size())
                      ? colours_[st.colourIndex]
                      : kRtfBlack;
    int font = st.fontIndex < 0 ? defaultFont_ : st.fontIndex;
    look.font = font == defaultFont_ ? "" : fontName(font);
    look.halfPoints = st.halfPoints;
    for (const auto& [word, written] : st.kept) look.kept += written;
    if (st.field >= 0) look.field = fieldOpenings_[static_cast<std::size_t>(st.field)];
    return look;
  }

  static bool sameLook(const RtfRun& a, const RtfRun& b) {
    return a.bold == b.bold && a.italic == b.italic && a.underline == b.underline &&
           a.colour == b.colour && a.font == b.font && a.halfPoints == b.halfPoints && a.kept == b.kept &&
           a.field == b.field;
  }

  std::string fontName(int n) const {
    auto it = fonts_.find(n);
    return it == fonts_.end() ? "" : it->second;
  }

  void paragraphEnd(CharState& st) {
    if (st.skipping || st.starred || st.table != CharState::Table::None) return;
    sawText_ = true;
    if (st.field >= 0) doc_.unkept.insert(RtfUnkeptPart::Fields);  // one field over paragraphs
    endParagraph();
  }

  // The paragraph being read takes the properties in force and joins the document.
  void endParagraph() {
    current_.alignment = alignment_;
    current_.kept = paragraphKept_;
    current_.pageBreakBefore = pageBreakPending_;
    pageBreakPending_ = false;
    placeInTable();
    doc_.paragraphs.push_back(current_);
    current_ = RtfParagraph{};
    open_ = false;
  }

  // The paragraph ending now takes its cell when it is in a table; one out of a table ends
  // the table before it.
  void placeInTable() {
    if (!inTable_) {
      tableOpen_ = false;
      return;
    }
    if (!tableOpen_) {
      ++tables_;
      row_ = column_ = 0;
      tableOpen_ = true;
    }
    current_.cell = RtfCell{tables_, row_, column_};
    if (column_ >= 0 && column_ < static_cast<int>(cells_.size())) {
      const CellRead& cell = cells_[static_cast<std::size_t>(column_)];
      current_.cell.rightTwips = cell.rightTwips;
      // The program's own words read back as its own.
      if (cell.kept != kOwnCellWords) current_.cell.definition = cell.kept;
      if (rowKept_ != kOwnRowWords) current_.cell.rowDefinition = rowKept_;
      // Entry 0 of the colour table is the automatic colour: no shading.
      if (cell.shading >= 1 && cell.shading < static_cast<int>(colours_.size())) current_.cell.shading = colours_[cell.shading];
    }
  }

  void finish() {
    if (open_ && !current_.runs.empty()) endParagraph();
    auto it = fonts_.find(defaultFont_);
    if (it != fonts_.end() && !it->second.empty()) doc_.defaultFont = it->second;
    doc_.defaultHalfPoints = headerHalfPoints_;
    for (RtfParagraph& p : doc_.paragraphs)
      for (RtfRun& r : p.runs) {
        if (r.halfPoints == headerHalfPoints_) r.halfPoints = 0;
        if (r.font == doc_.defaultFont) r.font.clear();
      }
  }

  std::string_view s_;
  std::size_t pos_ = 0;
  RtfDocument doc_;
  RtfParagraph current_;
  bool open_ = false;
  bool sawText_ = false;
  RtfAlignment alignment_ = RtfAlignment::Left;
  std::map<int, std::string> fonts_;
  std::string fontEntry_;
  int fontNumber_ = -1;
  int defaultFont_ = 0;
  std::vector<int> colours_;
  int red_ = 0, green_ = 0, blue_ = 0;
  int headerHalfPoints_ = 24;
  PictureRead picture_;
  std::vector<std::size_t> groupStarts_;  // where the open groups' "{" stand
  bool inTable_ = false;                  // the paragraph being read is in a table (\intbl)
  bool tableOpen_ = false;                // the last paragraph ended in a table
  int tables_ = 0, row_ = 0, column_ = 0;
  // The cells of the row being read, as their definitions (\cellx) give them.
  struct CellRead {
    int rightTwips = 0;
    std::string kept;  // the words of its definition carried as written
    int shading = -1;  // \clcbpat: an entry of the colour table
  };
  std::vector<CellRead> cells_;
  std::string rowKept_, cellKept_;  // the words of the row and of the cell being defined
  int cellShading_ = -1;
  std::string paragraphKept_;       // the paragraph words in force since \pard
  RtfWordPlace borderOwner_ = RtfWordPlace::ParagraphBorder;  // whose border the border words describe
  bool pageBreakPending_ = false;   // the next paragraph starts a page
  int codePage_ = 0;                // \ansicpg; 0: none named
  std::map<int, int> fontCodePages_;  // a face's code page by its number (0: the document's)
  int depth_ = 0;                   // groups open
  struct FieldRead {
    int depth = 0;       // the depth of its group
    bool shown = false;  // its result showed text
  };
  std::vector<FieldRead> openFields_;
  std::vector<std::string> fieldOpenings_;  // each field's opening as written
};

}  // namespace

std::optional<RtfDocument> ReadRtf(std::string_view rtf) { return RtfReader(rtf).read(); }

Utf8Text RtfUnkeptPartsText(const std::set<RtfUnkeptPart>& parts) {
  Utf8Text out;
  for (RtfUnkeptPart part : parts) {
    if (!out.empty()) out += ", ";
    switch (part) {
      case RtfUnkeptPart::HeadersFooters: out += "колонтитулы"; break;
      case RtfUnkeptPart::Footnotes: out += "сноски"; break;
      case RtfUnkeptPart::Comments: out += "примечания рецензентов"; break;
      case RtfUnkeptPart::Objects: out += "внедрённые объекты и надписи"; break;
      case RtfUnkeptPart::NestedTables: out += "таблицы внутри ячеек таблиц"; break;
      case RtfUnkeptPart::Formatting: out += "выделение и заливка цветом, цветные рамки, колонки и альбомные страницы"; break;
      case RtfUnkeptPart::HiddenText: out += "скрытый текст"; break;
      case RtfUnkeptPart::Lists: out += "нумерованные и маркированные списки"; break;
      case RtfUnkeptPart::Revisions: out += "записанные исправления"; break;
      case RtfUnkeptPart::CodePage: out += "текст в кодировке, которую программа не читает"; break;
      case RtfUnkeptPart::Fields: out += "поля без видимого текста или на несколько абзацев (оглавления, номера страниц)"; break;
    }
  }
  return out;
}

std::pair<RtfDocument, RtfDocument> SplitRtfDocument(const RtfDocument& document) {
  RtfDocument first, second;
  first.defaultFont = second.defaultFont = document.defaultFont;
  first.defaultHalfPoints = second.defaultHalfPoints = document.defaultHalfPoints;
  std::size_t total = document.characterCount();
  std::size_t sum = 0;
  std::size_t cut = document.paragraphs.size();
  for (std::size_t i = 0; i < document.paragraphs.size(); ++i) {
    sum += document.paragraphs[i].text().size() + 2;
    if (sum * 2 >= total) {
      cut = i + 1;
      break;
    }
  }
  first.paragraphs.assign(document.paragraphs.begin(), document.paragraphs.begin() + cut);
  second.paragraphs.assign(document.paragraphs.begin() + cut, document.paragraphs.end());
  return {first, second};
}

}  // namespace vm
