// The aspect sections of the documents the program composes for real charts from the
// shipped texts: the natal chart, the solar and lunar returns (their own aspects and the
// aspects to the radix), the relocation and the three elections. The paragraph under each
// aspect heading names, in its first sentence, the aspect of the heading and no other
// (tests/interp/documentaspects.h). The charts are of men and women born in different
// decades and places, so that their documents show semisextiles, semisquares and
// sesquiquadrates of the cusps, Selena, Lilith, Chiron, Proserpina and the Part of Fortune.
#include "chart/chartopening.h"
#include "chart/solarreturn.h"
#include "chartdata/archive.h"
#include "core/bodies.h"
#include "core/cp1251.h"
#include "core/timebase.h"
#include "interp/documents.h"
#include "tests/chart/computefixture.h"
#include "tests/interp/clientforms.h"
#include "tests/interp/documentaspects.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

namespace vm {
namespace {

struct Person {
  const char* name;     // UTF-8
  CivilDateTime birth;  // universal time
  EarthPlace place;
  char sex;
};

// Births of both sexes, universal time.
const Person kPeople[] = {
    {"Анна", {12, 4, 1979, 3, 15, 0}, {59, 56, 30, 19}, '\xC6'},     // Санкт-Петербург
    {"Олег", {17, 10, 1972, 9, 40, 0}, {56, 51, 60, 37}, '\xCC'},    // Екатеринбург
    {"Ольга", {5, 1, 1990, 17, 5, 0}, {45, 3, 38, 59}, '\xC6'},      // Краснодар
    {"Дмитрий", {23, 7, 1985, 22, 10, 0}, {55, 2, 82, 55}, '\xCC'},  // Новосибирск
};

// Places the relocation moves each person to: Москва, Берлин, Нью-Йорк, Владивосток.
const EarthPlace kRelocations[] = {{55, 45, 37, 37}, {52, 31, 13, 24}, {40, 43, -74, 0}, {43, 7, 131, 53}};

// Election moments, universal time, and their places: Москва, Казань, Новосибирск.
struct ElectionMoment {
  CivilDateTime moment;
  EarthPlace place;
};
const ElectionMoment kElections[] = {
    {{12, 6, 2026, 7, 30, 0}, {55, 45, 37, 37}},
    {{5, 9, 2026, 11, 15, 0}, {55, 47, 49, 7}},
    {{20, 2, 2027, 4, 0, 0}, {55, 2, 82, 55}},
};

// The aspect sections alone.
DocumentOptions aspectsOnly() {
  DocumentOptions o;
  o.radix = {false, false, false, true, false, false, false};
  o.returns = {false, false, false, true, true, false};
  o.relocation = {false, true, false};
  return o;
}

class ShippedDocumentAspects : public fixture::ComputeFixture {
 protected:
  ChartData natal(const Person& p, const char* id) {
    ChartData c;
    c.name = Ru(p.name);
    c.moment = p.birth;
    c.coordinates = p.place;
    c.place = Ru(p.name);
    c.archiveId = id;
    c.kindLetter = p.sex;
    c.offsetSeconds = 0;
    return c;
  }

  // The chart opened as the chart opener leaves it, then computed in its mode.
  void open(const ChartData& c, const std::string& mode) {
    chart() = c;
    const CivilDateTime& m = c.moment;
    setChart(m.day, m.month, m.year, m.hour, m.minute, m.second, c.coordinates, 1);
    chart() = c;
    compute(mode);
  }

  // An election chart of one moment, computed in its mode.
  void openElection(const ElectionMoment& e) {
    ChartData c;
    c.name = Ru("Элекция");
    c.moment = e.moment;
    c.coordinates = e.place;
    c.kindLetter = 'I';
    open(c, "XI");
  }

  // A return as the return commands open it: the chart at the return moment, prepared with
  // its radix from the archive and computed.
  void openReturn(const ChartData& c, const CivilDateTime& moment, const char* kind) {
    chart() = c;
    chart().moment = moment;
    ChartOpenInput in;
    in.returnKindText = Ru(kind);
    const ChartOpening o = PrepareReturnChart(context(), in);
    ChartComputeInput compute;
    compute.mode.chartModeString = o.chartModeString;
    compute.returnKindText = Ru(kind);
    compute.callerMode = CallerMode::OpenChart;
    ComputeFixture::compute(compute);
  }

