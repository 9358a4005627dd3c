// The relation analysis of two significators: the aspect statement and the paragraphs of
// perfection, refranation, frustration, prohibition and light in the answer panes.
#include "horary/aspectentries.h"
#include "horary/aspectwords.h"
#include "horary/frustration.h"
#include "horary/letters.h"
#include "horary/light.h"
#include "horary/perfection.h"
#include "horary/relations.h"
#include "horary/rowpositions.h"
#include "core/cp1251.h"
#include "core/glyphs.h"
#include "core/timebase.h"

#include <cmath>

namespace vm::horary {
namespace {

// The needle is turned by Ru from UTF-8 into the encoding of the texts, so the search compares
// like bytes.
bool contains(const std::string& text, const char* utf8) { return text.find(Ru(utf8)) != std::string::npos; }

// One analysis of one pair, run once. S_ receives the aspect statement, then T_ the perfection
// text, and placePerfection joins the two. The denial texts read the outcomes_ that the perfection
// search filled, and light() reads perfected_ last, so the order of the stages matters.
class RelationAnalysis {
 public:
  RelationAnalysis(const ChartContext& chart, RuleObjectNumber a, RuleObjectNumber b, char mode,
                   char key, const JudgementContext& ctx)
      : a_(RuleObjectToTableRow(a)), b_(RuleObjectToTableRow(b)), mode_(mode), key_(key), chart_(chart), ctx_(ctx), names_(Ru("• ") + RowName(a_) + " - " + RowName(b_) + "\r\n") {}

  void run() {
    if (mode_ == cyr::M || mode_ == cyr::A) longitudeOrAntiscia();
    else if (mode_ == cyr::S) declination();
    else return;
    // Runs even when the stage before returned early: with no applying aspect perfected_ is still
    // false, so light is looked for whatever option 14 says.
    light();
  }

 private:
  // Table rows, not rule-object numbers. They are declared before names_, whose initialiser reads
  // them, and must stay so because members are initialised in order of declaration.
  int a_, b_;
  char mode_, key_;
  const ChartContext& chart_;
  const JudgementContext& ctx_;
  std::string names_;
  std::string S_, T_;
  int angle_ = -1;
  bool perfected_ = false;       // the state 0 of the analysis
  PerfectionOutcomes outcomes_;  // refranation found by this analysis's perfection searches

  bool antiscia() const { return mode_ == cyr::A; }
  int searchMode() const { return antiscia() ? -1 : 1; }

  void add(AnswerPane pane, const std::string& text) {
    if (ctx_.panes) ctx_.panes->addToPane(pane, text);
  }

  // Without a "$" the whole statement counts as the part before it, and afterDollar gives an empty
  // string.
  std::string beforeDollar() const { return S_.substr(0, S_.find('$')); }
  std::string afterDollar() const {
    size_t d = S_.find('$');
    return d == std::string::npos ? std::string() : S_.substr(d + 1);
  }

  // Steps shared by the three modes once T holds the perfection text: refranation or
  // perfection, to the pane the aspect and the key letter choose.
  void placePerfection(bool tenseAspect, const std::string& refranationHeading,
                       bool alwaysBut) {
    if (T_.empty()) {  // no search result: nothing is said of perfection
      perfected_ = false;
      return;
    }
    // The joining word is chosen before T_ is cut below. A text that brings its own ", однако"
    // gets a bare comma, unless alwaysBut is set.
    std::string connective = alwaysBut || !contains(T_, ", однако") ? Ru(", но ") : ", ";
    if (contains(T_, "Рефрана")) {
      perfected_ = false;
      // The first 14 bytes are cut, and a capital А then standing first is lowered, because the
      // text goes on in mid-sentence after the connective.
      T_.erase(0, std::min<size_t>(14, T_.size()));
      if (!T_.empty() && T_[0] == '\xC0') T_[0] = '\xE0';  // 'А' lowered
    }
    // Both wordings, future and past, count as perfection, but a ", однако" in the text sends it
    // to the No pane.
    bool perfects = (contains(T_, "кт станет точ") || contains(T_, "кт был точным")) &&
                    !contains(T_, ", однако");
    if (perfects) {
      std::string text = Ru("• ") + beforeDollar() + "\r\n" + T_ + "\r\n";
      // A tense aspect that perfects under a rule with key "-" is an answer of No. With angle_ 90
      // and key "-" the text goes to the No pane, and perfected_ is cleared, so light() is not
      // skipped.
      if (tenseAspect && key_ == '-') {
        perfected_ = false;
        add(AnswerPane::No, text);
      } else {
        add(AnswerPane::Yes, text);
      }
    } else {
      perfected_ = false;
      add(AnswerPane::No, names_ + refranationHeading + afterDollar() + connective + T_ + "\r\n");
    }
  }

