// The aspect section of the natal document of real charts, composed from the shipped texts:
// the paragraph under each aspect heading names, in its first sentence, the aspect of the
// heading and no other. A heading whose pair has no paragraph of its own for a minor aspect
// would show the sextile, square or opposition paragraph under a semisextile, semisquare or
// sesquiquadrate heading.
#include "core/cp1251.h"
#include "interp/documents.h"
#include "tests/chart/computefixture.h"

#include <QRegularExpression>
#include <QString>
#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace vm {
namespace {

// The word of a heading ("Солнце в полусекстиле к Луне") and the names its paragraph's first
// sentence may use; the rarer minor aspects read their family's paragraph, which names the
// family (the quintile's or the nonagon's row) or the aspect's own harmonic.
const std::vector<std::pair<QString, QStringList>>& headingWords() {
  static const std::vector<std::pair<QString, QStringList>> words = {
      {"контрпараллели", {"контрпараллел"}},
      {"параллели", {"параллел"}},
      {"полутораквадрате", {"полутораквадрат", "сесквиквадрат"}},
      {"полуквадрате", {"полуквадрат"}},
      {"полусекстиле", {"полусекстил"}},
      {"секстиле", {"секстил"}},
      {"квадрате", {"квадрат"}},
      {"трине", {"трин"}},
      {"квинконсе", {"квинконс"}},
      {"оппозиции", {"оппозици"}},
      {"соединении", {"соединени"}},
      {"септиле", {"септил"}},
      {"дециле", {"квинтильного ряда", "десятой гармоники"}},
      {"квинтиле", {"квинтильного ряда", "пятой гармоники"}},
      {"полутораквинтиле", {"квинтильного ряда", "десятой гармоники"}},
      {"биквинтиле", {"квинтильного ряда", "пятой гармоники"}},
      {"полунонагоне", {"нонагонного ряда", "восемнадцатой гармоники"}},
      {"нонагоне", {"нонагонного ряда", "девятой гармоники"}},
      {"бинонагоне", {"нонагонного ряда", "девятой гармоники"}},
      {"сентагоне", {"нонагонного ряда", "восемнадцатой гармоники"}},
  };
  return words;
}

// Every name an aspect paragraph can give, each counted at the beginning of a word.
const QStringList& allNames() {
  static const QStringList names = {"контрпараллел", "параллел", "полутораквадрат", "сесквиквадрат",
                                    "полуквадрат", "полусекстил", "секстил", "квадрат", "трин",
                                    "квинконс", "оппозици", "соединени", "септил",
                                    "квинтильного ряда", "нонагонного ряда", "пятой гармоники",
                                    "девятой гармоники", "десятой гармоники", "восемнадцатой гармоники"};
  return names;
}

bool namesAtWordStart(const QString& text, const QString& name) {
  // "трин" must not be "тринадцать": the trine's own word forms only.
  const QString tail = name == "трин" ? "(а|у|ом|е|ы|ов|ам|ами|ах)?(?![а-яё])" : "";
  return text.contains(QRegularExpression("(^|[^а-яё])" + QRegularExpression::escape(name) + tail));
}

QString firstSentence(const QString& text) {
  const QRegularExpressionMatch m = QRegularExpression("^.*?[.!?…](\\s|$)").match(text);
  return m.hasMatch() ? m.captured(0) : text;
}

// What is wrong with the paragraph under an aspect heading, empty when nothing or when the
// heading names no aspect.
QString problemOf(const QString& heading, const QString& paragraph) {
  const QRegularExpressionMatch m = QRegularExpression(" в ([а-я]+) (к|с) ").match(heading);
  if (!m.hasMatch()) return {};
  for (const auto& [word, own] : headingWords()) {
    if (m.captured(1) != word) continue;
    const QString first = firstSentence(paragraph.toLower());
    QStringList named;
    for (const QString& n : allNames())
      if (namesAtWordStart(first, n)) named << n;
    // "полутораквадрат" holds "квадрат" and "контрпараллель" holds "параллель" only inside
    // a word, which the search skips.
    bool ownNamed = false;
    for (const QString& n : named) {
      if (!own.contains(n)) return "names " + n;
      ownNamed = true;
    }
    return ownNamed ? QString() : "names no aspect";
  }
  return {};
}

class ShippedDocumentAspects : public fixture::ComputeFixture {};

TEST_F(ShippedDocumentAspects, EveryAspectParagraphOfARealNatalChartNamesItsHeadingsAspect) {
  struct Birth {
    const char* where;
    int d, mo, y, h, mi, latDeg, latMin, lonDeg, lonMin;
    char sex;
  };
  // Universal time. These charts hold semisextiles, semisquares and sesquiquadrates of the
  // cusps, Selena, Lilith, Chiron, Proserpina and the Part of Fortune.
  const Birth births[] = {
      {"Санкт-Петербург", 12, 4, 1979, 3, 15, 59, 56, 30, 19, '\xC6'},
      {"Екатеринбург", 17, 10, 1972, 9, 40, 56, 51, 60, 37, '\xCC'},
      {"Краснодар", 5, 1, 1990, 17, 5, 45, 3, 38, 59, '\xC6'},
  };
  DocumentOptions options;
  options.radix = {false, false, false, true, false, false, false};
  for (const Birth& b : births) {
    setChart(b.d, b.mo, b.y, b.h, b.mi, 0, {b.latDeg, b.latMin, b.lonDeg, b.lonMin}, 1);
    chart().kindLetter = b.sex;
    compute("XR");
    const ComposedDocument c = ComposeChartDocument(DocumentChartOf(context(), {"XR", ""}),
                                                    InterpretationTexts(shippedData()), options);
    const std::vector<RtfParagraph>& lines = c.document.rich().paragraphs;
    int aspects = 0;
    QStringList faults;
    for (std::size_t i = 0; i + 1 < lines.size(); ++i) {
      const bool bold = !lines[i].runs.empty() && lines[i].runs.front().bold;
      if (!bold || lines[i + 1].runs.empty() || lines[i + 1].runs.front().bold) continue;
      const QString heading = QString::fromStdString(cp1251ToUtf8(lines[i].text()));
      const QString paragraph = QString::fromStdString(cp1251ToUtf8(lines[i + 1].text()));
      if (heading.contains(QRegularExpression(" в [а-я]+ (к|с) "))) ++aspects;
      const QString problem = problemOf(heading, paragraph);
      if (!problem.isEmpty()) faults << heading + ": " + problem + " -- " + firstSentence(paragraph);
    }
    EXPECT_GT(aspects, 80) << b.where;
    EXPECT_TRUE(faults.isEmpty()) << b.where << "\n"
                                  << faults.join('\n').toStdString();
  }
}

}  // namespace
}  // namespace vm
