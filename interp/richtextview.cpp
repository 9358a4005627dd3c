#include "interp/richtextview.h"

#include "core/cp1251.h"
#include "drawing/fonttable.h"

#include <QImage>
#include <QPainter>
#include <QTextBlock>
#include <QTextBlockFormat>
#include <QTextCharFormat>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextImageFormat>
#include <QTextTable>
#include <QUrl>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <map>
#include <optional>

namespace vm {

namespace {

// The picture of the model an image of the document stands for, carried in its format so
// that it goes back into the model byte for byte, whatever the document did with it.
enum PictureProperty : int {
  kPictureBytes = QTextFormat::UserProperty + 1,  // the bytes (QByteArray)
  kPictureFormat,                                 // RtfPictureFormat as an int
  kPictureWidthPixels,
  kPictureHeightPixels,
  kPictureWidthTwips,
  kPictureHeightTwips,
};

// What the model carries as written and the document does not show, kept in the formats
// of the text, the blocks and the cells so that it goes back into the model as it came.
enum KeptProperty : int {
  kRunKept = QTextFormat::UserProperty + 20,  // RtfRun::kept (QByteArray)
  kRunField,                                  // RtfRun::field (QByteArray)
  kParagraphKept,                             // RtfParagraph::kept (QByteArray)
  kCellDefinition,                            // RtfCell::definition (QByteArray)
  kRowDefinition,                             // RtfCell::rowDefinition (QByteArray)
  kCellShading,                               // RtfCell::shading (int)
};

// The block state that marks a page break read before the paragraph: a block the user
// splits off keeps the format (and so the page break policy) but not the state, so that a
// page break is not doubled by pressing Enter.
constexpr int kPageBreakState = 0x50424b;

QByteArray bytesOf(const std::string& s) { return QByteArray(s.data(), static_cast<qsizetype>(s.size())); }

std::string stringOf(const QVariant& v) {
  const QByteArray b = v.toByteArray();
  return std::string(b.constData(), static_cast<std::size_t>(b.size()));
}

// The number of a control word among words as written ("\\sb240\\sa120"): the last one
// stands; nothing when the word is not there.
std::optional<long> wordNumber(const std::string& words, std::string_view word) {
  std::optional<long> found;
  for (std::size_t at = words.find('\\'); at != std::string::npos; at = words.find('\\', at + 1)) {
    if (words.compare(at + 1, word.size(), word) != 0) continue;
    std::size_t end = at + 1 + word.size();
    if (end < words.size() && std::isalpha(static_cast<unsigned char>(words[end]))) continue;
    found = std::strtol(words.c_str() + end, nullptr, 10);
    if (end >= words.size() || words[end] == '\\') found = 1;  // no number: on
  }
  return found;
}

bool wordOn(const std::string& words, std::string_view word) { return wordNumber(words, word).value_or(0) != 0; }

// The address of a hyperlink field's opening ({\field{\*\fldinst HYPERLINK "…"}), or "".
QString hyperlinkOf(const std::string& opening) {
  const std::size_t at = opening.find("HYPERLINK");
  if (at == std::string::npos) return {};
  const std::size_t open = opening.find('"', at);
  const std::size_t close = open == std::string::npos ? open : opening.find('"', open + 1);
  if (close == std::string::npos) return {};
  return ToQString(opening.substr(open + 1, close - open - 1));
}

// What stands in the text for a picture the program does not show: a grey frame with a
// word, at the picture's size.
QImage keptPictureStandIn(int width, int height) {
  QImage image(std::clamp(width, 24, 2000), std::clamp(height, 16, 2000), QImage::Format_RGB32);
  image.fill(QColor(236, 236, 236));
  QPainter painter(&image);
  painter.setPen(QColor(128, 128, 128));
  painter.drawRect(image.rect().adjusted(0, 0, -1, -1));
  painter.drawText(image.rect(), Qt::AlignCenter | Qt::TextWordWrap, QStringLiteral("рисунок"));
  return image;
}

void insertPicture(QTextDocument& document, QTextCursor& cursor, const RtfPicture& picture, int number) {
  // Twips at 96 pixels an inch: 15 to a pixel.
  const double shownWidth = picture.widthTwips / 15.0, shownHeight = picture.heightTwips / 15.0;
  QImage image;
  if (picture.format == RtfPictureFormat::Kept)
    image = keptPictureStandIn(shownWidth > 0 ? static_cast<int>(shownWidth) : 96,
                               shownHeight > 0 ? static_cast<int>(shownHeight) : 64);
  else
    image = QImage::fromData(QByteArray(picture.bytes.data(), static_cast<qsizetype>(picture.bytes.size())),
                             picture.format == RtfPictureFormat::Jpeg ? "JPG" : "PNG");
  if (image.isNull()) image = keptPictureStandIn(picture.widthPixels, picture.heightPixels);
  const QUrl name(QStringLiteral("picture%1.png").arg(number));
  document.addResource(QTextDocument::ImageResource, name, image);
  QTextImageFormat format;
  format.setName(name.toString());
  format.setWidth(shownWidth > 0 ? shownWidth : image.width());
  format.setHeight(shownHeight > 0 ? shownHeight : image.height());
  format.setProperty(kPictureBytes, QByteArray(picture.bytes.data(), static_cast<qsizetype>(picture.bytes.size())));
  format.setProperty(kPictureFormat, static_cast<int>(picture.format));
  format.setProperty(kPictureWidthPixels, picture.widthPixels);
  format.setProperty(kPictureHeightPixels, picture.heightPixels);
  format.setProperty(kPictureWidthTwips, picture.widthTwips);
  format.setProperty(kPictureHeightTwips, picture.heightTwips);
  cursor.insertImage(format);
}

std::optional<RtfPicture> pictureOf(const QTextImageFormat& format) {
  if (!format.hasProperty(kPictureBytes)) return std::nullopt;
  const QByteArray bytes = format.property(kPictureBytes).toByteArray();
  RtfPicture picture;
  picture.bytes.assign(bytes.constData(), static_cast<std::size_t>(bytes.size()));
  picture.format = static_cast<RtfPictureFormat>(format.intProperty(kPictureFormat));
  picture.widthPixels = format.intProperty(kPictureWidthPixels);
  picture.heightPixels = format.intProperty(kPictureHeightPixels);
  picture.widthTwips = format.intProperty(kPictureWidthTwips);
  picture.heightTwips = format.intProperty(kPictureHeightTwips);
  return picture;
}

Qt::Alignment qtAlignment(RtfAlignment alignment) {
  switch (alignment) {
    case RtfAlignment::Left: break;
    case RtfAlignment::Centre: return Qt::AlignHCenter;
    case RtfAlignment::Right: return Qt::AlignRight;
    case RtfAlignment::Justified: return Qt::AlignJustify;
  }
  return Qt::AlignLeft;
}

RtfAlignment modelAlignment(Qt::Alignment alignment) {
  if (alignment & Qt::AlignHCenter) return RtfAlignment::Centre;
  if (alignment & Qt::AlignRight) return RtfAlignment::Right;
  if (alignment & Qt::AlignJustify) return RtfAlignment::Justified;
  return RtfAlignment::Left;
}

// Fills the paragraphs of the model into the document at the cursor.
class DocumentFiller {
 public:
  DocumentFiller(const RtfDocument& model, QTextDocument& document)
      : model_(model), document_(document), cursor_(&document) {
    base_.setFontFamilies({ToQString(model.defaultFont)});
    base_.setFontPointSize(model.defaultHalfPoints / 2.0);
  }

