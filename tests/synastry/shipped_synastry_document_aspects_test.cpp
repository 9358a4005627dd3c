// The synastry and combination documents the program composes for real pairs from the
// shipped texts and settings: love and business synastries of a man and a woman in either
// order, business synastries of two men and of two women, a person with a wedding and with
// a business chart in either order. The paragraph under each aspect heading names, in its
// first sentence, the aspect of the heading and no other (tests/interp/documentaspects.h).
// Each document shows no heading without text and no paragraph twice, and says how many of
// the sheet's aspects it interprets and whose aspects it leaves out.
#include "core/cp1251.h"
#include "chartdata/archive.h"
#include "core/programfolder.h"
#include "core/textfile.h"
#include "core/utf8text.h"
#include "synastry/synastrydocument.h"
#include "synastry/synastrypair.h"
#include "synastryfixture.h"
#include "tests/interp/clientforms.h"
#include "tests/interp/documentaspects.h"
#include "tests/interp/documentchecks.h"

#include <QRegularExpression>

#include <gtest/gtest.h>

#include <cstdio>
#include <map>
#include <string>

namespace vm {
namespace {

using namespace synastrytest;

class ShippedSynastryDocumentAspects : public SynastryFolderTest {
 protected:
  void SetUp() override {
    SynastryFolderTest::SetUp();
    folder_.copyShipped({"XV", "XC", "HOUSES-S", "Z"});
    // Universal time; the places: Москва, Санкт-Петербург, Самара, Казань.
    write(kArchiveFileName,
          {ArchiveLine("Иван", 14, 5, 1978, 6, 30, {55, 45, 37, 37}, "0001", RecordKind::Man),
           ArchiveLine("Мария", 2, 11, 1990, 21, 5, {59, 57, 30, 19}, "0002", RecordKind::Woman),
           ArchiveLine("Пётр", 3, 3, 1983, 11, 20, {53, 12, 50, 9}, "0003", RecordKind::Man),
           ArchiveLine("Елена", 28, 8, 1976, 1, 45, {55, 47, 49, 7}, "0004", RecordKind::Woman),
           ArchiveLine("Свадьба", 20, 6, 2015, 9, 0, {55, 45, 37, 37}, "0005", RecordKind::Event),
           ArchiveLine("Фирма", 1, 4, 2019, 7, 0, {59, 57, 30, 19}, "0006", RecordKind::Event)});
  }

