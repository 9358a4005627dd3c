// The RTF reader: documents, notes and help topics as the program reads them back, and
// what it writes again from what it read.
#include "core/rtf.h"
#include "core/textfile.h"
#include "tools/fuzz/fuzzdriver.h"

#include <filesystem>

namespace {

using namespace vm;

fuzz::Target makeTarget() {
  fuzz::Target t{"rtf", {}, {}};
  t.seeds = fuzz::SeedsFromFolder(std::filesystem::path(VELMORA_SOURCE_DIR) / "data" / "HELP", 12, std::string::npos);
  t.seeds.push_back(
      "{\\rtf1\\ansi\\ansicpg1251{\\fonttbl{\\f0 Arial;}}{\\colortbl;\\red255\\green0\\blue0;}"
      "\\f0\\fs24\\b \\cf1 \\'c0\\'e1\\b0\\par \\u1234? {\\*\\ignored x}\\pict\\pngblip 89504e47\\par}");
  t.run = [](std::string_view input) {
    const auto document = ReadRtf(input);
    if (!document) return;
    const std::string written = WriteRtf(*document);
    (void)ReadRtf(written);
    (void)SplitRtfDocument(*document);
  };
  return t;
}

}  // namespace

VELMORA_FUZZER(makeTarget)
