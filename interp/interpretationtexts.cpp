#include "interp/interpretationtexts.h"

#include "core/programfolder.h"

namespace vm {

Lines InterpretationTexts::read(std::string_view relativePath) const {
  auto lines = ReadLines(ProgramFolder::resolveUnder(folder_, relativePath));
  return lines ? *lines : Lines{};
}

LinesRead InterpretationTexts::readTellingWhy(std::string_view relativePath) const {
  return ReadLinesTellingWhy(ProgramFolder::resolveUnder(folder_, relativePath));
}

bool IsBlankTextLine(std::string_view line) {
  for (unsigned char c : line)
    if (c > ' ') return false;
  return true;
}

bool ColumnsHold(std::string_view line, std::size_t first, std::string_view text) {
  return line.size() >= first - 1 + text.size() && line.substr(first - 1, text.size()) == text;
}

ChartSex ChartSexOfLetter(char kindLetter) {
  if (kindLetter == '\xC6') return ChartSex::Female;  // 'Ж'
  if (kindLetter == '\xCC') return ChartSex::Male;    // 'М'
  return ChartSex::None;
}

std::optional<std::string> LineForSex(std::string_view line, ChartSex sex) {
  if (line.size() >= 2 && (line[0] == '\xC6' || line[0] == '\xCC') && line[1] == ' ') {
    ChartSex forWhom = line[0] == '\xC6' ? ChartSex::Female : ChartSex::Male;
    if (forWhom != sex) return std::nullopt;
    std::size_t from = line.find_first_not_of(' ', 1);
    return std::string(from == std::string_view::npos ? "" : line.substr(from));
  }
  return std::string(line);
}

}  // namespace vm
