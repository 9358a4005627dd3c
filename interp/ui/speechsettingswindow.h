#pragma once
// The speech settings window " Настройки речи": volume, speed, pitch and voice of reading
// aloud, automatic reading and caret following, and the editor of the chosen voice's
// pronunciation dictionary (add, save, sort, test, merge another dictionary). The live
// settings are the ones handed in by their owner; SPEECH keeps them between runs.
#include "core/textfile.h"
#include "interp/speechengine.h"
#include "interp/speechsettings.h"
#include "core/utf8text.h"

#include <QWidget>

#include <optional>

#include <filesystem>
#include <memory>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QSlider;

namespace vm {

class SpeechReader;

// What the speech settings window asks of the shell.
class SpeechSettingsShell {
 public:
  virtual ~SpeechSettingsShell() = default;
  virtual void openHelp(const Utf8Text& title) = 0;
};

class SpeechSettingsWindow : public QWidget {
 public:
  // settings: the program's live speech settings, which the window edits.
  SpeechSettingsWindow(SpeechEngine& engine, SpeechSettings& settings, SpeechSettingsShell& shell,
                       QWidget* parent = nullptr);
  ~SpeechSettingsWindow() override;

  // Reads SPEECH into the live settings and the controls; a file that cannot be read is
  // reported and the settings keep their values.
  void load();
  // Writes SPEECH from the live settings.
  [[nodiscard]] bool writeSettings();
  // Tells the user that SPEECH could not be written.
  void tellSettingsNotWritten();
  // Lists the installed voices and shows the window with the chosen voice's dictionary.
  void showWindow();
  // Saves the dictionary editor into the voice's dictionary when it was changed.
  void saveEditorIfChanged();

  // The controls' actions, reachable by tests.
  void addEntry(const QString& word, const QString& replacement);
  void saveEditor();
  void sortEditor();
  bool mergeFrom(const std::filesystem::path& file, bool importedWins);
  void testPronunciation(const QString& text);
  QPlainTextEdit& editor() { return *editor_; }
  QString voice() const;

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  void fillVoices();
  void loadEditor();
  // The dictionary of the editor's voice (none yet: empty); nothing, and a message, when it
  // stands there but cannot be read, so that no change is written over it.
  std::optional<Lines> readDictionary();
  void showControls();
  void takeControls();
  [[nodiscard]] bool saveDictionary(const Lines& lines);
  void refreshEditorState();
  void editorMenu(const QPoint& at);

  SpeechEngine& engine_;
  SpeechSettings& settings_;
  SpeechSettingsShell& shell_;
  class TesterHost;
  std::unique_ptr<TesterHost> testerHost_;  // what the pronunciation test reads for
  std::unique_ptr<SpeechReader> tester_;
  QSlider* volume_ = nullptr;
  QSlider* speed_ = nullptr;
  QSlider* pitch_ = nullptr;
  QComboBox* voices_ = nullptr;
  QCheckBox* automatic_ = nullptr;
  QCheckBox* follow_ = nullptr;
  QCheckBox* dictionary_ = nullptr;
  QCheckBox* update_ = nullptr;
  QLineEdit* word_ = nullptr;
  QLineEdit* pronunciation_ = nullptr;
  QLabel* count_ = nullptr;
  QPlainTextEdit* editor_ = nullptr;
  std::string editorVoice_;  // whose dictionary the editor holds
  bool editorRead_ = true;   // the editor holds the dictionary as read; false: it could not be read
  bool showing_ = false;     // controls being set from the settings
};

}  // namespace vm