  // Adds the count of one document to the kind's total and prints it; a document shows at
  // least `least` aspect paragraphs.
  void count(const std::string& document, const InterpretationDocument& doc, int least,
             test::DocumentAspectCount& total) {
    const test::DocumentAspectCount c = test::CountAspectParagraphs(doc);
    std::printf("aspect paragraphs %s\n", test::AspectCountReport(document, c).c_str());
    EXPECT_GE(c.aspects, least) << document;
    total.aspects += c.aspects;
    total.namingOther += c.namingOther;
    total.namingNone += c.namingNone;
  }

  // The return of one person (`kind` "соляр" or "лунар", shown in `mode`) with the radix in
  // the archive, counted into the kind's total; `when` gives the return's moment.
  template <class When>
  void countReturn(const Person& p, int id, const char* kind, const char* mode, When when, int least,
                   test::DocumentAspectCount& total) {
    const std::string archiveId = "000" + std::to_string(id);
    const ChartData radix = natal(p, archiveId.c_str());
    ASSERT_TRUE(WriteArchive({FormatArchiveLine(radix)}));
    openReturn(radix, when(radix), kind);
    const DocumentChart chart = DocumentChartOf(context(), {mode, Ru(kind)});
    count(std::string(kind) + " " + p.name, ComposeChartDocument(chart, texts(), aspectsOnly()).document, least, total);
  }

  void expectSound(const std::string& kind, const test::DocumentAspectCount& total) {
    EXPECT_TRUE(total.namingOther.isEmpty() && total.namingNone.isEmpty()) << test::AspectCountReport(kind, total);
  }

