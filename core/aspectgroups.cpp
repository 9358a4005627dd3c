/*
 * Matches rule codes against the group table, converted to Windows-1251, and gathers each group's
 * mark letters from the aspect catalogue.
 */
#include "core/aspectgroups.h"

#include "core/cp1251.h"

#include <string>

namespace vm {

std::optional<AspectGroup> AspectGroupOfCode(std::string_view cp1251Code) {
  for (const AspectGroupRow& r : kAspectGroupRows)
    if (cp1251Code == Ru(r.code)) return r.group;
  return std::nullopt;
}

std::string_view AspectGroupMarkLetters(AspectGroup g) {
  static const std::array<std::string, kAspectGroupRows.size()> letters = [] {
    std::array<std::string, kAspectGroupRows.size()> out;
    // Only a mark's first byte is taken, so the square adds CD without its blank; Tense gives CD,
    // D1.
    for (const AspectGroupRow& r : kAspectGroupRows)
      for (int i = 0; i < r.count; ++i) out[static_cast<std::size_t>(r.group)] += AspectRowOf(r.aspects[i]).tableMark[0];
    return out;
  }();
  return letters[static_cast<std::size_t>(g)];
}

}  // namespace vm
