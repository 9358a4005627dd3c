/*
 * Reads text files beneath the program folder and fits their lines to the chart's sex. LineForSex
 * handles the mark at the start of a line, then hands the remaining text to ResolveSexForms for
 * the paired words. Letters are single Windows-1251 bytes, so columns are byte positions.
 */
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
  // Unsigned, since Russian letters as negative chars would pass for blanks.
  for (unsigned char c : line)
    if (c > ' ') return false;
  return true;
}

// `first` must be at least 1. The length test runs before substr, which throws when its start lies
// past the end.
bool ColumnsHold(std::string_view line, std::size_t first, std::string_view text) {
  return line.size() >= first - 1 + text.size() && line.substr(first - 1, text.size()) == text;
}

namespace {

// A Russian letter of Windows-1251: А..я, Ё and ё.
bool isRussianLetter(char c) {
  const auto b = static_cast<unsigned char>(c);
  return b >= 0xC0 || b == 0xA8 || b == 0xB8;
}

// The end of the run of Russian letters that begins at `from`.
std::size_t wordEnd(std::string_view line, std::size_t from) {
  while (from < line.size() && isRussianLetter(line[from])) ++from;
  return from;
}

}  // namespace

std::string ResolveSexForms(std::string_view line, ChartSex sex) {
  if (line.find('|') == std::string_view::npos) return std::string(line);
  std::string out;
  out.reserve(line.size());
  std::size_t i = 0;
  while (i < line.size()) {
    if (!isRussianLetter(line[i])) {
      out += line[i++];
      continue;
    }
    const std::size_t start = i, bar = wordEnd(line, i);
    // A bar just before the word means it continues a longer chain, so in "а|б|в" neither "б" nor
    // "в" can open a pair.
    const bool pairOpens = bar + 1 < line.size() && line[bar] == '|' && isRussianLetter(line[bar + 1]) &&
                           (start == 0 || line[start - 1] != '|');
    if (pairOpens) {
      const std::size_t end = wordEnd(line, bar + 1);
      if (end == line.size() || line[end] != '|') {
        out += sex == ChartSex::Female ? line.substr(bar + 1, end - bar - 1) : line.substr(start, bar - start);
        i = end;
        continue;
      }
    }
    out += line.substr(start, bar - start);
    // Resumes at the bar, which is then copied as an ordinary character; the run holds at least
    // one letter, so the loop advances.
    i = bar;
  }
  return out;
}

std::optional<std::string> LineForSex(std::string_view line, ChartSex sex) {
  // The bytes are Ж and М. ChartSex::None equals neither sex, so such a chart gets no marked
  // lines.
  if (line.size() >= 2 && (line[0] == '\xC6' || line[0] == '\xCC') && line[1] == ' ') {
    ChartSex forWhom = line[0] == '\xC6' ? ChartSex::Female : ChartSex::Male;
    if (forWhom != sex) return std::nullopt;
    std::size_t from = line.find_first_not_of(' ', 1);
    return ResolveSexForms(from == std::string_view::npos ? "" : line.substr(from), sex);
  }
  return ResolveSexForms(line, sex);
}

}  // namespace vm
