#include "core/cp1251.h"
#include "core/rtf.h"
#include "core/textfile.h"
#include "core/utf8text.h"

#include <filesystem>
#include <gtest/gtest.h>

namespace vm {
namespace {

// The help topics that the time-region windows and the atlas editor open are shipped and
// read as the program's own rich text, title first.
TEST(ShippedHelpTopics, TimeRegionAndAtlasEditorTopics) {
  for (const char* title : {"Параметры времени", "Таблица параметров времени", "Редактирование списка"}) {
    const auto path = std::filesystem::path(VELMORA_SOURCE_DIR) / "data" / "HELP" / (std::string(title) + ".rtf");
    auto bytes = ReadFileBytes(path);
    ASSERT_TRUE(bytes) << title;
    auto doc = ReadRtf(*bytes);
    ASSERT_TRUE(doc) << title;
    ASSERT_GT(doc->paragraphs.size(), 5u) << title;
    EXPECT_EQ(Utf8FromCp1251(doc->paragraphs[0].text()).utf8(), title);
  }
}

}  // namespace
}  // namespace vm
