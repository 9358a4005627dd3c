#pragma once
// The small picture of the Earth in the wheel's centre, from ZEM.TXT in the program folder:
// 58 x 58 colours, one a line, column by column (line 58x + y + 1 is column x, row y).
#include <array>

namespace vm {

inline constexpr int kEarthPictureSide = 58;
inline constexpr int kEarthPictureSize = kEarthPictureSide * kEarthPictureSide;
inline constexpr int kEarthBackground = 15983806;  // the picture's transparent colour

// 58 x 58 colours, column by column.
using EarthPicture = std::array<int, kEarthPictureSize>;

// Reads ZEM.TXT. A missing file or a line that is not an integer throws SettingsFileError;
// missing lines at the end read as 0.
EarthPicture ReadEarthPicture();

}  // namespace vm
