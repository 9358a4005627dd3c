#pragma once
// What the main window's commands work on: the mode state, the services of the other
// subsystems and the few controls of the main window itself. A command is a function of
// these: it changes the state, writes its settings files and calls the services, so it
// runs without windows.
#include <filesystem>
#include <stdexcept>
#include <string>
#include <string_view>

#include "app/appservices.h"
#include "app/modestate.h"
#include "chart/settingsfiles.h"
#include "core/textfile.h"
#include "core/utf8text.h"

namespace vm {

struct ScreenSize {
  int width = 1280, height = 1024;
};

// The main window's own controls that commands touch.
class CommandHost {
 public:
  virtual ~CommandHost() = default;
  virtual void hideReturnSwitch() = 0;       // "радикс", "соляр", "совмещение"
  virtual void hideCombinationSwitch() = 0;  // "гороскоп 1", "гороскоп 2", "совмещение"
  virtual void openLiveChart() = 0;          // "Гороскоп"
  // Arms the one-shot timer that presses the birth-data window's "G" 222 ms later.
  virtual void startRepeatedHourTimer() = 0;
  virtual void showMessage(const Utf8Text& text) = 0;
  virtual ScreenSize screenSize() const = 0;
};

// The host of commands run where no main-window control is to be touched: the view
// switches' own commands and the legend filters cleared on release. Every request is let
// go on purpose; the screen size is the default one.
class NoControlsCommandHost : public CommandHost {
 public:
  void hideReturnSwitch() override {}
  void hideCombinationSwitch() override {}
  void openLiveChart() override {}
  void startRepeatedHourTimer() override {}
  void showMessage(const Utf8Text&) override {}
  ScreenSize screenSize() const override { return {}; }
};

struct CommandContext {
  ModeState& state;
  AppServices& services;
  CommandHost& host;
};

// A settings file that could not be read or written throws SettingsFileError (the chart
// loaders' own, chart/settingsfiles.h), whose text names the file for the user.

// Rewrites a settings file of the program folder (a path as the system writes it).
void WriteSettingsFile(std::string_view relative, const Lines& lines);
// The same for a command that changes a setting: when the file cannot be written (a full
// disk, a folder closed for writing) the user is told which file, and false says the
// command keeps the setting as it was.
[[nodiscard]] bool WriteSettingOfCommand(CommandContext& ctx, std::string_view relative, const Lines& lines);
// The user told that a command's settings file could not be written.
void ReportSettingNotWritten(CommandContext& ctx, std::string_view relative);
// Rewrites a file of the program folder, creating its folder when it is missing.
void WriteProgramFile(const std::filesystem::path& path, const Lines& lines);

}  // namespace vm
