// The words of the texts written for both sexes ("его|её"): resolved for the chart's sex
// when a paragraph is taken into a document, the masculine form for a chart of no sex, and
// a malformed mark left as written.
#include "interp/interpretationtexts.h"
#include "interp/sectionwriters.h"

#include "core/cp1251.h"
#include "core/utf8text.h"
#include "textsfixture.h"

#include <gtest/gtest.h>

namespace vm {
namespace {

struct SexFormCase {
  const char* written;  // UTF-8
  const char* male;
  const char* female;
};

const SexFormCase kCases[] = {
    {"Опыт делает его|её спокойным|спокойной. Он|Она учится любить.", "Опыт делает его спокойным. Он учится любить.",
     "Опыт делает её спокойной. Она учится любить."},
    // At the edges of the line, before punctuation and beside a hyphen or a quote.
    {"он|она", "он", "она"},
    {"Ему|Ей, «ему|ей»: был|была-то (рад|рада).", "Ему, «ему»: был-то (рад).", "Ей, «ей»: была-то (рада)."},
    // Ё and ё are letters of the word.
    {"Её|Её и ёж|ёжа", "Её и ёж", "Её и ёжа"},
    // No mark: as written.
    {"Марс даёт ему силу.", "Марс даёт ему силу.", "Марс даёт ему силу."},
    {"", "", ""},
    // Malformed marks are left as written.
    {"он|", "он|", "он|"},
    {"|она", "|она", "|она"},
    {"он | она", "он | она", "он | она"},
    {"он||она", "он||она", "он||она"},
    {"а|б|в и г|д", "а|б|в и г", "а|б|в и д"},
    {"|", "|", "|"},
    {"||||", "||||", "||||"},
    {"Mars|Марс", "Mars|Марс", "Mars|Марс"},
    {"Марс|Mars", "Марс|Mars", "Марс|Mars"},
    {"12|13 он|она", "12|13 он", "12|13 она"},
};

TEST(SexForms, ResolvedForEachSexAndMalformedMarksLeftAsWritten) {
  for (const SexFormCase& c : kCases) {
    const std::string written = Ru(c.written);
    EXPECT_EQ(Utf8FromCp1251(ResolveSexForms(written, ChartSex::Male)).utf8(), c.male) << c.written;
    EXPECT_EQ(Utf8FromCp1251(ResolveSexForms(written, ChartSex::Female)).utf8(), c.female) << c.written;
    // A chart of no sex (an event, an election) reads the masculine form.
    EXPECT_EQ(Utf8FromCp1251(ResolveSexForms(written, ChartSex::None)).utf8(), c.male) << c.written;
  }
}

TEST(SexForms, BytesOutsideTheLettersNeverJoinAWord) {
  // Every byte beside a bar: only Russian letters make a word of the mark.
  for (int b = 1; b < 256; ++b) {
    const std::string written = std::string(1, static_cast<char>(b)) + "|" + Ru("она");
    const bool letter = b >= 0xC0 || b == 0xA8 || b == 0xB8;
    EXPECT_EQ(ResolveSexForms(written, ChartSex::Female), letter ? Ru("она") : written) << b;
    EXPECT_EQ(ResolveSexForms(written, ChartSex::Male), letter ? written.substr(0, 1) : written) << b;
  }
}

TEST(SexForms, TheLinesForOneSexAreResolvedToo) {
  EXPECT_EQ(LineForSex(Ru("Ж Для неё|неё: он|она"), ChartSex::Female), Ru("Для неё: она"));
  EXPECT_EQ(LineForSex(Ru("Ж Для неё|неё: он|она"), ChartSex::Male), std::nullopt);
  EXPECT_EQ(LineForSex(Ru("М Он|Она"), ChartSex::Male), Ru("Он"));
  EXPECT_EQ(LineForSex(Ru("Его|Её путь"), ChartSex::None), Ru("Его путь"));
}

// A paragraph taken into a document reads the chart's sex.
TEST(SexForms, APlanetParagraphInADocumentSpeaksOfTheChartsSex) {
  test::TextsFolder folder;
  folder.write("P-SG-HS.txt", {"[01.01] Солнце в Овне", "Он|Она первым|первой начинает, и ему|ей везёт.", ""});
  const InterpretationTexts texts = folder.texts();
  const struct {
    ChartSex sex;
    const char* shown;
  } kSexes[] = {{ChartSex::Female, "Она первой начинает, и ей везёт."},
                {ChartSex::Male, "Он первым начинает, и ему везёт."},
                {ChartSex::None, "Он первым начинает, и ему везёт."}};
  for (const auto& s : kSexes) {
    DocumentChart chart = test::FixtureChart();
    chart.sex = s.sex;
    InterpretationDocument doc;
    WritePlanetSignHouse({chart, texts, doc}, body::Sun, PlanetSectionMode::Radix);
    ASSERT_GE(doc.rich().paragraphs.size(), 3u);
    EXPECT_EQ(Utf8FromCp1251(doc.rich().paragraphs.back().text()).utf8(), s.shown) << s.shown;
  }
}

}  // namespace
}  // namespace vm
