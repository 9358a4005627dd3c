// The aspect sections of the documents the program composes for real charts from the
// shipped texts: the natal chart, the solar and lunar returns (their own aspects and the
// aspects to the radix), the relocation and the three elections. The paragraph under each
// aspect heading names, in its first sentence, the aspect of the heading and no other
// (tests/interp/documentaspects.h). The charts are of men and women born in different
// decades and places, so that their documents show semisextiles, semisquares and
// sesquiquadrates of the cusps, Selena, Lilith, Chiron, Proserpina and the Part of Fortune.
// The whole documents of every kind, with every section, for a man, a woman and a chart
// beyond the polar circle, show no heading without its text and no paragraph twice
// (tests/interp/documentchecks.h), and a polar chart's documents name as the Ascendant the
// place's Ascendant, never cusp I of the polar house system.
#include "chart/chartaccessors.h"
#include "chart/chartopening.h"
#include "chart/longitudetext.h"
#include "tests/support/modetext.h"
#include "chart/solarreturn.h"
#include "chartdata/archive.h"
#include "core/aspects.h"
#include "core/bodies.h"
#include "core/cp1251.h"
#include "core/timebase.h"
#include "core/utf8text.h"
#include "core/words.h"
#include "interp/aspectcodes.h"
#include "interp/documents.h"
#include "interp/pointnumbers.h"
#include "tests/chart/computefixture.h"
#include "tests/interp/clientforms.h"
#include "tests/interp/documentaspects.h"
#include "tests/interp/documentchecks.h"

#include <gtest/gtest.h>

#include <swephexp.h>

#include <QRegularExpression>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

namespace vm {
namespace {

struct Person {
  const char* name;     // UTF-8
  CivilDateTime birth;  // universal time
  EarthPlace place;
  RecordKind sex;
};

// Births of both sexes, universal time.
const Person kPeople[] = {
    {"Анна", {12, 4, 1979, 3, 15, 0}, {59, 56, 30, 19}, RecordKind::Woman},     // Санкт-Петербург
    {"Олег", {17, 10, 1972, 9, 40, 0}, {56, 51, 60, 37}, RecordKind::Man},    // Екатеринбург
    {"Ольга", {5, 1, 1990, 17, 5, 0}, {45, 3, 38, 59}, RecordKind::Woman},      // Краснодар
    {"Дмитрий", {23, 7, 1985, 22, 10, 0}, {55, 2, 82, 55}, RecordKind::Man},  // Новосибирск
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
    c.recordKind = p.sex;
    c.offsetSeconds = 0;
    return c;
  }

  // The chart opened as the chart opener leaves it, in the house system of the shipped
  // settings for its latitude, then computed in its mode.
  void open(const ChartData& c, const std::string& mode) {
    chart() = c;
    const CivilDateTime& m = c.moment;
    setChart(m.day, m.month, m.year, m.hour, m.minute, m.second, c.coordinates,
             HouseSystemAtLatitude(ReadHouseSystemFile("Z"), c.coordinates, JulianCenturiesET(m)));
    chart() = c;
    compute(mode);
  }

  // An election chart of one moment, computed in its mode.
  void openElection(const ElectionMoment& e) {
    ChartData c;
    c.name = Ru("Элекция");
    c.moment = e.moment;
    c.coordinates = e.place;
    c.recordKind = RecordKind::Election;
    open(c, "XI");
  }

  // A return as the return commands open it: the chart at the return moment, prepared with
  // its radix from the archive and computed.
  void openReturn(const ChartData& c, const CivilDateTime& moment, const char* kind) {
    chart() = c;
    chart().moment = moment;
    ChartOpenInput in;
    in.houses = values_.houseSystemFiles();
    in.mode.returnKindLabel = Ru(kind);
    const ChartOpening o = PrepareReturnChart(context(), in);
    ChartComputeInput compute;
    compute.mode.kind = o.mode.kind;
    compute.mode.returnKindLabel = Ru(kind);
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
    const DocumentChart chart = DocumentChartOf(context(), {KindOfModeText(mode), Ru(kind)});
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
    count(std::string("радикс ") + p.name, ComposeChartDocument(DocumentChartOf(context(), {ChartKind::Natal, ""}), texts(), aspectsOnly()).document, 80, total);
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
          ComposeRelocationDocument(DocumentChartOf(context(), {ChartKind::Relocation, ""}), texts(), aspectsOnly().relocation).document,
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
      count(name, ComposeChartDocument(DocumentChartOf(context(), {ChartKind::Election, ""}), texts(), o).document, 40, total);
    }
    expectSound(std::string("элекция ") + themes[theme], total);
  }
}


