#include "core/cp1251.h"
#include "core/rtf.h"

#include <gtest/gtest.h>

#include <random>

namespace vm {
namespace {

RtfRun run(const char* utf8, bool bold = false, int colour = kRtfBlack, int halfPoints = 0) {
  RtfRun r;
  r.text = ru(utf8);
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
  EXPECT_EQ(d->paragraphs[0].text(), ru("Луна я"));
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

TEST(RtfPictures, APictureRunWritesItsPngAsHexAndTheReaderKeepsTheText) {
  RtfRun picture;
  picture.text = ru("Карта:");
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
  EXPECT_EQ(back->paragraphs[0].text(), ru("Карта:"));  // the hex digits are no text
}

}  // namespace
}  // namespace vm