  // The document of a pair in a kind's texts, as the synastry window's menu composes it.
  InterpretationDocument document(const char* first, const char* second, SynastryTextKind kind) {
    SynastryPair pair;
    EXPECT_TRUE(ReadSynastryPartner(first, pair.first).ok);
    EXPECT_TRUE(ReadSynastryPartner(second, pair.second).ok);
    const SynastryStep step = ComputeSynastryPair(pair, PolarOfZ(), ReadSettingsFileMended, options_);
    EXPECT_TRUE(step.ok) << step.message;
    return ComposeSynastryDocument(pair, read("SV"), kind, [](const std::string& relative) {
             return ReadLines(std::filesystem::path(VELMORA_SOURCE_DIR) / "data" / "TEXTS" / relative.substr(6));
           })
        .document;
  }
};

TEST_F(ShippedSynastryDocumentAspects, EveryKindOfComparisonAndBothOrders) {
  struct Case {
    const char* name;  // UTF-8
    const char *first, *second;
    SynastryTextKind kind;
  };
  const Case cases[] = {
      {"любовь Иван - Мария", "0001", "0002", SynastryTextKind::Love},
      {"любовь Мария - Иван", "0002", "0001", SynastryTextKind::Love},
      {"любовь Пётр - Елена", "0003", "0004", SynastryTextKind::Love},
      {"бизнес Иван - Мария", "0001", "0002", SynastryTextKind::Business},
      {"бизнес Елена - Пётр", "0004", "0003", SynastryTextKind::Business},
      {"бизнес Иван - Пётр", "0001", "0003", SynastryTextKind::Business},
      {"бизнес Мария - Елена", "0002", "0004", SynastryTextKind::Business},
      {"свадьба Иван - Свадьба", "0001", "0005", SynastryTextKind::Wedding},
      {"свадьба Свадьба - Мария", "0005", "0002", SynastryTextKind::Wedding},
      {"бизнес-карта Елена - Фирма", "0004", "0006", SynastryTextKind::BusinessChart},
      {"бизнес-карта Фирма - Пётр", "0006", "0003", SynastryTextKind::BusinessChart},
  };
  std::map<SynastryTextKind, test::DocumentAspectCount> totals;
  for (const Case& c : cases) {
    const InterpretationDocument doc = document(c.first, c.second, c.kind);
    const test::DocumentAspectCount n = test::CountAspectParagraphs(doc);
    const test::DocumentFaults faults = test::FindDocumentFaults(doc);
    EXPECT_TRUE(faults.empty()) << test::DocumentFaultReport(c.name, faults);
    // The note: "... истолковано N из M аспектов листа синастрии." and, when some are left
    // out, the points whose aspects those are. The words agree with the numbers: "истолкован
    // 21", "из 231 аспекта" (a number ending in one, but not in eleven), otherwise
    // "истолковано", "аспектов".
    const QString text = QString::fromStdString(Utf8FromCp1251(doc.plainText()).utf8());
    const QRegularExpressionMatch note =
        QRegularExpression("(истолкован|истолковано) (\\d+) из (\\d+) (аспекта|аспектов) листа").match(text);
    ASSERT_TRUE(note.hasMatch()) << c.name;
    const int interpreted = note.captured(2).toInt(), shown = note.captured(3).toInt();
    auto endsInOne = [](int k) { return k % 10 == 1 && k % 100 != 11; };
    EXPECT_EQ(interpreted, n.aspects) << c.name;
    EXPECT_GT(shown, n.aspects) << c.name;
    EXPECT_EQ(note.captured(1), endsInOne(interpreted) ? "истолкован" : "истолковано") << c.name;
    EXPECT_EQ(note.captured(4), endsInOne(shown) ? "аспекта" : "аспектов") << c.name;
    EXPECT_TRUE(text.contains("Аспекты других точек листа в текст не вошли; это аспекты, в которых участвуют: "))
        << c.name;
    std::printf("aspect paragraphs %s\n", test::AspectCountReport(c.name, n).c_str());
    EXPECT_GE(n.aspects, 40) << c.name;
    test::DocumentAspectCount& t = totals[c.kind];
    t.aspects += n.aspects;
    t.namingOther += n.namingOther;
    t.namingNone += n.namingNone;
  }
  for (const auto& [kind, t] : totals)
    EXPECT_TRUE(t.namingOther.isEmpty() && t.namingNone.isEmpty())
        << test::AspectCountReport(SynastryTextFile(kind).substr(6), t);
}

// A combination speaks of its person in the words of that person's sex, whichever chart was
// picked first: every person with the wedding and with the business chart.
TEST_F(ShippedSynastryDocumentAspects, ACombinationSpeaksOfAWomanAsAWomanAndOfAManAsAMan) {
  const struct {
    const char* id;
    test::ClientSex sex;
  } kPersons[] = {{"0001", test::ClientSex::Male}, {"0002", test::ClientSex::Female}, {"0003", test::ClientSex::Male}, {"0004", test::ClientSex::Female}};
  const struct {
    const char* id;
    SynastryTextKind kind;
  } kEvents[] = {{"0005", SynastryTextKind::Wedding}, {"0006", SynastryTextKind::BusinessChart}};
  for (const auto& p : kPersons)
    for (const auto& e : kEvents)
      for (const bool personFirst : {true, false}) {
        const QStringList wrong = test::WrongSexSentences(
            document(personFirst ? p.id : e.id, personFirst ? e.id : p.id, e.kind), p.sex);
        EXPECT_TRUE(wrong.isEmpty()) << p.id << " " << e.id << ": " << wrong.size() << "\n"
                                     << wrong.join("\n").toStdString();
      }
}

}  // namespace
}  // namespace vm