  void fill() {
    const std::vector<RtfParagraph>& paragraphs = model_.paragraphs;
    for (std::size_t i = 0; i < paragraphs.size();) {
      if (paragraphs[i].cell.table == 0) {
        paragraph(paragraphs[i], !fresh_);
        fresh_ = false;
        ++i;
        continue;
      }
      std::size_t end = i;
      while (end < paragraphs.size() && paragraphs[end].cell.table == paragraphs[i].cell.table) ++end;
      table(i, end);
      i = end;
    }
  }

 private:
  // The paragraph in a block of its own, or in the cursor's block when that one is new.
  void paragraph(const RtfParagraph& p, bool newBlock) {
    QTextBlockFormat block;
    block.setAlignment(qtAlignment(p.alignment));
    if (!p.kept.empty()) {
      block.setProperty(kParagraphKept, bytesOf(p.kept));
      // Spacing and indents shown at 15 twips a pixel.
      block.setTopMargin(wordNumber(p.kept, "sb").value_or(0) / 15.0);
      block.setBottomMargin(wordNumber(p.kept, "sa").value_or(0) / 15.0);
      block.setLeftMargin(wordNumber(p.kept, "li").value_or(0) / 15.0);
      block.setRightMargin(wordNumber(p.kept, "ri").value_or(0) / 15.0);
      block.setTextIndent(wordNumber(p.kept, "fi").value_or(0) / 15.0);
    }
    if (p.pageBreakBefore) block.setPageBreakPolicy(QTextFormat::PageBreak_AlwaysBefore);
    if (newBlock) {
      cursor_.insertBlock(block, base_);
    } else {
      cursor_.setBlockFormat(block);
      cursor_.setBlockCharFormat(base_);
    }
    if (p.pageBreakBefore) cursor_.block().setUserState(kPageBreakState);
    for (const RtfRun& r : p.runs) run(r);
  }

