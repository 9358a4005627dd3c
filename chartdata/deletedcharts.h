#pragma once
// The charts the program itself deleted from DataBase.dat since the reserve copy
// RESERVE\DataBase.dat was last made: one whole number in RESERVE\Deleted. The backup at
// close lets an archive with fewer charts than its copy replace the copy only by as many
// charts as the program deleted; a loss beyond that (a file emptied or cut outside the
// program) keeps the copy and is named at start.
#include <filesystem>

namespace vm {

// The number kept for the program folder; 0 when none is kept or it does not read.
int DeletedChartCount(const std::filesystem::path& folder);
// Adds charts just deleted to the number (the caller holds the archive's lock). Best
// effort: should the write fail, the next backup keeps the older copy and says so at start.
void CountDeletedCharts(const std::filesystem::path& folder, int charts);
// Starts the count again once the reserve copy holds the archive as it is.
void ClearDeletedCharts(const std::filesystem::path& folder);

}  // namespace vm
