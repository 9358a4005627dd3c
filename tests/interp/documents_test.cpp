/*
 * Composes documents from one sample chart and a handful of short text files, then compares their
 * lines, run formatting and file path with what is expected, and saves some of them to disk. The
 * fixture writes the text files and ticks a few sections; a test changes the chart or the options
 * first and composes afterwards, since the document is built in that one call. Texts and paths are
 * held in CP1251 and are mostly turned into UTF-8 for the comparison. The saving tests use the
 * text folder's root as the program folder.
 */
#include "interp/documents.h"

#include "core/cp1251.h"
#include "core/glyphs.h"
#include "core/textfile.h"
#include "core/utf8text.h"
#include "textsfixture.h"

#include <gtest/gtest.h>

namespace vm {
namespace {

using test::FixtureChart;
using test::TextsFolder;

// Gives one "\n" per paragraph, so an empty paragraph shows as a bare newline. A range that runs
// past the end is cut short instead of failing, and the comparison then shows the missing lines.
std::string lines(const InterpretationDocument& d, std::size_t from, std::size_t count) {
  std::string out;
  for (std::size_t i = from; i < from + count && i < d.rich().paragraphs.size(); ++i)
    out += Utf8FromCp1251(d.rich().paragraphs[i].text()).utf8() + "\n";
  return out;
}

// A judgement that writes one fixed line.
class FixedJudgement : public DocumentHooks {
 public:
  void lostObjectJudgement(InterpretationDocument& doc) override { doc.appendLine(Ru("Вещь найдётся дома.")); }
};

// The keys in the text files are made of numbers: "[01.01]" finds the Sun in Aries, "[h01.01]" in
// the same file the Sun in house I, and "[01.120.02]" the Sun and the Moon at 120°, a trine.
class Documents : public ::testing::Test {
 protected:
  void SetUp() override {
    folder.write("P-SG-HS.txt", {"[01.01]", "Солнце в Овне.", "", "[h01.01]", "Солнце в I доме.", ""});
    folder.write("Aspects.txt", {"[01.120.02]", "Трин Солнца и Луны.", ""});
    folder.write("Asp-El-M.txt", {"[01.120.02]", "Для брака трин хорош.", ""});
    folder.write("SOL-P-HS.txt", {"[01.01]", "Год на виду.", ""});
    folder.write("P-Rel-Hs.txt", {"[h01.01]", "На новом месте на виду.", ""});
    // The "$" line becomes the heading "Характер". The bracketed condition is not printed; the
    // rule comes out numbered, as "1. Правила: общая картина."
    folder.write("Radix.txt", {"#", "$Характер", "[П01.ОДН.П01]  Правила: общая картина.", ""});
    // Row 1 belongs to the Sun. The trine glyph and "_" are read as a trine to the Moon and give
    // the heading "Солнце в трине к Луне"; the bracketed figure is not printed there.
    chart.rowTexts[1] = std::string(1, char(kGlyphTrine)) + "_  (1.5a),";
    // The boxes are set by position, here and in the tests below, so a change in the order of the
    // struct's fields would tick other sections without a compile error.
    options.radix = {true, false, false, true, false, false, true, false};
  }
  TextsFolder folder;
  // Made from the folder, so it must be declared after it. It also exists before SetUp has written
  // the files.
  InterpretationTexts texts = folder.texts();
  DocumentChart chart = FixtureChart();
  DocumentOptions options;
};

TEST_F(Documents, RadixDocumentHeaderSectionsAndFooter) {
  ComposedDocument c = ComposeChartDocument(chart, texts, options);
  const InterpretationDocument& d = c.document;
  EXPECT_EQ(lines(d, 0, 7),
            " \nАнна Смирнова\n \n5.03.1970  6:05:00 GMT\nКиев,  50°26'с - 030°31'в\n\nрадикс\n");
  const auto& p = d.rich().paragraphs;
  EXPECT_TRUE(p[1].runs[0].bold);
  EXPECT_EQ(p[1].alignment, RtfAlignment::Centre);
  EXPECT_EQ(p[2].runs[0].halfPoints, 10);  // the 5-point spacer
  EXPECT_EQ(p[3].runs[0].halfPoints, 20);  // the data line in 10 points
  EXPECT_TRUE(p[6].runs[0].bold);          // "радикс" bold for a radix
  EXPECT_EQ(lines(d, 7, 11),
            "\nСолнце в Овне\nСолнце в Овне.\n\nСолнце в I доме\nСолнце в I доме.\n"
            "\nСолнце в трине к Луне\nТрин Солнца и Луны.\nХарактер\n1. Правила: общая картина.\n");
  // The footer is counted back from the end, so its checks hold however long the body is.
  std::size_t n = p.size();
  EXPECT_EQ(lines(d, n - 5, 5),
            "\n_______________________________________\n\n"
            "Этот файл хранится в папке Радикс программы Velmora. Отредактируйте текст по своему "
            "усмотрению и удалите этот абзац.\n"
            "Открыть файл можно непосредственно из программы, воспользовавшись опцией  Радикс – "
            "Архивные файлы – Интерпретация радикса.\n");
  // The runs of this paragraph alternate: plain text at 0 and 2, the bold folder name at 1 and the
  // bold program name at 3.
  const RtfParagraph& footer = p[n - 2];
  EXPECT_EQ(footer.runs[1].text, Ru("Радикс"));
  EXPECT_TRUE(footer.runs[1].bold);
  EXPECT_EQ(footer.runs[3].text, "Velmora");
  EXPECT_TRUE(footer.runs[3].bold);
  EXPECT_EQ(footer.runs[0].colour, kRtfTeal);
  EXPECT_EQ(footer.runs[0].halfPoints, 20);
  EXPECT_EQ(Utf8FromCp1251(c.path).utf8(), "Радикс\\Анна Смирнова.rtf");
}

TEST_F(Documents, SolarReturnShowsTheRadixDataAndItsTitle) {
  chart.chartKind = ChartKind::SolarReturn;
  chart.returnKindLabel = Ru("соляр");
  chart.chart.moment.year = 2024;
  chart.radix = chart.chart;
  chart.radix.moment.year = 1970;
  // Negative degrees stand for south and west. The minutes stay those of the sample chart, so -33
  // and -70 print as 33°26'ю and 070°31'з.
  chart.radix.coordinates.latDeg = -33;
  chart.radix.coordinates.lonDeg = -70;
  options.returns = {true, false, false, false, false, false, false};
  ComposedDocument c = ComposeChartDocument(chart, texts, options);
  // The date and place are the radix's (1970), while the title and the file name take the year of
  // the return itself (2024).
  EXPECT_EQ(lines(c.document, 3, 9),
            "5.03.1970  6:05:00 GMT\nКиев,  33°26'ю - 070°31'з\n\nСоляр - 2024\n\n"
            "\nСолнце в I доме соляра\nГод на виду.\n\n");
  EXPECT_TRUE(c.document.rich().paragraphs[6].runs[0].underline);
  EXPECT_EQ(Utf8FromCp1251(c.path).utf8(), "Соляр\\Анна Смирнова - 2024.rtf");
}

TEST_F(Documents, LunarReturnAndLostObjectDocuments) {
  chart.chartKind = ChartKind::LunarReturn;
  chart.returnKindLabel = Ru("лунар");
  chart.chart.moment.day = 7;
  chart.chart.moment.month = 11;
  chart.chart.moment.year = 2024;
  chart.radix = chart.chart;
  options.returns = {false, false, false, false, false, false, false};
  ComposedDocument lunar = ComposeChartDocument(chart, texts, options);
  // A year holds several lunar returns, so the title and the file name carry the full date where
  // the solar return shows the year alone.
  EXPECT_EQ(lines(lunar.document, 6, 1), "Лунар - 7.11.2024\n");
  EXPECT_EQ(Utf8FromCp1251(lunar.path).utf8(), "Лунар\\Анна Смирнова - 7.11.2024.rtf");
  EXPECT_EQ(Utf8FromCp1251(lunar.menuPath).utf8(), " Прогноз – Архивные файлы – Интерпретация лунара");

  // The chart is reused, so the lost object document still shows 7.11.2024. Its body is the line
  // the judgement appends after the header.
  chart.chartKind = ChartKind::SearchHorary;
  FixedJudgement judgement;
  ComposedDocument lost = ComposeLostObjectDocument(chart, judgement);
  EXPECT_EQ(lines(lost.document, 3, 6),
            "хорар\n\n7.11.2024  6:05:00 GMT\nКиев,  50°26'с - 030°31'в\n\nВещь найдётся дома.\n");
  EXPECT_EQ(lost.document.rich().paragraphs[1].runs[0].halfPoints, 0);  // the name keeps its size
  EXPECT_EQ(Utf8FromCp1251(lost.path).utf8(), "Потерянные объекты\\Анна Смирнова.rtf");
}

TEST_F(Documents, ElectionHasNoTitleAndCentredThemeHeadings) {
  chart.chartKind = ChartKind::Election;
  options.election = {true, false, false, false};
  ComposedDocument c = ComposeChartDocument(chart, texts, options);
  // The key "[01.120.02]" stands in both Aspects.txt and Asp-El-M.txt; the sentence about marriage
  // shows that the second was read.
  EXPECT_EQ(lines(c.document, 3, 8),
            "5.03.1970  6:05:00 GMT\nКиев,  50°26'с - 030°31'в\n\n\nЭЛЕКЦИЯ – БРАК\n\n"
            "Солнце в трине к Луне\nДля брака трин хорош.\n");
  EXPECT_EQ(c.document.rich().paragraphs[7].alignment, RtfAlignment::Centre);
  // The file is named by its moment, with "6-05" for 6:05, as Windows allows no colon in a file
  // name.
  EXPECT_EQ(Utf8FromCp1251(c.path).utf8(), "Элекция\\Аспекты\\5.03.1970  6-05.rtf");
}

TEST_F(Documents, RelocationWithoutPlaceIsNamedByItsCoordinates) {
  chart.chartKind = ChartKind::Relocation;
  // A place of blanks counts as no place: the header line starts with the coordinates, and the
  // file name uses them instead.
  chart.chart.place = "   ";
  options.relocation = {true, false, false, false};
  ComposedDocument c = ComposeRelocationDocument(chart, texts, options.relocation);
  EXPECT_EQ(lines(c.document, 3, 6),
            "релокация\n\n5.03.1970  6:05:00 GMT\n50°26'с - 030°31'в\n\n\n");
  EXPECT_EQ(Utf8FromCp1251(c.path).utf8(), "Релокация\\Анна Смирнова - 50°26'с - 030°31'в.rtf");
}

TEST_F(Documents, ChartAndPlaceNamesNeverLeaveTheArchiveFolder) {
  chart.chart.name = "../../etc/passwd";
  // Each "/" of the name turns into "_", so the whole name remains one file name under "Радикс".
  EXPECT_EQ(ComposeChartDocument(chart, texts, options).path,
            Ru("Радикс\\") + ".._.._etc_passwd.rtf");
  chart.chart.name = "..";
  chart.chart.place = Ru("Москва\\..\\..");
  chart.chartKind = ChartKind::Relocation;
  std::string path = ComposeRelocationDocument(chart, texts, options.relocation).path;
  // The one backslash left is the separator after the folder name; those in the place name must
  // not add folders.
  EXPECT_EQ(std::count(path.begin(), path.end(), '\\'), 1);
}

TEST_F(Documents, AnExistingDocumentIsReplacedOnlyWhenTheUserSaysSo) {
  ComposedDocument c = ComposeChartDocument(chart, texts, options);
  std::filesystem::path radix = folder.root() / "Радикс";
  std::filesystem::create_directories(radix);
  ASSERT_TRUE(WriteFileAtomic(radix / "Анна Смирнова.rtf", "edited by the user"));

  // The order of the three answers matters: Replace comes last because it destroys the text that
  // the checks after Cancel and KeepBoth read.
  SaveOutcome cancel = SaveComposedDocument(c, folder.root(), [](auto&) { return ExistingDocument::Cancel; });
  EXPECT_TRUE(cancel.cancelled);
  EXPECT_EQ(*ReadFileBytes(radix / "Анна Смирнова.rtf"), "edited by the user");

  SaveOutcome both = SaveComposedDocument(c, folder.root(), [](auto&) { return ExistingDocument::KeepBoth; });
  ASSERT_TRUE(both.saved);
  EXPECT_EQ(Utf8FromCp1251(both.path).utf8(), "Радикс\\Анна Смирнова (2).rtf");
  EXPECT_EQ(*ReadFileBytes(radix / "Анна Смирнова.rtf"), "edited by the user");
  // Reading the copy back shows that the saved bytes parse as RTF with no paragraph lost.
  auto saved = ReadRtf(*ReadFileBytes(radix / "Анна Смирнова (2).rtf"));
  ASSERT_TRUE(saved.has_value());
  EXPECT_EQ(saved->paragraphs.size(), c.document.rich().paragraphs.size());

  SaveOutcome replace = SaveComposedDocument(c, folder.root(), [](auto&) { return ExistingDocument::Replace; });
  ASSERT_TRUE(replace.saved);
  EXPECT_NE(*ReadFileBytes(radix / "Анна Смирнова.rtf"), "edited by the user");
}

TEST_F(Documents, ASaveFailureNamesItsCause) {
  // A plain file takes the name of the folder, so the folder cannot be created. No document exists
  // to ask about, hence the empty answer function.
  ASSERT_TRUE(WriteFileAtomic(folder.root() / "Радикс", "a file where the folder should be"));
  ComposedDocument c = ComposeChartDocument(chart, texts, options);
  SaveOutcome out = SaveComposedDocument(c, folder.root(), {});
  EXPECT_FALSE(out.saved);
  EXPECT_NE(out.failureText.utf8().find("Не удалось сохранить интерпретацию в файл «Радикс/Анна Смирнова.rtf»"),
            std::string::npos);
  // The message must not blame a document that is open elsewhere, as that is not the cause here.
  EXPECT_EQ(out.failureText.utf8().find("уже открыт"), std::string::npos);
}

TEST_F(Documents, AllBoxesUntickedGiveTheHeaderAndFooterOnly) {
  options.radix = {false, false, false, false, false, false, false, false};
  ComposedDocument c = ComposeChartDocument(chart, texts, options);
  EXPECT_EQ(c.document.rich().paragraphs.size(), 7u + 5u);
}

}  // namespace
}  // namespace vm