  void run(const RtfRun& r) {
    QTextCharFormat f = base_;
    QString text = r.wide.empty() ? ToQString(r.text) : QString::fromUtf16(r.wide.data(), static_cast<qsizetype>(r.wide.size()));
    text.replace(QLatin1Char(kRtfLineBreak), QChar::LineSeparator);
    if (!r.font.empty()) {
      QString face = ToQString(r.font);
      // The astrological glyph faces draw through the project's own fonts.
      if (IsGlyphFace(face)) {
        f.setFontFamilies({FamilyForFace(face)});
        if (r.wide.empty()) text = TextForFace(face, r.text);
      } else {
        f.setFontFamilies({face});
      }
    }
    if (r.halfPoints > 0) f.setFontPointSize(r.halfPoints / 2.0);
    f.setFontWeight(r.bold ? QFont::Bold : QFont::Normal);
    f.setFontItalic(r.italic);
    f.setFontUnderline(r.underline);
    f.setForeground(QColor((r.colour >> 16) & 0xFF, (r.colour >> 8) & 0xFF, r.colour & 0xFF));
    if (!r.kept.empty()) {
      f.setProperty(kRunKept, bytesOf(r.kept));
      f.setFontStrikeOut(wordOn(r.kept, "strike") || wordOn(r.kept, "striked"));
      if (wordOn(r.kept, "super")) f.setVerticalAlignment(QTextCharFormat::AlignSuperScript);
      if (wordOn(r.kept, "sub")) f.setVerticalAlignment(QTextCharFormat::AlignSubScript);
      if (wordOn(r.kept, "caps")) f.setFontCapitalization(QFont::AllUppercase);
      if (wordOn(r.kept, "scaps")) f.setFontCapitalization(QFont::SmallCaps);
    }
    if (!r.field.empty()) {
      f.setProperty(kRunField, bytesOf(r.field));
      if (const QString address = hyperlinkOf(r.field); !address.isEmpty()) {
        f.setAnchor(true);
        f.setAnchorHref(address);
      }
    }
    cursor_.insertText(text, f);
    if (!r.picture.bytes.empty()) insertPicture(document_, cursor_, r.picture, ++pictures_);
  }