// ---- The whole documents ----

// A man, women, and a woman born in Мурманск, beyond the polar circle, where the shipped
// settings take М-Дома: her Ascendant is 4° Sagittarius while cusp I is 0°53' Pisces.
const Person kClients[] = {
    {"Олег", {17, 10, 1972, 9, 40, 0}, {56, 51, 60, 37}, RecordKind::Man},   // Екатеринбург
    {"Анна", {12, 4, 1979, 3, 15, 0}, {59, 56, 30, 19}, RecordKind::Woman},    // Санкт-Петербург
    {"Полина", {9, 1, 1971, 6, 30, 0}, {68, 58, 33, 5}, RecordKind::Woman},    // Мурманск
    // Санкт-Петербург: the rulers and co-rulers of III, VII and VIII stand in one house each.
    {"Мария", {3, 2, 1984, 19, 10, 0}, {59, 56, 30, 19}, RecordKind::Woman},
};
const EarthPlace kMurmansk{68, 58, 33, 5};

bool beyondPolarCircle(const EarthPlace& p) { return std::fabs(p.latitude()) > 66.56; }

// The Ascendant of a moment and place, from the library.
double libraryAscendant(const CivilDateTime& m, const EarthPlace& place) {
  double cusps[13], angles[10];
  const double hours = m.hour + m.minute / 60.0 + m.second / 3600.0;
  swe_houses(swe_julday(m.year, m.month, m.day, hours, SE_GREG_CAL), place.latitude(), place.longitude(), 'P', cusps, angles);
  return angles[0];
}

QString utf8(const std::string& cp1251) { return QString::fromStdString(Utf8FromCp1251(cp1251).utf8()); }

