/*
 * Rewrites text for speech by a list of "word=replacement" lines and maintains such lists.
 * ApplyPronunciationDictionary parses each line and applies it to the whole text before taking the
 * next, so later entries also see what earlier ones inserted and the order of lines matters.
 * Merging, adding and sorting work on the raw lines without parsing them. Matching is done byte by
 * byte on cp1251 text.
 */
#include "interp/pronunciationdictionary.h"

#include "core/collate.h"
#include "core/cp1251.h"
#include "core/programfolder.h"

#include <algorithm>
#include <cstring>
#include <set>

namespace vm {
namespace {

// It stays in the returned text. IsWordSeparator accepts it as a word boundary, but a later entry
// whose word contains an ordinary blank does not match across it.
constexpr char kBlankMark = 27;  // a blank inside a replacement

// Position of the separating '=', or npos.
std::size_t separatorOf(std::string_view line) {
  // Stops before the last character, so "ab=" has no separator and a parsed replacement is never
  // empty. In "a==b" the second '=' separates, leaving the word "a=".
  for (std::size_t i = 0; i + 1 < line.size(); ++i) {
    if (line[i] != '=') continue;
    if (line[i + 1] == '=') continue;  // "==": the first '=' belongs to the word
    return i;
  }
  return std::string_view::npos;
}

std::string trimmed(std::string_view s) {
  const auto b = s.find_first_not_of(" \t");
  if (b == std::string_view::npos) return {};
  const auto e = s.find_last_not_of(" \t");
  return std::string(s.substr(b, e - b + 1));
}

}  // namespace

bool IsWordSeparator(unsigned char c) {
  static const std::set<unsigned char> extra = {0x99, 0xA6, 0xA9, 0xAC, 0xAD, 0xAE, 0xB0, 0xB1, 0xB2, 0xB9, 0xBB};
  if (c == '\n' || c == '\r' || c == 27 || c == ' ') return true;
  // The test for 0 is needed because strchr also finds the terminating zero of its string. The
  // hyphen is not listed, so a plain entry for "ab" leaves "ab-cd" alone.
  if (c < 0x80 && c != 0 && std::strchr("!#%&'()*+,./:;?[\\]^_~\"`@", c)) return true;
  if (c >= 0x91 && c <= 0x97) return true;
  return extra.count(c) > 0;
}

// The marks are peeled off in a fixed order: '$' for case, then '*' at the front, then '*' before
// the separator. "$*ab*=c" thus gives the word "ab" with all three flags set. Blanks around the
// word are kept as part of it.
std::optional<DictionaryEntry> ParseDictionaryLine(std::string_view raw) {
  if (trimmed(raw).empty()) return std::nullopt;
  std::string line(raw);
  DictionaryEntry e;
  if (line.size() >= 2 && line[0] == '$' && line[1] != '$') {
    e.caseSensitive = true;
    line.erase(0, 1);
  } else if (line.size() == 1 && line[0] == '$') {
    return std::nullopt;
  }
  // Every '$' before a character other than '$' (or at the end) is a blank.
  for (std::size_t i = 0; i < line.size(); ++i) {
    // Runs after the case mark is removed, which would otherwise become a blank, and before the
    // split, so it serves the replacement too: "a=$" replaces with one blank.
    if (line[i] == '$' && (i + 1 == line.size() || line[i + 1] != '$')) line[i] = ' ';
  }
  if (line.size() >= 2 && line[0] == '*' && line[1] != '*') {
    e.matchAfterLetters = true;
    line.erase(0, 1);
  }
  std::size_t sep = separatorOf(line);
  if (sep == std::string::npos) return std::nullopt;
  if (sep > 0 && line[sep - 1] == '*') {
    e.matchBeforeLetters = true;
    line.erase(sep - 1, 1);
    // The erased '*' stood before the separator, which has moved one place left.
    --sep;
  }
  e.word = line.substr(0, sep);
  e.replacement = line.substr(sep + 1);
  if (e.word.empty()) return std::nullopt;
  return e;
}

// Searches in a lowercased copy but edits the text itself, so both must keep equal length and the
// same offsets; this relies on Cp1251Lower changing no lengths.
void ApplyPronunciationEntry(std::string& text, const DictionaryEntry& e) {
  std::string replacement = e.replacement;
  std::replace(replacement.begin(), replacement.end(), ' ', kBlankMark);
  const std::string key = e.caseSensitive ? e.word : Cp1251Lower(e.word);
  if (key.empty() || key == Cp1251Lower(replacement)) return;
  std::string lower = e.caseSensitive ? text : Cp1251Lower(text);
  std::size_t from = 0;
  while (from < lower.size()) {
    const std::size_t p = lower.find(key, from);
    if (p == std::string::npos) break;
    const std::size_t end = p + key.size();
    const bool left = p == 0 || IsWordSeparator(static_cast<unsigned char>(text[p - 1])) || e.matchAfterLetters;
    const bool right = e.matchBeforeLetters || end == text.size() ||
                       IsWordSeparator(static_cast<unsigned char>(text[end]));
    if (!(left && right)) {
      // Advances by one character only, so an overlapping match is still found: with "*aa=b" the
      // text "aaa" fails at 0 and matches at 1.
      from = p + 1;
      continue;
    }
    text.replace(p, key.size(), replacement);
    lower.replace(p, key.size(), e.caseSensitive ? replacement : Cp1251Lower(replacement));
    // Continues behind the inserted text; otherwise an entry whose replacement contains its own
    // word would never finish.
    from = p + replacement.size();
  }
}

std::string ApplyPronunciationDictionary(std::string text, const Lines& dictionary) {
  for (const std::string& line : dictionary)
    if (auto e = ParseDictionaryLine(line)) ApplyPronunciationEntry(text, *e);
  return text;
}

int DictionaryEntryCount(const Lines& dictionary) {
  // Looks only for an '=', so it also counts lines that ParseDictionaryLine refuses, such as
  // "ab=".
  return int(std::count_if(dictionary.begin(), dictionary.end(),
                           [](const std::string& l) { return l.find('=') != std::string::npos; }));
}

// The '$' and '*' marks and the letter case stay in the key, so "$ab=c" and "ab=c" count as
// different entries when merging.
std::string DictionaryLineKey(std::string_view line) {
  const std::size_t eq = line.find('=');
  if (eq == std::string_view::npos) return std::string(line);
  if (eq + 1 < line.size() && line[eq + 1] == '=') return std::string(line.substr(0, eq + 1));
  return std::string(line.substr(0, eq));
}

// On a shared key the winning list's line is kept. Either way current lines come before imported
// ones, lines without '=' are dropped, and duplicates within one list survive.
Lines MergeDictionaries(const Lines& current, const Lines& imported, bool importedWins) {
  auto hasSeparator = [](const std::string& l) { return l.find('=') != std::string::npos; };
  std::set<std::string> importKeys, currentKeys;
  for (const auto& l : imported)
    if (hasSeparator(l)) importKeys.insert(DictionaryLineKey(l));
  for (const auto& l : current)
    if (hasSeparator(l)) currentKeys.insert(DictionaryLineKey(l));
  Lines out;
  if (importedWins) {
    for (const auto& l : current)
      if (hasSeparator(l) && !importKeys.count(DictionaryLineKey(l))) out.push_back(l);
    for (const auto& l : imported)
      if (hasSeparator(l)) out.push_back(l);
  } else {
    for (const auto& l : current)
      if (hasSeparator(l)) out.push_back(l);
    for (const auto& l : imported)
      if (hasSeparator(l) && !currentKeys.count(DictionaryLineKey(l))) out.push_back(l);
  }
  return out;
}

Lines AddDictionaryEntry(const Lines& dictionary, std::string_view word, std::string_view replacement) {
  Lines out;
  out.reserve(dictionary.size() + 1);
  // Placed first, so it is applied before the existing entries. A leading '$' or '*' in the word
  // will be read as a mark.
  out.push_back(std::string(word) + "=" + std::string(replacement));
  out.insert(out.end(), dictionary.begin(), dictionary.end());
  return out;
}

Lines LinesBeforeEndMarker(const Lines& lines) {
  // Only a line that is exactly the marker ends the list; without one all lines are returned.
  const auto end = std::find(lines.begin(), lines.end(), std::string("$$$"));
  return Lines(lines.begin(), end);
}

Lines SortDictionaryLines(Lines lines) {
  // Stable, so lines that compare equal keep their relative order, which is also their order of
  // application.
  std::stable_sort(lines.begin(), lines.end(), RussianLessThan);
  return lines;
}

std::filesystem::path DictionaryPath(std::string_view utf8Voice) {
  const std::string name = SafePathComponent(Utf8ToCp1251(utf8Voice));
  return ProgramFolder::path("DICTIONARY\\" + name + ".dic");
}

}  // namespace vm
