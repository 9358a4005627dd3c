#pragma once
// The main window's own settings files in the program folder: CHECK (the two picture-export
// ticks), WINDOW (screen width and the window's placement), ANI (the chart-analysis tick)
// and the defaults of Design. One value a line.
#include <filesystem>
#include <string>
#include <vector>

#include "core/textfile.h"

namespace vm {

enum WindowStateCode : int { kWindowMinimised = 0,
                             kWindowNormal = 1,
                             kWindowMaximised = 2 };

struct WindowPlacement {
  int left = 1, top = 0, height = 0, width = 994;
  int state = kWindowNormal;
};

struct MainWindowSettings {
  bool aspectTableInPicture = true;  // "Таблица аспектов" of the menu "Изображение"
  bool blackAndWhite = false;        // "Черно-белое"
  bool chartAnalysis = true;         // "Анализ гороскопа"
  WindowPlacement placement;
};

// WINDOW for a screen: its width, left 1, top 0, the screen height - 28, width 994, normal.
Lines DefaultWindowFile(int screenWidth, int screenHeight);

// WINDOW read without a default: six whole numbers.
bool WindowFileWhole(const Lines& lines);

// WINDOW as written at close. A window that is not in its normal state is stored as the
// full-height default with the chart picture's width + 40 and state 2.
Lines WindowFileAtClose(int screenWidth, int screenHeight, bool normalState,
                        const WindowPlacement& current, int chartPictureWidth);

// The fourteen default lines of Design.
Lines DefaultDesignFile();

// Reads CHECK, WINDOW and ANI in the program folder, creating each that is missing (and
// WINDOW when it was saved on a screen of another width), and writes Design when missing.
[[nodiscard]] MainWindowSettings ReadOrCreateMainWindowSettings(const std::filesystem::path& folder,
                                                                int screenWidth, int screenHeight);

// Rewrites CHECK, WINDOW and ANI at close; the names of those that could not be written.
[[nodiscard]] std::vector<std::string> WriteMainWindowSettings(const std::filesystem::path& folder, const MainWindowSettings& s,
                             const Lines& windowFile);

// The integer of line `index` (0-based) of a settings file; 0 when missing or not a number.
long SettingsValue(const Lines& lines, size_t index);
// The placement kept on the screen: width and height between 200 pixels and the screen's,
// the corner so that the window stands on the screen, an unknown state normal.
WindowPlacement PlacementOnScreen(WindowPlacement placement, int screenWidth, int screenHeight);

}  // namespace vm
