#include "core/cp1251.h"
#include "core/textfile.h"
#include "synastry/synastrytexts.h"

#include <filesystem>
#include <regex>
#include <set>
#include <gtest/gtest.h>

namespace vm {
namespace {

namespace fs = std::filesystem;

Lines shipped(const std::string& name) {
  return readLines(fs::path(VELMORA_SOURCE_DIR) / "data" / "TEXTS" / name).value_or(Lines{});
}

// Every key line of the four files is a reachable key with its paragraph: two-digit
// point numbers of the synastry numbering and an aspect code the search asks for.
TEST(ShippedSynastryTexts, KeysAreWellFormedAndHaveTheirParagraphs) {
  const std::set<int> points = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20,
                                21, 22, 23, 24, 25, 26, 90, 91, 92, 93, 94, 95, 96, 97, 98};
  const std::set<std::string> codes = {"000", "020", "030", "036", "040", "045", "051", "060", "072", "080",
                                       "090", "100", "108", "120", "135", "144", "150", "180", "PRL", "CPR"};
  const std::regex key(R"(^.(\d\d)\.(\w\w\w)\.(\d\d)$)");
  for (SynastryTextKind kind : {SynastryTextKind::Love, SynastryTextKind::Business, SynastryTextKind::Wedding,
                                SynastryTextKind::BusinessChart}) {
    const std::string name = SynastryTextFile(kind).substr(6);
    const Lines text = shipped(name);
    ASSERT_GT(text.size(), 10u) << name;
    int keys = 0;
    for (size_t i = 0; i < text.size(); ++i) {
      std::smatch m;
      if (!std::regex_match(text[i], m, key)) continue;
      ++keys;
      EXPECT_TRUE(points.count(std::stoi(m[1])) && points.count(std::stoi(m[3]))) << name << ": " << text[i];
      EXPECT_TRUE(codes.count(m[2])) << name << ": " << text[i];
      const auto paragraph = FindSynastryParagraph(text, std::stoi(m[1]), m[2], std::stoi(m[3]));
      ASSERT_TRUE(paragraph) << name << ": " << text[i] << " has no paragraph";
      EXPECT_GT(paragraph->front().size(), 60u) << name << ": " << text[i];
    }
    EXPECT_GT(keys, 5) << name;
  }
}

// His Sun in trine to her Moon finds its paragraph in the shipped love file whichever of
// the two charts was picked first; a sextile falls back to the trine's text.
TEST(ShippedSynastryTexts, LoveFileAnswersBothOrders) {
  const Lines love = shipped("SYNAST-L.txt");
  const auto trine = SearchSynastryParagraph(love, {1, 2, "\xCF"}, '\xCC', '\xC6', SynastryTextKind::Love, false);
  const auto reversed = SearchSynastryParagraph(love, {2, 1, "\xCF"}, '\xC6', '\xCC', SynastryTextKind::Love, false);
  const auto sextile = SearchSynastryParagraph(love, {1, 2, "\xCB"}, '\xCC', '\xC6', SynastryTextKind::Love, false);
  ASSERT_TRUE(trine);
  ASSERT_TRUE(reversed);
  ASSERT_TRUE(sextile);
  EXPECT_EQ(*trine, *reversed);
  EXPECT_EQ(*trine, *sextile);
}

}  // namespace
}  // namespace vm
