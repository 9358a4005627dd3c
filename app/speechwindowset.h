#pragma once
// The reading windows of the main window: the speech engine, the click-to-read window, the
// help viewer and the speech settings, wired to the help commands of the menus, the help
// buttons of the other windows and the output window's reading aloud. The companion
// windows the dispatcher asks about reach the help viewer and the settings through it.

#include <QString>

#include <memory>
#include <string>
#include "core/utf8text.h"

namespace vm {

class AspectTableWindowSet;
class ChartClickReading;
class EspeakSpeechEngine;
class HelpViewerWindow;
class MainShell;
class SpeechReaderWindow;
class SpeechSettingsWindow;

// Shows a text in the reader window, brought back first when it was minimised.
void ShowInReader(SpeechReaderWindow& reader, const QString& text, const std::string& sourceFile);

class SpeechWindowSet {
 public:
  explicit SpeechWindowSet(MainShell& mainWindow);
  ~SpeechWindowSet();

  void closeHelpViewer();
  void loadSpeechSettings();
  // Before the modal exchange windows (see CompanionWindows).
  void putHelpViewerAsideForExchange();

  void openHelpTopic(const Utf8Text& title);
  SpeechReaderWindow& reader() { return *reader_; }
  HelpViewerWindow& helpViewer() { return *helpViewer_; }
  SpeechSettingsWindow& settings() { return *settings_; }
  AspectTableWindowSet& aspectTable() { return *aspectTable_; }

 private:
  class Shell;
  void connectMenus();

  MainShell& main_;
  std::unique_ptr<EspeakSpeechEngine> engine_;
  std::unique_ptr<Shell> shell_;  // what the reading windows and the settings ask for
  SpeechSettingsWindow* settings_ = nullptr;
  SpeechReaderWindow* reader_ = nullptr;
  HelpViewerWindow* helpViewer_ = nullptr;
  std::unique_ptr<ChartClickReading> clickReading_;    // presses on the chart picture
  std::unique_ptr<AspectTableWindowSet> aspectTable_;  // its entries read in the reader
};

}  // namespace vm
