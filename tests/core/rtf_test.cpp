#include "core/cp1251.h"
#include "core/rtf.h"

#include <gtest/gtest.h>

#include <random>

namespace vm {
namespace {

RtfRun run(const char* utf8, bool bold = false, int colour = kRtfBlack, int halfPoints = 0) {
  RtfRun r;
  r.text = Ru(utf8);
  r.bold = bold;
  r.colour = colour;
  r.halfPoints = halfPoints;
  return r;
}

RtfDocument sampleDocument() {
  RtfDocument d;
  d.paragraphs.push_back({{run("Иван Петров", true, kRtfBlack, 22)}, RtfAlignment::Centre});
  d.paragraphs.push_back({});
  RtfRun italic = run("курсив {в скобках} и \\ обратная черта");
  italic.italic = true;
  italic.underline = true;
  RtfRun glyph = run("[_`");
  glyph.font = "ZIDEREVA";
  d.paragraphs.push_back({{run("Солнце в Овне: "), italic, glyph}, RtfAlignment::Left});
  d.paragraphs.push_back(
      {{run("Этот файл хранится в папке ", false, kRtfTeal, 20), run("Радикс", true, kRtfTeal, 20)},
       RtfAlignment::Left});
  return d;
}

TEST(Rtf, WrittenDocumentReadsBackAsTheSameModel) {
  RtfDocument d = sampleDocument();
  std::string rtf = WriteRtf(d);
  EXPECT_EQ(rtf.rfind("{\\rtf1\\ansi\\ansicpg1251", 0), 0u);
  // The page is A4 (11906 x 16838 twips) with margins of 2 cm (1134 twips), so a word
  // processor does not take it for Letter.
  EXPECT_NE(rtf.find("\\paperw11906\\paperh16838\\margl1134\\margr1134\\margt1134\\margb1134"),
            std::string::npos);
  // One paragraph per line: header (3 lines), 4 paragraphs, the closing brace.
  EXPECT_EQ(std::count(rtf.begin(), rtf.end(), '\n'), 8);
  auto back = ReadRtf(rtf);
  ASSERT_TRUE(back.has_value());
  // The name's 11 points equal the default size and read back as the default.
  d.paragraphs[0].runs[0].halfPoints = 0;
  EXPECT_EQ(*back, d);
}

TEST(Rtf, ReaderTakesTheHeaderOfOtherWritersAndUnicodeEscapes) {
  std::string rtf =
      "{\\rtf1\\ansi\\ansicpg1251\\deff0\\deflang1049{\\fonttbl{\\f0\\fnil\\fcharset204{\\*\\fname "
      "Times New Roman;}Times New Roman CYR;}}\r\n"
      "{\\colortbl ;\\red0\\green0\\blue0;\\red0\\green128\\blue128;}\r\n"
      "{\\*\\generator Writer;}\\viewkind4\\uc1\\pard\\cf1\\f0\\fs22 \\'cb\\'f3\\'ed\\'e0 \\b "
      "\\u1103?\\b0\\par\r\n\\cf2 teal\\par\r\n}";
  auto d = ReadRtf(rtf);
  ASSERT_TRUE(d.has_value());
  ASSERT_EQ(d->paragraphs.size(), 2u);
  EXPECT_EQ(d->defaultFont, "Times New Roman CYR");
  EXPECT_EQ(d->paragraphs[0].text(), Ru("Луна я"));
  EXPECT_TRUE(d->paragraphs[0].runs.back().bold);
  EXPECT_EQ(d->paragraphs[1].runs[0].colour, kRtfTeal);
}

TEST(Rtf, NotRtfOrUnclosedIsRefused) {
  EXPECT_FALSE(ReadRtf("plain text").has_value());
  EXPECT_FALSE(ReadRtf("{\\rtf1 never closed").has_value());
}

TEST(Rtf, DamagedFilesAreReadOrRefusedWithoutHarm) {
  // Word processors and users leave all kinds of RTF behind: cut, doubled or stray bytes.
  const std::string good = WriteRtf(sampleDocument());
  std::mt19937 random(20);
  for (int i = 0; i < 3000; ++i) {
    std::string damaged = good;
    std::uniform_int_distribution<std::size_t> at(0, damaged.size() - 1);
    switch (i % 4) {
      case 0: damaged.resize(at(random)); break;
      case 1: damaged[at(random)] = static_cast<char>(random() & 0xFF); break;
      case 2: damaged.insert(at(random), "\\'"); break;
      case 3: damaged.insert(at(random), i % 8 == 3 ? "{" : "\\u-"); break;
    }
    auto d = ReadRtf(damaged);
    if (d) {
      EXPECT_LE(d->paragraphs.size(), 8u);
    }
  }
}

TEST(Rtf, LongDocumentSplitsAtAParagraphIntoTwoLoadableHalves) {
  // 200,001 characters: paragraphs of 98 letters + CR LF, and one of 99 letters.
  RtfDocument d;
  std::string line(98, '\xE0');  // 'а'
  for (int i = 0; i < 1999; ++i) d.paragraphs.push_back({{RtfRun{line}}, RtfAlignment::Left});
  d.paragraphs.push_back({{RtfRun{std::string(99, 'x')}}, RtfAlignment::Left});
  ASSERT_EQ(d.characterCount(), 200001u);
  auto [first, second] = SplitRtfDocument(d);
  EXPECT_EQ(first.paragraphs.size() + second.paragraphs.size(), d.paragraphs.size());
  EXPECT_GE(first.characterCount() * 2, d.characterCount());
  EXPECT_LT((first.characterCount() - 100) * 2, d.characterCount());
  auto a = ReadRtf(WriteRtf(first));
  auto b = ReadRtf(WriteRtf(second));
  ASSERT_TRUE(a && b);
  EXPECT_EQ(a->paragraphs, first.paragraphs);
  EXPECT_EQ(b->paragraphs, second.paragraphs);
  EXPECT_EQ(b->paragraphs.back().text(), std::string(99, 'x'));
}

}  // namespace
}  // namespace vm

