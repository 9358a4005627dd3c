#pragma once
// The aspect paragraphs of a composed document against their headings. A document shows an
// aspect under a bold heading that names it ("Солнце в полуквадрате к Венере", "Сатурн в
// синастрическом секстиле к Марсу", "Солнце соляра в трине к Луне радикса"); the paragraph
// under it must name, in its first sentence, that aspect and no other. A pair without its
// own paragraph for a minor aspect would show the sextile, square or opposition paragraph
// under a semisextile, semisquare or sesquiquadrate heading, a parallel the conjunction's.
#include "core/cp1251.h"
#include "core/utf8text.h"
#include "interp/interpretationdocument.h"

#include <QRegularExpression>
#include <QString>
#include <QStringList>

#include <string>
#include <utility>
#include <vector>

namespace vm::test {

// The word of a heading and the names its paragraph's first sentence may use. The rarer
// minor aspects (20°, 36°, 40°, 72°, 80°, 100°, 108°, 144°) read the paragraph of their
// family, which names the family (the quintile's or the nonagon's row) or the aspect's own
// harmonic, and no single aspect.
inline const std::vector<std::pair<QString, QStringList>>& HeadingAspectWords() {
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

// Every name of an aspect a paragraph can give, each counted at the beginning of a word.
inline const QStringList& AspectNamesOfParagraphs() {
  static const QStringList names = {"контрпараллел", "параллел", "полутораквадрат", "сесквиквадрат",
                                    "полуквадрат", "полусекстил", "секстил", "квадрат", "трин",
                                    "квинконс", "оппозици", "соединени", "септил",
                                    "квинтильного ряда", "нонагонного ряда", "пятой гармоники",
                                    "девятой гармоники", "десятой гармоники", "восемнадцатой гармоники"};
  return names;
}

inline bool NamesAtWordStart(const QString& text, const QString& name) {
  // "трин" must not be "тринадцать": the trine's own word forms only.
  const QString tail = name == "трин" ? "(а|у|ом|е|ы|ов|ам|ами|ах)?(?![а-яё])" : "";
  return text.contains(QRegularExpression("(^|[^а-яё])" + QRegularExpression::escape(name) + tail));
}

inline QString FirstSentence(const QString& text) {
  const QRegularExpressionMatch m = QRegularExpression("^.*?[.!?…](\\s|$)").match(text);
  return m.hasMatch() ? m.captured(0) : text;
}

// The aspect word of a heading ("полуквадрате"), empty when the heading names no aspect (a
// reception, a section title).
inline QString HeadingAspectWord(const QString& heading) {
  const QRegularExpressionMatch m =
      QRegularExpression(" в (синастрическ(ом|ой) )?([а-я]+) (к|с) ").match(heading);
  return m.hasMatch() ? m.captured(3) : QString();
}

// What a paragraph under an aspect heading does with the aspects it names.
enum class AspectNaming {
  Own,      // its heading's aspect and no other
  Other,    // another aspect than its heading's
  None,     // no aspect at all
  NoAspect  // the heading names no aspect: nothing to judge
};

inline AspectNaming NamingOf(const QString& heading, const QString& paragraph, QString* other = nullptr) {
  const QString word = HeadingAspectWord(heading);
  for (const auto& [w, own] : HeadingAspectWords()) {
    if (word != w) continue;
    const QString first = FirstSentence(paragraph.toLower());
    bool ownNamed = false;
    // "полутораквадрат" holds "квадрат" and "контрпараллель" holds "параллель" only inside a
    // word, which the search skips.
    for (const QString& n : AspectNamesOfParagraphs()) {
      if (!NamesAtWordStart(first, n)) continue;
      if (!own.contains(n)) {
        if (other) *other = n;
        return AspectNaming::Other;
      }
      ownNamed = true;
    }
    return ownNamed ? AspectNaming::Own : AspectNaming::None;
  }
  return AspectNaming::NoAspect;
}

// The aspect paragraphs of one document: how many there are and the faults among them,
// each "heading: names … -- first sentence".
struct DocumentAspectCount {
  int aspects = 0;
  QStringList namingOther;  // the first sentence names another aspect than the heading
  QStringList namingNone;   // the first sentence names no aspect
};

// A heading is a bold paragraph that names an aspect; the paragraph under it is the next
// paragraph, not bold.
inline DocumentAspectCount CountAspectParagraphs(const InterpretationDocument& doc) {
  DocumentAspectCount out;
  const std::vector<RtfParagraph>& lines = doc.rich().paragraphs;
  for (std::size_t i = 0; i + 1 < lines.size(); ++i) {
    const bool bold = !lines[i].runs.empty() && lines[i].runs.front().bold;
    if (!bold || lines[i + 1].runs.empty() || lines[i + 1].runs.front().bold) continue;
    const QString heading = QString::fromStdString(Utf8FromCp1251(lines[i].text()).utf8());
    const QString paragraph = QString::fromStdString(Utf8FromCp1251(lines[i + 1].text()).utf8());
    QString other;
    switch (NamingOf(heading, paragraph, &other)) {
      case AspectNaming::NoAspect: continue;
      case AspectNaming::Own: break;
      case AspectNaming::Other: out.namingOther << heading + ": names " + other + " -- " + FirstSentence(paragraph); break;
      case AspectNaming::None: out.namingNone << heading + ": names no aspect -- " + FirstSentence(paragraph); break;
    }
    ++out.aspects;
  }
  return out;
}

// "Соляр Иван 2026: 3 of 282 name another aspect, 0 none" and the faults below it.
inline std::string AspectCountReport(const std::string& document, const DocumentAspectCount& c) {
  std::string s = document + ": " + std::to_string(c.namingOther.size()) + " of " + std::to_string(c.aspects) +
                  " aspect paragraphs name another aspect, " + std::to_string(c.namingNone.size()) + " none";
  for (const QString& f : c.namingOther + c.namingNone) s += "\n  " + f.toStdString();
  return s;
}

}  // namespace vm::test
