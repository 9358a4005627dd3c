/*
 * Composes the saved RTF document for a synastry pair. ComposeSynastryDocument picks the folder,
 * captions and kind line by the kind of text, writes the header, then walks the SV lines and adds
 * a heading and paragraph for each aspect the text file covers. Along the way InterpretedAspects
 * counts the aspects and gathers the points left out, which become a closing note. The footer
 * comes last.
 */
#include "synastry/synastrydocument.h"

#include "core/cp1251.h"
#include "core/programfolder.h"
#include "core/words.h"
#include "interp/pointnumbers.h"
#include "synastry/synastrychart.h"

#include <algorithm>
#include <string>
#include <vector>

namespace vm {
namespace {

// The pointers refer to string literals, so the struct can be returned by value without owning
// anything. The texts still have to pass through Ru before they enter the document.
struct KindTexts {
  const char* folder;    // of the path, with its backslash
  const char* kindLine;  // under the names
  const char* caption;   // of the footer
  const char* menuPath;  // of the footer
};

KindTexts textsOf(SynastryTextKind kind) {
  switch (kind) {
    case SynastryTextKind::Business:
      return {"Синастрия\\Бизнес\\", "бизнес-синастрия", "Синастрия \\ Бизнес",
              " Радикс – Архивные файлы – Синастрия – Бизнес"};
    case SynastryTextKind::Wedding:
      return {"Совмещение\\Свадьба\\", "совмещение натального гороскопа и гороскопа свадьбы",
              "Совмещение \\ Свадьба", " Радикс – Архивные файлы – Совмещение – Свадьба"};
    case SynastryTextKind::BusinessChart:
      return {"Совмещение\\Бизнес\\", "совмещение натального гороскопа и бизнес-карты", "Совмещение \\ Бизнес",
              " Радикс – Архивные файлы – Совмещение – Бизнес"};
    // Takes in Love and also None, so a pair without a derived kind is filed under Love.
    default:
      return {"Синастрия\\Любовь\\", "синастрия", "Синастрия \\ Любовь",
              " Радикс – Архивные файлы – Синастрия – Любовь"};
  }
}

// Changes only the runs the paragraph holds at the time of the call, so it must follow the append
// it styles. A null paragraph is ignored.
void setLook(RtfParagraph* p, int halfPoints, bool bold, RtfAlignment alignment) {
  if (!p) return;
  p->alignment = alignment;
  for (RtfRun& r : p->runs) {
    r.halfPoints = halfPoints;
    r.bold = bold;
  }
}

RtfRun noteRun(const std::string& text, bool bold) {
  RtfRun r;
  r.text = text;
  r.bold = bold;
  r.colour = kRtfTeal;
  // Sizes are in half points, so this is 10 point type.
  r.halfPoints = 20;
  return r;
}

// The points whose paragraphs the texts hold: the Sun, the Moon, Mercury .. Pluto, the
// nodes and the four angles (text numbers 1 .. 16).
bool hasParagraphs(int synastryPoint) {
  const int n = SynastryTextPoint(synastryPoint);
  return n >= 1 && n <= 16;
}

std::string pointName(int synastryPoint) {
  // Numbers 25 and 26 are named here; the rest are translated by AspectPointNumber into the
  // numbering PointNameByNumber expects.
  const int n = SynastryTextPoint(synastryPoint);
  if (n == 25) return Ru("Вертекс");
  if (n == 26) return Ru("Антивертекс");
  return PointNameByNumber(AspectPointNumber(n));
}

// How many of the sheet's aspects the document interprets, and the points of those it
// leaves out, for the note that says so.
struct InterpretedAspects {
  // An aspect that parses raises shown, and interpreted too if its paragraph is found, so
  // interpreted cannot exceed shown.
  int shown = 0, interpreted = 0;
  std::vector<std::string> leftOutPoints;  // in the order met, each once

  void leaveOut(const SynastryAspectLine& a) {
    for (int p : {a.first, a.second}) {
      // Only points the texts do not cover are named. If both points are covered but the paragraph
      // is still absent, no name is added and the aspect shows only as the gap between the two
      // counts.
      if (hasParagraphs(p)) continue;
      const std::string name = pointName(p);
      // A linear search instead of a set keeps the points in the order met.
      if (std::find(leftOutPoints.begin(), leftOutPoints.end(), name) == leftOutPoints.end())
        leftOutPoints.push_back(name);
    }
  }

