// The pronunciation dictionary reader: its lines through the entry reader, the replacement
// of a text, the counting, merging, adding and sorting of the dictionary window.
#include "core/cp1251.h"
#include "core/textfile.h"
#include "interp/pronunciationdictionary.h"
#include "tools/fuzz/fuzzdriver.h"

#include <filesystem>

namespace {

using namespace vm;

fuzz::Target makeTarget() {
  fuzz::Target t{"dictionary", {}, {}};
  t.seeds = fuzz::SeedsFromFolder(std::filesystem::path(VELMORA_SOURCE_DIR) / "data" / "DICTIONARY", 100, 64 * 1024);
  t.seeds.push_back(Ru("ВЕНЕРА=вен+ера\r\n$Марс=м+арс\r\nспор=споры\r\n$$=доллар\r\n=\r\n^\r\n"));
  const std::string text = Ru("Венера в Тельце, Марс в Овне: спор о деньгах; ВЕНЕРА $ 5 спор.");
  t.run = [text](std::string_view input) {
    const Lines lines = SplitLines(input);
    for (const std::string& l : lines) (void)ParseDictionaryLine(l);
    (void)ApplyPronunciationDictionary(text, lines);
    (void)ApplyPronunciationDictionary(std::string(input.substr(0, 2000)), lines);
    (void)DictionaryEntryCount(lines);
    (void)MergeDictionaries(lines, lines, true);
    (void)AddDictionaryEntry(lines, Ru("спор"), Ru("сп+ор"));
    (void)LinesBeforeEndMarker(lines);
    (void)SortDictionaryLines(lines);
  };
  return t;
}

}  // namespace

VELMORA_FUZZER(makeTarget)
