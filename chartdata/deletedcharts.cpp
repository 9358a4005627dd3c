#include "chartdata/deletedcharts.h"

#include "core/fields.h"
#include "core/programfolder.h"
#include "core/textfile.h"

#include <algorithm>
#include <string>
#include <system_error>

namespace vm {
namespace fs = std::filesystem;
namespace {

fs::path countPath(const fs::path& folder) { return ProgramFolder::resolveUnder(folder, "RESERVE\\Deleted"); }

}  // namespace

int DeletedChartCount(const fs::path& folder) {
  const auto lines = ReadLines(countPath(folder));
  if (!lines || lines->empty()) return 0;
  const auto value = ParseSettingsInteger((*lines)[0]);
  return value && *value > 0 ? *value : 0;
}

void CountDeletedCharts(const fs::path& folder, int charts) {
  if (charts <= 0) return;
  const fs::path path = countPath(folder);
  std::error_code ec;
  fs::create_directories(path.parent_path(), ec);
  // Far beyond any archive (at most 9999 charts), and never beyond an int.
  constexpr long kMost = 99999999;
  const long count = std::min(kMost, static_cast<long>(DeletedChartCount(folder)) + charts);
  (void)WriteLines(path, {std::to_string(count)});
}

void ClearDeletedCharts(const fs::path& folder) {
  std::error_code ec;
  fs::remove(countPath(folder), ec);
}

}  // namespace vm
