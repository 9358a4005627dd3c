#pragma once
// The id of an archive line (columns 87-90), apart from the archive's reading and writing,
// so that what names its files by the line (chartdata/chartfiles.h) and the archive's own
// write, which moves those files, share it.
#include "core/fields.h"

#include <string_view>

namespace vm {

inline constexpr size_t kArchiveIdColumn = 86;  // 0-based
// The scratch id of an unsaved horary, search or election chart.
inline constexpr std::string_view kScratchArchiveId = "0000";

// Columns 87-90.
inline std::string_view ArchiveLineId(std::string_view line) { return Field(line, kArchiveIdColumn, 4); }

}  // namespace vm
