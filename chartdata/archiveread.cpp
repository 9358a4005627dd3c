#include "chartdata/archiveread.h"

#include "chartdata/archive.h"
#include "core/cp1251.h"

namespace vm {

LinesRead readArchiveTellingWhy() { return readLinesTellingWhy(archivePath()); }

std::string ArchiveReadFailureText(ReadFailure failure) {
  return ru("Файл архива карт DataBase.dat ") + ru(ReadFailureWords(failure)) + ".";
}

}  // namespace vm
