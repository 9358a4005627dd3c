#pragma once
// Recording fakes of what the interpretation windows ask of the shell: each request is
// written down in order, each answer is the test's to choose.
#include "interp/ui/interpretationoptionwindows.h"
#include "interp/ui/speechreaderwindow.h"
#include "interp/ui/speechsettingswindow.h"
#include "chart/chartsettings.h"
#include "core/utf8text.h"

#include <QStringList>

#include <filesystem>
#include <string>
#include <vector>

namespace vm::testsupport {

// The reading windows' and the speech settings' shell.
class FakeReadingShell : public SpeechReaderShell, public SpeechSettingsShell {
 public:
  std::vector<std::string> helpTopics;  // UTF-8
  std::vector<std::filesystem::path> desktopOpened;
  std::vector<std::string> sourceTexts;  // Windows-1251
  QStringList shownLines;                // of the last source text asked for
  int settingsShown = 0;
  int dictionaryKept = 0;
  int colour = kDefaultHelpBackground;

  void openHelp(const Utf8Text& title) override { helpTopics.emplace_back(title.utf8()); }
  void showSpeechSettings() override { ++settingsShown; }
  void keepEditedDictionary() override { ++dictionaryKept; }
  int readingColour() const override { return colour; }
  void openOnDesktop(const std::filesystem::path& file) override { desktopOpened.push_back(file); }
  void openSourceText(const std::string& readerTextFile, const QStringList& lines) override {
    sourceTexts.push_back(readerTextFile);
    shownLines = lines;
  }
};

// The option windows' shell.
class FakeOptionWindowShell : public ReturnOptionWindowShell {
 public:
  std::string kind;                      // the return kind answered (Windows-1251)
  std::vector<std::string> sourceTexts;  // Windows-1251
  std::vector<std::string> helpTopics;   // UTF-8
  int documentsRequested = 0;

  void openSourceText(const std::string& relativePath) override { sourceTexts.push_back(relativePath); }
  void requestDocument() override { ++documentsRequested; }
  void openHelp(const Utf8Text& topic) override { helpTopics.emplace_back(topic.utf8()); }
  std::string returnKind() const override { return kind; }
};

}  // namespace vm::testsupport
