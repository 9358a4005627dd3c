#include "chartdata/archivereserve.h"

#include "chartdata/archive.h"
#include "chartdata/deletedcharts.h"
#include "core/programfolder.h"
#include "core/words.h"

#include <QDateTime>
#include <QFileInfo>
#include <algorithm>

namespace vm {
namespace fs = std::filesystem;
namespace {

fs::path reservePath(const fs::path& folder) { return ReserveArchivePath(folder); }

Utf8Text charts(int count) { return Utf8Text(CountedNoun(count, "гороскоп", "гороскопа", "гороскопов")); }

}  // namespace

int ArchiveChartCount(const Lines& lines) {
  return static_cast<int>(std::count_if(lines.begin(), lines.end(), [](const std::string& l) { return IsArchiveLine(l); }));
}

ArchiveAgainstReserve CompareArchiveWithReserve(const fs::path& folder, const Lines& archive) {
  ArchiveAgainstReserve r;
  r.archive = ArchiveChartCount(archive);
  if (const auto copy = ReadLines(reservePath(folder))) r.reserve = ArchiveChartCount(*copy);
  r.deleted = DeletedChartCount(folder);
  return r;
}

bool ArchiveMayReplaceReserve(const fs::path& folder, const Lines& archive) {
  return CheckArchiveLines(archive).ok() && !CompareArchiveWithReserve(folder, archive).lost();
}

std::string ReserveArchiveDate(const fs::path& folder) {
  const QFileInfo copy(QString::fromStdString(reservePath(folder).string()));
  if (!copy.exists()) return {};
  return copy.lastModified().toString(QStringLiteral("dd.MM.yyyy hh:mm")).toStdString();
}

Utf8Text ArchiveLossMessage(const fs::path& folder, const Lines& archive) {
  const ArchiveAgainstReserve count = CompareArchiveWithReserve(folder, archive);
  if (!count.lost()) return {};
  Utf8Text text = "В архиве " + charts(count.archive) + ", в копии от " + Utf8Text(ReserveArchiveDate(folder)) + " — " +
                  charts(count.reserve) + ".";
  text += count.deleted > 0 ? " Программа удалила из архива после этой копии только " + charts(count.deleted) +
                                  ": остальные пропали из файла DataBase.dat помимо неё (файл очищен, обрезан "
                                  "или заменён другим)."
                            : Utf8Text(" Программа их не удаляла: они пропали из файла DataBase.dat помимо неё (файл "
                              "очищен, обрезан или заменён другим).");
  return text +
         "\nКопия в папке RESERVE оставлена как есть и при выходе не заменяется. Чтобы вернуть гороскопы, "
         "закройте программу и скопируйте RESERVE\\DataBase.dat в папку программы. Если гороскопы удалены "
         "намеренно, перенесите копию из папки RESERVE в другое место: при выходе будет сделана новая.";
}

}  // namespace vm
