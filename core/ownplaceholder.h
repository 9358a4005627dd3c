#pragma once
// The blue block the reader window shows where the user may add a text of their own.
// The reader window itself belongs to interpretation; it hands its text pane over through
// the small interface below.
#include <string>
#include <vector>

namespace vm {

// The reader window's rich-text pane, as far as the placeholder block needs it.
class ReaderTextPane {
 public:
  virtual ~ReaderTextPane() = default;
  virtual void setFontCharset(int charset) = 0;
  // Appends one line (system bytes) and answers where its first character stands in the
  // pane's whole text.
  virtual int appendLine(const std::string& line) = 0;
  virtual void select(int start, int length) = 0;
  // Colour as 0x00BBGGRR.
  virtual void setSelectionColour(int colour) = 0;
};

// The five lines of the block: separator, invitation, empty line, key hint, separator.
// Every line but the empty one is 65 characters long.
const std::vector<std::string>& OwnTextPlaceholderLines();

// Sets the pane's character set to 0 and then to Cyrillic (204), appends the block and
// colours each non-empty line blue.
void AddOwnTextPlaceholder(ReaderTextPane& pane);

}  // namespace vm
