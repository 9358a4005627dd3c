/*
 * Words the failures of the chart archive for the user: a file that could not be read, a line that
 * is no chart, ids that repeat. CheckArchiveLines decides between the last two. Only a bad line
 * leads on to ReserveArchiveText, which inspects the reserve copy and offers it when it can serve;
 * repeated ids are left for the user to correct.
 */
#include "chartdata/archiveread.h"

#include "chartdata/archive.h"
#include "chartdata/archivereserve.h"
#include "core/cp1251.h"
#include "core/programfolder.h"
#include "core/words.h"

#include <algorithm>

namespace vm {

LinesRead ReadArchiveTellingWhy() { return ReadLinesTellingWhy(ArchivePath()); }

std::string ArchiveReadFailureText(ReadFailure failure) {
  return Ru("Файл архива карт ") + kArchiveFileName + " " + ToCp1251(ReadFailureWords(failure)) + ".";
}

Utf8Text ReserveArchiveText() {
  const std::filesystem::path copy = ReserveArchivePath();
  const LinesRead read = ReadLinesTellingWhy(copy);
  if (read.failure == ReadFailure::Missing)
    return "Копии архива в папке Reserve нет (она делается при выходе из программы, когда архив "
           "читается целиком): исправьте эту строку.";
  const Utf8Text date(ReserveArchiveDate(ProgramFolder::root()));
  // Only badLine is tested, not ok(), so a copy whose sole trouble is a repeated id is still
  // offered. The date has to be fetched before this branch because both messages name it.
  if (!read || CheckArchiveLines(read.lines).badLine)
    return "Копия архива в папке Reserve (от " + date + ") тоже повреждена: исправьте эту строку.";
  const int charts = ArchiveChartCount(read.lines);
  return "Восстановите его из копии в папке Reserve (DataBase.dat от " + date + ", в ней " +
         Utf8Text(CountedNoun(charts, "гороскоп", "гороскопа", "гороскопов")) +
         "; изменений архива после этой даты в ней нет) или исправьте эту строку.";
}

Utf8Text ArchiveDamageMessage(const Lines& archive) {
  const ArchiveFileCheck check = CheckArchiveLines(archive);
  if (check.ok()) return {};
  const Utf8Text what = Utf8FromCp1251(ArchiveFileCheckText(kArchiveFileName, check));
  // With ok() already ruled out, a zero badLine leaves the repeated ids, where restoring the copy
  // is not suggested.
  if (check.badLine)
    return "Архив гороскопов поврежден. " + what +
           "\nФайл оставлен как есть. " + ReserveArchiveText();
  return "Архив гороскопов не может изменяться. " + what +
         "\nПока номера повторяются, гороскопы не сохраняются в архив и не удаляются из него: "
         "удаление или замена одного затронули бы оба. Исправьте номер одной из строк (колонки 87-90).";
}

Utf8Text ArchiveDamageMessage() {
  const LinesRead read = ReadArchiveTellingWhy();
  return read ? ArchiveDamageMessage(read.lines) : Utf8Text();
}

}  // namespace vm
