#include "core/wordtable.h"

#include "core/cp1251.h"

#include <utility>

namespace vm {

WordTable::WordTable(std::initializer_list<Entry> entries) {
  for (const Entry& e : entries) add(e.key, e.utf8);
}

WordTable WordTable::consecutive(int first, std::initializer_list<std::string_view> utf8) {
  WordTable table;
  int key = first;
  for (std::string_view word : utf8) table.add(key++, word);
  return table;
}

void WordTable::add(int key, std::string_view utf8) { words_[key] = Ru(utf8); }

void WordTable::addBytes(int key, std::string cp1251) { words_[key] = std::move(cp1251); }

const std::string* WordTable::find(int key) const {
  auto it = words_.find(key);
  return it == words_.end() ? nullptr : &it->second;
}

bool WordTable::fill(int key, std::string& result) const {
  const std::string* word = find(key);
  if (!word) return false;
  result = *word;
  return true;
}

std::vector<int> WordTable::keys() const {
  std::vector<int> out;
  out.reserve(words_.size());
  for (const auto& [key, word] : words_) out.push_back(key);
  return out;
}

}  // namespace vm
