#pragma once
// Running a name or text operation that fills a result passed by reference, starting from
// a text it must keep when the key has no word.
#include <string>

namespace vm::testsupport {

inline const std::string kUntouched = "untouched";

// op(key, result)
template <typename Op, typename Key>
std::string FilledBy(Op op, const Key& key) {
  std::string result = kUntouched;
  op(key, result);
  return result;
}

// op(result, value)
template <typename Op, typename Value>
std::string FilledAfter(Op op, const Value& value) {
  std::string result = kUntouched;
  op(result, value);
  return result;
}

}  // namespace vm::testsupport
