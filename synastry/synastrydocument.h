#pragma once
// The synastry document: the paragraphs of every mutual aspect of SV in the texts of the
// comparison's kind, under a header with both names, filed in its archive folder
// ("Синастрия\Любовь\Иван - Мария .rtf").
#include "interp/documents.h"
#include "synastry/synastryclick.h"

namespace vm {

ComposedDocument ComposeSynastryDocument(const SynastryPair& pair, const Lines& sv, SynastryTextKind kind,
                                         const SynastryTextReader& readText);

}  // namespace vm
