#include "core/cp1251.h"
#include "core/utf8text.h"
#include "synastry/synastrytexts.h"

#include <gtest/gtest.h>

namespace vm {
namespace {

constexpr RecordKind kMan = RecordKind::Man, kWoman = RecordKind::Woman;

// A text file with one paragraph per key given.
Lines textWith(const std::vector<std::string>& keys) {
  Lines text{"Тексты синастрии"};
  for (const std::string& key : keys) {
    text.push_back(std::string("#") + key);
    text.push_back(std::string("paragraph ") + key);
    text.push_back("");
  }
  return text;
}

std::string found(const std::optional<Lines>& p) { return p && !p->empty() ? p->front() : "<none>"; }

SynastryAspectLine aspect(const std::string& svLine) {
  const auto a = ParseSynastryAspectLine(svLine);
  EXPECT_TRUE(a) << svLine;
  return a.value_or(SynastryAspectLine{});
}

TEST(SynastryTexts, KindsFilesAndPoints) {
  EXPECT_EQ(DeriveSynastryTextKind(kMan, kWoman), SynastryTextKind::Love);
  EXPECT_EQ(DeriveSynastryTextKind(kWoman, kWoman), SynastryTextKind::Business);
  EXPECT_EQ(DeriveSynastryTextKind(RecordKind::Event, kWoman), SynastryTextKind::Wedding);
  EXPECT_EQ(DeriveSynastryTextKind(RecordKind::Event, RecordKind::Horary), SynastryTextKind::None);
  EXPECT_EQ(SynastryTextFile(SynastryTextKind::BusinessChart), "TEXTS\\COMBIN-B.txt");
  const std::pair<int, int> points[] = {{1, 1}, {3, 11}, {4, 12}, {5, 3}, {12, 10}, {21, 90}, {22, 13}, {25, 16}, {28, 15}, {31, 14}, {26, 19}, {34, 25}, {15, 92}};
  for (auto [p, n] : points) EXPECT_EQ(SynastryTextPoint(p), n) << p;
  EXPECT_EQ(SynastryAspectCode("\xCF", false), "120");
  EXPECT_EQ(SynastryAspectCode("72\xB0", false), "072");
  EXPECT_EQ(SynastryAspectCode("\xE6", false), Ru("ПРЛ"));
  EXPECT_EQ(SynastryAspectCode("\xE7", true), "CPR");
}

TEST(SynastryTexts, SvLinesAreTakenApart) {
  const SynastryAspectLine a = aspect("P\xC5 \xE6 D\xE5");
  EXPECT_EQ(a.first, 21);
  EXPECT_EQ(a.second, 28);
  EXPECT_EQ(a.aspect, "\xE6");
  EXPECT_FALSE(ParseSynastryAspectLine("nonsense"));
}

// His Sun trine her Moon is 01.120.02 whichever of the two was picked first.
TEST(SynastryTexts, ManAndWomanLookUpHisPointFirst) {
  const Lines text = textWith({"02.120.01", "01.120.02"});
  EXPECT_EQ(found(SearchSynastryParagraph(text, aspect("P[ \xCF _"), kMan, kWoman,
                                          SynastryTextKind::Love, false)),
            "paragraph 01.120.02");
  EXPECT_EQ(found(SearchSynastryParagraph(text, aspect("P_ \xCF ["), kWoman, kMan,
                                          SynastryTextKind::Love, false)),
            "paragraph 01.120.02");
}

TEST(SynastryTexts, TwoWomenTryBothOrdersThenTheFallback) {
  const SynastryAspectLine sextile = aspect("Pb \xCB f");
  auto search = [&](const Lines& text) {
    return found(SearchSynastryParagraph(text, sextile, kWoman, kWoman, SynastryTextKind::Business, false));
  };
  EXPECT_EQ(search(textWith({"05.060.04", "04.060.05"})), "paragraph 04.060.05");
  EXPECT_EQ(search(textWith({"05.060.04"})), "paragraph 05.060.04");
  EXPECT_EQ(search(textWith({"05.120.04"})), "paragraph 05.120.04");
  EXPECT_EQ(search(textWith({"05.090.04"})), "<none>");
}

// The business texts are read in both orders before the fallback whatever the partners'
// sexes: a sextile of a man's Venus to a woman's Mars keyed only the other way round reads
// that sextile, not the trine's paragraph, and a parallel its own, not the conjunction's.
// The love texts keep his point first and are never read the other way round.
TEST(SynastryTexts, BusinessTextsAreReadInBothOrdersBeforeTheFallback) {
  struct Case {
    const char* sv;
    RecordKind first, second;
    SynastryTextKind kind;
    std::vector<std::string> keys;
    const char* expected;
  };
  const Case cases[] = {
      {"Pb \xCB f", kMan, kWoman, SynastryTextKind::Business, {"04.120.05", "05.060.04"}, "paragraph 05.060.04"},
      {"Pb \xCB f", kWoman, kMan, SynastryTextKind::Business, {"04.120.05", "05.060.04"}, "paragraph 05.060.04"},
      {"Pb \xE6 f", kMan, kWoman, SynastryTextKind::Business, {"04.000.05", "05.PRL.04"}, "paragraph 05.PRL.04"},
      {"Pb \xCB f", kMan, kWoman, SynastryTextKind::Love, {"04.120.05", "05.060.04"}, "paragraph 04.120.05"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(found(SearchSynastryParagraph(textWith(c.keys), aspect(c.sv), c.first, c.second, c.kind, true)), c.expected)
        << c.sv << " " << static_cast<int>(c.kind);
}

// A combination speaks of its person in the words of that person's sex, whichever chart was
// picked first; the texts of two persons name each partner in words of their own, and a mark
// there reads its masculine form.
TEST(SynastryTexts, ACombinationSpeaksOfItsPersonInTheWordsOfTheirSex) {
  const Lines text{"#01.120.02", Ru("Брак радует его|её, и он|она спокоен|спокойна."), ""};
  const struct Case {
    RecordKind first, second;
    SynastryTextKind kind;
    const char* expected;  // UTF-8
  } cases[] = {
      {kWoman, RecordKind::Event, SynastryTextKind::Wedding, "Брак радует её, и она спокойна."},
      {RecordKind::Event, kWoman, SynastryTextKind::Wedding, "Брак радует её, и она спокойна."},
      {kMan, RecordKind::Event, SynastryTextKind::Wedding, "Брак радует его, и он спокоен."},
      {RecordKind::Election, kWoman, SynastryTextKind::BusinessChart, "Брак радует её, и она спокойна."},
      {kMan, RecordKind::Election, SynastryTextKind::BusinessChart, "Брак радует его, и он спокоен."},
      {kWoman, kMan, SynastryTextKind::Love, "Брак радует его, и он спокоен."},
  };
  for (const Case& c : cases) {
    // The second chart's point comes first in the key for an event picked first and for a
    // woman picked before a man.
    const bool secondFirst = !IsPersonRecord(c.first) || c.kind == SynastryTextKind::Love;
    const char* sv = secondFirst ? "P_ \xCF [" : "P[ \xCF _";
    EXPECT_EQ(Utf8FromCp1251(found(SearchSynastryParagraph(text, aspect(sv), c.first, c.second, c.kind, true))).utf8(), c.expected)
        << RecordKindRowOf(c.first).name << RecordKindRowOf(c.second).name << static_cast<int>(c.kind);
  }
}

TEST(SynastryTexts, OppositePointsAndParallels) {
  // A trine to the partner's cusp I without a paragraph: the sextile to cusp VII.
  EXPECT_EQ(found(SearchSynastryParagraph(textWith({"04.060.15"}), aspect("Pb \xCF A\xE5"), kMan,
                                          kWoman, SynastryTextKind::Love, false)),
            "paragraph 04.060.15");
  // A parallel without its own paragraph takes the conjunction's.
  EXPECT_EQ(found(SearchSynastryParagraph(textWith({"04.000.05"}), aspect("Pb \xE6 f"), kMan,
                                          kWoman, SynastryTextKind::Love, true)),
            "paragraph 04.000.05");
  EXPECT_EQ(found(SearchSynastryParagraph(textWith({"04.PRL.05", "04.000.05"}), aspect("Pb \xE6 f"),
                                          kMan, kWoman, SynastryTextKind::Love, true)),
            "paragraph 04.PRL.05");
  // The text files key parallels in Cyrillic; the document asks in Latin letters, the click
  // in Cyrillic, and both find the paragraph whichever spelling the file uses.
  for (const bool document : {true, false}) {
    EXPECT_EQ(found(SearchSynastryParagraph(textWith({Ru("04.ПРЛ.05"), "04.000.05"}), aspect("Pb \xE6 f"),
                                            kMan, kWoman, SynastryTextKind::Love, document)),
              Ru("paragraph 04.ПРЛ.05"));
    EXPECT_EQ(found(SearchSynastryParagraph(textWith({"04.CPR.05", "04.000.05"}), aspect("Pb \xE7 f"),
                                            kMan, kWoman, SynastryTextKind::Love, document)),
              "paragraph 04.CPR.05");
  }
}

TEST(SynastryTexts, TheDollarLineAnswersEveryKeyNotFoundBeforeIt) {
  Lines text = textWith({"01.000.01"});
  text.push_back("$");
  text.push_back("for every other key");
  text.push_back("");
  text.push_back("#02.000.02");
  text.push_back("never reached");
  EXPECT_EQ(found(FindSynastryParagraph(text, 1, "000", 1)), "paragraph 01.000.01");
  EXPECT_EQ(found(FindSynastryParagraph(text, 2, "000", 2)), "for every other key");
  Lines closed = textWith({});
  closed.push_back("$");
  closed.push_back("");
  EXPECT_FALSE(FindSynastryParagraph(closed, 2, "000", 2));
  // A key on the last line has no paragraph.
  EXPECT_FALSE(FindSynastryParagraph(Lines{"#03.090.04"}, 3, "090", 4));
}

}  // namespace
}  // namespace vm
