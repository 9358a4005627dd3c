// The start script's font step: the user's font cache is refreshed only when a font was
// copied, not at every start.
#include <gtest/gtest.h>

#include <QTemporaryDir>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

namespace fs = std::filesystem;

// Each test runs the real install script against a throwaway home, font source and bin folder,
// then judges it by the files left in that home and the calls logged.
class FontInstallTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(dir_.isValid());
    root_ = dir_.path().toStdString();
    fs::create_directories(root_ / "home");
    fs::create_directories(root_ / "bin");
    fs::create_directories(root_ / "Fonts");
    // A stand-in for fc-cache that notes each call.
    std::ofstream(root_ / "bin" / "fc-cache") << "#!/bin/sh\necho called >> \"" << log().string()
                                              << "\"\n";
    fs::permissions(root_ / "bin" / "fc-cache", fs::perms::owner_all);
    addFont("ZIDEREVA.ttf");
  }

  void addFont(const std::string& name) { std::ofstream(root_ / "Fonts" / name) << "font"; }
  fs::path log() const { return root_ / "fc-cache.log"; }

  void runScript() {
    const std::string command = "HOME='" + (root_ / "home").string() + "' PATH='" +
                                (root_ / "bin").string() + ":/usr/bin:/bin' '" +
                                VELMORA_SOURCE_DIR "/tools/install_fonts.sh' '" +
                                (root_ / "Fonts").string() + "'";
    ASSERT_EQ(std::system(command.c_str()), 0);
  }

  // Counts log lines, one per call; before the first call there is no log, the stream fails to
  // open and the result is 0.
  int cacheRefreshes() const {
    std::ifstream in(log());
    int n = 0;
    for (std::string line; std::getline(in, line);) ++n;
    return n;
  }

  QTemporaryDir dir_;
  fs::path root_;
};

TEST_F(FontInstallTest, CacheIsRefreshedOnlyWhenAFontWasCopied) {
  runScript();
  EXPECT_TRUE(fs::exists(root_ / "home/.local/share/fonts/ZIDEREVA.ttf"));
  EXPECT_EQ(cacheRefreshes(), 1);

  runScript();  // a later start with every font in place
  // The log is never cleared between runs, so an unchanged total means no new call.
  EXPECT_EQ(cacheRefreshes(), 1);

  addFont("verirevuv.ttf");
  runScript();
  EXPECT_EQ(cacheRefreshes(), 2);
}

TEST_F(FontInstallTest, AFontTheUserAlreadyHasIsNotOverwritten) {
  fs::create_directories(root_ / "home/.local/share/fonts");
  // The text differs from the "font" that addFont writes, so an overwrite would show.
  std::ofstream(root_ / "home/.local/share/fonts/ZIDEREVA.ttf") << "user's own";
  runScript();
  std::ifstream in(root_ / "home/.local/share/fonts/ZIDEREVA.ttf");
  std::string text;
  std::getline(in, text);
  EXPECT_EQ(text, "user's own");
  EXPECT_EQ(cacheRefreshes(), 0);
}

}  // namespace