namespace vm {
namespace {

TEST(RtfPictures, APictureRunWritesItsPngAsHexAndReadsBackWhole) {
  RtfRun picture;
  picture.text = Ru("Карта:");
  picture.picture.bytes = std::string("\x89PNG\r\n\x1a\n", 8) + std::string(70, '\xAB');
  picture.picture.widthPixels = 20;
  picture.picture.heightPixels = 10;
  RtfDocument d;
  d.paragraphs.push_back({{picture}, RtfAlignment::Left});
  const std::string rtf = WriteRtf(d);
  EXPECT_NE(rtf.find("{\\pict\\pngblip\\picw20\\pich10\\picwgoal300\\pichgoal150\r\n89504e470d0a1a0a"),
            std::string::npos);
  const std::optional<RtfDocument> back = ReadRtf(rtf);
  ASSERT_TRUE(back);
  ASSERT_EQ(back->paragraphs.size(), 1u);
  EXPECT_EQ(back->paragraphs[0].text(), Ru("Карта:"));  // the hex digits are no text
  // The picture comes back with its bytes and sizes: the shown size of 20 x 10 pixels at 96
  // pixels an inch (300 x 150 twips) reads as the pixel size.
  EXPECT_EQ(*back, d);
}

// The forms a picture takes in the documents the program reads: its own (a picture after
// text, a second picture with a shown size of its own) and a word processor's, which keeps
// the PNG in a starred group with an identifier, a scale and a metafile copy beside it.
TEST(RtfPictures, PngPicturesAreReadIntoTheirParagraphsAndOtherKindsPassedOver) {
  const std::string png = std::string("\x89PNG\r\n\x1a\n", 8) + std::string("\x00\x01\xfe\xff", 4);
  RtfRun before = run("До рисунка ");
  before.picture.bytes = png;
  before.picture.widthPixels = 640;
  before.picture.heightPixels = 480;
  before.picture.widthTwips = 4800;
  before.picture.heightTwips = 3600;
  RtfRun second;
  second.picture = before.picture;
  second.picture.widthTwips = second.picture.heightTwips = 0;
  RtfDocument own;
  own.paragraphs.push_back({{before, run("после рисунка."), second}, RtfAlignment::Centre});
  // The text after the first picture is a run of its own; the second picture follows that
  // text in the same look, as part of its run.
  RtfRun after = run("после рисунка.");
  after.picture = second.picture;
  RtfDocument read = own;
  read.paragraphs[0].runs = {before, after};
  EXPECT_EQ(ReadRtf(WriteRtf(own)), std::optional<RtfDocument>(read));

  const std::string word =
      "{\\rtf1\\ansi\\ansicpg1251\\deff0{\\fonttbl{\\f0\\fnil\\fcharset204 Times New Roman;}}"
      "\\pard\\plain\\qc\\fs24 {\\*\\shppict{\\pict{\\*\\picprop\\shplid1025}\\picscalex50\\picscaley50"
      "\\piccropl0\\picw640\\pich480\\picwgoal9600\\pichgoal7200\\pngblip{\\*\\blipuid 0123456789abcdef}"
      "89504E47\r\n0D0A1a0a 0001feff}}{\\nonshppict{\\pict\\wmetafile8\\picw640\\pich480 0100090000}}"
      "\\par {\\pict\\jpegblip\\picw1\\pich1 ffd8ffe0}\\'cf\\'ee\\'e4\\'ef\\'e8\\'f1\\'fc\\par}";
  const std::optional<RtfDocument> fromWord = ReadRtf(word);
  ASSERT_TRUE(fromWord);
  ASSERT_EQ(fromWord->paragraphs.size(), 2u);
  const RtfParagraph& first = fromWord->paragraphs[0];
  ASSERT_EQ(first.runs.size(), 1u);
  EXPECT_EQ(first.alignment, RtfAlignment::Centre);
  EXPECT_EQ(first.runs[0].text, "");
  EXPECT_EQ(first.runs[0].picture.bytes, png);
  EXPECT_EQ(first.runs[0].picture.widthPixels, 640);
  EXPECT_EQ(first.runs[0].picture.widthTwips, 4800);  // 9600 twips at 50 %
  EXPECT_EQ(first.runs[0].picture.heightTwips, 3600);
  // A JPEG picture (how word processors keep photographs) is kept as a JPEG, with the text
  // after it; the metafile copy beside the PNG is no picture of its own.
  ASSERT_EQ(fromWord->paragraphs[1].runs.size(), 2u);
  EXPECT_EQ(fromWord->paragraphs[1].runs[0].picture.bytes, std::string("\xff\xd8\xff\xe0", 4));
  EXPECT_EQ(fromWord->paragraphs[1].runs[0].picture.format, RtfPictureFormat::Jpeg);
  EXPECT_EQ(fromWord->paragraphs[1].text(), Ru("Подпись"));
  EXPECT_EQ(fromWord->picturesPassedOver, 0);

  // Raw bytes given by \\bin are the picture's data, or passed over outside a picture.
  const std::string binary = "{\\rtf1 {\\pict\\pngblip\\picw2\\pich1\\bin12 " + png + "}{\\*\\junk\\bin3 }}}}x\\par}";
  const std::optional<RtfDocument> raw = ReadRtf(binary);
  ASSERT_TRUE(raw);
  ASSERT_EQ(raw->paragraphs.size(), 1u);
  ASSERT_EQ(raw->paragraphs[0].runs.size(), 2u);
  EXPECT_EQ(raw->paragraphs[0].runs[0].picture.bytes, png);
  EXPECT_EQ(raw->paragraphs[0].runs[1].text, "x");
}

}  // namespace
}  // namespace vm

