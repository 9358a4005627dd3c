#pragma once
// Pronunciation dictionaries: one Windows-1251 file of "word=replacement" lines per voice
// in the folder DICTIONARY, applied to every paragraph before it is spoken, first line
// first. Line syntax: the first '=' not followed by another '=' separates word and
// replacement; a leading '$' (not "$$") makes the entry case-sensitive; every other '$'
// not followed by '$' is a blank; a leading '*' lets the word match after letters, a '*'
// just before the separator lets it match before letters.
#include "core/textfile.h"

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace vm {

struct DictionaryEntry {
  std::string word;         // Windows-1251
  std::string replacement;  // Windows-1251, blanks as written
  bool caseSensitive = false;
  bool matchAfterLetters = false;   // '*' before the word
  bool matchBeforeLetters = false;  // '*' after the word
  bool operator==(const DictionaryEntry&) const = default;
};

// The entry of a line, or nothing for a blank line or a line without a separator.
std::optional<DictionaryEntry> ParseDictionaryLine(std::string_view line);

// Whether a character ends a word for the edge tests (blank, punctuation, the quotes and
// dashes of Windows-1251, the degree sign ...); letters and digits do not.
bool IsWordSeparator(unsigned char c);

// Replaces every occurrence of the entry's word whose edges are accepted, scanning
// forward: a replacement is never searched again, so an entry whose replacement contains
// its word ("спор=споры") ends. Blanks of the replacement become the character 27, which
// later entries take as a word end and the engine as a blank.
void ApplyPronunciationEntry(std::string& text, const DictionaryEntry& entry);
// Every entry of the dictionary lines, first line first.
std::string ApplyPronunciationDictionary(std::string text, const Lines& dictionary);

// The number of lines that hold '='.
int DictionaryEntryCount(const Lines& dictionary);
// A line's key for merging: the text before its first '=', up to and including it when
// the next character is '=' as well.
std::string DictionaryLineKey(std::string_view line);
// Another dictionary merged into the current one. With importedWins, current lines whose
// key the import has are dropped and every import line with '=' is appended; otherwise
// the current lines with '=' stay and only import lines of new keys are appended.
Lines MergeDictionaries(const Lines& current, const Lines& imported, bool importedWins);
// A new entry stands first, so that it wins over older ones.
Lines AddDictionaryEntry(const Lines& dictionary, std::string_view word, std::string_view replacement);
// The editor's lines before the first "$$$" line.
Lines LinesBeforeEndMarker(const Lines& lines);
// Lines in Russian alphabetical order regardless of case.
Lines SortDictionaryLines(Lines lines);

// DICTIONARY\<voice>.dic under the program folder; the voice name (UTF-8) is made safe as
// one file name, so it never leads out of the folder.
std::filesystem::path DictionaryPath(std::string_view utf8Voice);

}  // namespace vm
