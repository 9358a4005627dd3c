#pragma once
// The files a chart keeps outside the archive, named by its trimmed name and its id:
//   Rectif\<name>.<suffix>, Rectif\<name>- eqd.<suffix>, Rectif\<name>- nsd.<suffix>
//                     rectification event and arc lists
//   DAILY\<name>.<suffix>, LONG\<name>.<suffix>   folders of saved forecasts
//   ЗАМЕТКИ\<name> - DD.MM.YYYY, hh-mm-ss GMT. <place>.doc   the user's notes
// Every subsystem names these files through the functions below, never by hand.
#include "core/textfile.h"

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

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

// A chart's own files follow its archive line: when the line changes (name, moment, place)
// they move to the new line's names; when the chart is deleted they go to
// RESERVE\Charts\<id> <name>\ under their folders; the files that stand at a new chart's
// names belong to a former chart and go there too, so that no chart shows another's.
// A name that another line of the archive (another id) also gives — the notes of two charts
// of one person, name, moment and place — is that chart's too: it is copied, never taken away.

// The chart's own files and folders, whether they exist or not, in one order for every line.
std::vector<std::filesystem::path> ChartOwnFiles(std::string_view archiveLine);

struct ChartFilesMove {
  int moved = 0;     // files and folders now at the new line's names
  int notMoved = 0;  // left at the old names: the new name is another chart's, or the move failed
};
// After the chart's line changed from `before` to `after`; `archive` as it stands now.
ChartFilesMove MoveChartFiles(std::string_view before, std::string_view after, const Lines& archive);
// After the archive's lines changed from `before` to `after` (the archive's own write,
// WriteArchive, calls it): every chart whose line of one id changed takes its files to the
// new line's names, as MoveChartFiles; the scratch id's lines are no chart's.
ChartFilesMove FollowChangedChartLines(const Lines& before, const Lines& after);
// After the chart of the line was deleted; `archive` as it stands now. False when something
// that exists could not be moved.
[[nodiscard]] bool RetireChartFiles(std::string_view archiveLine, const Lines& archive);

}  // namespace vm
