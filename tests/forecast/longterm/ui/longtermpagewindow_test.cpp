/*
 * Drives the window that sets the period of the long-term forecast page, then reads back what it
 * shows and writes. The fixture opens it over a temporary forecast folder and a shell that records
 * the pages it is asked to open, so no browser is needed. Field edits flow into the last-month
 * label and the period, and applying them writes the page and hands its path to the shell. A
 * separate test checks the picture files against the source tree.
 */
#include "core/cp1251.h"
#include "core/textfile.h"
#include "core/utf8text.h"
#include "forecast/longterm/longtermpagewriter.h"
#include "forecast/longterm/ui/longtermpagewindow.h"
#include "tests/forecast/longterm/longtermfixture.h"
#include "tests/support/widgettest.h"

#include <QComboBox>
#include <QLabel>
#include <QSpinBox>
#include <gtest/gtest.h>

namespace vm {
namespace {

namespace fs = std::filesystem;

class LongTermPageWindowTest : public fixture::LongTermFolderTest {
 protected:
  // Qt needs the application object before any widget exists, and the folder must be ready before
  // the window opens. The month is passed as an index, so 0 is January.
  void SetUp() override {
    testsupport::WidgetApplication();
    LongTermFolderTest::SetUp();
    window = std::make_unique<LongTermPageWindow>(shell);
    window->open({2025, 2026, 2027, 2028, 2029, 2030, 2031, 2032}, 2026, 0, 12);
  }
  // The window goes first, while the folder and the shell it was given still exist.
  void TearDown() override {
    window.reset();
    LongTermFolderTest::TearDown();
  }
  // July 2026 and a chart whose name needs escaping in a page; the pages and help opened
  // are recorded.
  struct RecordingShell : LongTermPageShell {
    void openHelp(const Utf8Text& t) override { help.push_back(t.utf8()); }
    void openPage(const fs::path& p) override { opened.push_back(p); }
    void openProgressionOrbs() override {}
    void openTransitOrbs() override {}
    LongTermPageChart chart() const override {
      LongTermPageChart c;
      c.name = Ru("Петров <Пётр>");
      c.birthT = -0.3;
      c.birthMonth = 3;
      c.birthYear = 1970;
      return c;
    }
    // A fixed month and year, in that order, keep the results independent of the clock.
    std::array<int, 2> today() const override { return {7, 2026}; }
    const Lines& settingsLines(const std::string& name) const override { return ReadSettingsFileMended(name); }
    std::vector<fs::path> opened;
    std::vector<std::string> help;
  } shell;
  // Short names for the shell's own lists. They must stay below the shell, since members are
  // initialised in order of declaration.
  std::vector<fs::path>& opened = shell.opened;
  std::vector<std::string>& help = shell.help;
  std::unique_ptr<LongTermPageWindow> window;
  testsupport::RecordingMessages messages;
};

TEST_F(LongTermPageWindowTest, OpeningAndTheLastMonth) {
  EXPECT_EQ(window->windowTitle(), QString::fromUtf8("Долгосрочный прогноз"));
  EXPECT_EQ(window->yearBox()->count(), 8);
  EXPECT_EQ(window->yearBox()->currentText(), "2026");
  EXPECT_EQ(window->monthBox()->currentIndex(), 0);
  EXPECT_EQ(window->lastMonthLabel()->text(), "12.2026");
  // December with three months ends in February of the next year.
  window->monthBox()->setCurrentIndex(11);
  window->monthsBox()->setValue(3);
  // The first month counts as one of the three: December, January, February.
  EXPECT_EQ(window->lastMonthLabel()->text(), "02.2027");
  // Unreadable fields: the label counts from January, the page from the current month,
  // both in the current year.
  window->monthBox()->setEditText(QString::fromUtf8("весна"));
  window->yearBox()->setEditText("abcd");
  EXPECT_EQ(window->lastMonthLabel()->text(), "03.2026");
  const LongTermPagePeriod p = window->period();
  EXPECT_EQ(p.firstMonth, 7);
  EXPECT_EQ(p.firstYear, 2026);
  // A month typed by its number.
  window->monthBox()->setEditText("10");
  EXPECT_EQ(window->period().firstMonth, 10);
  // This also replaces the unreadable year typed above. Index 6 is July, the shell's month 7 less
  // one.
  window->showNow();
  EXPECT_EQ(window->monthBox()->currentIndex(), 6);
  EXPECT_EQ(window->yearBox()->currentText(), "2026");
}

TEST_F(LongTermPageWindowTest, ApplyWritesAndOpensThePage) {
  window->monthsBox()->setValue(2);
  // A failed apply must end the test here, since the next lines index the list of opened pages.
  ASSERT_TRUE(window->apply());
  ASSERT_EQ(opened.size(), 1u);
  EXPECT_EQ(opened[0], LongTermPagePath());
  const auto bytes = ReadFileBytes(root_ / "long.htm");
  ASSERT_TRUE(bytes);
  // The page is stored in code page 1251, while the literals below are UTF-8, so it is converted
  // before the search.
  const std::string page = Utf8FromCp1251(*bytes).utf8();
  EXPECT_EQ(page.rfind("<html><head><title>", 0), 0u);
  EXPECT_NE(page.find("<B>Петров &lt;Пётр&gt;</B>"), std::string::npos);
  EXPECT_NE(page.find("январь&nbsp;</font><br>2026"), std::string::npos);
  EXPECT_NE(page.find("февраль&nbsp;</font><br>2026"), std::string::npos);
  EXPECT_TRUE(messages.shown.isEmpty());
}

// With an orb file gone the forecast must stop before it leaves any trace: no page on disk, none
// opened, and one message that names the file.
TEST_F(LongTermPageWindowTest, MissingOrbSetWritesNoPage) {
  fs::remove(root_ / "XG");
  EXPECT_FALSE(window->apply());
  EXPECT_TRUE(opened.empty());
  EXPECT_FALSE(fs::exists(root_ / "long.htm"));
  ASSERT_EQ(messages.shown.size(), 1);
  EXPECT_TRUE(messages.shown[0].contains("XG"));
}

// Every picture the page names is shipped with the program.
TEST(LongTermPagePictures, EveryNamedPictureIsShipped) {
  const fs::path data = fs::path(VELMORA_SOURCE_DIR) / "data";
  std::vector<std::string> names = {"6.gif", "6h.gif", "4h.gif", "8h.gif"};
  for (const char* code : {"sun", "lun", "mer", "ven", "mar", "jup", "sat", "urn", "nep", "plu", "suz", "yuz",
                           "hir", "asc", "dva", "iii", "ic", "v", "vi", "dsc", "viii", "ix", "mc", "xi", "xii",
                           "cnj", "psx", "pkv", "sxt", "kva", "trn", "ptk", "kvi", "opp"})
    names.push_back(std::string("image/") + code + "y.gif");
  // Cusps and Chiron appear only in the list above, with the y suffix; these names have a plain
  // picture as well.
  for (const char* code : {"sun", "lun", "suz", "yuz", "mer", "ven", "mar", "jup", "sat", "urn", "nep", "plu",
                           "cnj", "psx", "pkv", "sxt", "kva", "trn", "ptk", "kvi", "opp"})
    names.push_back(std::string("image/") + code + ".gif");
  for (const std::string& n : names) {
    const auto bytes = ReadFileBytes(data / n);
    // Stops at the first missing file, because the next line reads through the optional.
    ASSERT_TRUE(bytes) << n;
    EXPECT_EQ(bytes->substr(0, 6), "GIF89a") << n;
  }
}

}  // namespace
}  // namespace vm
