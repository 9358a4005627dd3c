#pragma once
// The files a chart keeps outside the archive, named by its trimmed name and its id:
//   Rectif\<name>.<suffix>, Rectif\<name>- eqd.<suffix>, Rectif\<name>- nsd.<suffix>
//                     rectification event and arc lists
//   DAILY\<name>.<suffix>, LONG\<name>.<suffix>   folders of saved forecasts
//   ЗАМЕТКИ\<name> - DD.MM.YYYY, hh-mm-ss GMT. <place>.doc   the user's notes
// Every subsystem names these files through the functions below, never by hand.
#include <filesystem>
#include <string>
#include <string_view>

namespace vm {

// The id as it stands in file names: the last three digits for the ids "0000".."0999"
// ("012" for 0012), all four digits for the others ("1012"). Dropping the first digit of
// every id would let 0012 and 1012 of one name share (and delete) each other's files.
std::string ArchiveIdSuffix(std::string_view archiveId);

enum class RectificationList { Events,
                               EquatorialArcs,
                               SecondaryArcs };  // ".", "- eqd.", "- nsd."

std::filesystem::path RectificationListPath(std::string_view name, std::string_view archiveId,
                                            RectificationList list);
std::filesystem::path MonthForecastFolder(std::string_view name, std::string_view archiveId);
std::filesystem::path LongTermForecastFolder(std::string_view name, std::string_view archiveId);
// The notes document of an archive line (its name, date, time and place).
std::filesystem::path ChartNotesPath(std::string_view archiveLine);

// Removes the rectification lists and the two forecast folders of a chart; its notes stay.
// False when something that exists could not be removed.
[[nodiscard]] bool RemoveChartFiles(std::string_view name, std::string_view archiveId);

}  // namespace vm
