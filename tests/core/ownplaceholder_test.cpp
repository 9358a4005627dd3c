/*
 * Runs the placeholder writer against a fake pane and checks what reached it. The fake keeps the
 * text in one string, so offsets returned by an append can be selected and then coloured, and each
 * colouring is stored with the text it covered. The expected lines come from the same list the
 * writer's module exposes.
 */
#include "core/ownplaceholder.h"

#include "core/cp1251.h"

#include <gtest/gtest.h>

namespace vm {
namespace {

// A text pane that records what was done to it, with one-character line breaks.
class RecordingPane : public ReaderTextPane {
 public:
  std::string text;
  std::vector<int> charsets;
  std::vector<std::pair<std::string, int>> coloured;  // selected text and colour

  void setFontCharset(int charset) override { charsets.push_back(charset); }
  int appendLine(const std::string& line) override {
    if (!text.empty()) text += '\n';
    // Taken after the break is added, so the offset points at the line itself: after "earlier
    // text" (12 characters) the next line starts at 13.
    int start = static_cast<int>(text.size());
    text += line;
    return start;
  }
  void select(int start, int length) override {
    start_ = start;
    length_ = length;
  }
  void setSelectionColour(int colour) override {
    // Uses the latest selection, so select must come first; a start beyond the text would make
    // substr throw.
    coloured.emplace_back(text.substr(start_, length_), colour);
  }

 private:
  int start_ = 0, length_ = 0;
};

TEST(OwnTextPlaceholder, AppendsTheBlueBlock) {
  RecordingPane pane;
  pane.text = "earlier text";
  AddOwnTextPlaceholder(pane);
  EXPECT_EQ(pane.charsets, (std::vector<int>{0, 204}));
  const std::string separator = "    " + std::string(61, '-');
  const auto& lines = OwnTextPlaceholderLines();
  ASSERT_EQ(lines.size(), 5u);
  EXPECT_EQ(lines[0], separator);
  EXPECT_EQ(lines[4], separator);
  EXPECT_EQ(lines[2], "");
  EXPECT_EQ(ToQString(lines[1]).trimmed(), QStringLiteral("Здесь можно разместить свой текст"));
  EXPECT_EQ(ToQString(lines[3]).trimmed(), QStringLiteral("клавиша F4"));
  EXPECT_EQ(pane.text, "earlier text\n" + lines[0] + "\n" + lines[1] + "\n\n" + lines[3] +
                           "\n" + lines[4]);
  // Five lines but four colourings: the empty middle line gets none.
  ASSERT_EQ(pane.coloured.size(), 4u);
  for (size_t i = 0; i < 4; ++i) {
    // 4 spaces + 61 dashes = 65; the text lines must be equally long.
    EXPECT_EQ(pane.coloured[i].first.size(), 65u);
    EXPECT_EQ(pane.coloured[i].second, 0xFF0000);  // blue, red in the low byte
  }
  EXPECT_EQ(pane.coloured[1].first, lines[1]);
  EXPECT_EQ(pane.coloured[2].first, lines[3]);
}

}  // namespace
}  // namespace vm