  InterpretationTexts texts() { return InterpretationTexts(shippedData()); }
};

TEST_F(ShippedDocumentAspects, NatalCharts) {
  test::DocumentAspectCount total;
  for (const Person& p : kPeople) {
    open(natal(p, "0001"), "XR");
    count(std::string("радикс ") + p.name, ComposeChartDocument(DocumentChartOf(context(), {"XR", ""}), texts(), aspectsOnly()).document, 80, total);
  }
  expectSound("радикс", total);
}

// The solar returns of 2026 at the place of birth.
TEST_F(ShippedDocumentAspects, SolarReturns) {
  test::DocumentAspectCount total;
  int id = 0;
  for (const Person& p : kPeople)
    countReturn(
        p, ++id, "соляр", "XS", [](const ChartData& radix) { return FindSolarReturn(radix, 2026, false).moment; }, 150, total);
  expectSound("соляр", total);
}

// The moment after `from` at which the Moon returns to the natal Moon's longitude, to the
// second: hourly steps, then halving.
CivilDateTime lunarReturnAfter(const CivilDateTime& birth, CivilDateTime from) {
  const double natalMoon = EphemerisLongitude(body::Moon, JulianCenturiesET(birth.day, birth.month, birth.year, birth.hour, birth.minute, birth.second));
  auto at = [&](long seconds) {
    CivilDateTime m = from;
    int second = static_cast<int>(seconds % 60), minute = static_cast<int>(seconds / 60 % 60),
        hour = static_cast<int>(seconds / 3600 % 24), day = from.day + static_cast<int>(seconds / 86400);
    NormalizeDateTime(day, m.month, m.year, hour, minute, second);
    m.day = day, m.hour = hour, m.minute = minute, m.second = second;
    return m;
  };
  auto behind = [&](long seconds) {
    const CivilDateTime m = at(seconds);
    return Norm180(EphemerisLongitude(body::Moon, JulianCenturiesET(m.day, m.month, m.year, m.hour, m.minute, m.second)) - natalMoon) < 0;
  };
  from.hour = from.minute = from.second = 0;
  long lo = 0;
  while (!(behind(lo) && !behind(lo + 3600))) lo += 3600;
  long hi = lo + 3600;
  while (hi - lo > 1) {
    const long mid = (lo + hi) / 2;
    (behind(mid) ? lo : hi) = mid;
  }
  return at(hi);
}

// A lunar return of March 2026 for each person, at the place of birth.
TEST_F(ShippedDocumentAspects, LunarReturns) {
  test::DocumentAspectCount total;
  int id = 0;
  for (const Person& p : kPeople)
    countReturn(
        p, ++id, "лунар", "XU", [&p](const ChartData&) { return lunarReturnAfter(p.birth, {1, 3, 2026, 0, 0, 0}); }, 100, total);
  expectSound("лунар", total);
}

TEST_F(ShippedDocumentAspects, Relocations) {
  test::DocumentAspectCount total;
  for (std::size_t i = 0; i < std::size(kPeople); ++i) {
    ChartData c = natal(kPeople[i], "0001");
    c.coordinates = kRelocations[i];
    open(c, "XO");
    count(std::string("релокация ") + kPeople[i].name,
          ComposeRelocationDocument(DocumentChartOf(context(), {"XO", ""}), texts(), aspectsOnly().relocation).document,
          4, total);
  }
  expectSound("релокация", total);
}

// Each election moment read for marriage, business and real estate, one document each.
TEST_F(ShippedDocumentAspects, Elections) {
  const char* themes[] = {"брак", "бизнес", "недвижимость"};
  for (int theme = 0; theme < 3; ++theme) {
    test::DocumentAspectCount total;
    for (const ElectionMoment& e : kElections) {
      openElection(e);
      DocumentOptions o = aspectsOnly();
      o.election = {theme == 0, theme == 1, theme == 2};
      const std::string name = std::string("элекция ") + themes[theme] + " " + std::to_string(e.moment.day) + "." + std::to_string(e.moment.month) + "." + std::to_string(e.moment.year);
      count(name, ComposeChartDocument(DocumentChartOf(context(), {"XI", ""}), texts(), o).document, 40, total);
    }
    expectSound(std::string("элекция ") + themes[theme], total);
  }
}

// Every document a person's chart gives, with every section it can show, composed once for
// a woman and once for a man: the woman's speak of her in the feminine, the man's of him in
// the masculine, and no mark of both forms is left. The relocation's midpoints stay out:
// their texts are still being written.
TEST_F(ShippedDocumentAspects, AWomanIsWrittenOfAsAWomanAndAManAsAMan) {
  DocumentOptions all;
  all.returns.lunarDay = true;
  const struct {
    char letter;
    test::ClientSex sex;
    const char* word;
  } kSexes[] = {{'\xC6', test::ClientSex::Female, "женщина"}, {'\xCC', test::ClientSex::Male, "мужчина"}};
  int id = 0, differing = 0;
  for (const Person& p : kPeople) {
    ++id;
    std::vector<std::pair<std::string, std::string>> natalTexts;
    for (const auto& s : kSexes) {
      Person person = p;
      person.sex = s.letter;
      const std::string who = std::string(p.name) + " (" + s.word + ")";
      auto expectSoundSex = [&](const std::string& kind, const InterpretationDocument& doc) {
        const QStringList wrong = test::WrongSexSentences(doc, s.sex);
        EXPECT_TRUE(wrong.isEmpty()) << kind << " " << who << ": " << wrong.size() << "\n"
                                     << wrong.join("\n").toStdString();
      };
      open(natal(person, "0001"), "XR");
      const InterpretationDocument radix = ComposeChartDocument(DocumentChartOf(context(), {"XR", ""}), texts(), all).document;
      expectSoundSex("радикс", radix);
      std::string text;
      for (const RtfParagraph& para : radix.rich().paragraphs) text += para.text() + "\n";
      natalTexts.emplace_back(s.word, text);

      ChartData moved = natal(person, "0001");
      moved.coordinates = kRelocations[id - 1];
      open(moved, "XO");
      expectSoundSex("релокация", ComposeRelocationDocument(DocumentChartOf(context(), {"XO", ""}), texts(), all.relocation).document);

      const std::string archiveId = "000" + std::to_string(id);
      const ChartData radixChart = natal(person, archiveId.c_str());
      ASSERT_TRUE(WriteArchive({FormatArchiveLine(radixChart)}));
      openReturn(radixChart, FindSolarReturn(radixChart, 2026, false).moment, "соляр");
      expectSoundSex("соляр", ComposeChartDocument(DocumentChartOf(context(), {"XS", Ru("соляр")}), texts(), all).document);
      openReturn(radixChart, lunarReturnAfter(p.birth, {1, 3, 2026, 0, 0, 0}), "лунар");
      expectSoundSex("лунар", ComposeChartDocument(DocumentChartOf(context(), {"XU", Ru("лунар")}), texts(), all).document);
    }
    // The two natal documents of one chart differ where the texts speak of the client.
    if (natalTexts[0].second != natalTexts[1].second) ++differing;
  }
  EXPECT_EQ(differing, static_cast<int>(std::size(kPeople)));
}

// An election has no sex: its documents read the masculine form of a mark and leave none.
TEST_F(ShippedDocumentAspects, ElectionsLeaveNoMarkOfBothForms) {
  for (const ElectionMoment& e : kElections) {
    openElection(e);
    const QStringList wrong = test::WrongSexSentences(ComposeChartDocument(DocumentChartOf(context(), {"XI", ""}), texts(), DocumentOptions{}).document,
                                                      test::ClientSex::Male);
    EXPECT_TRUE(wrong.isEmpty()) << wrong.join("\n").toStdString();
  }
}

}  // namespace
}  // namespace vm
