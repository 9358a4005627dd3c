#include "chartdata/archiveread.h"

#include "chartdata/archive.h"
#include "core/cp1251.h"

namespace vm {

LinesRead readArchiveTellingWhy() { return readLinesTellingWhy(archivePath()); }

std::string ArchiveReadFailureText(ReadFailure failure) {
  return ru("Файл архива карт DataBase.dat ") + ru(ReadFailureWords(failure)) + ".";
}

std::string ArchiveDamageMessage(const Lines& archive) {
  const ArchiveFileCheck check = checkArchiveLines(archive);
  if (check.ok()) return {};
  const std::string what = cp1251ToUtf8(ArchiveFileCheckText("DataBase.dat", check));
  if (check.badLine)
    return "Архив гороскопов поврежден. " + what +
           "\nФайл оставлен как есть. Восстановите его из папки RESERVE или исправьте эту строку.";
  return "Архив гороскопов не может изменяться. " + what +
         "\nПока номера повторяются, гороскопы не сохраняются в архив и не удаляются из него: "
         "удаление или замена одного затронули бы оба. Исправьте номер одной из строк (колонки 87-90).";
}

std::string ArchiveDamageMessage() {
  const LinesRead read = readArchiveTellingWhy();
  return read ? ArchiveDamageMessage(read.lines) : std::string();
}

}  // namespace vm
