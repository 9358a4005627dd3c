#pragma once
// The small picture of the Earth in the wheel's centre, from ZEM.TXT in the program folder:
// 58 x 58 colours, one a line, column by column (line 58x + y + 1 is column x, row y).
namespace vm {

inline constexpr int kEarthBackground = 15983806;  // the picture's transparent colour

struct ChartResults;

// Reads ZEM.TXT into the results' earthPicture. A missing file or a line that is not an
// integer throws SettingsFileError; missing lines at the end read as 0.
void LoadEarthPicture(ChartResults& results);

}  // namespace vm
