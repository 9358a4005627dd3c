/*
 * Turns raw archive lines into fixed-column display entries, filters and sorts them, and carries
 * deletions and moves back to the files. ArchiveEntries filters on the raw line and then pads it
 * into an entry; the sort, the name search and the field readers work on entry columns, so a
 * change to the layout in ArchiveDisplayEntry touches them all. The way back does not use entries:
 * rewrites find charts by the raw line kept in ChosenChart. Nothing is held in memory between
 * calls, so each rewrite reads the files again under their locks. Text from the files is
 * Windows-1251 and is converted to UTF-8 only for messages.
 */
#include "chartdata/archivelist.h"

#include "chartdata/archiveread.h"
#include "chartdata/archive.h"
#include "chartdata/chartfiles.h"
#include "chartdata/columns.h"
#include "core/chartsex.h"
#include "core/collate.h"
#include "core/cp1251.h"
#include "core/fields.h"
#include "core/programfolder.h"

#include <algorithm>
#include <utility>

namespace vm {
namespace {

// Columns are 1-based and inclusive here, while Field takes a 0-based start and a length: columns
// 87 to 90 become start 86, length 4.
std::string fieldOf(std::string_view line, size_t from1, size_t to1) {
  return std::string(Field(line, from1 - 1, to1 - from1 + 1));
}

// Unlike fieldOf, keeps the full width when the line ends early, so whatever is joined after it
// stays in its column.
std::string padded(std::string_view line, size_t from1, size_t to1) {
  return PadRight(Field(line, from1 - 1, to1 - from1 + 1), to1 - from1 + 1);
}

bool sameFile(const std::filesystem::path& a, const std::filesystem::path& b) {
  std::error_code ec;
  // equivalent gives false with an error code when it cannot look the files up; comparing the
  // paths then still recognises the same name.
  return std::filesystem::equivalent(a, b, ec) || a == b;
}

Lines linesOf(const std::vector<ChosenChart>& charts) {
  Lines lines;
  for (const auto& c : charts) lines.push_back(c.line);
  return lines;
}

// The shown file other than the archive (the selection P1): its lines as the window read
// them dropped or moved to the top; Changed when one no longer stands there. `check` only
// reads.
SharedRewrite rewriteShownFile(const std::filesystem::path& path, const Lines& read, bool dropThem, bool check,
                               std::chrono::milliseconds lockWait) {
  // rewriteBoth already holds this lock when it calls here, so a second lock on the same path
  // within one process has to count as held, or each such call would end as Busy.
  const SharedFileLock lock(path, lockWait);
  if (!lock.held()) return SharedRewrite::Busy;
  auto lines = ReadLines(path);
  if (!lines) return SharedRewrite::Failed;
  if (!FindReadRecords(*lines, read, RecordMatch::WholeLine)) return SharedRewrite::Changed;
  if (check) return SharedRewrite::Done;
  // Matching is by whole line, so every identical copy of a chosen line is dropped or moved with
  // it.
  const std::set<std::string> chosen(read.begin(), read.end());
  auto has = [&](const std::string& l) { return chosen.count(l) > 0; };
  // The partition is stable: chosen lines go to the top in their file order, not in the order they
  // were picked, and the rest keep theirs.
  if (dropThem) std::erase_if(*lines, has);
  else std::stable_partition(lines->begin(), lines->end(), has);
  return WriteLines(path, *lines) ? SharedRewrite::Done : SharedRewrite::Failed;
}

// Both files changed under both locks: the shown file checked first, then the archive
// rewritten, then the shown file.
SharedRewrite rewriteBoth(const std::vector<ChosenChart>& charts, const std::filesystem::path& shownFile,
                          bool dropThem, std::chrono::milliseconds lockWait) {
  const Lines read = linesOf(charts);
  auto inArchive = [&](RecordMatch match) {
    return dropThem ? DeleteArchiveLines(read, match, lockWait) : MoveArchiveLinesToTop(read, match, lockWait);
  };
  // With one file there is one rewrite, and the list read its lines from the archive itself, so
  // they must match whole.
  if (sameFile(shownFile, ArchivePath())) return inArchive(RecordMatch::WholeLine);
  // Both locks are held until the return, so what the check below finds still stands when the
  // files are written. Code that needs both locks should take the archive's first too, or two
  // programs could each wait for the other.
  const SharedFileLock archiveLock(ArchivePath(), lockWait);
  if (!archiveLock.held()) return SharedRewrite::Busy;
  const SharedFileLock shownLock(shownFile, lockWait);
  if (!shownLock.held()) return SharedRewrite::Busy;
  // A dry run before the first write: a chart missing from the shown file ends the work while the
  // archive is still untouched.
  if (const SharedRewrite checked = rewriteShownFile(shownFile, read, dropThem, true, lockWait); checked != SharedRewrite::Done)
    return checked;
  // The selection's copy of a line may differ from the archive's, so here a chart is matched as
  // the same chart and not by its whole line.
  if (const SharedRewrite archive = inArchive(RecordMatch::SameChart); archive != SharedRewrite::Done) return archive;
  return rewriteShownFile(shownFile, read, dropThem, false, lockWait);
}

}  // namespace

std::string ArchiveDisplayEntry(std::string_view l) {
  // Each part has a fixed width, which fixes the entry columns: the date follows 1 + 24 + 1 + 1 +
  // 1 characters and so starts at 29, and the id of archive column 87 lands at 100. Only the tail
  // from archive column 103 on has a free length.
  std::string e = " " + padded(l, 1, 24) + " " + padded(l, 25, 25) + " " + padded(l, 26, 35) +
                  "  " + padded(l, 37, 44) + "   " + padded(l, 46, 52) + "   " +
                  padded(l, 53, 60) + "   " + padded(l, 61, 84) + "   " + padded(l, 87, 90) +
                  padded(l, 91, 91) + padded(l, 92, 101) + padded(l, 102, 102) +
                  std::string(Field(l, 102, std::string_view::npos));
  if (e[57] == 'c') e[57] = '\xF1';  // a Latin latitude letter of old lines
  return e;
}

std::string ArchiveShownEntry(std::string_view entry) { return TrimRight(padded(entry, 1, 96)); }

std::string EntryArchiveId(std::string_view entry) { return fieldOf(entry, 100, 103); }
std::string EntryName(std::string_view entry) { return TrimmedField(entry, 1, 24); }

namespace {
// A name as it is found by typing: lower case, Ё as Е.
std::string typedForm(std::string_view text) {
  // Lower case comes first, so that one replacement covers both the capital and the small letter.
  std::string s = Cp1251Lower(text);
  std::replace(s.begin(), s.end(), '\xB8', '\xE5');  // ё → е
  return s;
}
}  // namespace

// Only the name is trimmed: typed letters ending in a blank match a name that goes on with another
// word, but not one that ends there.
bool NameBeginsWith(std::string_view name, std::string_view typed) {
  return typedForm(Trim(name)).starts_with(typedForm(typed));
}

std::optional<size_t> FirstEntryNamedLike(const Lines& entries, std::string_view typed) {
  // Without this, empty letters would match the first entry, since they begin every name.
  if (typed.empty()) return std::nullopt;
  for (size_t i = 0; i < entries.size(); ++i)
    if (NameBeginsWith(EntryName(entries[i]), typed)) return i;
  return std::nullopt;
}

Utf8Text ExternalEntryDescription(std::string_view e) {
  // The description comes from the program's own table and is used as it is, while the entry's
  // fields need converting. Index 103 is 0-based: entry column 104, the kind.
  const Utf8Text kindText(std::string(RecordKindRowOf(RecordKindOfByte(ColumnChar(e, 103))).description));
  return Utf8FromCp1251(EntryName(e)) + "\r\n\r\n" + Utf8FromCp1251(fieldOf(e, 29, 38)) + "  " +
         Utf8FromCp1251(fieldOf(e, 41, 48)) + "\r\n\r\n" + Utf8FromCp1251(TrimmedField(e, 51, 47)) + "\r\n\r\n" +
         kindText;
}

bool ArchiveLineFitsKind(std::string_view line, char kind) {
  const RecordKind k = RecordKindOfByte(ColumnChar(line, 90));
  switch (kind) {
    // The persons list takes every kind whose table row is marked for it; the three lists below
    // take exactly one kind each. Other list kinds, the selection among them, let every line
    // through.
    case kListPersons: return RecordKindRowOf(k).personsList;
    case kListHorary: return k == RecordKind::Horary;
    case kListSearch: return k == RecordKind::SearchHorary;
    case kListElection: return k == RecordKind::Election;
    default: return true;
  }
}

// Skipped lines leave no gap, so an index into the result is not a line number of the file.
// Without a list kind nothing is filtered.
Lines ArchiveEntries(const Lines& fileLines, std::optional<char> kind) {
  Lines out;
  for (const auto& l : fileLines) {
    if (l.empty()) continue;
    if (kind && *kind != kListSelection && !ArchiveLineFitsKind(l, *kind)) continue;
    out.push_back(ArchiveDisplayEntry(l));
  }
  return out;
}

Lines SortedArchiveEntries(Lines entries, ArchiveSortColumn column) {
  using C = ArchiveSortColumn;
  if (column == C::File) return entries;
  auto key = [column](const std::string& e) -> std::string {
    switch (column) {
      case C::DateTime:
        // Year, month, day, then time, so that text order is time order: 05.03.1990 gives 19900305
        // followed by the time.
        return fieldOf(e, 35, 38) + fieldOf(e, 32, 33) + fieldOf(e, 29, 30) + fieldOf(e, 41, 48);
      // The letter goes first, so latitudes on one side of the equator stand together, ordered by
      // their distance from it; longitudes are grouped the same way.
      case C::Latitude: return fieldOf(e, 58, 58) + fieldOf(e, 52, 56);
      case C::Longitude: return fieldOf(e, 69, 69) + fieldOf(e, 62, 67);
      case C::Place: return padded(e, 73, 96);
      // Sorting by name needs no key of its own, because the entry added behind the key begins
      // with the name.
      default: return std::string();
    }
  };
  std::vector<std::pair<std::string, std::string>> keyed;
  keyed.reserve(entries.size());
  // The whole entry behind the key breaks ties, so charts with equal dates or places follow by
  // name. std::move is only a cast here: the entry is moved inside emplace_back, after the key has
  // been built from it.
  for (auto& e : entries) keyed.emplace_back(key(e) + e, std::move(e));
  std::stable_sort(keyed.begin(), keyed.end(),
                   [](const auto& a, const auto& b) { return RussianLessThan(a.first, b.first); });
  Lines out;
  out.reserve(keyed.size());
  for (auto& k : keyed) out.push_back(std::move(k.second));
  return out;
}

Utf8Text ArchiveCaption(bool selection, size_t count) {
  Utf8Text text = (selection ? Utf8Text("Выборка - ") : Utf8Text("Архив - ")) + Utf8Digits(static_cast<long long>(count));
  const size_t last = count % 10, lastTwo = count % 100;
  // Tested before the last digit: 12 and 112 take this form although they end in 2, while 22 goes
  // on to the form for 2 to 4.
  if (lastTwo >= 11 && lastTwo <= 14) return text + " записей";
  if (last == 1) return text + " запись";
  if (last >= 2 && last <= 4) return text + " записи";
  return text + " записей";
}

Utf8Text ArchivePickPurpose(CallerMode mode) {
  using C = CallerMode;
  switch (mode) {
    case C::SolarReturn: return "Выберите гороскоп, для которого строится соляр";
    case C::LunarReturn: return "Выберите гороскоп, для которого строится лунар";
    case C::DailyForecast: return "Выберите гороскоп для прогноза на день";
    case C::LongTermForecast: return "Выберите гороскоп для долгосрочного прогноза";
    case C::MonthForecast: return "Выберите гороскоп для прогноза на месяц";
    case C::ConceptionOrRectification: return "Выберите гороскоп для календаря зачатия";
    case C::FirstSynastryPartner: return "Совмещение: выберите первый гороскоп";
    case C::SecondSynastryPartner: return "Совмещение: выберите второй гороскоп";
    default: return {};
  }
}

std::filesystem::path ArchiveListPath(char kind) {
  // The other list kinds share the one archive file and differ only in the filter of
  // ArchiveEntries.
  return kind == kListSelection ? ProgramFolder::path("P1") : ArchivePath();
}

ArchiveDeletion DeleteArchiveCharts(const std::vector<ChosenChart>& charts,
                                    const std::filesystem::path& shownFile, std::chrono::milliseconds lockWait) {
  ArchiveDeletion result;
  const SharedRewrite written = rewriteBoth(charts, shownFile, true, lockWait);
  // A plain failure sets none of the three flags, so a caller has to treat all of them false as a
  // failed write.
  result.archiveWritten = written == SharedRewrite::Done;
  result.busy = written == SharedRewrite::Busy;
  result.changed = written == SharedRewrite::Changed;
  if (!result.archiveWritten) return result;  // the files of charts still listed stay
  // The charts' own files go to Reserve with them; a name another chart still gives stays.
  // Unread, the archive cannot say which names other charts still give: nothing moves.
  const std::optional<Lines> archive = ReadArchive();
  // A chart chosen twice has its files moved, or counted as not removed, once.
  std::set<std::string> done;
  for (const auto& c : charts) {
    if (!done.insert(c.line).second) continue;
    if (!archive || !RetireChartFiles(c.line, *archive)) ++result.chartFilesNotRemoved;
  }
  return result;
}

SharedRewrite MoveArchiveChartsToTop(const std::vector<ChosenChart>& charts,
                                     const std::filesystem::path& shownFile, std::chrono::milliseconds lockWait) {
  return rewriteBoth(charts, shownFile, false, lockWait);
}

Utf8Text ArchiveChartChangedText(std::string_view id) {
  return "Гороскоп с номером " + Utf8FromCp1251(id) +
         " изменён в архиве другой копией программы (или удалён, и его номер отдан другому гороскопу) "
         "после того, как был открыт здесь. Запись в архиве не заменена, ничего не потеряно; показанный "
         "гороскоп в архив не записан: откройте его из архива заново.";
}

Utf8Text ArchiveChangedText(bool deletion) {
  return Utf8Text("Архив изменён другой копией программы после того, как этот список был прочитан: "
                  "выбранный гороскоп в нём изменён, удалён или его номер отдан другому. ") +
         (deletion ? Utf8Text("Ничего не удалено.") : Utf8Text("Ничего не перемещено.")) +
         " Список обновлён: выберите гороскоп снова.";
}

PickLine ArchiveLineForPick(const LinesRead& archive, std::string_view id) {
  // Missing is told apart before the general test, which also fails for a missing file and would
  // report it as unreadable.
  if (archive.failure == ReadFailure::Missing) return {PickLineStatus::ArchiveMissing, {}};
  if (!archive) return {PickLineStatus::ArchiveUnreadable, {}};
  const auto i = FindArchiveLine(archive.lines, id);
  if (!i) return {PickLineStatus::NotInArchive, {}};
  // The limit itself is still too short: a line must be longer than it to be handed over.
  if (archive.lines[*i].size() <= kArchiveShortestLoadable) return {PickLineStatus::Damaged, {}};
  return {PickLineStatus::Found, archive.lines[*i]};
}

Utf8Text PickLineMessage(PickLineStatus status, std::string_view id) {
  const Utf8Text number = Utf8FromCp1251(id);
  switch (status) {
    case PickLineStatus::Found: break;
    case PickLineStatus::ArchiveMissing: return Utf8FromCp1251(ArchiveReadFailureText(ReadFailure::Missing));
    case PickLineStatus::ArchiveUnreadable: return Utf8FromCp1251(ArchiveReadFailureText(ReadFailure::Unreadable));
    case PickLineStatus::NotInArchive:
      return "Гороскоп с номером " + number + " в архиве не найден.";
    case PickLineStatus::Damaged:
      return "Запись гороскопа с номером " + number + " в архиве повреждена.";
  }
  return {};
}

int SolarReturnYear(int birthDay, int birthMonth, int todayDay, int todayMonth, int todayYear) {
  // The birthday itself already counts as this year: born on 15 August, 14 August 2024 gives 2023
  // and 15 August gives 2024. Born on 29 February, a common year begins to count on 1 March.
  const bool beforeBirthday =
      todayMonth < birthMonth || (todayMonth == birthMonth && todayDay < birthDay);
  return beforeBirthday ? todayYear - 1 : todayYear;
}

}  // namespace vm
