#include "core/deferredtext.h"

#include <gtest/gtest.h>

#include <string>

namespace vm {
namespace {

// The maker runs once, when the text is first read, however many copies read it; a text
// set replaces the text of that object alone.
TEST(DeferredText, MadeOnceWhenFirstReadAndSharedByCopies) {
  int made = 0;
  DeferredText text = DeferredText::later([&made] {
    ++made;
    return std::string("7-й");
  });
  const DeferredText copy = text;
  EXPECT_EQ(made, 0);
  EXPECT_EQ(copy.text(), "7-й");
  EXPECT_EQ(text.text(), "7-й");
  const std::string& bound = text;  // as the readers bind it
  EXPECT_EQ(bound, "7-й");
  EXPECT_EQ(made, 1);

  text = std::string("8-й");
  EXPECT_TRUE(text == "8-й");
  EXPECT_EQ(copy.text(), "7-й");
  EXPECT_EQ(made, 1);
  EXPECT_EQ(DeferredText().text(), "");
}

}  // namespace
}  // namespace vm
