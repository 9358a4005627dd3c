#pragma once
// The gaps between two writes that belong together (a record of intent and the change it
// announces, a copy and the record it makes stale): each write order is built so that a
// process ended in the gap leaves files the next start reads right. A test sets the hook to
// end its process in one gap, as a kill there would; the program never sets it.
#include <string_view>

namespace vm {

using WriteGapHook = void (*)(std::string_view gap);
// The hook called in every gap; none by default.
WriteGapHook& WriteGapHookSlot();
// Marks the gap `gap` (a name of the gap list below) between two writes.
void BetweenWrites(std::string_view gap);

// The gaps, by name.
inline constexpr std::string_view kGapDeletedBeforeArchive = "deleted-before-archive";  // the charts to go are kept, the archive not yet written
inline constexpr std::string_view kGapReserveBeforeDeleted = "reserve-before-deleted";  // a new reserve copy written, its record of deletions not yet cleared
inline constexpr std::string_view kGapRetryBeforeArchive = "retry-before-archive";      // the waiting old records kept, the migrated archive not yet written
inline constexpr std::string_view kGapArchiveBeforeRetry = "archive-before-retry";      // old records added to the archive, their waiting list not yet shortened
inline constexpr std::string_view kGapCopyBeforeRegion = "copy-before-region";          // a time region kept in Reserve, the updated one not yet written
inline constexpr std::string_view kGapAtlasAdditionsBeforeAtlas = "additions-before-atlas";  // the user's atlas lines recorded, cities.dat not yet written
inline constexpr std::string_view kGapMarkBeforeReserveCopy = "mark-before-copy";  // a reserve copy's new mark added, the copy not yet written

}  // namespace vm
