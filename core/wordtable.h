#pragma once
// A fixed mapping from integer keys to words, written in the source as UTF-8 and held
// as Windows-1251 bytes. Every table is built once, on its first use.
#include <initializer_list>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace vm {

class WordTable {
 public:
  struct Entry {
    int key;
    std::string_view utf8;
  };

  WordTable() = default;
  WordTable(std::initializer_list<Entry> entries);
  // Words for the consecutive keys first, first + 1, ...
  static WordTable consecutive(int first, std::initializer_list<std::string_view> utf8);

  // Adds or replaces the word of a key, given as UTF-8 or as the system's bytes.
  void add(int key, std::string_view utf8);
  void addBytes(int key, std::string cp1251);
  // The word of a key, or nullptr when the key has none.
  const std::string* find(int key) const;
  // Assigns the word of the key to result; a key without a word leaves result unchanged.
  bool fill(int key, std::string& result) const;
  std::vector<int> keys() const;

 private:
  std::map<int, std::string> words_;
};

}  // namespace vm
