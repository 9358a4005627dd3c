// Collection and translation of light read from aspect lists set by hand.
#include "horary/light.h"
#include "chart/chartcontext.h"
#include "chart/chartresults.h"
#include "chart/chartstore.h"
#include "core/cp1251.h"
#include "core/utf8text.h"

#include <cmath>
#include <gtest/gtest.h>

namespace vm::horary {
namespace {

constexpr int Moon = 2, Venus = 6, Mars = 7, Saturn = 9;

class LightOfThirdPlanets : public ::testing::Test {
 protected:
  void SetUp() override {
    for (int b = 1; b <= 12; ++b) place(b, 10.0 * b, 0.0001);
    place(Moon, 200, 0.05);
    place(Venus, 100, 0.02);
    place(Mars, 40, 0.01);
    place(Saturn, 280, 0.001);
    options_.set(24, true);  // Saturn malefic
  }
  void place(int b, double longitude, double motion) {
    store_.positions.longitude[BodyIndex(b)] = longitude;
    store_.positions.laterLongitude[BodyIndex(b)] = longitude + motion;
  }
  void row(int r, const std::string& text) { results_.planetRowTexts[r] = text; }
  // The chart the tests set by hand and hand to the judgement; the program's own store is
  // never read.
  ChartStore store_;
  ChartResults results_;
  ChartData data_;
  ChartContext chart() { return {store_, results_, data_}; }

  HoraryOptions options_;
};

TEST_F(LightOfThirdPlanets, SlowerPlanetCollectsApplyingAspects) {
  row(Mars, "\xCD l  (1.0a),");
  row(Venus, "\xCFl  (2.0a),");
  options_.set(8, true);   // tense aspect with a malefic
  options_.set(10, true);  // harmonious aspect with a malefic
  EXPECT_EQ(Utf8FromCp1251(CollectionOfLightText(chart(), Mars, Venus, 1, options_)).utf8(),
            "\r\nСобирание света:\r\nМарс в квадрате к Сатурну и Венера в трине к Сатурну.\r\n");
  // By antiscia only entries with the mark count.
  EXPECT_EQ(CollectionOfLightText(chart(), Mars, Venus, -1, options_), "");
  // A named third planet, by longitude.
  EXPECT_NE(CollectionOfLightText(chart(), Mars, Venus, Saturn + kNamedThirdPlanet, options_), "");
  options_.set(10, false);  // the trine no longer counts
  EXPECT_EQ(CollectionOfLightText(chart(), Mars, Venus, 1, options_), "");
}

TEST_F(LightOfThirdPlanets, MinorAspectFirstEndsTheScan) {
  row(Mars, "72\xB0 l  (0.5a),\xCD l  (1.0a),");
  row(Venus, "\xCFl  (2.0a),");
  options_.set(8, true);
  options_.set(10, true);
  EXPECT_EQ(CollectionOfLightText(chart(), Mars, Venus, 1, options_), "");
}

TEST_F(LightOfThirdPlanets, EqualSpeedNeitherCollectsNorTranslates) {
  row(Mars, "\xCD l  (1.0a),");
  row(Venus, "\xCFl  (2.0a),");
  options_.set(8, true);
  options_.set(10, true);
  place(Mars, 40, 0.015625);  // binary fractions: both speeds exactly equal
  place(Saturn, 280, 0.015625);
  EXPECT_EQ(CollectionOfLightText(chart(), Mars, Venus, 1, options_), "");
}

TEST_F(LightOfThirdPlanets, FasterPlanetTranslatesFromOneToTheOther) {
  row(Mars, "\xCB_  (2.0s),");   // the Moon separates from Mars
  row(Venus, "\xCF_  (3.0a),");  // and applies to Venus
  options_.set(17, true);        // harmonious aspect with a benefic (the Moon)
  EXPECT_EQ(Utf8FromCp1251(TranslationOfLightText(chart(), Mars, Venus, 1, options_)).utf8(),
            "\r\nПередача света:\r\nЛуна в секстиле к Марсу и в трине к Венере.\r\n");
  // Named from the other side, the separation still comes first.
  EXPECT_EQ(Utf8FromCp1251(TranslationOfLightText(chart(), Venus, Mars, 1, options_)).utf8(),
            "\r\nПередача света:\r\nЛуна в секстиле к Марсу и в трине к Венере.\r\n");
  row(Venus, "\xCF_  (3.0s),");  // both separating: no translation
  EXPECT_EQ(TranslationOfLightText(chart(), Mars, Venus, 1, options_), "");
  HoraryOptions none;
  row(Venus, "\xCF_  (3.0a),");
  EXPECT_EQ(TranslationOfLightText(chart(), Mars, Venus, 1, none), "");
}

TEST_F(LightOfThirdPlanets, ParallelCollectionNeedsApplyingEntries) {
  store_.positions.declination[body::Mars] = 10, store_.positions.laterDeclination[body::Mars] = 10.1;
  store_.positions.declination[body::Venus] = -12, store_.positions.laterDeclination[body::Venus] = -12.2;
  store_.positions.declination[body::Saturn] = -11, store_.positions.laterDeclination[body::Saturn] = -11.001;
  row(Mars, "\xE7 l  (1.0a),");
  row(Venus, "\xE6 l  (1.0a),");
  options_.set(35, true);  // contraparallel with a malefic
  options_.set(33, true);  // parallel with a malefic
  // The phrases take the declinations from the ephemeris at the chart moment.
  std::string t = Utf8FromCp1251(ParallelCollectionOfLightText(chart(), Mars, Venus, options_)).utf8();
  EXPECT_TRUE(t.starts_with("\r\nСобирание света:\r\nМарс в ")) << t;
  EXPECT_NE(t.find(" и Венера в "), std::string::npos) << t;
  EXPECT_NE(t.find("Сатурн"), std::string::npos) << t;
  row(Venus, "\xE6 l  (1.0p),");  // only 'a' counts here
  EXPECT_EQ(ParallelCollectionOfLightText(chart(), Mars, Venus, options_), "");
}

}  // namespace
}  // namespace vm::horary