namespace vm {
namespace {

// A JPEG picture is written as a JPEG and reads back whole; a picture of a kind the program
// does not show (a metafile, a bitmap, a PNG that is none) is counted, so the viewer can
// say so, and kept as its group, which goes back into a written file byte for byte.
TEST(RtfPictures, JpegPicturesRoundTripAndOtherKindsAreCounted) {
  RtfRun photo = run("Фото:");
  photo.picture.bytes = std::string("\xff\xd8\xff\xe0", 4) + std::string(40, '\x11');
  photo.picture.format = RtfPictureFormat::Jpeg;
  photo.picture.widthPixels = 4;
  photo.picture.heightPixels = 3;
  RtfDocument d;
  d.paragraphs.push_back({{photo}, RtfAlignment::Left});
  const std::string rtf = WriteRtf(d);
  EXPECT_NE(rtf.find("{\\pict\\jpegblip\\picw4\\pich3"), std::string::npos);
  EXPECT_EQ(ReadRtf(rtf), std::optional<RtfDocument>(d));

  const std::string others =
      "{\\rtf1 {\\pict\\wmetafile8\\picw1\\pich1 0100}{\\pict\\dibitmap0 2800}"
      "{\\pict\\pngblip ffd8ffe0}{\\pict\\jpegblip 89504e47}x\\par}";
  const std::optional<RtfDocument> read = ReadRtf(others);
  ASSERT_TRUE(read);
  EXPECT_EQ(read->picturesPassedOver, 4);
  ASSERT_EQ(read->paragraphs.size(), 1u);
  const std::vector<RtfRun>& runs = read->paragraphs[0].runs;
  ASSERT_EQ(runs.size(), 5u);
  const char* const groups[] = {"{\\pict\\wmetafile8\\picw1\\pich1 0100}", "{\\pict\\dibitmap0 2800}",
                                "{\\pict\\pngblip ffd8ffe0}", "{\\pict\\jpegblip 89504e47}"};
  const std::string written = WriteRtf(*read);
  for (int k = 0; k < 4; ++k) {
    SCOPED_TRACE(k);
    EXPECT_EQ(runs[k].picture.format, RtfPictureFormat::Kept);
    EXPECT_EQ(runs[k].picture.bytes, groups[k]);
    EXPECT_NE(written.find(groups[k]), std::string::npos);
  }
  EXPECT_EQ(runs[4].text, "x");
  EXPECT_TRUE(runs[4].picture.bytes.empty());
  EXPECT_EQ(ReadRtf(written), read);
}

// A second, independent reading of RTF, as any other reader takes the file: groups, the
// destinations of the header passed over, \'hh as a Windows-1251 byte, \par as a paragraph
// end, \tab as a tab and escaped \ { } as text. Only what a document needs to be read
// back; it knows nothing of the program's own reader.
std::vector<std::string> otherReaderParagraphs(const std::string& rtf) {
  std::vector<std::string> paragraphs;
  std::string current;
  std::vector<bool> skipped{false};  // per open group: inside a header destination
  for (std::size_t i = 0; i < rtf.size();) {
    const char c = rtf[i];
    if (c == '{') {
      skipped.push_back(skipped.back());
      ++i;
    } else if (c == '}') {
      skipped.pop_back();
      ++i;
    } else if (c == '\r' || c == '\n') {
      ++i;
    } else if (c != '\\') {
      if (!skipped.back()) current += c;
      ++i;
    } else if (i + 1 < rtf.size() && std::string("\\{}").find(rtf[i + 1]) != std::string::npos) {
      if (!skipped.back()) current += rtf[i + 1];
      i += 2;
    } else if (i + 3 < rtf.size() && rtf[i + 1] == '\'') {
      if (!skipped.back()) current += static_cast<char>(std::stoi(rtf.substr(i + 2, 2), nullptr, 16));
      i += 4;
    } else {
      std::size_t end = i + 1;
      while (end < rtf.size() && std::isalpha(static_cast<unsigned char>(rtf[end]))) ++end;
      const std::string word = rtf.substr(i + 1, end - i - 1);
      while (end < rtf.size() && (std::isdigit(static_cast<unsigned char>(rtf[end])) || rtf[end] == '-')) ++end;
      if (end < rtf.size() && rtf[end] == ' ') ++end;
      if (word == "fonttbl" || word == "colortbl") skipped.back() = true;
      if (!skipped.back() && word == "par") {
        paragraphs.push_back(current);
        current.clear();
      }
      if (!skipped.back() && word == "tab") current += '\t';
      i = end;
    }
  }
  return paragraphs;
}

// Every letter above the 7-bit range (Cyrillic, «Ё», «№», the quotes, the dashes) is written
// as \'hh, so the file holds 7-bit characters only, and another reader reads the same text.
TEST(Rtf, WrittenFileIsSevenBitAndAnotherReaderReadsTheSameText) {
  RtfDocument d;
  d.paragraphs.push_back({{run("«Ёлка» № 5 — ёж, Щука; цена 100 руб.?")}, RtfAlignment::Left});
  d.paragraphs.push_back({{run("Скобки {и} обратная \\ черта"), run("\tпосле табуляции", true)}, RtfAlignment::Centre});
  std::string everyHighByte;
  for (int b = 0x80; b <= 0xFF; ++b) everyHighByte += static_cast<char>(b);
  RtfRun high;
  high.text = everyHighByte;
  d.paragraphs.push_back({{high}, RtfAlignment::Left});
  RtfRun face = run("Гл");
  face.font = Ru("Шрифт Ёж");
  d.paragraphs.push_back({{face}, RtfAlignment::Left});

  const std::string rtf = WriteRtf(d);
  for (std::size_t i = 0; i < rtf.size(); ++i)
    ASSERT_LT(static_cast<unsigned char>(rtf[i]), 0x80u) << "byte " << i << " of the file is not 7-bit";
  EXPECT_NE(rtf.find("\\'ab\\'a8\\'eb\\'ea\\'e0\\'bb \\'b9 5 \\'97 "), std::string::npos);

  std::vector<std::string> expected;
  for (const RtfParagraph& p : d.paragraphs) expected.push_back(p.text());
  EXPECT_EQ(otherReaderParagraphs(rtf), expected);
  const std::optional<RtfDocument> own = ReadRtf(rtf);
  ASSERT_TRUE(own);
  EXPECT_EQ(own->paragraphs.back().runs[0].font, Ru("Шрифт Ёж"));
}

}  // namespace
}  // namespace vm