// The headings of a document beyond the polar circle that name the Ascendant or the
// Descendant and are not the place's: a sign heading of another sign, an aspect heading
// whose partner stands more than 12° from that aspect to the angle (a heading of cusp I
// of the polar system stands some 87° off in the chart of Мурманск). Headings of the
// aspects to the radix are not read. `named` counts the headings read.
QStringList polarAngleFaults(const InterpretationDocument& doc, const DocumentChart& ch, double ascendant, int& named) {
  QStringList faults;
  struct Point {
    QString name;
    double longitude;
  };
  std::vector<Point> points;  // every form of every point's name, longest first
  auto add = [&](AspectPointNumber n, double longitude) {
    for (GrammaticalCase c : {GrammaticalCase::Nominative, GrammaticalCase::Dative, GrammaticalCase::Instrumental})
      points.push_back({utf8(PointNameByNumber(n, c)), longitude});
  };
  for (int n = 1; n <= 12; ++n)
    add(AspectPointNumber(n), ch.longitude[BodyOfObjectCode(ObjectCodeOfAspectPoint(AspectPointNumber(n)))]);
  for (int n = 90; n <= 98; ++n)
    add(AspectPointNumber(n), ch.longitude[BodyOfObjectCode(ObjectCodeOfAspectPoint(AspectPointNumber(n)))]);
  add(AspectPointNumber(14), ch.cusp[10]);
  add(AspectPointNumber(16), ch.cusp[4]);
  static constexpr int kCuspOf[8] = {2, 3, 5, 6, 8, 9, 11, 12};
  for (int n = 17; n <= 24; ++n) add(AspectPointNumber(n), ch.cusp[kCuspOf[n - 17]]);
  std::sort(points.begin(), points.end(), [](const Point& a, const Point& b) { return a.name.size() > b.name.size(); });

  std::map<QString, double> angleOfWord;
  for (int a : {0, 20, 30, 36, 40, 45, 51, 60, 72, 80, 90, 100, 108, 120, 135, 144, 150, 180})
    angleOfWord[utf8(AspectPrepositional(*AspectOfDegrees(a)))] = a == 51 ? 360.0 / 7 : a;

  for (const RtfParagraph& p : doc.rich().paragraphs) {
    if (!test::IsBoldLine(p)) continue;
    const QString h = test::LineText(p);
    const bool asc = h.contains("Асцендент"), desc = h.contains("Десцендент");
    if ((!asc && !desc) || h.contains("радикса")) continue;
    const double angle = asc ? ascendant : Norm360(ascendant + 180);
    ++named;
    const QRegularExpressionMatch sign = QRegularExpression("^(Асцендент|Десцендент) (в|во) (\\S+)$").match(h);
    if (sign.hasMatch()) {
      std::string own;
      SignNameIn(DocumentChart::signOf(angle), own);
      if (sign.captured(2) + " " + sign.captured(3) != utf8(own)) faults << h + ": the angle stands " + utf8(own);
      continue;
    }
    double target = 0;
    const QRegularExpressionMatch midpoint = QRegularExpression("^Мидпойнт (\\S+)-(\\S+) ").match(h);
    QString rest = h;
    rest.remove(QRegularExpression("Асцендент[а-я]*|Десцендент[а-я]*"));
    double exact = -1;
    if (midpoint.hasMatch()) {
      double a = -1, b = -1;
      for (const Point& pt : points) {
        if (pt.name == midpoint.captured(1)) a = pt.longitude;
        if (pt.name == midpoint.captured(2)) b = pt.longitude;
      }
      if (a < 0 || b < 0) continue;
      target = Norm360(a + (b - a) / 2);
      if (AngularDistance(target - a) > 90) target = Norm360(target + 180);
      exact = h.contains(" на ") ? 0 : -1;
    } else {
      bool found = false;
      for (const Point& pt : points)
        if (QRegularExpression("(^| )" + QRegularExpression::escape(pt.name) + "( |$)").match(rest).hasMatch()) {
          target = pt.longitude;
          found = true;
          break;
        }
      if (!found) continue;
    }
    for (const auto& [word, a] : angleOfWord)
      if (h.contains(" в " + word + " ")) exact = a;
    if (exact < 0) continue;
    const double arc = AngularDistance(target - angle);
    if (std::fabs(arc - exact) > 12) faults << h + ": " + QString::number(arc, 'f', 1) + "° from the place's angle";
  }
  return faults;
}

// The headings of a return's cusps in the radix houses beyond the polar circle: the texts of
// cusps I and VII speak of the Ascendant and the Descendant, so their headings name the
// return's Ascendant (from the library) and its opposite point, each in the radix house
// where it stands. `named` counts the headings read.
QStringList polarReturnAngleFaults(const InterpretationDocument& doc, const DocumentChart& ch, double ascendant,
                                   int& named) {
  QStringList faults;
  const QString label = utf8(ch.returnKindLabel) + "а";
  const QRegularExpression heading("^(Асцендент|Десцендент|Куспид I дома|Куспид VII дома) " + label +
                                   " (в|во) (\\S+) доме радикса$");
  QString angleHeading;  // the angle named by the last heading, whose paragraph names it too
  for (const RtfParagraph& p : doc.rich().paragraphs) {
    if (!test::IsBoldLine(p)) {
      const QString text = test::LineText(p);
      if (angleHeading.isEmpty() || text.trimmed().isEmpty()) continue;
      if (!text.contains(angleHeading))  // «Десцендент», «С Десцендентом»
        faults << angleHeading + ": its paragraph does not name it: " + text.left(80);
      if (QRegularExpression("[Кк]успид\\S* (I|VII) дома").match(text).hasMatch())
        faults << angleHeading + ": its paragraph speaks of the cusp: " + text.left(80);
      angleHeading.clear();
      continue;
    }
    angleHeading.clear();
    const QRegularExpressionMatch m = heading.match(test::LineText(p));
    if (!m.hasMatch()) continue;
    ++named;
    if (!m.captured(1).startsWith("Куспид")) angleHeading = m.captured(1);
    if (m.captured(1).startsWith("Куспид")) {
      faults << m.captured(0) + ": cusp I or VII of the polar system named in place of the angle";
      continue;
    }
    const double angle = m.captured(1) == "Асцендент" ? ascendant : Norm360(ascendant + 180);
    const int house = HouseOfLongitudeAmong(ch.radixCusp, angle);
    std::string roman;
    RomanNumeral(house, roman);
    if (m.captured(3) != QString::fromStdString(roman))
      faults << m.captured(0) + ": the angle stands in radix house " + QString::fromStdString(roman);
  }
  return faults;
}

