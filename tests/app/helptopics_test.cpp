#include "app/helpcommands.h"
#include "chart/pointtablenames.h"
#include "chart/tablesearch.h"
#include "core/cp1251.h"
#include "core/rtf.h"
#include "core/textfile.h"
#include "core/utf8text.h"
#include "interp/helptopic.h"
#include "tests/support/sourcefolders.h"

#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>
#include <gtest/gtest.h>

namespace vm {
namespace {

namespace fs = std::filesystem;

// Help titles written in the program's sources: the string literals of every line that
// opens a topic (openHelp…, …HelpTopic…, a reading pane's topic, an option window's topic
// after its actions). Title -> the file that names it.
std::map<std::string, std::string> titlesInSources() {
  const std::regex opener(R"(openHelp|HelpTopic|helpTopic|Topic\b|ReadingPane\(|actions\), ")");
  const std::regex literal("\"([^\"]*)\"");
  std::map<std::string, std::string> titles;
  const fs::path root = VELMORA_SOURCE_DIR;
  for (const std::string& folder : testsupport::ProgramSourceFolders()) {
    if (!fs::exists(root / folder)) continue;
    for (const auto& entry : fs::recursive_directory_iterator(root / folder)) {
      const auto ext = entry.path().extension();
      if (ext != ".cpp" && ext != ".h") continue;
      std::ifstream in(entry.path());
      std::string line;
      while (std::getline(in, line)) {
        if (!std::regex_search(line, opener)) continue;
        for (auto m = std::sregex_iterator(line.begin(), line.end(), literal); m != std::sregex_iterator(); ++m) {
          const std::string text = (*m)[1];
          // A title is Russian text; the other literals of such lines are not titles.
          if (text.empty() || static_cast<unsigned char>(text[0]) < 0x80) continue;
          titles.emplace(text, fs::relative(entry.path(), root).string());
        }
      }
    }
  }
  return titles;
}

// Every help title the program can open has its topic in HELP, read as the program's own
// rich text with the title as its heading and a worked example.
TEST(ShippedHelpTopics, EveryTitleTheProgramOpensHasItsTopic) {
  std::map<std::string, std::string> titles = titlesInSources();
  for (const HelpMenuCommand& c : HelpMenuCommands()) titles.emplace(c.title.utf8(), "main menu");
  for (ChartKind kind : {ChartKind::Natal, ChartKind::Event}) titles.emplace(RadixDescriptionTitle(kind).utf8(), "main menu");
  for (PointTableKind k : {PointTableKind::Asteroids, PointTableKind::FixedStars, PointTableKind::ArabicParts,
                           PointTableKind::MidpointsByLongitude, PointTableKind::MidpointsByDeclination})
    titles.emplace(PointTableHelpTitle(k).utf8(), "point tables");
  ASSERT_GT(titles.size(), 60u);

  const fs::path help = fs::path(VELMORA_SOURCE_DIR) / "data" / "HELP";
  std::vector<std::string> missing;
  for (const auto& [title, where] : titles) {
    const auto bytes = ReadFileBytes(help / (title + ".rtf"));
    if (!bytes) {
      missing.push_back(title + " (" + where + ")");
      continue;
    }
    const auto doc = ReadRtf(*bytes);
    ASSERT_TRUE(doc) << title;
    ASSERT_GE(doc->paragraphs.size(), 4u) << title;
    // The heading is the title without the suffix that keeps file names apart.
    EXPECT_EQ(QString::fromStdString(Utf8FromCp1251(doc->paragraphs[0].text()).utf8()), HelpCaption(title)) << title;
    bool example = false;
    for (const auto& p : doc->paragraphs) example = example || Utf8FromCp1251(p.text()).utf8() == "Пример";
    EXPECT_TRUE(example) << title << ": no worked example";
  }
  std::ostringstream list;
  for (const auto& m : missing) list << "\n  " << m;
  EXPECT_TRUE(missing.empty()) << "help topics missing from data/HELP:" << list.str();
}

// The topics are written from their sources in tools/help/src (title line, "## " headings,
// one paragraph a line): every shipped topic has its source, and reads as that source says,
// its heading without the suffix that keeps file names apart.
TEST(ShippedHelpTopics, EveryTopicIsWrittenFromItsSource) {
  const fs::path root = VELMORA_SOURCE_DIR;
  std::map<std::string, std::vector<std::string>> sources;  // title -> its paragraphs
  for (const auto& entry : fs::directory_iterator(root / "tools" / "help" / "src")) {
    std::ifstream in(entry.path());
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) {
      while (!line.empty() && (line.back() == ' ' || line.back() == '\r')) line.pop_back();
      if (!line.empty()) lines.push_back(line.rfind("## ", 0) == 0 ? line.substr(3) : line);
    }
    ASSERT_FALSE(lines.empty()) << entry.path();
    const std::string title = lines.front();
    lines.front() = HelpCaption(title).toStdString();
    EXPECT_TRUE(sources.emplace(title, lines).second) << "two sources of " << title;
  }
  std::size_t topics = 0;
  for (const auto& entry : fs::directory_iterator(root / "data" / "HELP")) {
    if (entry.path().extension() != ".rtf") continue;
    ++topics;
    const std::string title = entry.path().stem().string();
    const auto source = sources.find(title);
    if (source == sources.end()) {
      ADD_FAILURE() << "no source in tools/help/src for HELP/" << title << ".rtf";
      continue;
    }
    const auto bytes = ReadFileBytes(entry.path());
    ASSERT_TRUE(bytes) << title;
    const auto doc = ReadRtf(*bytes);
    ASSERT_TRUE(doc) << title;
    std::vector<std::string> shipped;
    for (const auto& p : doc->paragraphs) shipped.push_back(Utf8FromCp1251(p.text()).utf8());
    EXPECT_EQ(shipped, source->second) << title << ": run tools/help/make_help.py";
  }
  EXPECT_GT(topics, 100u);
}

TEST(HelpTopicTitles, CaptionAndPath) {
  EXPECT_EQ(HelpCaption("Порядок работы - H"), QStringLiteral("Порядок работы"));
  EXPECT_EQ(HelpCaption("Релокация - П"), QStringLiteral("Релокация"));
  EXPECT_EQ(HelpCaption("Релокация"), QStringLiteral("Релокация"));
  EXPECT_EQ(RadixDescriptionTitle(ChartKind::Natal), "Натальный гороскоп");
  EXPECT_EQ(RadixDescriptionTitle(ChartKind::Event), "Гороскоп события");
  // A title never leads out of the folder HELP.
  EXPECT_EQ(HelpTopicPath("../../etc/passwd").parent_path().filename(), "HELP");
}

}  // namespace
}  // namespace vm
