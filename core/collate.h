#pragma once
// The one order of names everywhere (atlas, archive, lists): case-insensitive Russian
// alphabetical order of Windows-1251 text, Ё beside Е, then the bytes themselves.
#include <string_view>

namespace vm {

int RussianCompare(std::string_view a, std::string_view b);
inline bool RussianLessThan(std::string_view a, std::string_view b) { return RussianCompare(a, b) < 0; }

struct RussianLess {
  bool operator()(std::string_view a, std::string_view b) const { return RussianLessThan(a, b); }
};

}  // namespace vm