// Every section of every document kind.
DocumentOptions everySection() {
  DocumentOptions o;
  o.returns.lunarDay = true;
  o.relocation.midpointsOnAngles = true;
  return o;
}

class ShippedDocuments : public ShippedDocumentAspects {
 protected:
  // The faults of one document, each printed; beyond the polar circle also the headings of
  // the angles, of which the document shows at least one.
  void check(const std::string& name, const ComposedDocument& d, const DocumentChart& ch, const ChartData& c) {
    const test::DocumentFaults f = test::FindDocumentFaults(d.document);
    std::printf("%s\n", test::DocumentFaultReport(name, f).c_str());
    EXPECT_TRUE(f.empty()) << test::DocumentFaultReport(name, f);
    if (!beyondPolarCircle(c.coordinates)) return;
    int named = 0;
    const QStringList polar = polarAngleFaults(d.document, ch, libraryAscendant(c.moment, c.coordinates), named);
    EXPECT_TRUE(polar.isEmpty()) << name << ":\n  " << polar.join("\n  ").toStdString();
    EXPECT_GT(named, 0) << name << " names no angle";
    if (IsReturnKind(ch.chartKind)) {
      int inRadix = 0;
      const QStringList returned =
          polarReturnAngleFaults(d.document, ch, libraryAscendant(c.moment, c.coordinates), inRadix);
      EXPECT_TRUE(returned.isEmpty()) << name << ":\n  " << returned.join("\n  ").toStdString();
      EXPECT_EQ(inRadix, 2) << name << ": the return's Ascendant and Descendant in the radix houses";
    }
    ++polarDocuments;
  }
  int polarDocuments = 0;
};

TEST_F(ShippedDocuments, EveryKindForAManAWomanAndAPolarChart) {
  int id = 0;
  for (const Person& p : kClients) {
    const std::string archiveId = "000" + std::to_string(++id);
    const ChartData radix = natal(p, archiveId.c_str());
    ASSERT_TRUE(WriteArchive({FormatArchiveLine(radix)}));

    open(radix, "XR");
    DocumentChart ch = DocumentChartOf(context(), {ChartKind::Natal, ""});
    check(std::string("радикс ") + p.name, ComposeChartDocument(ch, texts(), everySection()), ch, chart());

    openReturn(radix, FindSolarReturn(radix, 2026, false).moment, "соляр");
    ch = DocumentChartOf(context(), {ChartKind::SolarReturn, Ru("соляр")});
    check(std::string("соляр ") + p.name, ComposeChartDocument(ch, texts(), everySection()), ch, chart());

    openReturn(radix, lunarReturnAfter(p.birth, {1, 3, 2026, 0, 0, 0}), "лунар");
    ch = DocumentChartOf(context(), {ChartKind::LunarReturn, Ru("лунар")});
    check(std::string("лунар ") + p.name, ComposeChartDocument(ch, texts(), everySection()), ch, chart());

    // The man is moved beyond the polar circle, the women south of it.
    ChartData moved = radix;
    moved.coordinates = id == 1 ? kMurmansk : kRelocations[id % std::size(kRelocations)];
    open(moved, "XO");
    ch = DocumentChartOf(context(), {ChartKind::Relocation, ""});
    check(std::string("релокация ") + p.name, ComposeRelocationDocument(ch, texts(), everySection().relocation), ch, chart());
  }
  // The three themes at once, in Москва and in Мурманск.
  for (const EarthPlace& place : {kElections[0].place, kMurmansk}) {
    ChartData c;
    c.name = Ru("Элекция");
    c.moment = kElections[0].moment;
    c.coordinates = place;
    c.recordKind = RecordKind::Election;
    open(c, "XI");
    const DocumentChart ch = DocumentChartOf(context(), {ChartKind::Election, ""});
    check(beyondPolarCircle(place) ? "элекция Мурманск" : "элекция Москва", ComposeChartDocument(ch, texts(), everySection()), ch, chart());
  }
  EXPECT_EQ(polarDocuments, 5);  // the radix and the returns of Полина, Олег's relocation, the election
}