  std::string note() const {
    // The verb agrees with the number interpreted and the noun with the number shown. After the
    // preposition the noun is genitive, so its few and many forms are the same word: 1 of 21 takes
    // аспекта, 3 of 24 takes аспектов.
    std::string s = Ru("Текст толкует взаимные аспекты Солнца, Луны, планет от Меркурия до Плутона, "
                       "лунных узлов, Асцендента, MC, Десцендента и IC: здесь ") +
                    Ru(NounForCount(interpreted, "истолкован ", "истолковано ", "истолковано ")) +
                    std::to_string(interpreted) + Ru(" из ") +
                    Ru(CountedNoun(shown, "аспекта", "аспектов", "аспектов")) + Ru(" листа синастрии.");
    if (!leftOutPoints.empty()) {
      s += Ru(" Аспекты других точек листа в текст не вошли; это аспекты, в которых участвуют: ");
      for (std::size_t i = 0; i < leftOutPoints.size(); ++i) s += (i ? ", " : "") + leftOutPoints[i];
      s += Ru(". Их стоит оценить по листу синастрии самостоятельно.");
    }
    return s;
  }
};

}  // namespace

ComposedDocument ComposeSynastryDocument(const SynastryPair& pair, const Lines& sv, SynastryTextKind kind,
                                         const SynastryTextReader& readText) {
  const KindTexts k = textsOf(kind);
  ComposedDocument out;
  out.path = Ru(k.folder) + SavedFileName(PairFileStem(pair.first.name, pair.second.name), "rtf");
  out.folderCaption = Ru(k.caption);
  out.menuPath = Ru(k.menuPath);
  // A reference into the result, so everything appended here is returned with out.
  InterpretationDocument& doc = out.document;
  doc.appendLine(" ");
  doc.appendLine(pair.first.name + "  \x96  " + pair.second.name);
  // Styles the line just appended; with another append in between, the look would land on the
  // wrong paragraph.
  setLook(doc.lastLine(), 22, true, RtfAlignment::Centre);
  doc.appendLine("  ");
  setLook(doc.lastLine(), 14, false, RtfAlignment::Left);
  doc.appendLine(Ru(k.kindLine));
  setLook(doc.lastLine(), 22, false, RtfAlignment::Centre);
  doc.appendLine("  ");
  setLook(doc.lastLine(), 22, false, RtfAlignment::Left);

  // Without a reader or a text file the loop does not run, and the document keeps its header, any
  // general note and the footer.
  const std::optional<Lines> text = readText ? readText(SynastryTextFile(kind)) : std::nullopt;
  InterpretedAspects count;
  // Steps over two SV lines per aspect and parses the first; the i + 1 test leaves out an unpaired
  // last line.
  for (size_t i = 0; text && i + 1 < sv.size(); i += 2) {
    const std::optional<SynastryAspectLine> aspect = ParseSynastryAspectLine(sv[i]);
    // A line that does not parse is in neither count, so the note speaks only of aspects that were
    // recognised.
    if (!aspect) continue;
    ++count.shown;
    const std::optional<Lines> paragraph =
        SearchSynastryParagraph(*text, *aspect, pair.first.recordKind, pair.second.recordKind, kind, true);
    // No heading is written for such an aspect, which is why its points are collected for the
    // note.
    if (!paragraph) {
      count.leaveOut(*aspect);
      continue;
    }
    ++count.interpreted;
    doc.appendSectionHeading(SynastryAspectHeading(*aspect, pair, kind));
    for (const std::string& line : *paragraph) doc.appendLine(line);
  }

  doc.appendEmptyLine();
  // The count note is tied to the text, not to the aspects found: with a text but no aspects it
  // still reports zero of zero.
  if (text) {
    doc.appendEmptyLine();
    doc.appendRuns({noteRun(Ru("Какие аспекты истолкованы"), true)});
    doc.appendRuns({noteRun(count.note(), false)});
  }
  // The general note speaks of two partners' births and their meeting, so it is left out when the
  // chart is compared with a wedding or business chart.
  if (kind == SynastryTextKind::Love || kind == SynastryTextKind::Business) {
    doc.appendEmptyLine();
    doc.appendRuns({noteRun(Ru("Примечание"), true)});
    doc.appendRuns({noteRun(Ru("Синастрические аспекты предопределяют психологическую совместимость партнеров и "
                               "качественный характер их отношений. Что же касается событийной "
                               "предрасположенности (т.е. самой возможности отношений и их продолжительности), "
                               "то она определяется натальными и солярными дугами, действовавшими в момент "
                               "рождения партнеров, а также астрологическими факторами, имевшими место в день "
                               "знакомства."),
                            false)});
    doc.appendRuns({noteRun(Ru("См. Введение"), false)});
  }
  // Must stay the last append, since the footer closes the document.
  AppendDocumentFooter(doc, out.folderCaption, out.menuPath);
  return out;
}

}  // namespace vm
