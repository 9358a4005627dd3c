/*
 * Decides whether the archive may overwrite its reserve copy, and explains to the user why not.
 * CompareArchiveWithCopy does the central work: it sorts each chart line of the copy into still
 * held, accounted for by the program's deletions, or missing. CompareArchiveWithReserve feeds it
 * from disk and adds whether the copy could be read. ArchiveMayReplaceReserve and
 * ArchiveLossMessage both judge by that one result, so the refusal to replace and the message rest
 * on the same comparison.
 */
#include "chartdata/archivereserve.h"

#include "chartdata/archive.h"
#include "chartdata/deletedcharts.h"
#include "core/programfolder.h"
#include "core/cp1251.h"
#include "core/words.h"

#include <QDateTime>
#include <QFileInfo>
#include <algorithm>
#include <set>
#include <string_view>
#include <unordered_set>

namespace vm {
namespace fs = std::filesystem;
namespace {

fs::path reservePath(const fs::path& folder) { return ReserveArchivePath(folder); }

Utf8Text charts(int count) { return Utf8Text(CountedNoun(count, "гороскоп", "гороскопа", "гороскопов")); }

}  // namespace

int ArchiveChartCount(const Lines& lines) {
  return static_cast<int>(std::count_if(lines.begin(), lines.end(), [](const std::string& l) { return IsArchiveLine(l); }));
}

ArchiveAgainstReserve CompareArchiveWithCopy(const Lines& archive, const Lines& copy, const ProgramDeletions& deleted) {
  ArchiveAgainstReserve r;
  r.archive = ArchiveChartCount(archive);
  r.reserve = ArchiveChartCount(copy);
  r.unnamed = deleted.unnamed;
  // Both sets hold views into the strings of the parameters and copy nothing. Comparison is by
  // whole line, so a chart with a single changed character counts as absent here and needs a
  // record of its change.
  const std::unordered_set<std::string_view> held(archive.begin(), archive.end());
  const std::unordered_set<std::string_view> gone(deleted.lines.begin(), deleted.lines.end());
  // Deleted by the program, or changed into a line that is held or accounted for in turn.
  auto accounted = [&](const std::string& line) {
    std::set<std::string_view> seen;
    // Follows a chain of changes. If A was changed into B and B into C, and the archive holds only
    // C, then A leads to B, B leads to C, and A is accounted for. If B is neither held nor
    // recorded as gone, the loop ends and A is missing. The seen set stops a cycle such as A to B
    // and back to A, which also ends as missing when neither is held.
    for (std::string_view at = line; gone.count(at) && seen.insert(at).second;) {
      const auto by = deleted.replacedBy.find(std::string(at));
      // A line without a successor was plainly deleted, which ends the chain just as a held
      // successor does.
      if (by == deleted.replacedBy.end() || held.count(by->second)) return true;
      at = by->second;
    }
    return false;
  };
  // Goes through the lines as they stand, so a line occurring twice in the copy is counted twice.
  for (const std::string& line : copy) {
    // A line that reads as no chart holds none to lose.
    if (!IsArchiveLine(line) || held.count(line)) continue;
    if (accounted(line)) ++r.deleted;
    else r.missing.push_back(line);
  }
  return r;
}

ArchiveAgainstReserve CompareArchiveWithReserve(const fs::path& folder, const Lines& archive) {
  // No copy holds no chart to lose; one that stands there unread holds charts unknown.
  const LinesRead copy = ReadLinesTellingWhy(reservePath(folder));
  // A failed read passes on no lines, so nothing can be missing; this alone would look like an
  // archive that lost nothing. The flag set next tells an unreadable copy from an absent one.
  ArchiveAgainstReserve r = CompareArchiveWithCopy(archive, copy.lines, ReadProgramDeletions(folder, reservePath(folder)));
  r.copyUnreadable = copy.failure == ReadFailure::Unreadable;
  return r;
}

bool ArchiveMayReplaceReserve(const fs::path& folder, const Lines& archive) {
  if (!CheckArchiveLines(archive).ok()) return false;
  const ArchiveAgainstReserve against = CompareArchiveWithReserve(folder, archive);
  // Both tests are needed, since lost() is false for an unreadable copy. lost() also tolerates as
  // many missing lines as unnamed allows: with unnamed 3, three missing lines pass and a fourth
  // blocks the replacement.
  return !against.copyUnreadable && !against.lost();
}

std::string ReserveArchiveDate(const fs::path& folder) {
  const QFileInfo copy(QString::fromStdString(reservePath(folder).string()));
  if (!copy.exists()) return {};
  return copy.lastModified().toString(QStringLiteral("dd.MM.yyyy hh:mm")).toStdString();
}

Utf8Text ArchiveLossMessage(const fs::path& folder, const Lines& archive) {
  const ArchiveAgainstReserve count = CompareArchiveWithReserve(folder, archive);
  // Has to come before the lost() test, which would return an empty message for a copy that gave
  // no lines.
  if (count.copyUnreadable)
    return "Резервную копию архива Reserve/DataBase.dat не удается прочитать (нет доступа к файлу, на его месте "
           "папка или ошибка чтения), поэтому нельзя проверить, все ли её гороскопы есть в архиве (в архиве " +
           charts(count.archive) +
           ").\nКопия оставлена как есть и при выходе не заменяется. Верните доступ к файлу "
           "Reserve/DataBase.dat; если копия больше не нужна, перенесите её из папки Reserve в другое место: "
           "при выходе будет сделана новая.";
  if (!count.lost()) return {};
  const int missing = static_cast<int>(count.missing.size());
  // The noun forms differ from those of charts() because the Russian negation takes the genitive,
  // also after one.
  Utf8Text text = "В архиве " + charts(count.archive) + ", в копии от " + Utf8Text(ReserveArchiveDate(folder)) + " — " +
                  charts(count.reserve) + ". Из копии в архиве нет " +
                  Utf8Text(CountedNoun(missing, "гороскопа", "гороскопов", "гороскопов")) + ": ";
  constexpr int kNamed = 5;  // the charts named; the rest are counted
  // With 7 missing charts the first five are named by name and id, and the text ends with a count
  // of 2 more.
  for (int i = 0; i < std::min(missing, kNamed); ++i) {
    const ChartData chart = ParseArchiveLine(count.missing[static_cast<size_t>(i)]);
    text += (i > 0 ? Utf8Text(", «") : Utf8Text("«")) + Utf8FromCp1251(chart.name) + "» (" + Utf8FromCp1251(chart.archiveId) + ")";
  }
  if (missing > kNamed) text += " и ещё " + Utf8Text(std::to_string(missing - kNamed));
  text += count.deleted > 0 ? ". Программа удалила или изменила после этой копии " + charts(count.deleted) +
                                  ", но не эти: они пропали из файла DataBase.dat помимо неё (файл очищен, "
                                  "обрезан или заменён другим)."
                            : Utf8Text(". Программа их не удаляла и не изменяла: они пропали из файла DataBase.dat "
                              "помимо неё (файл очищен, обрезан или заменён другим).");
  return text +
         "\nКопия в папке Reserve оставлена как есть и при выходе не заменяется. Чтобы вернуть гороскопы, "
         "закройте программу и скопируйте Reserve/DataBase.dat в папку программы. Если гороскопы удалены "
         "намеренно, перенесите копию из папки Reserve в другое место: при выходе будет сделана новая.";
}

}  // namespace vm
