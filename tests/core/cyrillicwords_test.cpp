// Russian words on screen and in the shipped files are written in Cyrillic letters only: a
// Latin letter that looks like a Cyrillic one ("Cмерть" with a Latin C, "Аsc" with a
// Cyrillic А) makes a word that searches, sorting and speech do not recognise. Latin words
// stay where a caption is a Latin abbreviation as a whole ("Asc", "MC").
#include "core/cp1251.h"
#include "core/rtf.h"
#include "core/textfile.h"
#include "core/utf8text.h"
#include "tests/support/sourcefolders.h"

#include <gtest/gtest.h>

#include <cctype>

#include <filesystem>
#include <set>
#include <string>
#include <vector>

namespace vm {
namespace {

namespace fs = std::filesystem;

const fs::path kSource = VELMORA_SOURCE_DIR;

// Strings of the astrological glyph font and line markers that are not words: the font
// shows "Aе" as the Ascendant's glyph, "Dе" as the Descendant's, "ПT" as the sign of the
// time correction and "M" before "б/к" as the Moon's; the run file of a rectification marks
// its Sun-return lines with "S" and "s", which are not drawn.
const std::set<std::string> kGlyphCodes = {"Aе", "Dе", "ПT", "Mб", "SСТЭ", "sСТЭ"};

bool isLatin(char32_t c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }
bool isCyrillic(char32_t c) { return (c >= 0x410 && c <= 0x44F) || c == 0x401 || c == 0x451; }

std::u32string toU32(const std::string& utf8) {
  std::u32string out;
  for (size_t i = 0; i < utf8.size();) {
    const auto b = static_cast<unsigned char>(utf8[i]);
    int n = b < 0x80 ? 1 : b < 0xE0 ? 2
                       : b < 0xF0   ? 3
                                    : 4;
    char32_t c = n == 1 ? b : b & (0xFF >> (n + 1));
    for (int k = 1; k < n && i + k < utf8.size(); ++k) c = (c << 6) | (utf8[i + k] & 0x3F);
    out.push_back(c);
    i += n;
  }
  return out;
}

std::string toUtf8(const std::u32string& text) {
  std::string out;
  for (char32_t c : text) {
    if (c < 0x80) {
      out += static_cast<char>(c);
    } else if (c < 0x800) {
      out += static_cast<char>(0xC0 | (c >> 6));
      out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
      out += static_cast<char>(0xE0 | (c >> 12));
      out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
      out += static_cast<char>(0x80 | (c & 0x3F));
    }
  }
  return out;
}

bool hasCyrillic(const std::string& utf8) {
  for (char32_t c : toU32(utf8))
    if (isCyrillic(c)) return true;
  return false;
}

// The words of a text (runs of Latin and Cyrillic letters) that mix both alphabets.
std::vector<std::string> mixedWords(const std::string& utf8) {
  std::vector<std::string> found;
  std::u32string word;
  auto finish = [&] {
    bool latin = false, cyrillic = false;
    for (char32_t c : word) latin = latin || isLatin(c), cyrillic = cyrillic || isCyrillic(c);
    const std::string w = toUtf8(word);
    if (latin && cyrillic && !kGlyphCodes.contains(w)) found.push_back(w);
    word.clear();
  };
  for (char32_t c : toU32(utf8)) {
    if (isLatin(c) || isCyrillic(c))
      word.push_back(c);
    else
      finish();
  }
  finish();
  return found;
}

struct Literal {
  std::string text;  // UTF-8, escapes turned into blanks
  int line;
};

// The string literals of a C++ source, adjacent literals joined as the compiler joins them;
// comments and character literals are skipped.
std::vector<Literal> stringLiterals(const std::string& src) {
  std::vector<Literal> out;
  int line = 1;
  bool joinable = false;  // only blanks since the last literal
  for (size_t i = 0; i < src.size();) {
    const char c = src[i];
    if (c == '\n') ++line;
    if (src.compare(i, 2, "//") == 0) {
      i = src.find('\n', i);
      if (i == std::string::npos) break;
      continue;
    }
    if (src.compare(i, 2, "/*") == 0) {
      const size_t end = src.find("*/", i + 2);
      for (size_t k = i; k < end && k < src.size(); ++k) line += src[k] == '\n';
      i = end == std::string::npos ? src.size() : end + 2;
      continue;
    }
    if (c == 'R' && i + 1 < src.size() && src[i + 1] == '"') {
      const size_t open = src.find('(', i);
      if (open == std::string::npos) break;
      const std::string close = ")" + src.substr(i + 2, open - i - 2) + "\"";
      const size_t end = src.find(close, open);
      if (end == std::string::npos) break;
      std::string body = src.substr(open + 1, end - open - 1);
      out.push_back({body, line});
      for (char k : body) line += k == '\n';
      i = end + close.size();
      joinable = true;
      continue;
    }
    if (c == '\'') {
      for (++i; i < src.size() && src[i] != '\''; ++i)
        if (src[i] == '\\') ++i;
      ++i;
      joinable = false;
      continue;
    }
    if (c == '"') {
      std::string body;
      for (++i; i < src.size() && src[i] != '"'; ++i) {
        if (src[i] != '\\') {
          body += src[i];
          continue;
        }
        // An escape: a blank in place of its letters (\n, \x41, \101).
        if (++i >= src.size()) break;
        if (src[i] == 'x')
          while (i + 1 < src.size() && std::isxdigit(static_cast<unsigned char>(src[i + 1]))) ++i;
        else if (src[i] >= '0' && src[i] <= '7')
          while (i + 1 < src.size() && src[i + 1] >= '0' && src[i + 1] <= '7') ++i;
        body += ' ';
      }
      ++i;
      if (joinable && !out.empty())
        out.back().text += body;
      else
        out.push_back({body, line});
      joinable = true;
      continue;
    }
    if (c != ' ' && c != '\n' && c != '\t' && c != '\r') joinable = false;
    ++i;
  }
  return out;
}

// Every word of the Russian literals of the program's sources.
TEST(CyrillicWords, RussianLiteralsOfTheSourcesHoldNoLatinLetterInsideAWord) {
  std::vector<std::string> faults;
  std::vector<fs::path> files = {kSource / "main.cpp"};
  for (const std::string& folder : testsupport::ProgramSourceFolders())
    for (const auto& e : fs::recursive_directory_iterator(kSource / folder))
      if (e.path().extension() == ".cpp" || e.path().extension() == ".h") files.push_back(e.path());
  for (const fs::path& file : files) {
    const auto src = ReadFileBytes(file);
    ASSERT_TRUE(src) << file;
    for (const Literal& l : stringLiterals(*src)) {
      if (!hasCyrillic(l.text)) continue;
      for (const std::string& w : mixedWords(l.text))
        faults.push_back(fs::relative(file, kSource).string() + ":" + std::to_string(l.line) + " «" + w + "»");
    }
  }
  EXPECT_TRUE(faults.empty()) << ::testing::PrintToString(faults);
}

// Every word of the shipped lists, headings, texts and help topics.
TEST(CyrillicWords, ShippedFilesHoldNoLatinLetterInsideARussianWord) {
  std::vector<std::string> faults;
  int files = 0;
  for (const auto& e : fs::recursive_directory_iterator(kSource / "data")) {
    if (!e.is_regular_file()) continue;
    const auto bytes = ReadFileBytes(e.path());
    ASSERT_TRUE(bytes) << e.path();
    if (bytes->find('\0') != std::string::npos) continue;  // pictures, fonts, sounds
    const std::string ext = e.path().extension().string();
    std::vector<std::string> lines;
    if (ext == ".rtf" || ext == ".RTF") {
      const auto doc = ReadRtf(*bytes);
      ASSERT_TRUE(doc) << e.path();
      for (const RtfParagraph& p : doc->paragraphs) lines.push_back(Utf8FromCp1251(p.text()).utf8());
    } else {
      // Pages the program shows in a browser are UTF-8; every other file is Windows-1251.
      const bool utf8 = ext == ".htm" || ext == ".html" || ext == ".css";
      for (const std::string& l : SplitLines(*bytes)) lines.push_back(utf8 ? l : Utf8FromCp1251(l).utf8());
    }
    ++files;
    for (size_t i = 0; i < lines.size(); ++i)
      for (const std::string& w : mixedWords(lines[i]))
        faults.push_back(fs::relative(e.path(), kSource).string() + ":" + std::to_string(i + 1) + " «" + w + "»");
  }
  EXPECT_GT(files, 100);
  EXPECT_TRUE(faults.empty()) << ::testing::PrintToString(faults);
}

// The scanner itself: a look-alike letter is found at the start, inside and at the end of a
// word, joined literals are read as one, and comments and glyph codes are left alone.
TEST(CyrillicWords, TheScannerFindsALookAlikeLetterWhereverItStands) {
  EXPECT_EQ(mixedWords("Травма ...Cмерть"), std::vector<std::string>{"Cмерть"});
  EXPECT_EQ(mixedWords("от Аsc по часовой"), std::vector<std::string>{"Аsc"});
  EXPECT_EQ(mixedWords("Плацидуc, Asc, MC, Кох"), std::vector<std::string>{"Плацидуc"});
  EXPECT_TRUE(mixedWords("Aе II III").empty());
  const auto literals = stringLiterals(
      "// \"Cмерть\" in a comment\nf(\"Плациду\" \"c\", 'c', \"\\nЭти\");\n/* \"Аsc\" */ g(\"ok\");");
  ASSERT_EQ(literals.size(), 3u);
  EXPECT_EQ(literals[0].text, "Плацидуc");
  EXPECT_EQ(literals[0].line, 2);
  EXPECT_EQ(literals[1].text, " Эти");
  EXPECT_EQ(mixedWords(literals[1].text), std::vector<std::string>{});
}

}  // namespace
}  // namespace vm
