#include "core/cp1251.h"
#include "core/readordefaults.h"
#include "core/textfile.h"
#include "synastry/mutualaspects.h"
#include "synastry/synastrychart.h"
#include "synastry/synastrytexts.h"

#include <cstdio>
#include <filesystem>
#include <regex>
#include <set>
#include <vector>
#include <gtest/gtest.h>

namespace vm {
namespace {

namespace fs = std::filesystem;

Lines shipped(const std::string& name) {
  return ReadLinesOrDefaults(fs::path(VELMORA_SOURCE_DIR) / "data" / "TEXTS" / name);
}

// Every key line of the four files is a reachable key with its paragraph: two-digit
// point numbers of the synastry numbering and an aspect code the search asks for.
TEST(ShippedSynastryTexts, KeysAreWellFormedAndHaveTheirParagraphs) {
  const std::set<int> points = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20,
                                21, 22, 23, 24, 25, 26, 90, 91, 92, 93, 94, 95, 96, 97, 98};
  const std::set<std::string> codes = {"000", "020", "030", "036", "040", "045", "051", "060", "072", "080",
                                       "090", "100", "108", "120", "135", "144", "150", "180", "PRL", "CPR", Ru("ПРЛ"), Ru("КПР")};
  const std::regex key(R"(^.(\d\d)\.(...)\.(\d\d)$)");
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
// the two charts was picked first; an 80° aspect reads the paragraph of its family (040).
TEST(ShippedSynastryTexts, LoveFileAnswersBothOrders) {
  const Lines love = shipped("SYNAST-L.txt");
  const auto trine = SearchSynastryParagraph(love, {1, 2, "\xCF"}, RecordKind::Man, RecordKind::Woman, SynastryTextKind::Love, false);
  const auto reversed = SearchSynastryParagraph(love, {2, 1, "\xCF"}, RecordKind::Woman, RecordKind::Man, SynastryTextKind::Love, false);
  const auto eighty = SearchSynastryParagraph(love, {1, 2, "80\xB0"}, RecordKind::Man, RecordKind::Woman, SynastryTextKind::Love, false);
  ASSERT_TRUE(trine);
  ASSERT_TRUE(reversed);
  const auto family = FindSynastryParagraph(love, 1, "040", 2);
  ASSERT_TRUE(eighty);
  ASSERT_TRUE(family);
  EXPECT_EQ(*trine, *reversed);
  EXPECT_EQ(*eighty, *family);
}

// The keys each text file answers with a paragraph of its own (the writers' generator,
// tools/texts/synastry/keyset.py, holds the same list): every pair of the main points (Sun
// to Pluto, both nodes, the four angles) with the conjunction, square, trine, quincunx,
// opposition and the three minor families (40°, 51°, 72°), and the parallels between the
// Sun and Saturn. The other aspects reach these through the fallbacks.
std::set<std::string> requiredKeys() {
  auto key = [](int p, const std::string& code, int q) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%02d.%s.%02d", p, code.c_str(), q);
    return std::string(buf);
  };
  std::set<std::string> keys;
  for (int p = 1; p <= 16; ++p)
    for (int q = 1; q <= 16; ++q) {
      for (const char* code : {"000", "090", "120", "150", "180", "040", "051", "072"}) keys.insert(key(p, code, q));
      if (p <= 7 && q <= 7)
        for (const std::string& code : {Ru("ПРЛ"), Ru("КПР")}) keys.insert(key(p, code, q));
    }
  return keys;
}

// A file holding exactly the required keys answers every aspect the sheet can show between
// the main points, for every pairing of chart kinds and both pick orders: the fallbacks and
// the opposite-point rule fill the rest.
TEST(ShippedSynastryTexts, RequiredKeysAnswerEveryMainAspect) {
  Lines text{"keys"};
  for (const std::string& k : requiredKeys()) {
    text.push_back("#" + k);
    text.push_back("paragraph " + k);
    text.push_back("");
  }
  std::vector<int> mainPoints;
  for (int p = 1; p <= synastryPoint::Last; ++p)
    if (SynastryTextPoint(p) >= 1 && SynastryTextPoint(p) <= 16) mainPoints.push_back(p);
  ASSERT_EQ(mainPoints.size(), 16u);
  const std::vector<std::string> labels = {"\xCA", "20\xB0", "\xD3", "36\xB0", "40\xB0", "\xD7", "51\xB0",
                                           "\xCB", "72\xB0", "80\xB0", "\xCD", "100\xB0", "108\xB0", "\xCF",
                                           "\xD8", "144\xB0", "\xD5", "\xD1", "\xE6", "\xE7"};
  const RecordKind man = RecordKind::Man, woman = RecordKind::Woman, event = RecordKind::Event;
  struct Pairing {
    SynastryTextKind kind;
    RecordKind first, second;
  };
  const Pairing pairings[] = {{SynastryTextKind::Love, man, woman}, {SynastryTextKind::Love, woman, man}, {SynastryTextKind::Business, man, man}, {SynastryTextKind::Business, woman, man}, {SynastryTextKind::Wedding, man, event}, {SynastryTextKind::Wedding, event, woman}, {SynastryTextKind::BusinessChart, woman, event}};
  int misses = 0;
  for (const Pairing& pairing : pairings)
    for (int a : mainPoints)
      for (int b : mainPoints)
        for (const std::string& label : labels)
          for (const bool document : {false, true}) {
            const SynastryAspectLine line{a, b, label};
            if (!SearchSynastryParagraph(text, line, pairing.first, pairing.second, pairing.kind, document) &&
                ++misses < 10)
              ADD_FAILURE() << SynastryTextPoint(a) << " " << label << " " << SynastryTextPoint(b);
          }
  EXPECT_EQ(misses, 0);
}

// Every synastry and combination file holds every required key.
TEST(ShippedSynastryTexts, EveryFileHoldsEveryRequiredKey) {
  for (const std::string name : {"COMBIN-B.txt", "COMBIN-W.txt", "SYNAST-B.txt", "SYNAST-L.txt"}) {
    const Lines text = shipped(name);
    std::set<std::string> present;
    for (const std::string& line : text)
      if (line.size() > 9 && line[0] == '#') present.insert(line.substr(1, 9));
    std::vector<std::string> missing;
    for (const std::string& k : requiredKeys())
      if (!present.count(k)) missing.push_back(k);
    EXPECT_TRUE(missing.empty()) << name << ": " << missing.size() << " keys missing, first " << missing.front();
  }
}

// The four files answer the same keys: the business file has the minor aspects and the
// parallels in both orders (the first partner's Saturn to the second's Mars as well as the
// first's Mars to the second's Saturn), as the love and the combination files do.
TEST(ShippedSynastryTexts, EveryFileHoldsTheKeysOfTheOthers) {
  auto keysOf = [](const std::string& name) {
    std::set<std::string> keys;
    for (const std::string& line : shipped(name))
      if (line.size() > 9 && line[0] == '#') keys.insert(line.substr(1, 9));
    return keys;
  };
  const std::set<std::string> love = keysOf("SYNAST-L.txt");
  ASSERT_GT(love.size(), 3000u);
  for (const std::string name : {"SYNAST-B.txt", "COMBIN-W.txt", "COMBIN-B.txt"}) {
    const std::set<std::string> keys = keysOf(name);
    std::vector<std::string> missing, extra;
    for (const std::string& k : love)
      if (!keys.count(k)) missing.push_back(k);
    for (const std::string& k : keys)
      if (!love.count(k)) extra.push_back(k);
    EXPECT_TRUE(missing.empty()) << name << ": " << missing.size() << " keys of the love file missing, first "
                                 << missing.front();
    EXPECT_TRUE(extra.empty()) << name << ": " << extra.size() << " keys the love file lacks, first " << extra.front();
  }
}

}  // namespace
}  // namespace vm