namespace vm {
namespace {

// Alignment, a table of two rows (one cell of two paragraphs), characters Windows-1251 lacks
// and a picture of a kind the program does not show go into the file and come back as they
// were; the characters stand as \uN with '?' for readers without Unicode.
TEST(RtfKeeping, AlignmentTablesSymbolsAndKeptPicturesRoundTrip) {
  auto paragraph = [](const char* utf8, RtfAlignment alignment, RtfCell cell = {}) {
    return RtfParagraph{{RtfRun{Ru(utf8)}}, alignment, cell};
  };
  RtfDocument d;
  d.paragraphs.push_back(paragraph("По центру", RtfAlignment::Centre));
  d.paragraphs.push_back(paragraph("Справа", RtfAlignment::Right));
  d.paragraphs.push_back(paragraph("По ширине", RtfAlignment::Justified));
  RtfRun symbols{Ru("Солнце ")};
  RtfRun sun;
  sun.wide = u"\u2609\u2642\u03B1\U0001D11E";  // ☉ ♂ α and a character beyond 16 bits
  sun.text = "?????";
  d.paragraphs.push_back(RtfParagraph{{symbols, sun, RtfRun{Ru(" и Марс")}}});
  d.paragraphs.push_back(paragraph("A1", RtfAlignment::Left, {1, 0, 0, 2000}));
  d.paragraphs.push_back(paragraph("B1", RtfAlignment::Centre, {1, 0, 1, 4500}));
  d.paragraphs.push_back(paragraph("A2", RtfAlignment::Left, {1, 1, 0, 2000}));
  d.paragraphs.push_back(paragraph("A2, второй абзац", RtfAlignment::Right, {1, 1, 0, 2000}));
  d.paragraphs.push_back(paragraph("B2", RtfAlignment::Left, {1, 1, 1, 4500}));
  RtfRun scheme{Ru("Схема:")};
  scheme.picture.format = RtfPictureFormat::Kept;
  scheme.picture.bytes = "{\\pict\\wmetafile8\\picw1\\pich1\\picwgoal1440\\pichgoal720 0100}";
  scheme.picture.widthTwips = 1440;
  scheme.picture.heightTwips = 720;
  d.paragraphs.push_back(RtfParagraph{{scheme}});
  d.picturesPassedOver = 1;
  const std::string rtf = WriteRtf(d);
  EXPECT_NE(rtf.find("\\u9737?\\u9794?\\u945?\\u-10188?\\u-8930?"), std::string::npos) << rtf;
  EXPECT_NE(rtf.find("\\trowd"), std::string::npos);
  EXPECT_NE(rtf.find("\\cellx2000"), std::string::npos);
  EXPECT_NE(rtf.find("\\cellx4500"), std::string::npos);
  EXPECT_EQ(ReadRtf(rtf), std::optional<RtfDocument>(d)) << rtf;
}

// What the model cannot hold is named, one part per kind; what it holds is not.
TEST(RtfKeeping, WhatTheModelCannotHoldIsNamed) {
  const struct {
    const char* body;
    std::set<RtfUnkeptPart> unkept;
  } cases[] = {
      {"{\\header \\pard Head\\par}Text\\par", {RtfUnkeptPart::HeadersFooters}},
      {"{\\footerl \\pard Foot\\par}Text\\par", {RtfUnkeptPart::HeadersFooters}},
      {"Text{\\footnote \\pard Note\\par}\\par", {RtfUnkeptPart::Footnotes}},
      {"Text{\\*\\atnid R}{\\*\\annotation \\pard Remark\\par}\\par", {RtfUnkeptPart::Comments}},
      {"{\\object\\objemb{\\*\\objdata 0100}}Text\\par", {RtfUnkeptPart::Objects}},
      {"{\\shp{\\*\\shpinst{\\sp{\\sn shapeType}{\\sv 1}}}}Text\\par", {RtfUnkeptPart::Objects}},
      {"\\pard\\intbl A\\nestcell\\nestrow\\cell\\row", {RtfUnkeptPart::NestedTables}},
      {"{\\highlight3 Marked}\\par", {RtfUnkeptPart::Formatting}},
      {"\\pard\\cbpat2 Shaded\\par", {RtfUnkeptPart::Formatting}},
      {"\\trowd\\clcfpat2\\clshdng5000\\cellx1000\\pard\\intbl A\\cell\\row", {RtfUnkeptPart::Formatting}},
      {"\\sectd\\cols2 Two columns\\par", {RtfUnkeptPart::Formatting}},
      {"Seen {\\v hidden} seen\\par", {RtfUnkeptPart::HiddenText}},
      {"Seen \\v hidden\\v0  seen\\par", {RtfUnkeptPart::HiddenText}},
      {"{\\listtext\\'b7\\tab}\\pard\\ls1\\li720\\fi-360 Item\\par", {RtfUnkeptPart::Lists}},
      {"{\\*\\pn\\pnlvlblt{\\pntxtb\\'b7}}\\pard Item\\par", {RtfUnkeptPart::Lists}},
      {"Kept {\\deleted gone} text\\par", {RtfUnkeptPart::Revisions}},
      {"\\ansicpg1250 P\\'f8\\'edli\\'9a\\par", {RtfUnkeptPart::CodePage}},
      {"Page {\\field{\\*\\fldinst PAGE}{\\fldrslt }}\\par", {RtfUnkeptPart::Fields}},
      {"{\\field{\\*\\fldinst TOC}{\\fldrslt One\\par Two}}\\par", {RtfUnkeptPart::Fields}},
      {"{\\header H}{\\footnote F}\\par", {RtfUnkeptPart::HeadersFooters, RtfUnkeptPart::Footnotes}},
      // Held by the model, or the defaults of a word processor's paragraphs: nothing unkept.
      {"\\pard\\li0\\ri0\\fi0\\qj{\\b\\i\\ul Text}{\\strike0 plain}\\par", {}},
      // Carried as written.
      {"\\pard\\li720 Indented\\par", {}},
      {"{\\strike Struck}\\par", {}},
      {"H{\\sub 2}O\\par", {}},
      {"\\trowd\\clvmgf\\clcbpat1\\cellx1000\\pard\\intbl A\\cell\\row", {}},
      {"{\\field{\\*\\fldinst HYPERLINK \"https://example.org\"}{\\fldrslt Link}}\\par", {}},
      // Letters of a code page the program reads; the bytes of a symbol face.
      {"\\ansicpg1252 M\\'fcller\\par", {}},
      {"{\\fonttbl{\\f0\\fcharset2 Symbol;}}\\f0 \\'b7\\par", {}},
      {"{\\stylesheet{\\s1\\li720 Heading;}}{\\info{\\author A}}Text\\par", {}},
      {"\\trowd\\cellx1000\\pard\\intbl A\\cell\\row", {}},
      // A picture that opens no group of its own cannot be kept as one.
      {"Text\\par\\pict\\wmetafile8 0100", {RtfUnkeptPart::Objects}},
  };
  for (const auto& c : cases) {
    const std::optional<RtfDocument> d = ReadRtf(std::string("{\\rtf1\\ansi ") + c.body + "}");
    ASSERT_TRUE(d) << c.body;
    EXPECT_EQ(d->unkept, c.unkept) << c.body;
  }
  EXPECT_EQ(RtfUnkeptPartsText({RtfUnkeptPart::HeadersFooters, RtfUnkeptPart::Footnotes}), Utf8Text("колонтитулы, сноски"));
  EXPECT_EQ(RtfUnkeptPartsText({RtfUnkeptPart::HiddenText, RtfUnkeptPart::Lists}),
            Utf8Text("скрытый текст, нумерованные и маркированные списки"));
}

// The text of a document in UTF-8, paragraphs on lines of their own.
std::string utf8Text(const RtfDocument& d) {
  std::string out;
  for (const RtfParagraph& p : d.paragraphs) {
    for (const RtfRun& r : p.runs)
      out += r.wide.empty() ? Cp1251ToUtf8(r.text)
                            : QString::fromUtf16(r.wide.data(), static_cast<qsizetype>(r.wide.size())).toStdString();
    out += "\n";
  }
  return out;
}

// A byte of the text is a letter of the code page of its face (\fcharset, \cpg), else of
// the document's (\ansicpg; Windows-1251 when none is named); the letters are those of the
// code pages' published tables.
TEST(RtfCodePages, BytesAreLettersOfTheirFacesOrTheDocumentsCodePage) {
  const struct {
    const char* rtf;
    const char* text;
  } cases[] = {
      {"{\\rtf1\\ansi\\ansicpg1252 M\\'fcller caf\\'e9 Stra\\'dfe \\'80 \\'93x\\'94\\par}", "Müller café Straße € “x”\n"},
      {"{\\rtf1\\ansi\\ansicpg1251 \\'cc\\'fc\\'e5\\par}", "Мье\n"},
      {"{\\rtf1\\ansi \\'cc\\'e8\\'f0\\par}", "Мир\n"},
      {"{\\rtf1\\ansi\\ansicpg1251{\\fonttbl{\\f0\\fcharset204 Arial;}{\\f1\\fcharset0 Arial;}}\\f0 \\'c4\\'e0 \\f1 J\\'fcrgen\\par}",
       "Да Jürgen\n"},
      {"{\\rtf1\\ansi\\ansicpg1252{\\fonttbl{\\f0\\fcharset0 Arial;}{\\f1\\fcharset204 Arial;}}\\f1 \\'c4\\'e0 \\f0 \\'c4\\'e0\\par}",
       "Да Äà\n"},
      {"{\\rtf1\\ansi\\ansicpg1251{\\fonttbl{\\f0\\cpg1252 Arial;}}\\f0 \\'fc\\par}", "ü\n"},
      {"{\\rtf1\\ansi\\ansicpg1252 M\\u252\\'fcller\\par}", "Müller\n"},
  };
  for (const auto& c : cases) {
    const std::optional<RtfDocument> d = ReadRtf(c.rtf);
    ASSERT_TRUE(d) << c.rtf;
    EXPECT_EQ(utf8Text(*d), c.text) << c.rtf;
    EXPECT_TRUE(d->unkept.empty()) << c.rtf;
    // Written back and read again, the letters are the same.
    const std::optional<RtfDocument> again = ReadRtf(WriteRtf(*d));
    ASSERT_TRUE(again);
    EXPECT_EQ(utf8Text(*again), c.text) << WriteRtf(*d);
  }
}

// What the model does not show but carries is written back as it stood: read, written and
// read again, the model is the same, and the file holds the words.
TEST(RtfKeeping, WhatTheModelCarriesIsWrittenBackAsItStood) {
  const struct {
    const char* body;
    std::vector<std::string> written;
  } cases[] = {
      {"A\\tab B\\line C\\~D\\par", {"A\\tab B\\line C\\'a0D"}},
      {"One\\par\\page\\pard Two\\page Three\\par", {"\\page\r\n\\pard\\plain\\f0\\fs24\\cf1 {Two}"}},
      {"\\pard\\sb240\\sa120\\sl360\\slmult1\\li720\\ri360\\fi-360\\keepn\\tqr\\tldot\\tx8000 Text\\par",
       {"\\sb240\\sa120\\sl360\\slmult1\\li720\\ri360\\fi-360\\keepn\\tqr\\tldot\\tx8000"}},
      {"\\pard\\brdrb\\brdrs\\brdrw10\\brsp20 Ruled\\par", {"\\brdrb\\brdrs\\brdrw10\\brsp20"}},
      {"{\\strike S}{\\super 2}{\\sub 2}{\\scaps Caps}{\\uldb Double}{\\expndtw20 Wide}\\par",
       {"\\strike", "\\super", "\\sub", "\\scaps", "\\uldb", "\\expndtw20"}},
      {"See {\\field\\fldedit{\\*\\fldinst { HYPERLINK \"https://example.org/a?b=1\" }}{\\fldrslt {\\ul the table}}}.\\par",
       {"{\\field\\fldedit{\\*\\fldinst { HYPERLINK \"https://example.org/a?b=1\" }}{\\fldrslt {\\ul the table}}}"}},
      {"{\\colortbl;\\red217\\green226\\blue243;}\\trowd\\trgaph108\\trleft-108\\trrh400\\clcbpat1\\clmgf\\cellx3000\\clmrg\\cellx6000"
       "\\pard\\intbl A\\cell\\pard\\intbl\\cell\\row"
       "\\trowd\\trgaph108\\clvmgf\\clvertalc\\cellx3000\\cellx6000\\pard\\intbl B\\cell C\\cell\\row"
       "\\trowd\\trgaph108\\clvmrg\\cellx3000\\clbrdrb\\brdrdb\\brdrw15\\cellx6000\\pard\\intbl\\cell D\\cell\\row",
       {"\\trowd\\trgaph108\\trleft-108\\trrh400\\clmgf\\clcbpat2\\cellx3000\\clmrg\\cellx6000", "\\clvmgf\\clvertalc\\cellx3000",
        "\\clvmrg\\cellx3000\\clbrdrb\\brdrdb\\brdrw15\\cellx6000", "\\red217\\green226\\blue243"}},
  };
  for (const auto& c : cases) {
    const std::optional<RtfDocument> d = ReadRtf(std::string("{\\rtf1\\ansi\\ansicpg1251 ") + c.body + "}");
    ASSERT_TRUE(d) << c.body;
    EXPECT_TRUE(d->unkept.empty()) << c.body;
    const std::string written = WriteRtf(*d);
    for (const std::string& part : c.written) EXPECT_NE(written.find(part), std::string::npos) << part << "\n" << written;
    EXPECT_EQ(ReadRtf(written), d) << written;
  }
}

}  // namespace
}  // namespace vm
