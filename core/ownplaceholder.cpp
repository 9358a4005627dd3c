#include "core/ownplaceholder.h"

#include "core/cp1251.h"

namespace vm {
namespace {

constexpr int kCyrillicCharset = 204;
constexpr int kBlue = 0xFF0000;  // red 0, green 0, blue 255

}  // namespace

const std::vector<std::string>& OwnTextPlaceholderLines() {
  static const std::vector<std::string> lines = [] {
    const std::string separator = std::string(4, ' ') + std::string(61, '-');
    return std::vector<std::string>{
        separator,
        Ru("       Здесь можно разместить свой текст                         "),
        "",
        Ru("                          клавиша F4                             "),
        separator};
  }();
  return lines;
}

void AddOwnTextPlaceholder(ReaderTextPane& pane) {
  pane.setFontCharset(0);
  pane.setFontCharset(kCyrillicCharset);
  for (const std::string& line : OwnTextPlaceholderLines()) {
    int start = pane.appendLine(line);
    if (line.empty()) continue;
    pane.select(start, static_cast<int>(line.size()));
    pane.setSelectionColour(kBlue);
  }
}

}  // namespace vm