  // The text goes to the No pane whether or not a header was found; only a found header clears
  // perfected_.
  void addDenial(const std::string& T, const std::string& heading) {
    if (T.empty()) return;
    std::string text = T;
    bool any = HeadParagraphs(text, Ru("\r\nФрустрация:\r\n"), names_ + heading);
    // The call stands left of the ||, so the second kind of header is replaced even when the first
    // was found.
    any = HeadParagraphs(text, Ru("\r\nЗапрет:\r\n"), names_ + heading) || any;
    if (any) perfected_ = false;
    // Drops the line end in front of the first heading: "\r\nЗапрет:\r\nX" has become "\r\n" +
    // heading + "X", and the pane gets heading + "X".
    add(AnswerPane::No, text.substr(std::min<size_t>(2, text.size())));
  }

  // Light speaks for Yes and leaves perfected_ alone, so collection and translation are both
  // reported when both are found.
  void addLight(const std::string& T, const std::string& heading) {
    if (T.empty()) return;
    std::string text = T;
    HeadParagraphs(text, Ru("\r\nСобирание света:\r\n"), names_ + heading);
    HeadParagraphs(text, Ru("\r\nПередача света:\r\n"), names_ + heading);
    add(AnswerPane::Yes, text.substr(std::min<size_t>(2, text.size())));
  }

  // Cuts the first two bytes, not the last two; a shorter text comes back unchanged.
  static std::string dropLineEnd(const std::string& t) { return t.size() >= 2 ? t.substr(2) : t; }

  void longitudeOrAntiscia() {
    S_ = AspectStatementText(chart_, a_, b_, mode_, angle_);
    // The leading blank matters: "расходящийся" contains "сходящийся", and without the blank a
    // separating aspect would pass as applying.
    if (!contains(S_, " сходящийся")) return;
    perfected_ = true;
    // Without a known angle T_ stays empty, and placePerfection then takes perfected_ back.
    if (angle_ >= 0) T_ = dropLineEnd(PerfectionText(chart_, a_, b_, angle_, 1, searchMode(), ctx_.options, outcomes_));
    placePerfection(angle_ == 90 || angle_ == 180,
                    antiscia() ? Ru("Рефранация по антису: ") : Ru("Рефран") + "a" + Ru("ция: "),
                    false);
    if (angle_ < 0) return;
    std::string frustration = antiscia() ? Ru("Фрустрация по антису: ") : Ru("Фру") + "c" + Ru("трация: ");
    std::string prohibition = antiscia() ? Ru("Запрет по антису: ") : Ru("З") + "a" + Ru("прет: ");
    // The perfection search above decides the wording of both.
    addDenial(FrustrationText(chart_, a_, b_, angle_, searchMode(), ctx_.options, outcomes_.longitude), frustration);
    addDenial(ProhibitionText(chart_, a_, b_, angle_, searchMode(), ctx_.options, outcomes_.longitude), prohibition);
  }

  void declination() {
    S_ = AspectStatementText(chart_, a_, b_, mode_, angle_);
    if (!contains(S_, " сходящийся")) return;
    perfected_ = true;
    // This must come before the frustration and prohibition searches, which are given the
    // outcomes_.parallel it leaves behind.
    T_ = dropLineEnd(ParallelPerfectionText(chart_, a_, b_, 1, outcomes_));
    placePerfection(angle_ == 666, Ru("Рефранация по склонению: "), true);
    addDenial(ParallelFrustrationText(chart_, a_, b_, ctx_.options, outcomes_.parallel), Ru("Фрустрация по склонению: "));
    addDenial(ParallelProhibitionText(chart_, a_, b_, ctx_.options, outcomes_.parallel), Ru("Запрет по склонению: "));
  }

