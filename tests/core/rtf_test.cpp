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
  picture.picture.png = std::string("\x89PNG\r\n\x1a\n", 8) + std::string(70, '\xAB');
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
  before.picture.png = png;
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
  EXPECT_EQ(first.runs[0].picture.png, png);
  EXPECT_EQ(first.runs[0].picture.widthPixels, 640);
  EXPECT_EQ(first.runs[0].picture.widthTwips, 4800);  // 9600 twips at 50 %
  EXPECT_EQ(first.runs[0].picture.heightTwips, 3600);
  // A JPEG picture is not kept; the text beside it is.
  ASSERT_EQ(fromWord->paragraphs[1].runs.size(), 1u);
  EXPECT_TRUE(fromWord->paragraphs[1].runs[0].picture.png.empty());
  EXPECT_EQ(fromWord->paragraphs[1].text(), Ru("Подпись"));

  // Raw bytes given by \\bin are the picture's data, or passed over outside a picture.
  const std::string binary = "{\\rtf1 {\\pict\\pngblip\\picw2\\pich1\\bin12 " + png + "}{\\*\\junk\\bin3 }}}}x\\par}";
  const std::optional<RtfDocument> raw = ReadRtf(binary);
  ASSERT_TRUE(raw);
  ASSERT_EQ(raw->paragraphs.size(), 1u);
  ASSERT_EQ(raw->paragraphs[0].runs.size(), 2u);
  EXPECT_EQ(raw->paragraphs[0].runs[0].picture.png, png);
  EXPECT_EQ(raw->paragraphs[0].runs[1].text, "x");
}

}  // namespace
}  // namespace vm
