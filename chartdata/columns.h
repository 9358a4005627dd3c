#pragma once
// Reading single columns of the fixed-column data lines (0-based positions).
#include "core/fields.h"

#include <string_view>

namespace vm {

// The character at a position, a blank past the line's end.
inline char ColumnChar(std::string_view line, size_t at) { return at < line.size() ? line[at] : ' '; }
// The whole number of a field, 0 when it holds none.
inline int ColumnInt(std::string_view line, size_t at, size_t length) {
  return static_cast<int>(ToLong(Field(line, at, length)));
}

}  // namespace vm