  void light() {
    // Option 14 leaves light out once perfection stands. A refranation, a frustration or
    // prohibition paragraph, or a tense aspect under "-" has cleared the flag by now.
    if (perfected_ && ctx_.options.ticked(14)) return;
    if (mode_ == cyr::S) {
      // Collection needs two different points; translation is still tried when both significators
      // are the same row.
      if (a_ != b_)
        addLight(ParallelCollectionOfLightText(chart_, a_, b_, ctx_.options), Ru("Собирание света по склонению: "));
      addLight(ParallelTranslationOfLightText(chart_, a_, b_, ctx_.options), Ru("Передача света по склонению: "));
      return;
    }
    int m = searchMode();
    if (a_ != b_)
      addLight(CollectionOfLightText(chart_, a_, b_, m, ctx_.options),
               antiscia() ? Ru("Собирание света по антису: ") : Ru("Собирание ") + "c" + Ru("вета: "));
    addLight(TranslationOfLightText(chart_, a_, b_, m, ctx_.options),
             antiscia() ? Ru("Передача света по антису: ") : Ru("Передача ") + "c" + Ru("вета: "));
  }
};

// The preposition fixes the case of the name: "с" takes the instrumental, "к" the dative, and with
// "антис" the name stands in the genitive.
std::string speedPhrase(int row, unsigned char glyph, bool antiscia) {
  bool conjunctionLike = glyph == 202 || glyph == 230;
  if (antiscia)
    return Ru(conjunctionLike ? " с антисом " : " к антису ") + RowNameGenitive(row);
  return conjunctionLike ? Ru(" с ") + RowNameInstrumental(row) : Ru(" к ") + RowNameDative(row);
}

}  // namespace

// The search goes on after each inserted heading, so a heading is never searched again and
// every paragraph gets one, the twelfth as the first.
bool HeadParagraphs(std::string& T, const std::string& paragraphHeader, const std::string& heading) {
  bool any = false;
  size_t from = 0;
  // The header must not be empty: an empty string is found at every position, and the loop would
  // not end.
  for (size_t at; (at = T.find(paragraphHeader, from)) != std::string::npos;) {
    // The replacement keeps the line end before the header but not the one after it, so the
    // paragraph follows its heading on the same line.
    std::string replacement = "\r\n" + heading;
    T.replace(at, paragraphHeader.size(), replacement);
    from = at + replacement.size();
    any = true;
  }
  return any;
}

// Walks the whole of a's row and overwrites the result at each fitting entry, so the last one
// wins. The faster point becomes the subject of both sentences. With no fitting entry the result
// is empty and angle is -1, which callers must test.
std::string AspectStatementText(const ChartContext& chart, int aRow, int bRow, char mode, int& angle) {
  angle = -1;
  std::string result;
  const bool antiscia = mode == cyr::A, declination = mode == cyr::S;
  // The change from now to the moment later, in declination for that mode and in longitude
  // otherwise. Cusps stand still and come out as 0, so a moving body is named as the one that
  // approaches.
  auto speed = [&](int row) {
    return declination ? AngularDistance(RowDeclinationLater(chart, row) - RowDeclinationNow(chart, row))
                       : AngularDistance(RowLongitudeLater(chart, row) - RowLongitudeNow(chart, row));
  };
  const double sa = speed(aRow), sb = speed(bRow);
  const char bGlyph = static_cast<char>(RowListGlyph(bRow));
  for (std::string_view entry : AspectListEntries(AspectListRow(chart, aRow))) {
    if (entry.find(bGlyph) == std::string_view::npos) continue;
    unsigned char g = EntryGlyph(entry);
    // Longitude mode takes five glyphs and refuses antiscia entries, declination mode takes two
    // glyphs, and antiscia mode takes any antiscia entry whatever its glyph.
    bool fits = mode == cyr::M ? !EntryIsAntiscia(entry) && (g == 202 || g == 203 || g == 205 || g == 207 || g == 209)
                : declination  ? (g == 230 || g == 231)
                               : antiscia && EntryIsAntiscia(entry);
    if (!fits) continue;
    std::string prepositional, dative;
    AspectNamePrepositionalOfText(entry, prepositional);
    AspectNameDativeOfText(entry, dative);
    // At equal speeds the test fails and b is named first; the sentence after the "$" uses the
    // same test, so both agree.
    std::string s = sa > sb ? RowName(aRow) + Ru(" в ") + prepositional + speedPhrase(bRow, g, antiscia)
                            : RowName(bRow) + Ru(" в ") + prepositional + speedPhrase(aRow, g, antiscia);
    std::string orb(EntryOrbText(entry));
    // "a" and "p" are applying, "s" and "i" separating. The analysis looks for these very words,
    // so a change of wording here must be matched there. Any other letter adds no line, and such
    // an entry is not treated as applying.
    switch (EntryDirection(entry)) {
      case 'a': s += Ru("\r\nНеточность - ") + orb + Ru("°, сходящийся аспект."); break;
      case 'p': s += Ru("\r\nНеточность - ") + orb + Ru("°, сходящийся партильный аспект."); break;
      case 's': s += Ru("\r\nНеточность - ") + orb + Ru("°, расходящийся аспект."); break;
      case 'i': s += Ru("\r\nНеточность - ") + orb + Ru("°, расходящийся партильный аспект."); break;
      default: break;
    }
    auto partnerAfterWith = [&](int row) {
      return antiscia ? Ru(" с антисом ") + RowNameGenitive(row) : Ru(" с ") + RowNameInstrumental(row);
    };
    s += "$";
    s += sa > sb ? RowName(aRow) + Ru(" приближается к ") + dative + partnerAfterWith(bRow)
                 : RowNameShort(bRow) + Ru(" приближается к ") + dative + partnerAfterWith(aRow);
    result = s;
    angle = AspectGlyphAngle(g);
  }
  return result;
}

void HoraryRelationAnalysis(const ChartContext& chart, RuleObjectNumber a, RuleObjectNumber b,
                            char mode, char keyLetter, const JudgementContext& context) {
  // Both numbers must lie in 1..33 before they are turned into table rows; otherwise nothing is
  // written to the panes.
  if (a.value < 1 || a.value > 33 || b.value < 1 || b.value > 33) return;
  RelationAnalysis(chart, a, b, mode, keyLetter, context).run();
}

}  // namespace vm::horary
