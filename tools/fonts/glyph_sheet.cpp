// Draws every glyph code of tools/fonts/glyphs.tsv in its faces, large and at the size the
// pages use, with its byte and meaning, and below it the whole byte table of each face.
// Usage: glyph_sheet [source folder] [picture.png] [bytes, e.g. 97,98,99]
// The picture stays outside the sources. With a list of bytes (hexadecimal) only those glyphs
// are drawn, large, to look at their shapes closely.
#include <QFile>
#include <QFont>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QTextStream>

#include <cstdio>
#include <filesystem>

#include "ui/fonts.h"
#include "core/cp1251.h"

namespace {

// Two pictures can come out of this code, chosen by the third argument: a row of enlarged glyphs
// for the bytes listed there, or the full sheet. The sheet takes its cells from the rows read out
// of the tab-separated list, then adds a table of bytes 0x20 to 0xFF for each face. Both reach a
// glyph by its byte, either through the Windows-1251 mapping or through the copy at U+F000. The
// fonts have to be loaded before anything is drawn.
struct Row {
  int byte;
  QString faces, source, meaning;
};

// Keeps the order of the file, which becomes the order of the cells. Blank lines, lines starting
// with # and lines without exactly four tab-separated fields are skipped, and a file that can't be
// opened gives an empty list. The first field is read as hexadecimal, so 41 means byte 65.
QList<Row> readRows(const QString& path) {
  QList<Row> rows;
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) return rows;
  QTextStream in(&file);
  while (!in.atEnd()) {
    QString line = in.readLine();
    if (line.isEmpty() || line.startsWith('#')) continue;
    QStringList parts = line.split('\t');
    if (parts.size() != 4) continue;
    rows.append({parts[0].toInt(nullptr, 16), parts[1], parts[2], parts[3]});
  }
  return rows;
}

// Byte 0xC0, for example, becomes U+0410 here, while mirrorText asks for U+F0C0.
QString glyphText(int byte) {
  return QString(QChar(static_cast<char16_t>(vm::Cp1251ToUnicode(static_cast<unsigned char>(byte)))));
}

// The same glyph through the fonts' copy at U+F000 + byte.
QString mirrorText(int byte) { return QString(QChar(static_cast<char16_t>(0xF000 + byte))); }

}  // namespace

