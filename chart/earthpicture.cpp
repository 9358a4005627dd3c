#include "chart/earthpicture.h"

#include "chart/chartresults.h"
#include "chart/settingsfiles.h"
#include "core/programfolder.h"

namespace vm {

void LoadEarthPicture() {
  static const std::string kName = "ZEM.TXT";
  auto lines = readLines(ProgramFolder::path(kName));
  if (!lines) throw SettingsFileError("\"" + kName + "\" cannot be read");
  auto& picture = chartResults().earthPicture;
  for (int i = 0; i < kEarthPictureSize; ++i) picture[i] = SettingsLine(*lines, i + 1, kName);
}

}  // namespace vm