// Every document a person's chart gives, with every section it can show, composed once for
// a woman and once for a man: the woman's speak of her in the feminine, the man's of him in
// the masculine, and no mark of both forms is left. The relocation's midpoints stay out:
// their texts are still being written.
TEST_F(ShippedDocumentAspects, AWomanIsWrittenOfAsAWomanAndAManAsAMan) {
  DocumentOptions all;
  all.returns.lunarDay = true;
  const struct {
    RecordKind kind;
    test::ClientSex sex;
    const char* word;
  } kSexes[] = {{RecordKind::Woman, test::ClientSex::Female, "женщина"}, {RecordKind::Man, test::ClientSex::Male, "мужчина"}};
  int id = 0, differing = 0;
  for (const Person& p : kPeople) {
    ++id;
    std::vector<std::pair<std::string, std::string>> natalTexts;
    for (const auto& s : kSexes) {
      Person person = p;
      person.sex = s.kind;
      const std::string who = std::string(p.name) + " (" + s.word + ")";
      auto expectSoundSex = [&](const std::string& kind, const InterpretationDocument& doc) {
        const QStringList wrong = test::WrongSexSentences(doc, s.sex);
        EXPECT_TRUE(wrong.isEmpty()) << kind << " " << who << ": " << wrong.size() << "\n"
                                     << wrong.join("\n").toStdString();
      };
      open(natal(person, "0001"), "XR");
      const InterpretationDocument radix = ComposeChartDocument(DocumentChartOf(context(), {ChartKind::Natal, ""}), texts(), all).document;
      expectSoundSex("радикс", radix);
      std::string text;
      for (const RtfParagraph& para : radix.rich().paragraphs) text += para.text() + "\n";
      natalTexts.emplace_back(s.word, text);

      ChartData moved = natal(person, "0001");
      moved.coordinates = kRelocations[id - 1];
      open(moved, "XO");
      expectSoundSex("релокация", ComposeRelocationDocument(DocumentChartOf(context(), {ChartKind::Relocation, ""}), texts(), all.relocation).document);

      const std::string archiveId = "000" + std::to_string(id);
      const ChartData radixChart = natal(person, archiveId.c_str());
      ASSERT_TRUE(WriteArchive({FormatArchiveLine(radixChart)}));
      openReturn(radixChart, FindSolarReturn(radixChart, 2026, false).moment, "соляр");
      expectSoundSex("соляр", ComposeChartDocument(DocumentChartOf(context(), {ChartKind::SolarReturn, Ru("соляр")}), texts(), all).document);
      openReturn(radixChart, lunarReturnAfter(p.birth, {1, 3, 2026, 0, 0, 0}), "лунар");
      expectSoundSex("лунар", ComposeChartDocument(DocumentChartOf(context(), {ChartKind::LunarReturn, Ru("лунар")}), texts(), all).document);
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
    const QStringList wrong = test::WrongSexSentences(ComposeChartDocument(DocumentChartOf(context(), {ChartKind::Election, ""}), texts(), DocumentOptions{}).document,
                                                      test::ClientSex::Male);
    EXPECT_TRUE(wrong.isEmpty()) << wrong.join("\n").toStdString();
  }
}

}  // namespace
}  // namespace vm