  // The paragraphs [first, end) of one table: a table after the cursor's block, each cell's
  // paragraphs in it, and the cursor in the new block after the table.
  void table(std::size_t first, std::size_t end) {
    const std::vector<RtfParagraph>& paragraphs = model_.paragraphs;
    int rows = 0, columns = 0;
    for (std::size_t i = first; i < end; ++i) {
      rows = std::max(rows, std::clamp(paragraphs[i].cell.row, 0, 999) + 1);
      columns = std::max(columns, std::clamp(paragraphs[i].cell.column, 0, 63) + 1);
    }
    // Column widths from the cells' right edges, where the first paragraph of a column gives one.
    std::vector<int> edges(static_cast<std::size_t>(columns), 0);
    for (std::size_t i = first; i < end; ++i) {
      const RtfCell& c = paragraphs[i].cell;
      const std::size_t k = static_cast<std::size_t>(std::clamp(c.column, 0, 63));
      if (edges[k] == 0) edges[k] = c.rightTwips;
    }
    QTextTableFormat format;
    format.setBorder(1);
    format.setCellPadding(3);
    format.setCellSpacing(0);
    if (std::all_of(edges.begin(), edges.end(), [](int e) { return e > 0; })) {
      QList<QTextLength> widths;
      int last = 0;
      for (int e : edges) {
        widths.append(QTextLength(QTextLength::FixedLength, std::max(e - last, 15) / 15.0));
        last = e;
      }
      format.setColumnWidthConstraints(widths);
    }
    QTextTable* table = cursor_.insertTable(rows, columns, format);
    std::map<std::pair<int, int>, bool> started;
    for (std::size_t i = first; i < end; ++i) {
      const RtfCell& c = paragraphs[i].cell;
      const int row = std::clamp(c.row, 0, 999), column = std::clamp(c.column, 0, 63);
      const bool more = started[{row, column}];
      if (!more) cursor_ = table->cellAt(row, column).firstCursorPosition();
      paragraph(paragraphs[i], more);
      // After the cell's first paragraph, whose character format would replace the cell's.
      if (!more) keepCell(table->cellAt(row, column), c);
      started[{row, column}] = true;
    }
    cursor_ = table->lastCursorPosition();
    cursor_.movePosition(QTextCursor::NextBlock);
    fresh_ = true;
  }

  // The cell's shading shown, and its words and its row's kept in its format.
  static void keepCell(QTextTableCell cell, const RtfCell& c) {
    QTextTableCellFormat format = cell.format().toTableCellFormat();
    if (c.definition) format.setProperty(kCellDefinition, bytesOf(*c.definition));
    if (c.rowDefinition) format.setProperty(kRowDefinition, bytesOf(*c.rowDefinition));
    if (c.shading >= 0) {
      format.setProperty(kCellShading, c.shading);
      format.setBackground(QColor((c.shading >> 16) & 0xFF, (c.shading >> 8) & 0xFF, c.shading & 0xFF));
    }
    cell.setFormat(format);
  }

