#pragma once
// The editable interpretation texts of the folder TEXTS: reading a file whole (a missing or
// unreadable file reads as empty), the line tests the keyed layouts share, and the filter
// of the lines written for one sex only.
#include "core/chartsex.h"
#include "core/textfile.h"

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace vm {

class InterpretationTexts {
 public:
  explicit InterpretationTexts(std::filesystem::path programFolder)
      : folder_(std::move(programFolder)) {}
  // The lines of a file named relative to the program folder ("Texts\Aspects.txt"); empty
  // when it is missing or cannot be read.
  Lines read(std::string_view relativePath) const;
  // The same with the reason when there are no lines.
  LinesRead readTellingWhy(std::string_view relativePath) const;
  const std::filesystem::path& folder() const { return folder_; }

 private:
  std::filesystem::path folder_;
};

// A line that is empty after trimming blanks and control characters.
bool IsBlankTextLine(std::string_view line);
// Columns first..first+n-1 (1-based) of a line equal the text.
bool ColumnsHold(std::string_view line, std::size_t first, std::string_view text);

// A word that differs by the client's sex is written as its masculine and its feminine form
// joined by '|', with no blank between: "Опыт делает его|её спокойным|спокойной." The form
// of the chart's sex is shown; a chart of no sex (an event, an election) gets the masculine
// form, as the texts speak of a person in general. A '|' without a Russian word directly on
// each side, or a run of three or more forms ("а|б|в"), is left as written.
std::string ResolveSexForms(std::string_view line, ChartSex sex);

// Lines beginning with "Ж " are for women's charts only, "М " for men's charts only; the
// letter and the blank after it are not shown. The line as it is shown for a chart of that
// sex (its words of both sexes resolved), or nothing when it is not for it.
std::optional<std::string> LineForSex(std::string_view line, ChartSex sex);

}  // namespace vm
