#pragma once
// The synastry texts: which of the four text files a comparison reads, the keys of their
// paragraphs ("01.120.02": the Sun in trine to the Moon) and the search with its key order
// and fallbacks, the headings of the aspects, and the interpretation document.
#include "chartdata/recordkind.h"
#include "core/textfile.h"

#include <optional>
#include <string>

namespace vm {

// The kind of comparison whose texts are read.
enum class SynastryTextKind : int {
  None = 0,           // not chosen
  Love = 1,           // a man and a woman: TEXTS\SYNAST-L.txt
  Business = 2,       // two persons in business: TEXTS\SYNAST-B.txt
  Wedding = 3,        // a person and a wedding chart: TEXTS\COMBIN-W.txt
  BusinessChart = 4,  // a person and a business chart: TEXTS\COMBIN-B.txt
};

// From what the records are: a man and a woman Love, two persons of one sex Business, a
// person with an event Wedding, two events None.
SynastryTextKind DeriveSynastryTextKind(RecordKind firstKind, RecordKind secondKind);
// The text file of a kind ("TEXTS\SYNAST-L.txt"), empty for None.
std::string SynastryTextFile(SynastryTextKind kind);

// The key number of a synastry point 1..35 (the Sun 1 ... cusp I 13, MC 14, Vertex 25).
int SynastryTextPoint(int synastryPoint);
// The synastry point of an SV label, 0 when none.
int SynastryPointOfLabel(const std::string& label);

// One SV aspect line taken apart.
struct SynastryAspectLine {
  int first = 0, second = 0;  // synastry points of the first and the second chart
  std::string aspect;         // the aspect's label: a glyph byte, "72°", "\xE6" or "\xE7"
};
std::optional<SynastryAspectLine> ParseSynastryAspectLine(const std::string& line);

// The key code of an aspect label: "000" .. "180", "020" .. "144"; parallels "ПРЛ" and
// "КПР" for the click, "PRL" and "CPR" for the document (Windows-1251).
std::string SynastryAspectCode(const std::string& aspect, bool document);

// The paragraph of a key in a text file: the lines after the key line up to the first
// empty one. The lines after a "$" line serve every key not found before it; an empty
// paragraph there ends the search without one.
std::optional<Lines> FindSynastryParagraph(const Lines& text, int p, const std::string& code, int q);

// The whole search of one aspect: the key order, the reversed order for two charts of one
// sex and for the business texts, the fallback code and the opposite points.
std::optional<Lines> SearchSynastryParagraph(const Lines& text, const SynastryAspectLine& aspect,
                                             RecordKind firstKind, RecordKind secondKind,
                                             SynastryTextKind kind, bool document);

}  // namespace vm