  const RtfDocument& model_;
  QTextDocument& document_;
  QTextCursor cursor_;
  QTextCharFormat base_;
  bool fresh_ = true;  // the cursor's block is empty and holds no paragraph yet
  int pictures_ = 0;
};

// The runs of one stretch of text in one format: characters Windows-1251 holds as text,
// the others as runs of their own.
void appendRuns(std::vector<RtfRun>& runs, const RtfRun& look, const QString& text) {
  qsizetype i = 0;
  while (i < text.size()) {
    const auto isWide = [&](qsizetype k) {
      const QChar c = text.at(k);
      return c.isSurrogate() || !InCp1251(c.unicode());
    };
    const bool wide = isWide(i);
    qsizetype j = i;
    while (j < text.size() && isWide(j) == wide) ++j;
    RtfRun r = look;
    const QString part = text.mid(i, j - i);
    if (wide) {
      r.wide.assign(reinterpret_cast<const char16_t*>(part.utf16()), static_cast<std::size_t>(part.size()));
      r.text.assign(r.wide.size(), '?');
    } else {
      r.text = FromQString(part);
    }
    runs.push_back(std::move(r));
    i = j;
  }
}

}  // namespace

void FillTextDocument(const RtfDocument& model, QTextDocument& document) {
  document.clear();
  DocumentFiller(model, document).fill();
}

RtfDocument RtfDocumentOf(const QTextDocument& document) {
  RtfDocument model;
  const QString defaultFamily = document.defaultFont().family();
  std::map<const QTextTable*, int> tables;  // in order of their first cell
  for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
    RtfParagraph paragraph;
    const QTextBlockFormat blockFormat = block.blockFormat();
    paragraph.alignment = modelAlignment(blockFormat.alignment());
    paragraph.kept = stringOf(blockFormat.property(kParagraphKept));
    paragraph.pageBreakBefore =
        (blockFormat.pageBreakPolicy() & QTextFormat::PageBreak_AlwaysBefore) && block.userState() == kPageBreakState;
    const QTextTable* table = QTextCursor(block).currentTable();
    if (table) {
      auto [at, added] = tables.emplace(table, static_cast<int>(tables.size()) + 1);
      const QTextTableCell cell = table->cellAt(block.position());
      paragraph.cell.table = at->second;
      paragraph.cell.row = cell.row();
      paragraph.cell.column = cell.column();
      const QList<QTextLength> widths = table->format().columnWidthConstraints();
      double right = 0;
      for (int k = 0; k <= cell.column() && k < widths.size(); ++k)
        right = widths[k].type() == QTextLength::FixedLength ? right + widths[k].rawValue() : -1e9;
      paragraph.cell.rightTwips = widths.size() > cell.column() && right > 0 ? static_cast<int>(std::lround(right * 15)) : 0;
      const QTextTableCellFormat cellFormat = cell.format().toTableCellFormat();
      if (cellFormat.hasProperty(kCellDefinition)) paragraph.cell.definition = stringOf(cellFormat.property(kCellDefinition));
      if (cellFormat.hasProperty(kRowDefinition)) paragraph.cell.rowDefinition = stringOf(cellFormat.property(kRowDefinition));
      if (cellFormat.hasProperty(kCellShading)) paragraph.cell.shading = cellFormat.intProperty(kCellShading);
    } else if (block.length() <= 1) {
      // The empty block that a document keeps before a table at its start and after one at
      // its end holds no paragraph.
      const bool beforeTable = block == document.begin() && block.next().isValid() && QTextCursor(block.next()).currentTable();
      const bool afterTable = !block.next().isValid() && block.previous().isValid() && QTextCursor(block.previous()).currentTable();
      if (beforeTable || afterTable) continue;
    }
    for (auto it = block.begin(); !it.atEnd(); ++it) {
      const QTextFragment fragment = it.fragment();
      if (!fragment.isValid()) continue;
      const QTextCharFormat f = fragment.charFormat();
      RtfRun run;
      if (f.isImageFormat()) {
        const std::optional<RtfPicture> picture = pictureOf(f.toImageFormat());
        if (!picture) continue;
        // One fragment may hold several images of one format: each is a picture.
        for (qsizetype k = 0; k < fragment.text().size(); ++k) {
          if (!paragraph.runs.empty() && paragraph.runs.back().picture.bytes.empty()) {
            paragraph.runs.back().picture = *picture;
          } else {
            RtfRun holder;
            holder.picture = *picture;
            paragraph.runs.push_back(std::move(holder));
          }
        }
        continue;
      }
      QString text = fragment.text();
      text.replace(QChar::LineSeparator, QLatin1Char(kRtfLineBreak));
      run.kept = stringOf(f.property(kRunKept));
      run.field = stringOf(f.property(kRunField));
      run.bold = f.fontWeight() >= QFont::Bold;
      run.italic = f.fontItalic();
      run.underline = f.fontUnderline();
      if (f.hasProperty(QTextFormat::ForegroundBrush)) {
        const QColor c = f.foreground().color();
        run.colour = (c.red() << 16) | (c.green() << 8) | c.blue();
      }
      const QStringList families = f.fontFamilies().toStringList();
      const QString family = families.isEmpty() ? QString() : families.front();
      if (!family.isEmpty() && family != defaultFamily && family != ToQString(model.defaultFont))
        run.font = FromQString(family);
      if (f.fontPointSize() > 0) run.halfPoints = static_cast<int>(std::lround(f.fontPointSize() * 2));
      if (run.halfPoints == model.defaultHalfPoints) run.halfPoints = 0;
      appendRuns(paragraph.runs, run, text);
    }
    model.paragraphs.push_back(paragraph);
  }
  return model;
}

}  // namespace vm
