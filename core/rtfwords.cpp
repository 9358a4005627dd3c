/*
 * Sorts an RTF control word into the rule that says how it is treated: carried as written, counted
 * as something the model loses, or ignored. An exact table is consulted first, then the prefixes
 * of the border, cell and row families, and a word found in neither gets the default rule. The
 * table is built on the first lookup and only read afterwards.
 */
#include "core/rtfwords.h"

#include <unordered_map>

namespace vm {

namespace {

using Place = RtfWordPlace;
using Part = RtfUnkeptPart;
using When = RtfWordWhen;

RtfWordRule unkept(Part part, When when = When::Always) { return {Place::Unkept, part, when, false}; }
// Sets the destination flag that unkept() leaves false, so the word counts even inside a group
// that is otherwise passed over.
RtfWordRule destination(Part part) { return {Place::Unkept, part, When::Always, true}; }

const std::unordered_map<std::string_view, RtfWordRule>& catalogue() {
  // The keys are views, not copies, so they must point at text that outlives the table, as string
  // literals do.
  static const std::unordered_map<std::string_view, RtfWordRule> rules = [] {
    std::unordered_map<std::string_view, RtfWordRule> r;
    for (std::string_view w : {"header", "footer", "headerl", "headerr", "headerf", "footerl", "footerr", "footerf"})
      r[w] = destination(Part::HeadersFooters);
    r["footnote"] = destination(Part::Footnotes);
    r["annotation"] = destination(Part::Comments);
    for (std::string_view w : {"object", "shp", "shpgrp", "do"}) r[w] = destination(Part::Objects);
    for (std::string_view w : {"nestcell", "nestrow"}) r[w] = destination(Part::NestedTables);
    // \itap1 is an ordinary table and does not count; \itap2 is a table within a cell and does.
    r["itap"] = unkept(Part::NestedTables, When::AboveOne);
    // Lists: the number or bullet the word processor draws, and the paragraph's list.
    for (std::string_view w : {"listtext", "pntext", "pn", "pnlvl", "pnlvlblt", "pnlvlbody", "pnlvlcont"})
      r[w] = destination(Part::Lists);
    r["ls"] = unkept(Part::Lists, When::On);
    // \v and \v1 report hidden text, while \v0 only switches it off.
    r["v"] = unkept(Part::HiddenText, When::On);
    for (std::string_view w : {"deleted", "revised"}) r[w] = unkept(Part::Revisions, When::On);
    // Colours of the colour table, which the writer numbers anew.
    for (std::string_view w : {"highlight", "cb", "chcbpat", "chcfpat", "chshdng", "cbpat", "cfpat", "shading",
                               "brdrcf", "ulc", "trcbpat", "trcfpat", "clcfpat", "trshdng"})
      r[w] = unkept(Part::Formatting, When::On);
    r["cols"] = unkept(Part::Formatting, When::AboveOne);
    r["lndscpsxn"] = unkept(Part::Formatting, When::On);
    for (std::string_view w : {"sb", "sa", "sbauto", "saauto", "sl", "slmult", "li", "ri", "fi", "lin", "rin", "keep",
                               "keepn", "pagebb", "widctlpar", "nowidctlpar", "hyphpar", "contextualspace", "noline",
                               "outlinelevel", "tx", "tb", "tqr", "tqc", "tqdec", "tldot", "tlhyph", "tlul", "tlth",
                               "tlmdot", "tleq", "qd"})
      r[w] = {Place::Paragraph};
    // Listed by name because the "brdr" prefix below would otherwise make them border styles.
    for (std::string_view w : {"brdrt", "brdrb", "brdrl", "brdrr", "brdrbtw", "brdrbar", "box"}) r[w] = {Place::ParagraphBorder};
    for (std::string_view w : {"strike", "striked", "caps", "scaps", "outl", "shad", "embo", "impr", "super", "sub",
                               "up", "dn", "expnd", "expndtw", "charscalex", "uld", "uldash", "uldashd",
                               "uldashdd", "uldb", "ulhwave", "ulldash", "ulth", "ulthd", "ulthdash", "ulthdashd",
                               "ulthdashdd", "ulthldash", "ululdbwave", "ulw", "ulwave"})
      r[w] = {Place::Character};
    for (std::string_view w : {"trbrdrt", "trbrdrl", "trbrdrb", "trbrdrr", "trbrdrh", "trbrdrv"}) r[w] = {Place::RowBorder};
    for (std::string_view w : {"clbrdrt", "clbrdrl", "clbrdrb", "clbrdrr", "cldglu", "cldgll"}) r[w] = {Place::CellBorder};
    // These lack the "tr" prefix, so the family test would miss them.
    for (std::string_view w : {"irow", "irowband", "lastrow", "ltrrow", "rtlrow", "tblind", "tblindtype"}) r[w] = {Place::Row};
    // Structure the reader builds from, and words it holds itself.
    for (std::string_view w : {"trowd", "cellx", "clcbpat"}) r[w] = {Place::Ignored};
    return r;
  }();
  return rules;
}

bool startsWith(std::string_view word, std::string_view prefix) { return word.substr(0, prefix.size()) == prefix; }

}  // namespace

RtfWordRule RtfWordRuleOf(std::string_view word) {
  const auto& rules = catalogue();
  // The exact match must win over the prefixes: \clcbpat is held by the model and \clcfpat is
  // unkept, yet both would pass as cell words under "cl".
  if (auto it = rules.find(word); it != rules.end()) return it->second;
  // The families of the table and border words: each member is carried as written.
  if (startsWith(word, "brdr") || startsWith(word, "brsp")) return {Place::BorderStyle};
  if (startsWith(word, "cl")) return {Place::Cell};
  if (startsWith(word, "tr")) return {Place::Row};
  // The default rule is Ignored, so an unknown word is dropped without being reported.
  return {};
}

}  // namespace vm
