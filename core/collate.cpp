#include "core/collate.h"

#include "core/cp1251.h"

namespace vm {
namespace {

// Sort weight of a byte: letters folded to lower case, Cyrillic after every other byte
// in alphabetical order with ё right after е.
int weight(unsigned char c) {
  c = Cp1251Lower(c);
  if (c == 0xB8) return 0x200 + 2 * (0xE5 - 0xE0) + 1;  // ё after е
  if (c >= 0xE0) return 0x200 + 2 * (c - 0xE0);
  return c;
}

}  // namespace

int RussianCompare(std::string_view a, std::string_view b) {
  size_t n = a.size() < b.size() ? a.size() : b.size();
  for (size_t i = 0; i < n; ++i) {
    int wa = weight(static_cast<unsigned char>(a[i]));
    int wb = weight(static_cast<unsigned char>(b[i]));
    if (wa != wb) return wa < wb ? -1 : 1;
  }
  if (a.size() != b.size()) return a.size() < b.size() ? -1 : 1;
  for (size_t i = 0; i < n; ++i) {
    unsigned char ca = static_cast<unsigned char>(a[i]), cb = static_cast<unsigned char>(b[i]);
    if (ca != cb) return ca < cb ? -1 : 1;
  }
  return 0;
}

}  // namespace vm