int main(int argc, char* argv[]) {
  // Has to come before the application object, which picks its platform plugin when it is
  // constructed; no display is needed then.
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication application(argc, argv);
  QString source = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral(".");
  QString output = argc > 2 ? QString::fromLocal8Bit(argv[2]) : QStringLiteral("build/glyph_sheet.png");

  QStringList failed = vm::LoadGlyphFonts(std::filesystem::path(source.toStdString()) / "data" / "Fonts");
  for (const QString& f : failed) std::fprintf(stderr, "not loaded: %s\n", qPrintable(f));
  QList<Row> rows = readRows(source + "/tools/fonts/glyphs.tsv");

  if (argc > 3) {
    const QStringList bytes = QString::fromLocal8Bit(argv[3]).split(',');
    QImage zoom(static_cast<int>(bytes.size()) * 220, 240, QImage::Format_RGB32);
    zoom.fill(Qt::white);
    QPainter z(&zoom);
    QFont big(QStringLiteral("ZIDEREVA")), small(QStringLiteral("ZIDEREVA"));
    big.setPixelSize(160);
    small.setPixelSize(16);
    for (int i = 0; i < bytes.size(); ++i) {
      int byte = bytes[i].toInt(nullptr, 16);
      z.setPen(QColor(220, 220, 220));
      // The grey line marks the baseline: integer arithmetic gives 10 + 121 = 131, the same y that
      // the large glyph below is drawn at. Change both together.
      z.drawLine(i * 220, 10 + 160 * 1556 / 2048, i * 220 + 210, 10 + 160 * 1556 / 2048);
      z.setPen(Qt::black);
      z.setFont(big);
      z.drawText(QPoint(i * 220 + 10, 10 + 160 * 1556 / 2048), mirrorText(byte));
      z.setFont(small);
      z.drawText(QPoint(i * 220 + 10, 225), mirrorText(byte) + " " + bytes[i]);
    }
    // The painter is still in scope at the save, so it is ended by hand first.
    z.end();
    return zoom.save(output) ? 0 : 1;
  }

  const int cellW = 230, cellH = 96, columns = 6;
  // Rounds up, so 13 rows of the list take 3 lines of cells; an empty list takes none and the byte
  // tables move to the top.
  const int listRows = (static_cast<int>(rows.size()) + columns - 1) / columns;
  const int tableTop = listRows * cellH + 20, tableCell = 34;
  // Each byte table needs 14 lines (224 codes, 16 to a line) plus 40 pixels for its heading and
  // gap.
  QImage image(columns * cellW, tableTop + 2 * (14 * tableCell + 40), QImage::Format_RGB32);
  image.fill(Qt::white);
  QPainter p(&image);
  p.setRenderHint(QPainter::TextAntialiasing);
  QFont label("DejaVu Sans");
  label.setPixelSize(11);

  for (int i = 0; i < rows.size(); ++i) {
    const Row& r = rows[i];
    int x = (i % columns) * cellW, y = (i / columns) * cellH;
    p.setPen(QColor(200, 200, 200));
    p.drawRect(x, y, cellW - 1, cellH - 1);
    // A row marked for both faces is drawn large in the first one; the second gets its own small
    // sample further down.
    QString face = r.faces.contains('Z') ? QStringLiteral("ZIDEREVA") : QStringLiteral("verirevuv");
    QFont big(face), small(face);
    big.setPixelSize(48);
    small.setPixelSize(16);
    p.setPen(Qt::black);
    p.setFont(big);
    p.drawText(QRect(x + 4, y + 4, 80, 60), Qt::AlignCenter, glyphText(r.byte));
    p.setFont(small);
    p.drawText(QRect(x + 88, y + 8, 20, 24), Qt::AlignLeft | Qt::AlignVCenter, glyphText(r.byte));
    p.setPen(QColor(160, 0, 0));
    // Dark red sets the U+F000 copy apart from the black sample above it, so a difference between
    // the two shows.
    p.drawText(QRect(x + 88, y + 34, 20, 24), Qt::AlignLeft | Qt::AlignVCenter, mirrorText(r.byte));
    p.setPen(Qt::black);
    if (r.faces.contains('V')) {
      QFont second(QStringLiteral("verirevuv"));
      second.setPixelSize(18);
      p.setFont(second);
      p.drawText(QRect(x + 110, y + 8, 40, 24), Qt::AlignLeft | Qt::AlignVCenter, glyphText(r.byte));
    }
    p.setFont(label);
    p.setPen(QColor(0, 0, 160));
    // The upper-casing also turns the prefix into 0X, which is put back before the decimal value
    // is filled in: byte 154 reads "0x9A 154".
    p.drawText(QRect(x + 150, y + 8, 76, 20), Qt::AlignLeft,
               QStringLiteral("0x%1 %2").arg(r.byte, 2, 16, QLatin1Char('0')).toUpper().replace("0X", "0x").arg(r.byte));
    p.setPen(Qt::black);
    p.drawText(QRect(x + 4, y + 64, cellW - 8, 30), Qt::AlignLeft | Qt::TextWordWrap, r.meaning);
  }

  // The whole byte table of each face: letters, digits and glyphs side by side.
  int y0 = tableTop;
  for (QString face : {QStringLiteral("ZIDEREVA"), QStringLiteral("verirevuv")}) {
    p.setFont(label);
    p.setPen(Qt::black);
    p.drawText(4, y0 + 14, face);
    QFont f(face);
    f.setPixelSize(22);
    for (int byte = 0x20; byte < 0x100; ++byte) {
      // Codes start at 0x20, whose high digit is 2, so that line becomes row 0 and 0xF0 row 13.
      int col = byte % 16, row = byte / 16 - 2;
      int x = 40 + col * tableCell * 2, y = y0 + 24 + row * tableCell;
      p.setFont(label);
      p.setPen(QColor(150, 150, 150));
      p.drawText(x, y + 20, QString::number(byte, 16).toUpper());
      p.setFont(f);
      p.setPen(Qt::black);
      p.drawText(QRect(x + 18, y, tableCell + 10, tableCell), Qt::AlignCenter, glyphText(byte));
    }
    // Must match the height reserved per table when the image was made.
    y0 += 14 * tableCell + 40;
  }
  p.end();
  if (!image.save(output)) {
    std::fprintf(stderr, "cannot write %s\n", qPrintable(output));
    return 1;
  }
  std::printf("%s\n", qPrintable(output));
  // A font that failed to load still leaves a saved sheet, but the exit status is 1.
  return failed.isEmpty() ? 0 : 1;
}
