#pragma once
// The stored house-system code one past the catalogue: a code of no system, whatever systems
// the catalogue holds, for the tests of every reader that must refuse it.
#include "core/housesystems.h"

#include <string>

namespace vm {

inline const std::string kPastTheCatalogueText = std::to_string(kHouseSystemCount);
inline const char* const kPastTheCatalogue = kPastTheCatalogueText.c_str();

}  // namespace vm
