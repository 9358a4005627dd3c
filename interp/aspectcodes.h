#pragma once
// The three-character aspect codes of the aspect-keyed text files, with the code tried when
// an aspect's own key has no paragraph, and the parts of a planet-table entry the aspect
// texts look up: the partner point and the aspect.
//
// Parallels are keyed with the Cyrillic codes "ПРЛ" and "КПР" in every lookup of the
// program (documents and the aspect table alike), like the receptions "ВРУ" .. "ВРП".
#include "core/points.h"

#include <string>
#include <string_view>
#include <vector>

namespace vm {

struct AspectCode {
  std::string code;      // "000", "120", "ПРЛ", "ВРЭ" ... (Windows-1251)
  std::string fallback;  // tried when the code finds nothing; empty: none
  bool operator==(const AspectCode&) const = default;
};

// The code of the aspect AspectGlyphOfText reads in a text (a glyph, a degree text, or
// nothing at all, which counts as 40°).
AspectCode AspectCodeOfText(std::string_view entry);
// The code of a planet-table entry: a mutual reception by its mark ("ВР-У" .. "ВР-П",
// fallback the same code), otherwise AspectCodeOfText.
AspectCode AspectCodeOfEntry(std::string_view entry);
// Whether the entry is a mutual reception, and which ('У', 'Э', 'И', 'П'; 0 for none).
char ReceptionLetterOfEntry(std::string_view entry);

// The partner point of an entry as an ObjectCode: its glyph, or else its cusp label
// ("Aе " 13 .. "XII " 24, later labels winning); 0 when not recognised.
ObjectCode PartnerOfEntry(std::string_view entry);

// The entries of a planet-table row: each up to and including its ','; text after the
// last ',' is left out.
std::vector<std::string> RowEntries(std::string_view rowText);

// Every code an aspect search can ask for: each aspect's key.
const std::vector<std::string>& AllAspectCodes();

}  // namespace vm
